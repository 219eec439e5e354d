// The wall clock moved while the monotonic clock runs on (a hand correction, a time sync, the
// daylight-saving change): a cycle that has run never runs again, its end is the controller's,
// waiting cycles keep their planned wall-clock start, and the jump is named once in panel 0.
#include <algorithm>

#include "Tools_oxr/texts.h"
#include "tests/sim/window_run_support.h"
#include "tests/support/zone.h"

namespace oxr::test {
namespace {

constexpr const char* kName = "261209-000";
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;

std::string set_back(const char* size) {
  return fill_in(added_text(1, AddedText::ClockSetBack), {size});
}
std::string set_forward(const char* size) {
  return fill_in(added_text(1, AddedText::ClockSetForward), {size});
}

class ClockJump : public RunFixture {
 protected:
  TFormzyklus& open_watched_window() {
    open_window(4);
    // Every text panel 0 takes, in order.
    w().StatusBar1.on_model_changed = [this] {
      const std::string& text = w().StatusBar1.panel(0);
      if (panel0.empty() || panel0.back() != text) panel0.push_back(text);
    };
    return w();
  }
  // The wall clock alone moves by `ms`.
  void jump_wall(std::int64_t ms) {
    clock.set_wall(clock.now() + static_cast<double>(ms) / 86400000.0);
  }
  int times_in_panel0(const std::string& text) const {
    return static_cast<int>(std::count(panel0.begin(), panel0.end(), text));
  }
  std::size_t switch_ons() { return times_of(write_operation_frame(2)).size(); }
  // The run's data file as the controller's time made it: a line per 10-second step it was
  // given and its end frame, the last one marked MC-END.
  void expect_complete_file(const std::string& name) {
    const auto lines = file_lines(name + ".oxr");
    ASSERT_EQ(lines.size(), 9u + w().duration_ticks + 1u);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 11), "MC-END,OFF,");
  }

  std::vector<std::string> panel0;
};

TEST_F(ClockJump, BackAnHourMidRunTheRunEndsByTheControllerAndNeverRunsAgain) {
  open_watched_window();
  plan(0, "10:01", "00:04");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
  advance_ms(40000);
  jump_wall(-kHour);
  ASSERT_TRUE(run_until([&] { return !is_running(row(1).status_text); }, 400));

  EXPECT_EQ(row(1).status_text, "beendet");
  EXPECT_EQ(status_cell(1), "beendet");
  expect_complete_file(kName);
  const std::string file_before = file_bytes(std::string(kName) + ".oxr");
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(times_in_panel0(set_back("01:00:00")), 1);

  // The wall clock passes the cycle's start again.
  advance_ms(2 * kHour);
  EXPECT_EQ(switch_ons(), 1u);
  EXPECT_EQ(row(1).status_text, "beendet");
  EXPECT_EQ(w().start_active, 0);
  EXPECT_TRUE(file_bytes(std::string(kName) + ".oxr") == file_before) << "the data file is intact";
  EXPECT_EQ(times_in_panel0(set_back("01:00:00")), 1);
}

TEST_F(ClockJump, BackToBeforeTheStartAfterTheEndNothingIsArmedAgain) {
  open_watched_window();
  plan(0, "10:01", "00:04");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return row(1).status_text == "beendet"; }, 400));
  const std::string file_before = file_bytes(std::string(kName) + ".oxr");
  jump_wall(-30 * kMinute);  // 09:35
  advance_ms(2000);
  w().But_start.click();
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"Kein Messzyklus mit Status 'bitte starten'"});
  advance_ms(kHour);
  EXPECT_EQ(switch_ons(), 1u);
  EXPECT_EQ(row(1).status_text, "beendet");
  EXPECT_TRUE(file_bytes(std::string(kName) + ".oxr") == file_before) << "the data file is intact";
  EXPECT_EQ(times_in_panel0(set_back("00:30:00")), 1);
}

struct WaitingJump {
  std::string name;
  int open_at_minute;  // of the run day
  std::string plan_start;
  std::string plan_duration;
  int plan_day;             // days from today
  std::int64_t jump_at_ms;  // after START
  std::int64_t jump_ms;     // the wall clock's jump
  std::string notice_size;
  std::string status;      // the row's final status
  std::string start_cell;  // the row's start as it ran, or as planned
  std::size_t switch_ons;
  std::vector<std::string> messages;
};

void PrintTo(const WaitingJump& c, std::ostream* os) {
  *os << c.name;
}

class JumpWhileWaiting : public ClockJump, public ::testing::WithParamInterface<WaitingJump> {};

