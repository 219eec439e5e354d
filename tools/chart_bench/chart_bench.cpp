// chart-bench [--runs N] [--shot FILE.png [POINTS|day] [fahrenheit]]
//
// Prints the median times (ms) of, on a full-day chart (8640 samples, both zones) in the main
// window at its size:
//   - switching the unit (both series converted, the axis changed) and drawing;
//   - one live sample appended and drawn;
//   - one zoom step: a rubber band over a quarter of the day, drawn;
//   - one pan step: the visible day dragged by a tenth, drawn;
//   - loading a full-day measurement file: read from disk, parsed, put into the chart, drawn.
// "Drawn" is the paint the window makes of what changed, as on screen. The figures are the
// process's CPU time, which the other users of a busy machine change far less than the wall
// time; the wall time and the spread are printed beneath each.
// With --shot it instead saves the main window with a live chart of POINTS samples (300), or
// with the full-day file opened when POINTS is "day" (in °F with "fahrenheit"); a FILE ending
// in .pdf gets the page as the print button prints it.
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset).
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPrinter>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Tools_oxr/chart_logic.h"
#include "Tools_oxr/data_file.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"
#include "V_1_0_serie/chart_view.h"
#include "V_1_0_serie/qt/no_serial_library.h"
#include "V_1_0_serie/qt/qt_printing.h"
#include "V_1_0_serie/qt/system_services.h"
#include "V_1_0_serie/settings_group.h"
#include "V_1_0_serie/u_zyklus.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "platform/timer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDaySamples = 8640;
constexpr oxr::DateTime kStart = 46365.0 + 8.0 / 24.0;  // 09.12.2026 08:00:00

// Zone temperatures in tenths of °C: heating up to 180 and 120 °C, then a hysteresis ripple.
std::uint16_t zone_tenths(int i, double set, double phase) {
  const double rise = set * (1 - std::exp(-i / 400.0));
  const double ripple = 15 * std::sin(i / 25.0 + phase);
  return static_cast<std::uint16_t>(std::max(0.0, 10 * (20 + rise) + ripple));
}

oxr::DateTime sample_time(int i) {
  const double t = kStart + i * 10.0 / 86400.0;
  return t - std::floor(t);
}

