// Program entry: one copy per machine, the seven windows in their order, the message loop.
#include <QApplication>
#include <QDir>
#include <exception>

#include "Tools_oxr/frame_log.h"
#include "V_1_0_serie/program_windows.h"
#include "V_1_0_serie/qt/dialogs.h"
#include "V_1_0_serie/qt/guarded_application.h"
#include "V_1_0_serie/qt/instance_guard.h"
#include "V_1_0_serie/qt/qt_serial_library.h"
#include "V_1_0_serie/qt/qt_sleep_inhibitor.h"
#include "V_1_0_serie/qt/system_services.h"
#include "V_1_0_serie/qt/timer_driver.h"
#include "V_1_0_serie/qt/user_folders.h"
#include "V_1_0_serie/run_event_services.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/utf8_path.h"

namespace {

const char* const kInstanceName = "v_1_0_serie_p_gesamt";

int run(oxr::qt::GuardedApplication& app) {
  oxr::SystemClock clock;
  oxr::TimerHub timers(clock);
  oxr::qt::QtTimerDriver driver(timers);
  oxr::qt::QtDialogs dialogs(QString::fromLatin1(oxr::qt::kApplicationTitle));
  oxr::qt::QtSystemServices services;
  oxr::QtSerialLibrary serial;
  oxr::qt::QtSleepInhibitor keep_awake;
  oxr::qt::QtUserFolders user_folders;
  const std::filesystem::path work_dir = oxr::path_from_utf8(QDir::currentPath().toStdString());
  // Outlives the windows: the quit's sign-off is logged too.
  oxr::FrameLog frame_log(work_dir / oxr::kFrameLogName);

  oxr::qt::ProgramWindows windows(
      oxr::FormEnv{clock, timers, dialogs, serial, services, work_dir, &user_folders});
  windows.main_logic.sleep_inhibitor = &keep_awake;
  windows.main_logic.frame_log = &frame_log;
  oxr::qt::RunEventServices run_events(windows.main_logic, windows.main.get(), QDir::currentPath());
  windows.show_start_page();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // An exception that escapes a handler later is shown by the application the same way.
  oxr::qt::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromLatin1(oxr::qt::kApplicationTitle));
  // The program ends when the start page closes, not when some window happens to be last.
  QApplication::setQuitOnLastWindowClosed(false);

  oxr::qt::QtInstanceGuard guard;
  if (!guard.acquire(kInstanceName)) return 0;  // another copy runs: end silently

  try {
    run(app);
  } catch (const std::exception& e) {
    oxr::qt::GuardedApplication::show_exception_box(QString::fromStdString(e.what()));
  } catch (...) {
    oxr::qt::GuardedApplication::show_exception_box(
        oxr::qt::GuardedApplication::unknown_error_text());
  }
  guard.release();
  return 0;
}
