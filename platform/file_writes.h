#pragma once
// The program's own files reach the disk through here: a whole file put in place in one step
// (data files, fallback files, oxrconf.dat), a folder made, and a file that grows by flushed
// lines (the journal of a running cycle). Every creation of and write to a file first asks the
// write refusal in force, so that a disk that fills up, or a folder that stops taking files,
// can stand in for the real one from a chosen moment on. Without one the system answers alone.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/durable_file.h"  // sync_folder

namespace oxr {

enum class PutMode {
  Replace,  // a file of that name is replaced
  NewOnly,  // a file of that name stays; the put fails with std::errc::file_exists
};

// Writes bytes into a temporary file beside target, flushes it to the disk and puts it in place
// under target's name. A failure at any point leaves what was there as it was and no
// temporary file; NewOnly never replaces a file, not even one that appears meanwhile.
std::error_code put_file(const std::filesystem::path& target, std::string_view bytes, PutMode mode);

// Makes folder and the folders above it that are missing.
std::error_code make_folder(const std::filesystem::path& folder);

// A file written piece by piece, each piece on the disk before append returns.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  // Takes the other's file over (the other is closed afterwards); the one held is closed.
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;

  // Creates the file, never through a symbolic link. A file of that name stays and the
  // create fails with std::errc::file_exists, unless `replace` (then it is emptied).
  std::error_code create(const std::filesystem::path& path, bool replace);
  // Writes bytes whole and flushes them to the disk. After a failure part of them may stand
  // in the file: size() tells.
  std::error_code append(std::string_view bytes);
  // The file's size in bytes, or -1 when it cannot be told.
  long long size() const;
  // Cuts the file back to `bytes` bytes.
  std::error_code cut_to(std::uint64_t bytes);
  void close();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

// ---- disks that refuse writes ----

class WriteRefusal {
 public:
  virtual ~WriteRefusal() = default;
  // Asked before every creation of and write to `file` (and before a folder is made): an
  // error fails it as the disk would have.
  virtual std::error_code refuse(const std::filesystem::path& file) = 0;
};

// Puts a refusal in force while it lives; the one before comes back afterwards.
class ScopedWriteRefusal {
 public:
  explicit ScopedWriteRefusal(WriteRefusal& refusal);
  ~ScopedWriteRefusal();
  ScopedWriteRefusal(const ScopedWriteRefusal&) = delete;
  ScopedWriteRefusal& operator=(const ScopedWriteRefusal&) = delete;

 private:
  WriteRefusal* previous_;
};

// A folder whose writes fail with `error` (a full disk: std::errc::no_space_on_device) once
// `allowed` more writes into it have gone through. Files elsewhere are not touched.
class FolderRefusal : public WriteRefusal {
 public:
  FolderRefusal(const std::filesystem::path& folder, std::errc error, int allowed = 0);
  std::error_code refuse(const std::filesystem::path& file) override;
  // From now on every write into the folder fails (the disk has just filled up).
  void refuse_from_now() { allowed_ = 0; }
  // Writes into the folder asked about so far, refused or not.
  int writes_seen() const { return seen_; }

 private:
  std::filesystem::path folder_;
  std::errc error_;
  int allowed_;
  int seen_ = 0;
};

}  // namespace oxr
