/*
 * Gives each platform three steps of a durable write: create a file only under a free name, push a
 * stream through the system cache to the disk, and sync a folder's entries. Windows uses _O_EXCL
 * and _commit and leaves folders alone; elsewhere fopen's "x" and fsync serve.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace oxr {

#ifdef _WIN32
std::FILE* create_new_file(const std::filesystem::path& path) {
  // The C library takes fopen's "x" as an unknown letter and would open an existing file.
  const int fd =
      ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = ::_fdopen(fd, "wb");
  if (!file) ::_close(fd);
  return file;
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

void sync_folder(const std::filesystem::path&) {}
#else
std::FILE* create_new_file(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "wbx");
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

void sync_folder(const std::filesystem::path& folder) {
  // Empty means the working directory, which is what parent_path gives for a bare file name.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
#endif

}  // namespace oxr
