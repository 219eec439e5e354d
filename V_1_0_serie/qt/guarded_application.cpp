/*
 * Turns an exception that escapes Qt's event dispatch into a deferred message box. notify catches
 * the exception and hands its text to report, which by default queues the text so a queued call
 * can show it after the failing handler has returned.
 */
#include "V_1_0_serie/qt/guarded_application.h"

#include <QMessageBox>
#include <QMetaObject>
#include <exception>

#include "V_1_0_serie/program_windows.h"

namespace oxr::qt {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  report = [this](const QString& text) { show_exception_box_later(text); };
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (report) report(QString::fromStdString(e.what()));
  } catch (...) {
    if (report) report(unknown_error_text());
  }
  // After an exception the event counts as not handled, and the event loop carries on.
  return false;
}

void GuardedApplication::show_exception_box(const QString& text) {
  QMessageBox::critical(QApplication::activeWindow(), QString::fromLatin1(kApplicationTitle), text);
}

void GuardedApplication::show_exception_box_later(const QString& text) {
  if (pending_.contains(text)) return;
  pending_.append(text);
  // The message box's own event loop can dispatch more failing events; texts added meanwhile are
  // picked up by the running loop below, so no second queued call is made.
  if (showing_) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        showing_ = true;
        while (!pending_.isEmpty()) {
          show_exception_box(pending_.first());
          // The text leaves pending_ only after its box closes, so the same text failing again
          // while its box is open is dropped.
          pending_.removeFirst();
        }
        showing_ = false;
      },
      Qt::QueuedConnection);
}

}  // namespace oxr::qt
