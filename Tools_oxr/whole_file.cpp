#include "Tools_oxr/whole_file.h"

#include <fstream>
#include <iterator>

#include "Tools_oxr/data_file.h"

namespace oxr {

WholeFile read_whole_file(const std::filesystem::path& path) {
  WholeFile out;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return out;
  if (size > kDataFileMaxBytes) {
    out.too_large = true;
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  out.opened = !in.bad();
  return out;
}

}  // namespace oxr
