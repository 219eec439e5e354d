// The user's folders as the desktop names them: the XDG documents folder where it exists, the
// home folder where it does not, and the temp folder the environment sets.
#include "V_1_0_serie/qt/user_folders.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <fstream>

#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/temp_dir.h"

namespace oxr::qt {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

QByteArray bytes(const fs::path& p) {
  return QByteArray::fromStdString(p.string());
}

TEST(QtUserFolders, DocumentsWhereTheyExistElseHomeAndTheTempFolderOfTheEnvironment) {
  oxr::test::qt_app();
  oxr::test::TempDir home;
  oxr::test::TempDir temp;
  ScopedEnv home_env("HOME", bytes(home.path()));
  ScopedEnv config_env("XDG_CONFIG_HOME", bytes(home.path() / ".config"));
  ScopedEnv temp_env("TMPDIR", bytes(temp.path()));
  QtUserFolders folders;

  // A fresh account: no documents folder yet.
  EXPECT_EQ(folders.documents(), home.path());
  EXPECT_EQ(fs::path(folders.temp()).lexically_normal(), temp.path().lexically_normal());

  fs::create_directories(home.path() / "Documents");
  EXPECT_EQ(folders.documents(), home.path() / "Documents");

  // The XDG user folders name another one.
  fs::create_directories(home.path() / ".config");
  std::ofstream(home.path() / ".config" / "user-dirs.dirs")
      << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  fs::create_directories(home.path() / "Dokumente");
  EXPECT_EQ(folders.documents(), home.path() / "Dokumente");
}

}  // namespace
}  // namespace oxr::qt
