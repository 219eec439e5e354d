#pragma once
// The application object the Qt tests need (QSerialPort's notifiers, widgets): one per test
// program, the program's own (an exception escaping an event handler is reported, not passed
// through Qt), offscreen unless a platform was chosen. A test fails when an exception escapes
// an event handler, unless it has asked to see it (escaped_exceptions()).
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "V_1_0_serie/qt/guarded_application.h"

namespace oxr::test {

// Where the application reports an escaped exception; empty: the test fails.
inline std::function<void(const QString&)>& escaped_exceptions() {
  static std::function<void(const QString&)> handler;
  return handler;
}

inline void ensure_application() {
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  auto* app = new qt::GuardedApplication(argc, argv);
  app->report = [](const QString& text) {
    if (escaped_exceptions())
      escaped_exceptions()(text);
    else
      ADD_FAILURE() << "an exception escaped an event handler: " << text.toStdString();
  };
}

}  // namespace oxr::test
