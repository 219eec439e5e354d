// The fallback file: samples that cannot be saved under the cycle's own name go, under a new
// name, into the first folder that takes them; nothing is replaced.
#include "Tools_oxr/fallback_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace oxr {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// Gathers the folder's entry names and sorts them, so the comparisons below do not depend on the
// order in which the directory is read.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FallbackFile, TheFirstFolderThatTakesItGetsANewName) {
  TempDir dir;
  const fs::path missing = dir.path() / "missing";
  const fs::path spare = dir.path() / "spare";
  fs::create_directories(spare);

  // Each folder is given as path, create flag and temporary flag; missing is passed over because
  // it does not exist and may not be made, so the bytes land in spare, whose temporary flag comes
  // back in first.temporary.
  const FallbackSave first = save_fallback_bytes({{missing, false, false}, {spare, false, true}},
                                                 "020315-007", "samples one");
  ASSERT_TRUE(first.ok()) << first.result.detail;
  EXPECT_EQ(first.result.path, spare / "oxr-unsaved-020315-007.oxr");
  EXPECT_TRUE(first.temporary);
  EXPECT_FALSE(fs::exists(missing)) << "a folder is made only when asked to";

  // A second one never replaces the first; a name that is no cycle name is not used.
  const FallbackSave second = save_fallback_bytes({{spare}}, "020315-007", "samples two");
  // The plain name is taken by the first save, so a numeric suffix is added and the first file's
  // bytes stay as they were.
  EXPECT_EQ(second.result.path, spare / "oxr-unsaved-020315-007-1.oxr");
  EXPECT_FALSE(second.temporary);
  EXPECT_EQ(read_bytes(first.result.path), "samples one");
  const FallbackSave odd = save_fallback_bytes({{spare}}, "../../etc/x", "x");
  // A name with path separators is not taken as a cycle name, so the file gets the generic name
  // and stays inside spare.
  EXPECT_EQ(odd.result.path, spare / "oxr-unsaved-cycle.oxr");

  // A folder to be made is made; a file standing in its place passes it over.
  const fs::path made = dir.path() / "Dokumente" / "OXR Pump Control";
  // With the create flag set, both missing levels of the path are made before the file is written.
  const FallbackSave in_made = save_fallback_bytes({{made, true, false}}, "020315-007", "three");
  ASSERT_TRUE(in_made.ok()) << in_made.result.detail;
  EXPECT_EQ(in_made.result.path, made / "oxr-unsaved-020315-007.oxr");
  write_bytes(dir.path() / "blocked", "a file");
  // A plain file sits where the folder should be made, so that folder is passed over; in spare the
  // plain name and -1 are taken, which gives -2.
  const FallbackSave past_file = save_fallback_bytes(
      {{dir.path() / "blocked", true, false}, {spare, false, false}}, "020315-007", "four");
  EXPECT_EQ(past_file.result.path, spare / "oxr-unsaved-020315-007-2.oxr");
  EXPECT_EQ(read_bytes(dir.path() / "blocked"), "a file");

  // With no usable folder the result carries CannotWrite and a reason; nothing is written
  // anywhere.
  const FallbackSave nowhere = save_fallback_bytes({{missing}}, "020315-007", "x");
  EXPECT_EQ(nowhere.result.error, SaveError::CannotWrite);
  EXPECT_FALSE(nowhere.result.detail.empty());
  // The suffixed names sort first because '-' comes before '.' in byte order; all four files
  // written to spare are still there.
  EXPECT_EQ(names_in(spare), (std::vector<std::string>{
                                 "oxr-unsaved-020315-007-1.oxr", "oxr-unsaved-020315-007-2.oxr",
                                 "oxr-unsaved-020315-007.oxr", "oxr-unsaved-cycle.oxr"}));
}

