/*
 * Routes the program's file writes through one place and asks the refusal in g_refusal before each
 * creation or write. put_file writes the bytes to a numbered hidden file beside the target and
 * flushes it. It then renames that file over the target or links it in under a free name, and
 * syncs the folder. AppendFile holds one descriptor opened for appending and syncs after each
 * append. ScopedWriteRefusal stacks refusals, so these scopes must end in reverse order.
 */
#include "platform/file_writes.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace oxr {

namespace fs = std::filesystem;

namespace {

// The refusal in force; nullptr means none, and every write goes to the system.
WriteRefusal* g_refusal = nullptr;

std::error_code refused(const fs::path& file) {
  return g_refusal != nullptr ? g_refusal->refuse(file) : std::error_code{};
}

std::error_code errno_code(int err) {
  // A failure that left errno at 0 still becomes an error (EIO), since an empty code reads as
  // success to the callers.
  return std::error_code(err != 0 ? err : EIO, std::generic_category());
}

#ifdef _WIN32
int open_append(const fs::path& p, bool replace) {
  // replace empties an existing file; without it, _O_EXCL makes the open fail on any existing
  // name.
  const int flags = _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | (replace ? _O_TRUNC : _O_EXCL);
  return ::_wopen(p.c_str(), flags, _S_IREAD | _S_IWRITE);
}
long long write_some(int fd, const char* data, std::size_t n) {
  return ::_write(fd, data, static_cast<unsigned>(n));
}
int sync_data(int fd) {
  return ::_commit(fd);
}
int cut_file(int fd, std::uint64_t size) {
  return ::_chsize_s(fd, static_cast<long long>(size));
}
long long file_end(int fd) {
  return ::_lseeki64(fd, 0, SEEK_END);
}
int close_fd(int fd) {
  return ::_close(fd);
}
#else
int open_append(const fs::path& p, bool replace) {
  // Never through a link: the program's files are plain files in their folder.
  const int flags =
      O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | (replace ? O_TRUNC : O_EXCL);
  return ::open(p.c_str(), flags, 0644);
}
long long write_some(int fd, const char* data, std::size_t n) {
  return ::write(fd, data, n);
}
int sync_data(int fd) {
#ifdef __APPLE__
  return ::fsync(fd);
#else
  return ::fdatasync(fd);
#endif
}
int cut_file(int fd, std::uint64_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size));
}
long long file_end(int fd) {
  return ::lseek(fd, 0, SEEK_END);
}
int close_fd(int fd) {
  return ::close(fd);
}
#endif

// Writes bytes into a new temporary file beside target; its path in `temp`.
std::error_code write_temp(const fs::path& target, std::string_view bytes, fs::path& temp) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::FILE* file = nullptr;
  int err = 0;
  // For target "run.oxr", the names ".run.oxr.tmp0" to ".run.oxr.tmp99" beside it are tried while
  // each one is taken; any error other than EEXIST ends the search.
  for (int k = 0; k < 100 && !file; ++k) {
    // Put together as a path: a name through std::string would be re-read byte by byte on
    // Windows.
    fs::path name = ".";
    name += target.filename();
    name += ".tmp" + std::to_string(k);
    temp = folder / name;
    file = create_new_file(temp);  // never takes over a file someone else writes
    err = errno;
    if (!file && err != EEXIST) break;
  }
  if (!file) return errno_code(err);

  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  err = errno;
  if (written && !flush_to_disk(file)) {
    written = false;
    err = errno;
  }
  // fclose runs in every case to release the stream; its error counts only when every step before
  // it went through.
  if (std::fclose(file) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written) return {};
  std::error_code ignored;
  fs::remove(temp, ignored);
  return errno_code(err);
}

