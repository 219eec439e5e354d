#pragma once
// A session bus of the test's own (dbus-daemon on a socket in a temporary folder), so a
// stand-in service can be put on it without touching the desktop's bus. address() stays
// empty where the machine has no dbus-daemon.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <filesystem>

#include "tests/V_1_0_serie/qt_app.h"
#include "tests/support/temp_dir.h"

namespace oxr::test {

class PrivateBus {
 public:
  PrivateBus() {
    ensure_application();
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    config_ = dir_.path() / "bus.conf";
    write_bytes(config_,
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                "busconfig.dtd\">\n<busconfig><type>session</type><listen>unix:dir=" +
                    dir_.path().string() +
                    "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    process_.start(daemon, {QStringLiteral("--config-file=") + QString::fromStdString(config_),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!process_.waitForStarted(5000)) return;
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(process_.readLine()).trimmed();
  }
  ~PrivateBus() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  const QString& address() const { return address_; }

 private:
  TempDir dir_;
  std::filesystem::path config_;
  QProcess process_;
  QString address_;
};

}  // namespace oxr::test
