/*
 * Turns the desktop's standard locations into filesystem paths, falling back from the documents
 * folder to the home folder. A location Qt leaves empty gives an empty path.
 */
#include "V_1_0_serie/qt/user_folders.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/utf8_path.h"

namespace oxr::qt {

namespace {

std::filesystem::path as_path(const QString& folder) {
  return folder.isEmpty() ? std::filesystem::path() : path_from_utf8(folder.toStdString());
}

}  // namespace

std::filesystem::path QtUserFolders::documents() const {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents location that Qt names but that is not on disk falls through to the home folder.
  if (!documents.isEmpty() && QDir(documents).exists()) return as_path(documents);
  return as_path(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

std::filesystem::path QtUserFolders::temp() const {
  return as_path(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

}  // namespace oxr::qt
