// Desktop notifications against a stand-in notification service on a session bus of the
// test's own: each event arrives with its texts and its urgency; without a service nothing
// waits and nothing fails.
#include "V_1_0_serie/qt/desktop_notifier.h"

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <memory>
#include <mutex>

#include "tests/V_1_0_serie/loop_until.h"
#include "tests/V_1_0_serie/private_bus.h"

namespace oxr::qt {
namespace {

// What the fake service saw of one Notify call. urgency stays -1 when the hints carry none.
struct Shown {
  QString app, icon, summary, body;
  int urgency = -1;
};

// org.freedesktop.Notifications.Notify as a notification daemon takes it.
class FakeNotifications : public QDBusVirtualObject {
 public:
  // Accepts only Notify with all 8 arguments and returns false for anything else. Of those
  // arguments it records the ones at index 0, 2, 3 and 4, plus the urgency found in the hints map
  // at index 6.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("Notify")) return false;
    const QList<QVariant> a = message.arguments();
    if (a.size() != 8) return false;
    Shown s;
    s.app = a[0].toString();
    s.icon = a[2].toString();
    s.summary = a[3].toString();
    s.body = a[4].toString();
    // The hints arrive still in D-Bus wire form, so qdbus_cast unpacks them into a map before
    // urgency is read.
    const QVariantMap hints = qdbus_cast<QVariantMap>(a[6].value<QDBusArgument>());
    if (hints.contains(QStringLiteral("urgency")))
      s.urgency = hints.value(QStringLiteral("urgency")).toInt();
    {
      // This runs on the service's thread while the test calls seen() from its own, so the list is
      // guarded.
      std::lock_guard<std::mutex> lock(mutex);
      shown.push_back(s);
    }
    // The reply carries an id equal to the notification's position counted from 1, which completes
    // the caller's call.
    connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(shown.size()))));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

  // Returns a copy taken under the lock, so the caller can read it while more calls arrive.
  std::vector<Shown> seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return shown;
  }

  std::mutex mutex;
  std::vector<Shown> shown;
};

// The service on its own thread, as it is in its own process on a desktop.
class NotificationsOnBus {
 public:
  // The thread is started and the service object moved onto it, so Notify is answered while the
  // test's thread waits. The connection gets a fixed name, then claims the well-known service name
  // and puts the object at its path. ok_ is true only if all three steps succeed.
  explicit NotificationsOnBus(const QString& address) {
    thread_.start();
    service_.moveToThread(&thread_);
    connection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("fake-notifications")));
    ok_ = connection_->isConnected() &&
          connection_->registerService(QStringLiteral("org.freedesktop.Notifications")) &&
          connection_->registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                                             &service_);
  }
  // Unregisters the object before dropping the connection, closes the named connection, and stops
  // the thread last.
  ~NotificationsOnBus() {
    connection_->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    connection_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    thread_.quit();
    thread_.wait();
  }
  bool ok() const { return ok_; }
  FakeNotifications& service() { return service_; }

 private:
  // Declared first, so it is destroyed after the service object that runs on it.
  QThread thread_;
  FakeNotifications service_;
  std::unique_ptr<QDBusConnection> connection_;
  bool ok_ = false;
};

// A RunEvent with only the fields the notifier reads set; the rest keep their defaults.
RunEvent event(RunEventKind kind, bool urgent, std::string summary, std::string body) {
  RunEvent e;
  e.kind = kind;
  e.urgent = urgent;
  e.summary = std::move(summary);
  e.body = std::move(body);
  return e;
}

TEST(DesktopNotifier, EachEventReachesTheServiceWithItsTextsAndUrgency) {
  test::PrivateBus bus;
  // The private bus needs a dbus-daemon; without one the test is skipped, not failed.
  if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
  NotificationsOnBus service(bus.address());
  ASSERT_TRUE(service.ok());

  DesktopNotifier notifier(bus.address());
  const RunEvent sent[] = {
      event(RunEventKind::CycleStarted, false, "Messzyklus Lauf 1 läuft",
            "Sollwert 1: 150 °C, Sollwert 2: 150 °C\nGeplantes Ende: 13.12.2026 05:00"),
      event(RunEventKind::CycleEnded, true, "Cycle Lauf 1 ended: TC-Break",
            "Break at the temperature control\nZone 1: 151 °C, zone 2: 149 °C"),
      event(RunEventKind::CycleEnded, false, "Cycle Lauf 1 ended: terminated", "Time is up"),
  };
  // notify returns without waiting for answers; the loop below waits up to 5 s for all three to
  // arrive.
  for (const RunEvent& e : sent) notifier.notify(e);

  ASSERT_TRUE(
      test::loop_until([&] { return service.service().seen().size() == std::size(sent); }, 5000));
  const std::vector<Shown> seen = service.service().seen();
  for (std::size_t i = 0; i < std::size(sent); ++i) {
    SCOPED_TRACE(i);
    // Every notification carries the same application name, whatever the event.
    EXPECT_EQ(seen[i].app, QStringLiteral("OXR - Pump Control"));
    EXPECT_EQ(seen[i].summary.toStdString(), sent[i].summary);
    EXPECT_EQ(seen[i].body.toStdString(), sent[i].body);
    EXPECT_EQ(seen[i].urgency, sent[i].urgent ? 2 : 1);  // critical : normal
  }
}

// notify must neither block nor throw when nothing on the bus answers.
TEST(DesktopNotifier, WithoutAServiceNothingWaitsAndNothingFails) {
  test::PrivateBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
  const RunEvent e = event(RunEventKind::LinkLost, true, "lost", "body");
  // Two cases: a working bus with no notification service on it, and an address no bus listens on.
  for (const QString& address : {bus.address(), QStringLiteral("unix:path=/nonexistent/bus")}) {
    SCOPED_TRACE(address.toStdString());
    DesktopNotifier notifier(address);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i) notifier.notify(e);
    // Five notifications take under half a second in all, so notify waits for no answer even when
    // none will come.
    EXPECT_LT(t.elapsed(), 500);
    QTest::qWait(100);  // the bus's error answers arrive and are dropped
  }
}

}  // namespace
}  // namespace oxr::qt
#endif
