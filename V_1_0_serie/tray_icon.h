#pragma once
// The tray icon while the main window is open: its picture shows idle, armed, running or a
// fault, its tooltip the running cycle, its remaining time and both temperatures; a click
// brings up the main window. Only where the desktop has a tray.
#include <QIcon>
#include <QObject>
#include <QTimer>

#include "Tools_oxr/u_zyklus/tformzyklus.h"

class QSystemTrayIcon;
class QWidget;

namespace oxr::qt {

// The picture of each state, drawn here so it needs no file.
QIcon tray_picture(TFormzyklus::TrayPicture picture);

class RunTrayIcon : public QObject {
  Q_OBJECT
 public:
  RunTrayIcon(TFormzyklus& form, QWidget* main_window, QObject* parent = nullptr);
  ~RunTrayIcon() override;

  // Picture and tooltip from the window's state now (also every second while shown).
  void refresh();
  // A message from the tray where the desktop has no notification service (Windows).
  void show_message(const RunEvent& event);
  bool shown() const;
  QSystemTrayIcon* icon() { return icon_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void raise_main_window();

  TFormzyklus& form_;
  QWidget* main_window_;
  QSystemTrayIcon* icon_ = nullptr;
  QTimer ticker_;
  int picture_ = -1;
};

}  // namespace oxr::qt
