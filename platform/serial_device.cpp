#include "platform/serial_device.h"

#include <string>
#include <system_error>

namespace oxr {

namespace fs = std::filesystem;

#ifdef _WIN32
fs::path serial_device_for(const fs::path& /*folder*/, int port) {
  // "com1" in any folder names the port COM1 itself there (a file of that name cannot be
  // made), so a look into the folder would only find the system's own device under a
  // folder path that does not open.
  return "COM" + std::to_string(port + 1);
}
#else
fs::path serial_device_for(const fs::path& folder, int port) {
  std::error_code ec;
  const fs::path base = folder.empty() ? fs::current_path(ec) : folder;
  const fs::path link = fs::absolute(base / ("com" + std::to_string(port + 1)), ec);
  const fs::file_status status = fs::symlink_status(link, ec);
  if (fs::is_symlink(status)) {
    const fs::path resolved = fs::canonical(link, ec);
    if (!ec) return resolved;
    const fs::path target = fs::read_symlink(link, ec);
    return (link.parent_path() / target).lexically_normal();
  }
  if (fs::exists(status)) return link.lexically_normal();
  return "/dev/ttyS" + std::to_string(port);
}
#endif

}  // namespace oxr
