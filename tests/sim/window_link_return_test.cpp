// A line that drops out for a moment while a cycle runs: the run ends as CON-Break at once,
// and the controller, which may not have noticed (the line came back within its own 5-s watch
// of the sign of life), is switched off as soon as it can be reached again.
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

class LinkReturn : public RunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LinkReturn, TheControllerIsSwitchedOffOnceTheLineIsBack) {
  const int down_ms = GetParam();
  open_window(4);
  plan(0, "10:01", "01:00");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().last_sample_index >= 3; }, 200));
  controller().inject(sim::Fault::LineDown);
  advance_ms(down_ms);
  EXPECT_EQ(row(1).status_text, "CON-Break");
  const std::int64_t back_ms = clock.monotonic_ms();
  controller().clear(sim::Fault::LineDown);
  advance_ms(10'000);

  EXPECT_FALSE(controller().running()) << "the pump is not left heating";
  const auto offs = times_of(write_operation_frame(0));
  ASSERT_FALSE(offs.empty());
  EXPECT_GE(offs.back(), back_ms);
  EXPECT_LE(offs.back(), back_ms + 2000) << "at the first tick after the line is back";
  EXPECT_EQ(controller().counters().runs_started, 1u) << "nothing started again";
  EXPECT_EQ(row(1).status_text, "CON-Break");
}

INSTANTIATE_TEST_SUITE_P(DownFor, LinkReturn, ::testing::Values(1500, 3000, 4500));

}  // namespace
}  // namespace oxr::test

namespace oxr::test {
namespace {

// STOP while the port refuses every write: the switch-off cannot go out, so the sign of life
// pauses and the controller's own watch ends the run; the switch-off follows once the port
// writes again.
TEST_F(RunFixture, StopWhileThePortRefusesWritesStillEndsTheRun) {
  open_window(4);
  plan(0, "10:01", "01:00");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().last_sample_index >= 3; }, 200));
  controller().inject(sim::Fault::WriteFails);
  dialogs.answer_confirm(false);  // no continuation
  w().But_stop.click();
  advance_ms(sim::PumpController::kSignOfLifeTimeoutMs + 2000);
  EXPECT_FALSE(controller().running()) << "ended by the controller's own watch";
  EXPECT_EQ(row(1).status_text, "PC-Stop");

  const std::int64_t writable_ms = clock.monotonic_ms();
  controller().clear(sim::Fault::WriteFails);
  advance_ms(3000);
  const auto offs = times_of(write_operation_frame(0));
  ASSERT_FALSE(offs.empty());
  EXPECT_GE(offs.back(), writable_ms) << "the switch-off owed goes out";
  const unsigned toggles = controller().counters().sign_of_life_changes;
  advance_ms(3000);
  EXPECT_GT(controller().counters().sign_of_life_changes, toggles) << "the sign of life again";
}

}  // namespace
}  // namespace oxr::test
