/*
 * Sends a run event to the desktop as a freedesktop notification over D-Bus, either on the session
 * bus or on a private connection to a given address. On Windows builds every call does nothing and
 * available() is false. Each notify call opens or looks up the bus itself, so nothing is kept
 * between calls except the address.
 */
#include "V_1_0_serie/qt/desktop_notifier.h"

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>
#endif

namespace oxr::qt {

namespace {
#ifndef Q_OS_WIN
const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kInterface = "org.freedesktop.Notifications";
const char* const kPrivateBusName = "oxr-desktop-notifier";
// The freedesktop urgency levels.
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;
#endif
}  // namespace

DesktopNotifier::DesktopNotifier(QString bus_address) : bus_address_(std::move(bus_address)) {}

DesktopNotifier::~DesktopNotifier() {
#ifndef Q_OS_WIN
  // Only a bus address opens a connection under the private name; the shared session bus is left
  // connected.
  if (!bus_address_.isEmpty()) QDBusConnection::disconnectFromBus(QLatin1String(kPrivateBusName));
#endif
}

bool DesktopNotifier::available() {
#ifdef Q_OS_WIN
  return false;
#else
  return true;
#endif
}

void DesktopNotifier::notify(const RunEvent& event) {
#ifdef Q_OS_WIN
  (void)event;
#else
  // An empty address takes the session bus; any other address connects under the fixed private
  // name, which the destructor closes.
  QDBusConnection bus = bus_address_.isEmpty() ? QDBusConnection::sessionBus()
                                               : QDBusConnection::connectToBus(
                                                     bus_address_, QLatin1String(kPrivateBusName));
  // No bus reachable: return without a notification and without an error.
  if (!bus.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                     QLatin1String(kInterface), QStringLiteral("Notify"));
  QVariantMap hints;
  // Urgent events get the critical level (2), all others the normal level (1).
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue(event.urgent ? kUrgencyCritical : kUrgencyNormal));
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("oxr-pump"));
  // Notify's arguments in their fixed order: application name, replaces-id 0 (a new notification),
  // icon name, summary, body, no actions, the hints, and expire timeout -1 (the server's default).
  call << QStringLiteral("OXR - Pump Control") << 0u << QStringLiteral("oxr-pump")
       << QString::fromStdString(event.summary) << QString::fromStdString(event.body)
       << QStringList() << hints << -1;
  // Not waited for: the answer (the notification's id) is of no use here, and an error
  // (no service) only means nobody is shown anything.
  bus.asyncCall(call);
#endif
}

}  // namespace oxr::qt
