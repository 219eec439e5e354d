#pragma once
// A data file read whole, bounded by the largest file the program writes, so that a wrong
// choice in the open dialog never fills the memory.
#include <filesystem>
#include <string>

namespace oxr {

struct WholeFile {
  bool opened = false;     // false: missing or not readable
  bool too_large = false;  // there, but no data file of ours
  std::string bytes;
};

WholeFile read_whole_file(const std::filesystem::path& path);

}  // namespace oxr