TEST_P(JumpWhileWaiting, TheCycleKeepsItsPlannedWallClockStart) {
  const WaitingJump& c = GetParam();
  clock.set_wall(kRunDay + c.open_at_minute / 1440.0);
  open_watched_window();
  plan(c.plan_day, c.plan_start, c.plan_duration);
  ASSERT_EQ(row(1).status_text, "bitte starten");
  const std::string name = row(1).cycle_name;
  w().But_start.click();
  ASSERT_EQ(status_cell(1), "wartet");
  advance_ms(c.jump_at_ms);
  jump_wall(c.jump_ms);
  // Long enough for the longest of the cycles to run to its end.
  advance_ms(3 * kHour);

  EXPECT_EQ(row(1).status_text, c.status);
  EXPECT_EQ(w().cell(1, 3).text(), c.start_cell);
  EXPECT_EQ(switch_ons(), c.switch_ons);
  EXPECT_EQ(w().start_active, 0) << "nothing is left armed";
  EXPECT_EQ(dialogs.messages(), c.messages);
  EXPECT_EQ(times_in_panel0(c.jump_ms < 0 ? set_back(c.notice_size.c_str())
                                          : set_forward(c.notice_size.c_str())),
            1);
  if (c.switch_ons == 1) expect_complete_file(name);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpWhileWaiting,
    ::testing::Values(
        // 10:30 - 11:00, the clock goes from 10:10 to 11:10: its time has passed.
        WaitingJump{"ForwardPastTheWholeWindow",
                    600,
                    "10:30",
                    "00:30",
                    0,
                    10 * kMinute,
                    kHour,
                    "01:00:00",
                    "nicht gestartet",
                    "10:30",
                    0,
                    {"Die Restlaufzeit ist zu kurz oder die Endzeit von Zyklus 261209-000 ist "
                     "schon überschritten. \nDer Zyklus kann nicht mehr gestartet werden.",
                     "Kein Messzyklus mit Status 'bitte starten'"}},
        // 10:30 - 11:30, the clock goes from 10:10 to 11:10: a late start, to the planned end.
        WaitingJump{"ForwardPastTheStart",
                    600,
                    "10:30",
                    "01:00",
                    0,
                    10 * kMinute,
                    kHour,
                    "01:00:00",
                    "beendet",
                    "11:10",
                    1,
                    {}},
        // 23:55 - 00:25, the clock goes from 23:52 to 00:52 the next day.
        WaitingJump{"ForwardPastMidnight",
                    23 * 60 + 50,
                    "23:55",
                    "00:30",
                    0,
                    2 * kMinute,
                    kHour,
                    "01:00:00",
                    "nicht gestartet",
                    "23:55",
                    0,
                    {"Zyklus 261209-000 nicht mehr realisierbar! Bitte löschen.",
                     "Kein Messzyklus mit Status 'bitte starten'"}},
        // 10:30 - 11:00, the clock goes from 10:10 back to 09:10: it waits the hour longer.
        WaitingJump{"BackBeforeTheStart",
                    600,
                    "10:30",
                    "00:30",
                    0,
                    10 * kMinute,
                    -kHour,
                    "01:00:00",
                    "beendet",
                    "10:30",
                    1,
                    {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ClockJump, TheAutumnNightInBerlinRunsACycleOnceThroughTheRepeatedHour) {
  ScopedZone berlin("Europe/Berlin");
  // 25.10.2026, 02:40 summer time: at 03:00 the clocks go back to 02:00.
  clock.follow_zone(utc_ms(2026, 10, 25, 0, 40));
  open_watched_window();
  ASSERT_EQ(format_time(clock.now()).substr(0, 5), "02:40");
  plan(0, "02:50", "00:30");
  const std::string name = row(1).cycle_name;
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 15 * 60));
  // The controller's 30 minutes end at 02:20 of the second pass.
  ASSERT_TRUE(run_until([&] { return !is_running(row(1).status_text); }, 40 * 60));
  EXPECT_EQ(format_time(clock.now()).substr(0, 4), "02:2");
  EXPECT_EQ(row(1).status_text, "beendet");
  expect_complete_file(name);
  const std::string file_before = file_bytes(name + ".oxr");

  advance_ms(70 * kMinute);  // 03:30 winter time: past 02:50 a second time
  EXPECT_EQ(switch_ons(), 1u);
  EXPECT_EQ(row(1).status_text, "beendet");
  EXPECT_EQ(w().start_active, 0);
  EXPECT_TRUE(file_bytes(name + ".oxr") == file_before) << "the data file is intact";
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(times_in_panel0(set_back("01:00:00")), 1);
}

TEST_F(ClockJump, AMeasurementWaitingWhenStopIsPressedIsInTheDataFile) {
  open_watched_window();
  plan(0, "10:01", "01:00");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
  advance_ms(30000);
  // On to the moment a measurement frame has come in and the poll has not read it yet.
  for (int i = 0; i < 200 && sim.receive_count(0) < 14; ++i) advance_ms(100);
  ASSERT_GE(sim.receive_count(0), 14u);
  const unsigned waiting_sample = controller().next_sample() - 1u;
  ASSERT_GT(waiting_sample, w().last_sample_index);
  dialogs.answer_confirm(false);
  w().But_stop.click();
  const auto lines = file_lines(std::string(kName) + ".oxr");
  const std::string last = lines.back();
  EXPECT_EQ(last.substr(0, last.find(',')), std::to_string(waiting_sample));
  EXPECT_EQ(last.substr(last.size() - 12), "PC-STOP,OFF,");
}

}  // namespace
}  // namespace oxr::test