std::string full_day_file() {
  oxr::DataFileHeader h;
  h.start_date = std::floor(kStart);
  h.start_time = kStart - std::floor(kStart);
  h.duration = 1.0;
  h.cycle_name = "261209-001";
  h.comment = "chart_bench";
  h.unit_word = "Celsius";
  h.preheating_word = oxr::kPreheatingOffWord;
  h.set1_deg = 180;
  h.set2_deg = 120;
  h.hyst1_deg = 2;
  h.hyst2_deg = 2;
  h.operation_mode = 4;
  h.value_count = kDaySamples;
  auto samples = std::make_unique<oxr::SampleBuffer>();
  for (int i = 0; i < kDaySamples; ++i) {
    oxr::MeasurementSample& s = (*samples)[static_cast<std::size_t>(i)];
    s.sample_no = static_cast<std::uint16_t>(i);
    s.temp1 = static_cast<std::int16_t>(zone_tenths(i, 160, 0) / 10);
    s.temp2 = static_cast<std::int16_t>(zone_tenths(i, 100, 1) / 10);
    s.sample_date = std::floor(kStart + i * 10.0 / 86400.0);
    s.sample_time = sample_time(i);
    s.sample_status = "OK";
    s.pump_text = "ON";
  }
  return oxr::measurement_file_bytes(h, *samples, 1);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One figure: the CPU and wall times of its runs.
struct Figure {
  const char* line;  // printed before the median
  std::vector<double> cpu{}, wall{};

  // Times `step` (after the untimed `prepare`) once.
  void run(const std::function<void()>& prepare, const std::function<void()>& step) {
    if (prepare) prepare();
    const double c0 = cpu_ms();
    const auto t0 = Clock::now();
    step();
    cpu.push_back(cpu_ms() - c0);
    wall.push_back(ms_since(t0));
  }

  void print() const {
    std::printf("%s %.2f ms (median)\n", line, median(cpu));
    std::printf("    CPU %.2f - %.2f ms, wall %.2f ms (median), %.2f - %.2f ms\n",
                *std::min_element(cpu.begin(), cpu.end()),
                *std::max_element(cpu.begin(), cpu.end()), median(wall),
                *std::min_element(wall.begin(), wall.end()),
                *std::max_element(wall.begin(), wall.end()));
  }
};

// Counts the paints of a widget.
struct PaintCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

struct Program {
  oxr::ManualClock clock{kStart};
  oxr::TimerHub timers{clock};
  oxr::ScriptedDialogs dialogs;
  oxr::qt::NoSerialLibrary serial;
  oxr::qt::QtSystemServices services;
  std::filesystem::path dir;
  std::unique_ptr<oxr::TFormzyklus> form;
  std::unique_ptr<oxr::qt::FormzyklusWindow> window;
  oxr::qt::ChartView* view = nullptr;
  PaintCounter paints;

  explicit Program(std::filesystem::path folder) : dir(std::move(folder)) {
    form = std::make_unique<oxr::TFormzyklus>(
        oxr::FormEnv{clock, timers, dialogs, serial, services, dir});
    form->FormCreate();
    form->apply_main_captions_german();
    window = std::make_unique<oxr::qt::FormzyklusWindow>(*form, build_settings_group);
    window->show();
    QCoreApplication::processEvents();
    view = window->findChild<oxr::qt::ChartView*>(QStringLiteral("Chart2"));
    view->viewport()->installEventFilter(&paints);
  }

  // Lets the window do what the change asked of it, painting the chart once as it does on
  // screen; a step that asked for no paint gets a whole one.
  void draw() {
    const int before = paints.count;
    QCoreApplication::processEvents();
    if (paints.count == before) view->viewport()->repaint();
  }

  // A chart of a day's run up to sample `next` (not included), without a day's appends: all
  // but the last point put in at once, the last as a live sample.
  void day_chart_up_to(int next) {
    const int bulk = next - 1;
    std::vector<oxr::ChartPoint> zone1, zone2;
    for (int i = 0; i < bulk; ++i) {
      const std::string label = oxr::file_time_text(sample_time(i));
      zone1.push_back({double(i), double(zone_tenths(i, 160, 0) / 10), label});
      zone2.push_back({double(i), double(zone_tenths(i, 100, 1) / 10), std::to_string(i)});
    }
    oxr::lock_chart_for_run(form->Chart2);
    form->Chart2.Series1.assign(std::move(zone1));
    form->Chart2.Series2.assign(std::move(zone2));
    oxr::add_live_sample(form->Chart2, oxr::LiveChartState{kDaySamples, true, true, 4},
                         static_cast<std::uint16_t>(bulk), 1800, 1200, sample_time(bulk));
  }

  void live_run(int points, int mode) {
    oxr::lock_chart_for_run(form->Chart2);
    const oxr::LiveChartState state{kDaySamples, true, true, mode};
    for (int i = 0; i < points; ++i)
      oxr::add_live_sample(form->Chart2, state, static_cast<std::uint16_t>(i),
                           zone_tenths(i, 160, 0), zone_tenths(i, 100, 1), sample_time(i));
  }

  // The full-day file's samples put into the chart as an opened file is, in °C.
  void open_full_day(const std::string& bytes) {
    auto header = std::make_unique<oxr::DataFileHeader>();
    const oxr::DataFileReadResult read = oxr::read_data_file(bytes, *header, form->samples);
    form->header = *header;
    form->control_mode = header->operation_mode;
    form->file_opened = 1;
    form->loaded_sample_count = read.samples_read;
    form->fill_from_loaded_samples();
  }

  QPointF plot_point(double fx, double fy) const {
    const QRectF plot = view->chart()->plotArea();
    return view->mapFromScene(
        QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
  }

  // A drag with one mouse button on the chart, as the operator makes it.
  void drag(Qt::MouseButton button, QPointF from, QPointF to) {
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
      QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), b, held, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, from, button, button);
    send(QEvent::MouseMove, to, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 7;
  const char* shot = nullptr;
  int shot_points = 300;
  bool shot_day = false;
  bool shot_fahrenheit = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) {
      shot = argv[++i];
      if (i + 1 < argc && !std::strcmp(argv[i + 1], "day")) {
        shot_day = true;
        ++i;
      } else if (i + 1 < argc && argv[i + 1][0] != '-') {
        shot_points = std::atoi(argv[++i]);
      }
      if (i + 1 < argc && !std::strcmp(argv[i + 1], "fahrenheit")) {
        shot_fahrenheit = true;
        ++i;
      }
    }
  }

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("chart-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Program p(dir);
  const std::string day_bytes = full_day_file();

  if (shot) {
    if (shot_day) {
      p.open_full_day(day_bytes);
      shot_points = p.form->loaded_sample_count;
    } else {
      p.live_run(shot_points, 4);
    }
    if (shot_fahrenheit) p.form->RadioBut_F.set_checked(true);
    p.draw();
    const QString out = QString::fromLocal8Bit(shot);
    bool saved = false;
    if (out.endsWith(QLatin1String(".pdf"))) {
      QPrinter& printer = oxr::qt::application_printer();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(out);
      saved = p.services.print_main_window("OXR Diagramm", {});
    } else {
      saved = p.window->grab().save(out);
    }
    std::filesystem::remove_all(dir);
    std::printf("%s %s (%d points)\n", saved ? "saved" : "could not save", shot, shot_points);
    return saved ? 0 : 1;
  }

  const std::filesystem::path file = dir / "261209-001.oxr";
  { std::ofstream(file, std::ios::binary) << day_bytes; }

  Figure unit{"unit switch on a full chart, drawn:"};
  Figure live{"one live sample on a full chart, drawn:"};
  Figure zoom{"zoom step on a full chart, drawn:"};
  Figure pan{"pan step on a full chart, drawn:"};
  Figure load{"full-day file (8640 samples) loaded and drawn:"};
  std::vector<double> read_ms, fill_ms;

  p.form->RadioBut_C.set_checked(true);
  p.open_full_day(day_bytes);
  p.draw();
  for (int r = 0; r < runs; ++r) {
    // Back and forth: each switch converts the points the last one left.
    oxr::RadioButton& to = r % 2 ? p.form->RadioBut_C : p.form->RadioBut_F;
    unit.run({}, [&] {
      to.set_checked(true);
      p.draw();
    });
  }
  p.form->RadioBut_C.set_checked(true);
  p.open_full_day(day_bytes);
  const auto zoom_all = [&] {
    p.form->BitBtn1Click();
    p.draw();
  };
  for (int r = 0; r < runs; ++r)
    zoom.run(zoom_all, [&] {
      p.drag(Qt::LeftButton, p.plot_point(0.375, 0.0), p.plot_point(0.625, 1.0));
      p.draw();
    });
  const auto shown = [&] {
    return std::pair{p.view->bottom_axis()->min(), p.view->bottom_axis()->max()};
  };
  if (const auto [lo, hi] = shown(); hi - lo > kDaySamples / 3.0) {
    std::fprintf(stderr, "the zoom did not zoom (%g .. %g)\n", lo, hi);
    return 1;
  }
  zoom_all();
  for (int r = 0; r < runs; ++r) {
    // Left and right in turn, so the day stays in view.
    const double to = r % 2 ? 0.4 : 0.6;
    const auto before_pan = shown();
    pan.run({}, [&] {
      p.drag(Qt::RightButton, p.plot_point(0.5, 0.5), p.plot_point(to, 0.5));
      p.draw();
    });
    if (shown() == before_pan) {
      std::fprintf(stderr, "the pan did not move the day\n");
      return 1;
    }
  }

  auto header = std::make_unique<oxr::DataFileHeader>();
  auto samples = std::make_unique<oxr::SampleBuffer>();
  for (int r = 0; r < runs; ++r) {
    const auto prepare = [&] {
      oxr::empty_chart(p.form->Chart2);
      p.draw();
    };
    load.run(prepare, [&] {
      const auto t0 = Clock::now();
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      const oxr::DataFileReadResult read = oxr::read_data_file(bytes, *header, *samples);
      read_ms.push_back(ms_since(t0));
      const auto t1 = Clock::now();
      oxr::fill_from_loaded_samples(p.form->Chart2, *header, *samples, read.samples_read, true);
      fill_ms.push_back(ms_since(t1));
      p.draw();
      if (!read.ok() || p.form->Chart2.Series1.count() != kDaySamples) {
        std::fprintf(stderr, "file not loaded (%d samples)\n", read.samples_read);
        std::exit(1);
      }
    });
  }
  for (int r = 0; r < runs; ++r) {
    // Samples of the last 15 in turn: some begin a new pixel column of the chart, most do not,
    // as in a run.
    const int index = kDaySamples - 1 - r % 15;
    live.run(
        [&] {
          p.day_chart_up_to(index);
          p.draw();
        },
        [&] {
          oxr::add_live_sample(p.form->Chart2, oxr::LiveChartState{kDaySamples, true, true, 4},
                               static_cast<std::uint16_t>(index), zone_tenths(index, 160, 0),
                               zone_tenths(index, 100, 1), sample_time(index));
          p.draw();
        });
  }
  std::filesystem::remove_all(dir);

  std::printf("platform %s, chart %dx%d, %d runs; process CPU time, wall time beneath\n",
              qPrintable(QGuiApplication::platformName()), p.view->width(), p.view->height(), runs);
  for (const Figure* f : {&unit, &live, &zoom, &pan, &load}) f->print();
  std::printf("  of the load: reading the file %.1f ms, filling the series %.1f ms (wall)\n",
              median(read_ms), median(fill_ms));
  return 0;
}
