// Cycle names across midnight: the replacement a stopped cycle gets, and the cycles an operator
// plans after it, never share a name with each other or with a file already written.
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

class WindowNames : public RunFixture {
 protected:
  // Runs the planned cycle from its start until the wall clock shows `stop_at`, then STOP
  // with Yes to the remaining time.
  void stop_at_and_continue(const std::string& stop_at) {
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return format_time(clock.now()) == stop_at; }, 24 * 3600));
    ASSERT_TRUE(w().TImcresponse.enabled()) << "the cycle measures";
    dialogs.answer_confirm(true);
    w().But_stop.click();
    ASSERT_EQ(status_cell(1), "bitte starten") << "the replacement waits for START";
  }
};

TEST_F(WindowNames, AContinuationAfterMidnightAndTheCyclesPlannedAfterItDiffer) {
  clock.set_wall(kRunDay + 23.5 / 24);  // 23:30
  open_window(4);
  plan(0, "23:35", "02:00");  // until 01:35 tomorrow
  ASSERT_EQ(row(1).cycle_name, "261209-000");
  stop_at_and_continue("00:20:00");
  EXPECT_EQ(row(1).cycle_name, "261210-000") << "the first name given out for today";
  EXPECT_TRUE(std::filesystem::exists(file("261209-000.oxr")));
  expect_row_names_unique();

  plan(0, "08:00", "01:00");
  plan(0, "09:30", "01:00");
  ASSERT_EQ(w().cycle_count, 3);
  expect_row_names_unique();
  EXPECT_EQ(w().day_counters[0].count, 3);
}

TEST_F(WindowNames, AContinuationNeverTakesTheNameOfTheCycleItReplaces) {
  clock.set_wall(kRunDay + 20.0 / 24);  // planned the evening before
  open_window(4);
  plan(1, "08:00", "02:00");
  ASSERT_EQ(row(1).cycle_name, "261210-000");
  stop_at_and_continue("09:00:00");
  EXPECT_EQ(row(1).cycle_name, "261210-001");
  EXPECT_TRUE(std::filesystem::exists(file("261210-000.oxr"))) << "the stopped part's file";
  plan(0, "11:00", "00:30");
  expect_row_names_unique();
}

}  // namespace
}  // namespace oxr::test
