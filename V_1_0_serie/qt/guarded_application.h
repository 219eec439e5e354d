#pragma once
// The application object: an exception that escapes an event handler (a click, a timer, a
// paint) is shown with the standard exception box and the program goes on, as it does for an
// exception at start-up. Qt's event loop cannot pass an exception through.
#include <QApplication>
#include <QString>
#include <functional>

namespace oxr::qt {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The standard exception box: the program's title, a critical icon, the exception's text.
  static void show_exception_box(const QString& text);
  // The box for `text` once the event being handled has been left; a text already waiting for
  // its box is not queued again.
  void show_exception_box_later(const QString& text);
  // The text shown for an exception that is no std::exception.
  static QString unknown_error_text() { return QStringLiteral("Unknown error"); }

  // How an escaped exception is reported; by default show_exception_box_later (never inside
  // the handler that failed, which may be a paint).
  std::function<void(const QString&)> report;

 private:
  QStringList pending_;
  bool showing_ = false;
};

}  // namespace oxr::qt
