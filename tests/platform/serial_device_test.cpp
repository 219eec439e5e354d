#include "platform/serial_device.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace oxr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::write_bytes;

TEST(SerialDevice, WithoutALinkComNIsTheSystemsPort) {
  TempDir dir;
  for (int port = 0; port < 4; ++port) {
    SCOPED_TRACE(port);
#ifdef _WIN32
    // There "com1" in any folder is the port itself, never a link of the folder's own.
    EXPECT_EQ(serial_device_for(dir.path(), port), fs::path("COM" + std::to_string(port + 1)));
#else
    EXPECT_EQ(serial_device_for(dir.path(), port), fs::path("/dev/ttyS" + std::to_string(port)));
#endif
  }
}

#ifndef _WIN32
// Links are how Wine and a Linux machine attach a device as COMn.
TEST(SerialDevice, ALinkInTheFolderLeadsToItsDevice) {
  TempDir dir;
  const fs::path dev = fs::canonical(dir.path()) / "dev";
  fs::create_directories(dev);
  write_bytes(dev / "ttyUSB0", "");
  fs::create_symlink(dev / "ttyUSB0", dev / "by-id");

  fs::create_symlink(dev / "by-id", dir.path() / "com1");  // through a stable name
  fs::create_symlink("dev/ttyUSB0", dir.path() / "com2");  // relative to the folder
  fs::create_symlink(dev / "gone", dir.path() / "com3");   // dangling: its target
  write_bytes(dir.path() / "com4", "");                    // a plain file stands for itself

  EXPECT_EQ(serial_device_for(dir.path(), 0), dev / "ttyUSB0");
  EXPECT_EQ(serial_device_for(dir.path(), 1), dev / "ttyUSB0");
  EXPECT_EQ(serial_device_for(dir.path(), 2), dev / "gone");
  EXPECT_EQ(serial_device_for(dir.path(), 3), dir.path() / "com4");
}
#endif

}  // namespace
}  // namespace oxr
