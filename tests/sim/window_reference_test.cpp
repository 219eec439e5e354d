// A run against the simulated controller with a reference behind it: each sample's deviation
// from the reference sample at the same elapsed time, none past the reference's end, and none
// once the run has ended; the reference stays for the next run.
#include "tests/sim/window_run_support.h"
#include "tests/support/measurement_bytes.h"

namespace oxr::test {
namespace {

class WindowReference : public RunFixture {};

std::string signed_degrees(int d) {
  return (d > 0 ? "+" : d < 0 ? "-" : "±") + std::to_string(std::abs(d)) + " °C";
}

TEST_F(WindowReference, EachSampleShowsItsDeviationUntilTheReferenceEnds) {
  open_window(4);
  // Two minutes of reference: 12 samples, zone 1 warmer and zone 2 cooler than the room.
  std::vector<std::int16_t> ref1, ref2;
  for (int i = 0; i < 12; ++i) {
    ref1.push_back(static_cast<std::int16_t>(40 + i));
    ref2.push_back(static_cast<std::int16_t>(10 - i));
  }
  write_bytes(file("ref.oxr"), measurement_bytes(4, ref1, ref2));
  dialogs.answer_open(file("ref.oxr").string());
  w().Referenzladen1.click();
  ASSERT_EQ(w().Lab_reference.caption(), "Referenz: ref.oxr");

  plan(0, "10:01", "00:05");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
  EXPECT_EQ(w().Lab_deviation.caption(), "") << "nothing recorded yet";

  int compared = 0, past_the_end = 0, seen = -1;
  ASSERT_TRUE(run_until(
      [&] {
        const int n = w().last_sample_index;
        if (w().start_active == 1 && w().header.value_count > 0 && n != seen) {
          seen = n;
          const MeasurementSample& s = w().samples[static_cast<std::size_t>(n)];
          if (n < 12) {
            EXPECT_EQ(w().Lab_deviation.caption(),
                      "Δ1 " + signed_degrees(s.temp1 - ref1[std::size_t(n)]) + "   Δ2 " +
                          signed_degrees(s.temp2 - ref2[std::size_t(n)]))
                << "sample " << n;
            ++compared;
          } else {
            EXPECT_EQ(w().Lab_deviation.caption(), "") << "sample " << n;
            ++past_the_end;
          }
        }
        return row(1).status_text == "beendet";
      },
      600));
  EXPECT_EQ(compared, 12);
  EXPECT_GE(past_the_end, 15);
  EXPECT_EQ(w().Lab_deviation.caption(), "") << "the run has ended";
  // The reference stays behind the chart for the next run.
  EXPECT_EQ(w().Chart2.Reference1.count(), 12);
  EXPECT_TRUE(w().Chart2.Reference2.shown());
  EXPECT_EQ(w().Lab_reference.caption(), "Referenz: ref.oxr");
}

}  // namespace
}  // namespace oxr::test