#ifdef __linux__
TEST(FallbackFile, AReadOnlyFolderPassesItOn) {
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  const fs::path spare = dir.path() / "spare";
  fs::create_directories(locked);
  fs::create_directories(spare);
  // Read and execute only: the folder can be listed but not written to.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // A user whom the mode does not stop (root) could still write, so write access is restored for
  // the cleanup and the test is skipped.
  if (::access(locked.c_str(), W_OK) == 0) {
    fs::permissions(locked, fs::perms::owner_all);
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  const FallbackSave saved = save_fallback_bytes({{locked}, {spare}}, "020315-007", "x");
  // Write access is restored before the checks so that the temporary directory can be removed
  // afterwards.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(saved.result.path, spare / "oxr-unsaved-020315-007.oxr");
  EXPECT_TRUE(names_in(locked).empty());
}
#endif

TEST(FallbackFile, TheFolderOrder) {
  TempDir dir;
  const fs::path work = dir.path() / "work";
  const fs::path docs = dir.path() / "Documents";
  const fs::path temp = dir.path() / "tmp";
  fs::create_directories(work);
  // Turns each folder into its last name plus " made" for the create flag and " temporary" for the
  // temporary flag, so a whole list compares in one line.
  const auto paths = [](const std::vector<SaveFolder>& folders) {
    std::vector<std::string> out;
    for (const SaveFolder& f : folders)
      out.push_back(f.path.filename().string() + (f.create ? " made" : "") +
                    (f.temporary ? " temporary" : ""));
    return out;
  };
  // The working folder comes first as it is, then a subfolder of the documents folder to be made,
  // then the temp folder marked temporary.
  EXPECT_EQ(paths(save_folders(work, docs, temp)),
            (std::vector<std::string>{"work", "OXR Pump Control made", "tmp temporary"}));
  EXPECT_EQ(save_folders(work, docs, temp)[1].path, docs / "OXR Pump Control");
  // Empty documents and temp paths drop out of the list.
  EXPECT_EQ(paths(save_folders(work, {}, {})), std::vector<std::string>{"work"});
  // A working folder that is the temp folder or the program's documents folder comes once.
  EXPECT_EQ(paths(save_folders(temp, docs, temp)),
            (std::vector<std::string>{"tmp", "OXR Pump Control made"}));
  // Here the working folder is the documents subfolder itself: it is listed once, without the
  // create flag, and the temp path given through x/.. still shows as tmp.
  EXPECT_EQ(paths(save_folders(docs / "OXR Pump Control", docs, dir.path() / "x" / ".." / "tmp")),
            (std::vector<std::string>{"OXR Pump Control", "tmp temporary"}));
}

TEST(FallbackFile, TheCyclesFallbackFilesAreFoundByTheirNames) {
  TempDir dir;
  for (const char* name :
       {"oxr-unsaved-020315-007.oxr", "oxr-unsaved-020315-007-1.oxr",
        "oxr-unsaved-020315-007-12.oxr", "oxr-unsaved-020315-0071.oxr",
        "oxr-unsaved-020315-007-x.oxr", "oxr-unsaved-020315-007-.oxr",
        "oxr-unsaved-020315-007.oxr.tmp", "020315-007.oxr", "oxr-unsaved-020315-008.oxr"})
    write_bytes(dir.path() / name, "x");
  fs::create_directories(dir.path() / "oxr-unsaved-020315-007-2.oxr");
  fs::create_symlink(dir.path() / "020315-007.oxr", dir.path() / "oxr-unsaved-020315-007-3.oxr");
  // Only a dash followed by digits counts as a suffix, and only regular files count; this excludes
  // 0071, -x, -, .tmp, the plain data file, the other cycle's file, the folder -2 and the link -3.
  EXPECT_EQ(fallback_files_of(dir.path(), "020315-007"),
            (std::vector<fs::path>{dir.path() / "oxr-unsaved-020315-007-1.oxr",
                                   dir.path() / "oxr-unsaved-020315-007-12.oxr",
                                   dir.path() / "oxr-unsaved-020315-007.oxr"}));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(fallback_files_of(dir.path() / "missing", "020315-007").empty());
  // Any cycle's, for the reminder at the start.
  const std::vector<fs::path> all = fallback_files_in(dir.path());
  EXPECT_EQ(all.size(), 7u);
  // The last entry belongs to cycle 008, so this list is not limited to one cycle.
  EXPECT_EQ(all.back(), dir.path() / "oxr-unsaved-020315-008.oxr");
}

TEST(FallbackFile, MessagesSayWhyAndWhere) {
  const FallbackSave saved{{SaveError::None, "/home/lab/oxr-unsaved-020315-007.oxr", ""}, false};
  const SaveResult taken{SaveError::Exists, "/home/lab/020315-007.oxr", "File exists"};
  const SaveResult full{SaveError::CannotWrite, "/home/lab/020315-007.oxr",
                        "No space left on device"};
  // An Exists cause is worded as a file already present that is kept; the fallback path follows on
  // its own line.
  EXPECT_EQ(fallback_saved_message(0, "020315-007", taken, saved),
            "The measuring data of cycle 020315-007 could not be saved under their own name: a "
            "file 020315-007.oxr is already there, and it is not replaced.\nThey were saved to the "
            "file\n/home/lab/oxr-unsaved-020315-007.oxr");
  // A CannotWrite cause puts the system's detail in parentheses; language 1 gives the German text.
  EXPECT_EQ(fallback_saved_message(1, "020315-007", full, saved),
            "Die Messdaten des Zyklus 020315-007 konnten nicht unter ihrem Namen gespeichert "
            "werden (No space left on device).\nSie wurden in der Datei\n"
            "/home/lab/oxr-unsaved-020315-007.oxr\ngespeichert.");
  // Returns only the cause, starting with ": ", in the form the full message inserts after the
  // words about the own name.
  EXPECT_EQ(own_name_failure(1, "020315-007", taken),
            ": es gibt schon eine Datei 020315-007.oxr, und sie wird nicht ersetzt");
  for (int lang : {0, 1})
    EXPECT_NE(not_saved_message(lang, "020315-007").find("020315-007"), std::string::npos);
  EXPECT_NE(not_saved_message(0, "020315-007"), not_saved_message(1, "020315-007"));
}

}  // namespace
}  // namespace oxr
