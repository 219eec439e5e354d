// An exception that escapes an event handler is shown with the standard exception box, and
// the program goes on: the event loop, the timers and the windows keep working.
#include "V_1_0_serie/qt/guarded_application.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "V_1_0_serie/qt/timer_driver.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "tests/V_1_0_serie/qt_support.h"

namespace oxr::qt {
namespace {

// A widget whose handler fails the way a handler of the logic may.
class Failing : public QPushButton {
 public:
  int throw_std = 0;
  int throw_other = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (throw_std > 0) {
      --throw_std;
      throw std::runtime_error("Fehler beim Schreiben der Datei");
    }
    if (throw_other > 0) {
      --throw_other;
      throw 42;
    }
    QPushButton::mousePressEvent(e);
  }
};

class GuardedApplicationTest : public ::testing::Test {
 protected:
  GuardedApplicationTest() {
    oxr::test::qt_app();
    oxr::test::escaped_exceptions() = [this](const QString& text) { reported << text; };
  }
  ~GuardedApplicationTest() override { oxr::test::escaped_exceptions() = nullptr; }
  static GuardedApplication& app() {
    auto* a = dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
    EXPECT_NE(a, nullptr);
    return *a;
  }
  QStringList reported;
};

TEST_F(GuardedApplicationTest, AnEscapedExceptionIsReportedAndTheWindowWorksOn) {
  QWidget window;
  auto* button = new Failing;
  button->setParent(&window);
  button->resize(80, 30);
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  oxr::test::show_active(&window);

  button->throw_std = 1;
  button->throw_other = 1;
  EXPECT_NO_THROW(oxr::test::click(button));
  EXPECT_NO_THROW(oxr::test::click(button));
  oxr::test::click(button);
  EXPECT_EQ(reported, (QStringList{QStringLiteral("Fehler beim Schreiben der Datei"),
                                   GuardedApplication::unknown_error_text()}));
  EXPECT_EQ(clicks, 1);  // the third click went through as usual
}

TEST_F(GuardedApplicationTest, ATimerWhoseHandlerFailedKeepsFiring) {
  SystemClock clock;
  TimerHub hub(clock);
  QtTimerDriver driver(hub);
  Timer failing(hub, "Timer1", 10);
  Timer other(hub, "TIsend", 15);
  int ticks = 0;
  int other_ticks = 0;
  failing.OnTimer = [&] {
    if (++ticks == 1) throw std::runtime_error("Timer1");
  };
  other.OnTimer = [&] { ++other_ticks; };
  failing.set_enabled(true);
  other.set_enabled(true);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 200 && (ticks < 3 || other_ticks < 3))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(reported, QStringList{QStringLiteral("Timer1")});
  EXPECT_GE(ticks, 3);
  EXPECT_GE(other_ticks, 3);
}

// The program's own report: the standard box, once the failed event is over, one box per
// text however often it failed meanwhile.
TEST_F(GuardedApplicationTest, TheReportIsTheStandardExceptionBoxAfterTheEvent) {
  GuardedApplication& a = app();
  a.show_exception_box_later(QStringLiteral("Timer1"));
  a.show_exception_box_later(QStringLiteral("Timer1"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // not inside the failed event
  QStringList boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("OXR - Pump Control"));
      boxes << box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start(10);
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Timer1")});
}

}  // namespace
}  // namespace oxr::qt
