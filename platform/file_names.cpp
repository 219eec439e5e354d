/*
 * Judges one file name against Windows's rules on any system, or against the rules of the system
 * the program runs on. Windows names are checked character by character first; is_device_name then
 * looks only at what stands before the first dot.
 */
#include "platform/file_names.h"

#include <array>
#include <string>

namespace oxr {

namespace {

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool is_device_name(std::string_view name) {
  // The device is named by what stands before the first dot, blanks at its end not counted.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string b = upper_ascii(base);
  static constexpr std::array<std::string_view, 6> kFixed = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view d : kFixed)
    if (b == d) return true;
  return b.size() == 4 && (b.starts_with("COM") || b.starts_with("LPT")) && b[3] >= '1' &&
         b[3] <= '9';
}

}  // namespace

bool windows_takes_file_name(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  for (const char c : name) {
    // Taken as unsigned, so UTF-8 bytes from 0x80 up are not mistaken for control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return false;
  }
  return !is_device_name(name);
}

bool system_takes_file_name(std::string_view name) {
#ifdef _WIN32
  return windows_takes_file_name(name);
#else
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
#endif
}

}  // namespace oxr
