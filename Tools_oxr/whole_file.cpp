#include "Tools_oxr/whole_file.h"

#include <optional>

#include "Tools_oxr/config_file.h"
#include "Tools_oxr/data_file.h"

namespace oxr {

WholeFile read_whole_file(const std::filesystem::path& path) {
  WholeFile out;
  std::error_code ec;
  // A folder opens as a stream on some systems; it is no file to read.
  if (!std::filesystem::is_regular_file(path, ec)) return out;
  // One byte past the bound tells a file too large from one that just fits.
  std::optional<std::string> bytes = read_file_bounded(path, kDataFileMaxBytes + 1);
  if (!bytes) return out;
  if (bytes->size() > kDataFileMaxBytes) {
    out.too_large = true;
    return out;
  }
  out.bytes = std::move(*bytes);
  out.opened = true;
  return out;
}

}  // namespace oxr
