#pragma once
// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications): faults and ends other than "terminated" go out as urgent.
// The call is asynchronous, so a slow service never holds up the window; where no service
// answers (no desktop, no session bus) nothing is shown and nothing is reported.
#include <QString>

#include "platform/run_events.h"

namespace oxr::qt {

class DesktopNotifier {
 public:
  // bus_address: empty for the session bus; a test hands in a bus of its own.
  explicit DesktopNotifier(QString bus_address = {});
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // False where this build has no D-Bus (Windows: the tray icon shows the message instead).
  static bool available();
  void notify(const RunEvent& event);

 private:
  QString bus_address_;
};

}  // namespace oxr::qt
