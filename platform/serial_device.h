#pragma once
// Which device the serial port COMn opens.
#include <filesystem>

namespace oxr {

// The device of COM(port + 1), port 0..3. On Windows the system's port COM1..COM4. Elsewhere
// a device link `com1`..`com4` (lower case) in folder (empty: the working directory) comes
// first, the way Wine maps COM ports and how a USB adapter or the simulator is attached; it is
// resolved to the device it leads to, so that every name of one device shares one lock (a
// dangling link gives its target, which then fails to open). Without one: /dev/ttyS0..3.
std::filesystem::path serial_device_for(const std::filesystem::path& folder, int port);

}  // namespace oxr
