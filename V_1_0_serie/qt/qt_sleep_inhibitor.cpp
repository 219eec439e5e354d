/*
 * Keeps the machine from sleeping for as long as a Lock object exists. On Windows the lock wraps
 * WindowsSleepInhibitor. Elsewhere it holds the file descriptor that logind's Inhibit call returns
 * over D-Bus, on the system bus or, when an address is given, on a private connection. acquire
 * returns true at once while a lock is held, and release destroys the lock, which ends the
 * inhibition.
 */
#include "V_1_0_serie/qt/qt_sleep_inhibitor.h"

#ifdef Q_OS_WIN
#include "platform/sleep_inhibitor_windows.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#endif

namespace oxr::qt {

namespace {
#ifndef Q_OS_WIN
const char* const kLoginService = "org.freedesktop.login1";
const char* const kLoginPath = "/org/freedesktop/login1";
const char* const kLoginManager = "org.freedesktop.login1.Manager";
const char* const kWho = "OXR Pump Control";
const char* const kPrivateBusName = "oxr-sleep-inhibitor";
// START waits for the answer; a login manager that does not answer must not hold it up long.
constexpr int kCallTimeoutMs = 3000;
#endif
}  // namespace

#ifdef Q_OS_WIN
struct QtSleepInhibitor::Lock {
  WindowsSleepInhibitor inhibitor;  // released with the lock
};
#else
struct QtSleepInhibitor::Lock {
  // The lock lasts while this descriptor is open; its copy closes with the object.
  QDBusUnixFileDescriptor fd;
};
#endif

// An empty address means the system bus.
QtSleepInhibitor::QtSleepInhibitor(QString bus_address) : bus_address_(std::move(bus_address)) {}

QtSleepInhibitor::~QtSleepInhibitor() {
  release();
#ifndef Q_OS_WIN
  // The private connection is dropped only when an address was given, since only then can one have
  // been opened under that name.
  if (!bus_address_.isEmpty()) QDBusConnection::disconnectFromBus(QLatin1String(kPrivateBusName));
#endif
}

bool QtSleepInhibitor::acquire(const std::string& reason) {
  if (lock_) return true;
#ifdef Q_OS_WIN
  auto lock = std::make_unique<Lock>();
  if (!lock->inhibitor.acquire(reason)) return false;
  lock_ = std::move(lock);
  return true;
#else
  // Qt keeps a named connection, so a later acquire after release reuses the one already open
  // under kPrivateBusName.
  QDBusConnection bus = bus_address_.isEmpty() ? QDBusConnection::systemBus()
                                               : QDBusConnection::connectToBus(
                                                     bus_address_, QLatin1String(kPrivateBusName));
  if (!bus.isConnected()) return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(QLatin1String(kLoginService), QLatin1String(kLoginPath),
                                     QLatin1String(kLoginManager), QStringLiteral("Inhibit"));
  // Inhibit takes what, who, why and mode; the "block" mode holds sleep off until the descriptor
  // closes, rather than only delaying it.
  call << QStringLiteral("sleep") << QLatin1String(kWho) << QString::fromStdString(reason)
       << QStringLiteral("block");
  const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  // A failed call, a timeout or an invalid descriptor leaves no lock, and the result is false.
  if (!reply.isValid() || !reply.value().isValid()) return false;
  lock_ = std::make_unique<Lock>(Lock{reply.value()});
  return true;
#endif
}

void QtSleepInhibitor::release() {
  lock_.reset();
}

}  // namespace oxr::qt
