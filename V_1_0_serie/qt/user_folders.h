#pragma once
// The user's documents and temporary folders as the desktop names them (QStandardPaths).
#include "platform/user_folders.h"

namespace oxr::qt {

class QtUserFolders final : public UserFolders {
 public:
  // The documents folder where it exists, else the home folder: a fresh Linux account
  // without XDG user folders has no ~/Documents.
  std::filesystem::path documents() const override;
  std::filesystem::path temp() const override;
};

}  // namespace oxr::qt
