// Sample numbers the controller should not send: a number it has sent before (a repeated or
// duplicated frame). What was recorded and charted stays as it was, nothing is charted twice,
// and all of it reaches the data file.
#include <ostream>
#include <string>

#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

struct NumberCase {
  const char* name;
  sim::Fault fault;
  int value;       // with samples 0..6 recorded, the frame of step 7 carries number 7 - value
  int new_points;  // charted from step 7 on until sample 8 is in
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowSampleNumbers : public RunFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(WindowSampleNumbers, AnEarlierNumberAgainChangesNothingRecorded) {
  const NumberCase& c = GetParam();
  open_window(4);
  plan(0, "10:01", "00:10");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().last_sample_index == 6; }, 200));
  const int points = w().Chart2.Series1.count();
  const std::vector<MeasurementSample> recorded(w().samples.entries.begin(),
                                                w().samples.entries.begin() + 7);

  controller().inject(c.fault, c.value);
  ASSERT_TRUE(run_until([&] { return w().last_sample_index == 8; }, 40));
  EXPECT_EQ(w().Chart2.Series1.count(), points + c.new_points);
  for (std::size_t n = 0; n < recorded.size(); ++n)
    EXPECT_EQ(w().samples[n], recorded[n]) << "sample " << n;

  dialogs.answer_confirm(false);  // no continuation
  w().But_stop.click();
  const auto lines = file_lines("261209-000.oxr");
  ASSERT_GE(lines.size(), 9u + 9u);
  for (std::size_t n : {0u, 1u, 4u, 6u, 8u})
    EXPECT_EQ(lines[9 + n].substr(0, lines[9 + n].find(',')), std::to_string(n));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WindowSampleNumbers,
    ::testing::Values(NumberCase{"repeat_of_sample_0", sim::Fault::RepeatSample, 7, 1},
                      NumberCase{"repeat_of_sample_4", sim::Fault::RepeatSample, 3, 1},
                      NumberCase{"repeat_of_the_newest", sim::Fault::RepeatSample, 1, 1},
                      NumberCase{"duplicated_frame", sim::Fault::Duplicate, -1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oxr::test
