#pragma once
// The user's folders that recordings fall back to when the working folder refuses them.
#include <filesystem>
#include <utility>

namespace oxr {

class UserFolders {
 public:
  virtual ~UserFolders() = default;
  // The user's own documents folder (Linux: the XDG documents folder, else the home folder;
  // Windows: Documents); empty when there is none.
  virtual std::filesystem::path documents() const = 0;
  // The system's temporary folder, which many systems empty when the PC restarts; empty when
  // there is none.
  virtual std::filesystem::path temp() const = 0;
};

// Folders given outright: tests and tools give their own.
class FixedUserFolders final : public UserFolders {
 public:
  FixedUserFolders(std::filesystem::path documents, std::filesystem::path temp)
      : documents_(std::move(documents)), temp_(std::move(temp)) {}
  std::filesystem::path documents() const override { return documents_; }
  std::filesystem::path temp() const override { return temp_; }

 private:
  std::filesystem::path documents_;
  std::filesystem::path temp_;
};

}  // namespace oxr
