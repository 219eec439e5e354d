// The road of one cycle through the real windows, on the system clock, with the serial line
// to oxr-pumpsim on its pseudo-terminal: the operator's clicks and keys on the widgets, the
// boxes answered as they come up, and what the table, the data file, the frames on the line
// and the chart show. The cycles are planned with values of their own, typed as a person
// types them, and taken over by mouse or by mnemonic while the last field still has the
// focus, so values that never reached the row would show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/texts.h"
#include "V_1_0_serie/chart_view.h"
#include "V_1_0_serie/program_windows.h"
#include "V_1_0_serie/qt/dialogs.h"
#include "V_1_0_serie/qt/qt_serial_library.h"
#include "V_1_0_serie/qt/system_services.h"
#include "V_1_0_serie/qt/timer_driver.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

const char* const kPumpSim = OXR_BINARY_DIR "/sim/oxr-pumpsim";
constexpr DateTime kSecond = 1.0 / 86400.0;
constexpr DateTime kMinute = 60 * kSecond;

// Answers every message box that comes up, from a timer, as the operator would: a box whose
// text starts with a planned prefix gets the planned button, any other its default one.
// Every text is kept, in order.
class BoxAnswerer {
 public:
  struct Answer {
    QString text_prefix;
    QString button;
  };
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(50);
  }
  void plan(Answer answer) { answers_.push_back(std::move(answer)); }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  void look() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      texts_.push_back(box->text().toStdString());
      QAbstractButton* press = box->defaultButton();
      for (const Answer& a : answers_) {
        if (!box->text().startsWith(a.text_prefix)) continue;
        for (QAbstractButton* b : box->buttons())
          if (b->text() == a.button) press = b;
      }
      if (!press && !box->buttons().isEmpty()) press = box->buttons().first();
      if (press) press->click();
    }
  }
  QTimer timer_;
  std::vector<Answer> answers_;
  std::vector<std::string> texts_;
};

class CycleWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    serial = std::make_unique<QtSerialLibrary>(QString::fromStdString(dir.path().string()));
    // The first run announces the configuration file it makes (in German: no language yet).
    program = std::make_unique<qt::ProgramWindows>(
        FormEnv{clock, hub, dialogs, *serial, services, dir.path()});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Datei oxrconf.dat erstellt."});
  }
  void TearDown() override {
    program.reset();
    serial.reset();
    if (sim) sim->stop();
  }

  template <class W = QWidget>
  W* widget(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QWidget* main_window() { return program->main.get(); }
  QString cell(int row, int column) {
    return widget<QLineEdit>(main_window(),
                             ("MaskEdit" + std::to_string(row * 10 + column)).c_str())
        ->text()
        .trimmed();
  }
  QString status_panel() { return widget<QLabel>(main_window(), "StatusBar1_panel0")->text(); }

  // Real time passes with the event loop running: the window timers fire, boxes are answered.
  bool run_until(const std::function<bool()>& condition, milliseconds limit) {
    return wait_for(condition, limit,
                    [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
  }

  // The pump in its operating mode on com1; the start page in the language, START there: the
  // main window's show connects to the pump.
  void open_main_window(bool english, int mode, const std::vector<std::string>& sim_args = {}) {
    std::vector<std::string> args{"--link", dir.path().string(), "--mode", std::to_string(mode)};
    args.insert(args.end(), sim_args.begin(), sim_args.end());
    sim = std::make_unique<ChildProcess>(kPumpSim, args,
                                         ChildOptions{.stdout_file = dir.path() / "sim.log"});
    ASSERT_TRUE(wait_for([&] { return fs::is_symlink(dir.path() / "com1"); }, seconds(5)));
    program->show_start_page();
    show_active(program->start.get());
    if (english) click(widget<QPushButton>(program->start.get(), "But_Englisch"));
    click(widget<QPushButton>(program->start.get(), "But_start"));
    ASSERT_TRUE(main_window()->isVisible());
    show_active(main_window());
    const QString connected = english ? QStringLiteral("Temperature control connected")
                                      : QStringLiteral("Temperatursteuerung angeschlossen");
    ASSERT_TRUE(run_until([&] { return status_panel() == connected; }, seconds(5)))
        << status_panel().toStdString();
  }

  // The next whole minute that leaves time to plan and arm the cycle before it; with
  // `not_default` the first such minute that is not the start the editor proposes.
  DateTime next_start(bool not_default = false) {
    const DateTime now = clock.now();
    DateTime start = std::ceil((now + 1e-9) / kMinute) * kMinute;
    if (start - now < 8 * kSecond) start += kMinute;
    const std::string proposed = widget<QLineEdit>(main_window(), "MEstartz")->text().toStdString();
    if (not_default && hh_mm(start) == proposed) start += kMinute;
    return start;
  }
  static std::string hh_mm(DateTime t) {
    return format_time(t - std::floor(t + 1e-9)).substr(0, 5);
  }

  // Types a field's text over what it shows; the focus stays in the field.
  void type_into(const char* field, const std::string& text) {
    auto* edit = widget<QLineEdit>(main_window(), field);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    type_text(edit, QString::fromStdString(text));
    QCoreApplication::processEvents();
  }

  // A cycle as the operator plans it; the duration is typed last.
  struct Plan {
    bool english;
    bool not_default_start;
    std::string duration;   // hh:mm
    std::string set_temp1;  // in the unit shown
    std::string hyst1;
    bool preheating;
    std::string comment;
    bool by_mnemonic;  // else the mouse
  };

  // Plans a cycle in the editor, takes it over, checks its row and arms it with START.
  DateTime plan_and_start(const Plan& p) {
    const DateTime start = next_start(p.not_default_start);
    const DateTime day = std::floor(start + 1e-9);
    type_into("MEdatum", format_date(day));
    type_into("Edit_comment", p.comment);
    type_into("MEtarget1", p.set_temp1);
    type_into("MEhyst1", p.hyst1);
    if (p.preheating) click(widget<QRadioButton>(main_window(), "RadioBut_prea_on"));
    type_into("MEstartz", hh_mm(start));
    type_into("MEcycled", p.duration);
    EXPECT_EQ(widget<QLineEdit>(main_window(), "MEstartz")->text().toStdString(), hh_mm(start));
    EXPECT_EQ(widget<QLineEdit>(main_window(), "MEcycled")->text().toStdString(), p.duration);
    if (p.by_mnemonic) {
      // Alt+W / Alt+I, with the duration field still the focus.
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("MEcycled"));
      QTest::keyClick(QApplication::focusWidget(), p.english ? Qt::Key_I : Qt::Key_W,
                      Qt::AltModifier);
      run_until([&] { return !cell(1, 1).isEmpty(); }, milliseconds(1000));
    } else {
      click(widget<QPushButton>(main_window(), "But_takeover"));
    }

    // Every cell of the row: the name of the day's first cycle, start and end as planned.
    const DateTime end = start + *parse_time(p.duration + ":00");
    const std::string date = format_date(day);  // dd.mm.yyyy
    const std::string name = date.substr(8, 2) + date.substr(3, 2) + date.substr(0, 2) + "-000";
    const std::string row[] = {name,         date,
                               hh_mm(start), format_date(std::floor(end + 1e-9)),
                               hh_mm(end),   p.english ? "please start" : "bitte starten"};
    for (int column = 1; column <= 6; ++column)
      EXPECT_EQ(cell(1, column).toStdString(), row[column - 1]) << column;
    click(widget<QPushButton>(main_window(), "But_start"));
    EXPECT_FALSE(widget<QPushButton>(main_window(), "But_start")->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(main_window(), "But_stop")->isEnabled());
    return start;
  }

  // The frames the PC sent, as oxr-pumpsim printed them.
  std::vector<std::vector<std::uint8_t>> frames_from_pc() {
    std::ifstream log(dir.path() / "sim.log");
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::string line; std::getline(log, line);) {
      const auto at = line.find("PC -> TC");
      if (at == std::string::npos) continue;
      std::istringstream bytes(line.substr(at + 8));
      std::vector<std::uint8_t> frame;
      for (std::string b;
           bytes >> b && b.size() == 2 && std::isxdigit(b[0]) && std::isxdigit(b[1]);)
        frame.push_back(static_cast<std::uint8_t>(std::stoi(b, nullptr, 16)));
      frames.push_back(frame);
    }
    return frames;
  }
  // 'A' 'T' 'W' length, the payload, the checksum that makes the sum 0.
  static std::vector<std::uint8_t> write_frame(std::vector<std::uint8_t> payload) {
    std::vector<std::uint8_t> f{'A', 'T', 'W', static_cast<std::uint8_t>(payload.size() + 5)};
    for (const std::uint8_t b : payload) f.push_back(b);
    unsigned sum = 0;
    for (auto b : f) sum += b;
    f.push_back(static_cast<std::uint8_t>((256 - sum % 256) % 256));
    return f;
  }
  static std::uint8_t lo(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
  static std::uint8_t hi(int v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }

  // The start sequence on the line carries the row's values: preheating, unit, the planned
  // time left in 10-second steps (the start and the count of steps each round by one), set
  // temperatures and hystereses in tenths, switch-on.
  void expect_start_sequence(bool preheating, bool celsius, int minutes, int set1, int set2,
                             int hyst1, int hyst2) {
    const auto frames = frames_from_pc();
    const auto preheat = write_frame({'P', static_cast<std::uint8_t>(preheating)});
    const auto first = std::find(frames.begin(), frames.end(), preheat);
    ASSERT_NE(first, frames.end());
    ASSERT_GE(frames.end() - first, 6);
    EXPECT_EQ(first[1], write_frame({'U', static_cast<std::uint8_t>(celsius)}));
    ASSERT_EQ(first[2].size(), 8u);
    const int ticks = first[2][5] | (first[2][6] << 8);
    EXPECT_GE(ticks, minutes * 6 - 1);
    EXPECT_LE(ticks, minutes * 6 + 1);
    EXPECT_EQ(first[3], write_frame({'D', lo(set1), hi(set1), lo(set2), hi(set2)}));
    EXPECT_EQ(first[4], write_frame({'H', lo(hyst1), hi(hyst1), lo(hyst2), hi(hyst2)}));
    EXPECT_EQ(first[5], write_frame({'O', 2}));
  }

  // The points the chart's two zone curves draw (a short run draws every point it has).
  std::pair<qsizetype, qsizetype> chart_points() {
    auto* view = widget<qt::ChartView>(main_window(), "Chart2");
    if (!view) return {-1, -1};
    return {view->drawn_points(view->series1()).size(), view->drawn_points(view->series2()).size()};
  }

  // The measurement file of the cycle in row 1, read back.
  std::unique_ptr<SampleBuffer> read_measurement_file(DataFileReadResult& result) {
    auto samples = std::make_unique<SampleBuffer>();
    DataFileHeader& header = read_header;
    const fs::path file = dir.path() / (cell(1, 1).toStdString() + ".oxr");
    EXPECT_TRUE(fs::exists(file)) << file;
    result = read_data_file(read_bytes(file), header, *samples);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(header.cycle_name, cell(1, 1).toStdString());
    EXPECT_FALSE(fs::exists(file.string() + ".journal"));
    return samples;
  }

  // The application first: the timers below need its event loop.
  QApplication& app = qt_app();
  TempDir dir;
  std::unique_ptr<ChildProcess> sim;
  SystemClock clock;
  TimerHub hub{clock};
  qt::QtTimerDriver driver{hub};
  qt::QtDialogs dialogs{QString::fromLatin1(qt::kApplicationTitle)};
  qt::QtSystemServices services;
  BoxAnswerer boxes;
  std::unique_ptr<QtSerialLibrary> serial;
  std::unique_ptr<qt::ProgramWindows> program;
  DataFileHeader read_header;  // of the last measurement file read
};

// Operating mode 4: both zones are charted.
TEST_F(CycleWalk, AOneMinuteCycleRunsToItsEndInEnglish) {
  open_main_window(true, 4);
  // °F: 167 °F is 75 °C, a hysteresis of 3 °F is 1.6 K; the set temperature is typed last
  // and the mouse takes it over.
  const DateTime start = plan_and_start({.english = true,
                                         .not_default_start = false,
                                         .duration = "00:01",
                                         .set_temp1 = "167",
                                         .hyst1 = "3",
                                         .preheating = false,
                                         .comment = "probe run 7",
                                         .by_mnemonic = false});
  EXPECT_EQ(cell(1, 6), QStringLiteral("waiting"));

  ASSERT_TRUE(run_until([&] { return cell(1, 6) == QStringLiteral("running"); },
                        milliseconds(static_cast<long>((start - clock.now()) * 86400e3) + 5000)));
  EXPECT_NE(widget(program->stop.get(), "BBStop"), nullptr);
  EXPECT_TRUE(program->stop->isVisible());
  ASSERT_TRUE(run_until([&] { return cell(1, 6) != QStringLiteral("running"); }, seconds(90)));

  EXPECT_EQ(cell(1, 6), QStringLiteral("terminated"));
  // After an end by time START runs again by itself; nothing else is planned.
  EXPECT_EQ(status_panel(), QStringLiteral("Waiting for measuring cycle"));
  EXPECT_TRUE(widget<QPushButton>(main_window(), "But_start")->isEnabled());
  EXPECT_FALSE(program->stop->isVisible());

  // Six ten-second steps: the controller numbers its samples from 0.
  DataFileReadResult read;
  const auto samples = read_measurement_file(read);
  EXPECT_GE(read.samples_read, 6);
  EXPECT_LE(read.samples_read, 8);
  EXPECT_EQ((*samples)[static_cast<std::size_t>(read.samples_read - 1)].sample_status, "MC-END");
  EXPECT_EQ(read_header.comment, "probe_run_7");  // blanks are written as '_'
  EXPECT_EQ(read_header.set1_deg, 75);
  EXPECT_EQ(read_header.hyst1_deg, 1);  // 1.6 K in whole kelvin
  EXPECT_EQ(read_header.preheating_word, "Preheating_OFF");
  expect_start_sequence(false, false, 1, 750, 600, 16, 10);
  EXPECT_EQ(chart_points(),
            (std::pair<qsizetype, qsizetype>(read.samples_read, read.samples_read)));
  EXPECT_EQ(boxes.texts().size(), 1u) << boxes.texts().back();
}

// Operating mode 1: zone 1 alone is charted.
TEST_F(CycleWalk, StopDuringTheRunAndNoContinuationInGerman) {
  open_main_window(false, 1);
  // Not the proposed start, three minutes, 80 °C with 3 K, preheated; the duration typed last
  // and taken over with Alt+W while its field has the focus.
  const DateTime start = plan_and_start({.english = false,
                                         .not_default_start = true,
                                         .duration = "00:03",
                                         .set_temp1 = "80",
                                         .hyst1 = "3",
                                         .preheating = true,
                                         .comment = "Probelauf 7",
                                         .by_mnemonic = true});
  EXPECT_EQ(cell(1, 6), QStringLiteral("wartet"));

  // Two samples on the chart: the stop then has values to write.
  ASSERT_TRUE(run_until([&] { return chart_points().first >= 2; },
                        milliseconds(static_cast<long>((start - clock.now()) * 86400e3) + 40000)));
  EXPECT_EQ(cell(1, 6), QStringLiteral("läuft"));
  boxes.plan({QStringLiteral("Der gestoppte Zyklus wurde gespeichert!"), QStringLiteral("Nein")});
  click(widget<QPushButton>(main_window(), "But_stop"));
  QCoreApplication::processEvents();

  EXPECT_EQ(cell(1, 6), QStringLiteral("PC-Stop"));
  EXPECT_EQ(status_panel(), QStringLiteral("Abbruch des Messzyklus durch PC-Stop"));
  ASSERT_EQ(boxes.texts().size(), 2u);
  EXPECT_TRUE(QString::fromStdString(boxes.texts()[1])
                  .startsWith(QStringLiteral("Der gestoppte Zyklus wurde gespeichert!\nSoll mit")));
  EXPECT_TRUE(widget<QPushButton>(main_window(), "But_start")->isEnabled());
  EXPECT_FALSE(widget<QPushButton>(main_window(), "But_stop")->isEnabled());

  DataFileReadResult read;
  const auto samples = read_measurement_file(read);
  EXPECT_GE(read.samples_read, 2);
  const MeasurementSample& last = (*samples)[static_cast<std::size_t>(read.samples_read - 1)];
  EXPECT_EQ(last.sample_status, "PC-STOP");
  EXPECT_EQ(last.pump_text, "OFF");
  EXPECT_EQ(read_header.comment, "Probelauf_7");
  EXPECT_EQ(read_header.set1_deg, 80);
  EXPECT_EQ(read_header.hyst1_deg, 3);
  EXPECT_EQ(read_header.preheating_word, "Preheating_ON");
  EXPECT_EQ(format_time(read_header.duration), "00:03:00");
  // Mode 1: zone 2 keeps its own values (60 °C, and the 1.1 K the Celsius look gives).
  expect_start_sequence(true, true, 3, 800, 600, 30, 11);
  EXPECT_EQ(chart_points(), (std::pair<qsizetype, qsizetype>(read.samples_read, 0)));

  // The controller confirms the switch-off: no repeated frames, no late message.
  run_until([] { return false; }, seconds(3));
  EXPECT_EQ(boxes.texts().size(), 2u) << boxes.texts().back();
}

// The controller refuses to switch on: the start ends by itself within seconds, with the pump
// switched off, and STOP is no longer needed.
TEST_F(CycleWalk, ASwitchOnTheControllerRefusesEndsTheStartByItself) {
  open_main_window(false, 4, {"--fault", "switch-on-refused"});
  const DateTime start = plan_and_start({.english = false,
                                         .not_default_start = false,
                                         .duration = "00:03",
                                         .set_temp1 = "80",
                                         .hyst1 = "3",
                                         .preheating = false,
                                         .comment = "Einschalten verweigert",
                                         .by_mnemonic = false});
  ASSERT_TRUE(run_until([&] { return cell(1, 6) != QStringLiteral("wartet"); },
                        milliseconds(static_cast<long>((start - clock.now()) * 86400e3) + 5000)));
  const auto due = std::chrono::steady_clock::now();
  ASSERT_TRUE(run_until([&] { return cell(1, 6) == QStringLiteral("T-Break"); }, seconds(15)));
  const auto took = std::chrono::steady_clock::now() - due;
  std::cout << "[ timing   ] the refused start ended after "
            << std::chrono::duration_cast<milliseconds>(took).count() << " ms\n";
  EXPECT_LT(took, seconds(8));
  EXPECT_TRUE(widget<QPushButton>(main_window(), "But_start")->isEnabled());
  EXPECT_FALSE(widget<QPushButton>(main_window(), "But_stop")->isEnabled());
  ASSERT_TRUE(run_until([&] { return boxes.texts().size() >= 2; }, seconds(2)));
  EXPECT_EQ(boxes.texts().back(),
            fill_in(added_text(1, AddedText::StartNotConfirmed), {cell(1, 1).toStdString()}));

  // The controller's own log: the switch-on refused, then the PC's switch-off. The switch-off
  // still crosses the line and the simulator's input when the box is up: wait for it there.
  run_until(
      [&] { return read_bytes(dir.path() / "sim.log").find("switch off") != std::string::npos; },
      seconds(3));
  sim->stop();
  const std::string log = read_bytes(dir.path() / "sim.log");
  const std::size_t on = log.find("switch on");
  ASSERT_NE(on, std::string::npos) << log;
  EXPECT_NE(log.find("refused", on), std::string::npos) << log;
  EXPECT_NE(log.find("switch off", on), std::string::npos) << log;
  EXPECT_NE(log.find("runs 0"), std::string::npos) << "it never ran: " << log;
}

}  // namespace
}  // namespace oxr::test