// Puts temp in place under target without replacing a file there: a hard link fails when
// the name is taken. Where the folder has no hard links, the name is looked at first.
std::error_code place_new(const fs::path& temp, const fs::path& target) {
  std::error_code ec;
  fs::create_hard_link(temp, target, ec);
  if (!ec) {
    fs::remove(temp, ec);
    return {};
  }
  if (ec == std::errc::file_exists) return ec;
  std::error_code exists_ec;
  // Any other link failure, such as a file system without hard links, falls back to a look at the
  // name; a failed look counts as taken.
  if (fs::exists(fs::symlink_status(target, exists_ec)) || exists_ec)
    return std::make_error_code(std::errc::file_exists);
  ec.clear();
  fs::rename(temp, target, ec);
  return ec;
}

}  // namespace

std::error_code put_file(const fs::path& target, std::string_view bytes, PutMode mode) {
  if (const std::error_code no = refused(target)) return no;
  // NewOnly gives up before writing anything when the name is taken; symlink_status also sees a
  // dangling link.
  if (mode == PutMode::NewOnly) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)))
      return std::make_error_code(std::errc::file_exists);
  }
  fs::path temp;
  if (const std::error_code ec = write_temp(target, bytes, temp)) return ec;
  std::error_code ec;
  if (mode == PutMode::Replace)
    fs::rename(temp, target, ec);
  else
    ec = place_new(temp, target);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return ec;
  }
  // Syncs the folder so that the new name itself survives a crash; an empty parent path stands for
  // the working directory.
  sync_folder(target.parent_path());
  return {};
}

std::error_code make_folder(const fs::path& folder) {
  std::error_code ec;
  // An existing folder succeeds without asking the refusal, so only an actual creation counts as a
  // write.
  if (fs::is_directory(folder, ec)) return {};
  if (const std::error_code no = refused(folder)) return no;
  ec.clear();
  fs::create_directories(folder, ec);
  if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  return ec;
}

// ---- AppendFile ----

AppendFile::~AppendFile() {
  close();
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void AppendFile::close() {
  if (fd_ >= 0) close_fd(fd_);
  fd_ = -1;
}

std::error_code AppendFile::create(const fs::path& path, bool replace) {
  // The path is recorded before the refusal is asked, so later appends are judged under this same
  // path.
  close();
  path_ = path;
  if (const std::error_code no = refused(path)) return no;
  fd_ = open_append(path, replace);
  if (fd_ < 0) return errno_code(errno);
  return {};
}

std::error_code AppendFile::append(std::string_view bytes) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  if (const std::error_code no = refused(path_)) return no;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Continues after partial writes (100 bytes written as 60, then 40); EINTR retries, and a
    // write of 0 bytes is reported as ENOSPC.
    const long long n = write_some(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errno_code(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // The sync runs once, after every byte is written, so success means all of them reached the
  // disk.
  if (sync_data(fd_) != 0) return errno_code(errno);
  return {};
}

long long AppendFile::size() const {
  return fd_ >= 0 ? file_end(fd_) : -1;
}

std::error_code AppendFile::cut_to(std::uint64_t bytes) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  return cut_file(fd_, bytes) == 0 ? std::error_code{} : errno_code(errno);
}

// ---- refusals ----

ScopedWriteRefusal::ScopedWriteRefusal(WriteRefusal& refusal) : previous_(g_refusal) {
  g_refusal = &refusal;
}

ScopedWriteRefusal::~ScopedWriteRefusal() {
  g_refusal = previous_;
}

FolderRefusal::FolderRefusal(const fs::path& folder, std::errc error, int allowed)
    : folder_(folder.lexically_normal()), error_(error), allowed_(allowed) {}

std::error_code FolderRefusal::refuse(const fs::path& file) {
  // With folder "data": "data/run.oxr" gives "run.oxr" and counts, "other/x" gives "../other/x"
  // and passes, and "data" itself gives "." and counts. A relative file against an absolute folder
  // gives an empty path and passes.
  const fs::path inside = file.lexically_normal().lexically_relative(folder_);
  if (inside.empty() || *inside.begin() == "..") return {};
  ++seen_;
  if (allowed_ > 0) {
    --allowed_;
    return {};
  }
  return std::make_error_code(error_);
}

}  // namespace oxr
