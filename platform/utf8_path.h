#pragma once
// File names from the program's texts, which are UTF-8. Windows keeps names in UTF-16, and
// MinGW's library turns a plain std::string into a path through the C library's locale, byte
// by byte (an "ä" becomes two other letters, so a chosen file is not found or saved under
// another name). The way back, path::string(), gives UTF-8 there as here.
#include <filesystem>
#include <string_view>

namespace oxr {

// Text that is no valid UTF-8 is taken byte by byte.
std::filesystem::path path_from_utf8(std::string_view utf8);

}  // namespace oxr
