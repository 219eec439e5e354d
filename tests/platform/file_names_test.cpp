/*
 * Tests two name checks. windows_takes_file_name applies Windows naming rules on any system, while
 * system_takes_file_name applies the rules of the platform the test runs on.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace oxr {
namespace {

// Reserved device names are refused in any case, also with a further extension or blanks after the
// stem. Names that only begin with one (console, com10, com0) pass. Reserved characters, a tab, a
// trailing dot or blank, and the empty name are refused.
TEST(FileNames, WindowsTakesOrdinaryNamesOnly) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {"020315-007.oxr", true},
      {"Vorlage Prüfung.oxr", true},
      {"console.oxr", true},  // a device name only as the whole stem
      {"com10.oxr", true},
      {"com0.oxr", true},
      {".hidden.oxr", true},
      {"nul.oxr", false},
      {"NUL", false},
      {"Com1.oxr", false},
      {"lpt9", false},
      {"aux .oxr", false},  // blanks after the stem do not count
      {"con.backup.oxr", false},
      {"CONOUT$.oxr", false},
      {"a:b.oxr", false},  // a second stream of file "a" on NTFS
      {"was?.oxr", false},
      {"x*.oxr", false},
      {"a\"b.oxr", false},
      {"a<b>.oxr", false},
      {"a|b.oxr", false},
      {"a\\b.oxr", false},
      {"a/b.oxr", false},
      {"tab\t.oxr", false},
      {"ends with a dot.", false},
      {"ends with a blank ", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(windows_takes_file_name(c.name), c.taken) << c.name;
}

// These refusals hold on every platform.
TEST(FileNames, ThisSystemsRules) {
  for (const char* refused : {"", ".", "..", "a/b"}) EXPECT_FALSE(system_takes_file_name(refused));
  // The string is built with its length, 3, so that the embedded NUL stays in it.
  EXPECT_FALSE(system_takes_file_name(std::string("a\0b", 3)));
  EXPECT_TRUE(system_takes_file_name("Vorlage Prüfung.oxr"));
#ifdef _WIN32
  // On Windows its own rules apply, so device names, a colon and a trailing dot are refused.
  // Elsewhere the same names are taken.
  for (const char* refused : {"nul.oxr", "com1.oxr", "a:b.oxr", "trail."})
    EXPECT_FALSE(system_takes_file_name(refused)) << refused;
#else
  for (const char* taken : {"nul.oxr", "com1.oxr", "a:b.oxr", "trail."})
    EXPECT_TRUE(system_takes_file_name(taken)) << taken;
#endif
}

}  // namespace
}  // namespace oxr
