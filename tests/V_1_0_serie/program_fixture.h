#pragma once
// The program's windows as the entry builds them (editor group included), on the manual clock
// with scripted boxes, the simulated controller on COM1 and a fresh folder: the start page
// comes up, START opens the main window, and the controller answers its connect request.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "V_1_0_serie/program_windows.h"
#include "sim/simulated_serial_library.h"
#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/form_fixture.h"
#include "tests/support/oxrconf_bytes.h"

namespace oxr::test {

class ProgramFixture : public FormFixture {
 protected:
  ProgramFixture() { qt_app(); }

  // The windows up to the main window's first show, in German ('1') or English ('0'), with
  // the controller in operating mode `mode`; the boxes shown so far are forgotten.
  void open_program(char lang_digit = '1', std::uint8_t mode = 4) {
    write_bytes(file("oxrconf.dat"), config_bytes(46365.0, {}, lang_digit));
    sim.attach(0, sim::ControllerConfig{.mode = mode});
    program = std::make_unique<qt::ProgramWindows>(
        FormEnv{clock, hub, dialogs, sim, services, dir.path()});
    program->start_logic->on_program_end = [this] { ++program_ended; };
    program->show_start_page();
    show_active(program->start.get());
    program->start_logic->But_start.click();
    show_active(main_window());
    advance_ms(2000);  // the connect request and the mode query are answered
    dialogs.clear_shown();
  }

  TFormzyklus& f() { return program->main_logic; }
  QWidget* main_window() { return program->main.get(); }
  template <class W = QWidget>
  W* widget(const char* name) {
    W* w = main_window()->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* field(const char* name) { return widget<QLineEdit>(name); }

  // Lets Qt's own timers run (a button's animated click takes 100 ms) while the manual
  // clock stands still.
  static void settle(int ms = 250) {
    settle_until([] { return false; }, ms);
  }
  // The same, ending as soon as `done` holds; false when it never did.
  static bool settle_until(const std::function<bool()>& done, int max_ms = 500) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < max_ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }

  // Quits, keeping the waiting cycles, and gives the configuration line of the cycle that
  // was in row 1.
  std::string quit_and_read_stored_cycle() {
    const std::string name = f().schedule.rows[0].cycle_name;
    dialogs.answer_confirm(true);
    f().form.close();
    EXPECT_EQ(program_ended, 1);
    const std::string bytes = read_bytes(file("oxrconf.dat"));
    for (int n = 1;; ++n) {
      const std::string line = config_line(bytes, n);
      if (line.empty()) return {};
      if (line.rfind(name + ",", 0) == 0) return line;
    }
  }
  int program_ended = 0;

  sim::SimulatedSerialLibrary sim{clock};
  // Last: the windows hold listeners on the logic and the controller.
  std::unique_ptr<qt::ProgramWindows> program;
};

}  // namespace oxr::test
