/*
 * Builds a path from UTF-8 text through u8string, and from the raw bytes when that conversion
 * throws.
 */
#include "platform/utf8_path.h"

#include <string>

namespace oxr {

std::filesystem::path path_from_utf8(std::string_view utf8) {
  try {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
  } catch (const std::exception&) {
    return std::filesystem::path(std::string(utf8));
  }
}

}  // namespace oxr
