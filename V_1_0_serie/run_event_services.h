#pragma once
// What the program does with the main window's run events: a desktop notification (or the
// tray's message where the desktop has no notification service), the operator's command,
// and the tray icon's picture and tooltip. Also the menu item's settings dialog and the
// report of a command that failed. Made by the program entry after the windows.
#include <QString>
#include <memory>

#include "Tools_oxr/u_zyklus/tformzyklus.h"
#include "V_1_0_serie/qt/desktop_notifier.h"
#include "V_1_0_serie/qt/event_command.h"
#include "V_1_0_serie/tray_icon.h"

class QWidget;

namespace oxr::qt {

class RunEventServices : public RunEvents {
 public:
  struct Options {
    QString bus_address;  // empty: the session bus
    EventCommandRunner::Limits limits{};
  };
  // work_dir: where oxrconf.dat is; oxr-pump.ini lies beside it.
  RunEventServices(TFormzyklus& form, QWidget* main_window, const QString& work_dir,
                   Options options);
  RunEventServices(TFormzyklus& form, QWidget* main_window, const QString& work_dir)
      : RunEventServices(form, main_window, work_dir, Options{}) {}
  ~RunEventServices() override;
  RunEventServices(const RunEventServices&) = delete;
  RunEventServices& operator=(const RunEventServices&) = delete;

  void raise(const RunEvent& event) override;
  // The settings dialog, modal over the main window.
  void show_settings();

  EventCommandRunner& commands() { return commands_; }
  RunTrayIcon& tray() { return tray_; }

 private:
  TFormzyklus& form_;
  QWidget* main_window_;
  DesktopNotifier notifier_;
  EventCommandRunner commands_;
  RunTrayIcon tray_;
};

}  // namespace oxr::qt
