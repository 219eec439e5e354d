// The reference run in the chart logic: a measurement file read as a reference, its points
// aligned by elapsed time behind the live chart in the display unit, the live chart and the
// axes left as they are, removal, and the deviation of a live sample from it.
#include "Tools_oxr/reference_curve.h"

#include <gtest/gtest.h>

#include "Tools_oxr/chart_logic.h"
#include "tests/support/measurement_bytes.h"

namespace oxr {
namespace {

using test::measurement_bytes;

// Four samples per zone in °C, used as the reference file's data. The chart expects these values
// at x 0 to 3.
const std::vector<std::int16_t> kZone1{20, 35, 60, 61};
const std::vector<std::int16_t> kZone2{21, 30, 55, 54};

TEST(ReadReference, TakesMeasurementFilesAndRefusesTheRest) {
  const std::string good = measurement_bytes(4, kZone1, kZone2);
  DataFileHeader cycle_header;
  cycle_header.cycle_name = "261209-002";
  cycle_header.unit_word = "Celsius";
  cycle_header.preheating_word = kPreheatingOnWord;
  cycle_header.operation_mode = 4;
  struct Case {
    const char* name;
    std::string bytes;
    bool taken, no_samples, zone2;
  };
  // Only measurement files are taken, and zone 2 counts only for modes 3 and 4. A cycle file is
  // refused with no_samples set. The file cut 100 bytes into the header, the one 9 bytes short of
  // its end, foreign text and an empty file are refused with a failed result.
  const Case cases[] = {
      {"a mode-4 measurement file", good, true, false, true},
      {"a mode-3 file in English", measurement_bytes(3, kZone1, kZone2, 0), true, false, true},
      {"a mode-2 file: zone 2 not drawn", measurement_bytes(2, kZone1, kZone2), true, false, false},
      {"a mode-1 file", measurement_bytes(1, kZone1, {}), true, false, false},
      {"a cycle file without samples", cycle_file_bytes(cycle_header, 1), false, true, false},
      {"cut off in the header", good.substr(0, 100), false, false, false},
      {"cut off in a sample line", good.substr(0, good.size() - 9), false, false, false},
      {"no file of ours", "hello, world\r\n", false, false, false},
      {"empty", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReferenceRead read = read_reference(c.bytes, "ref.oxr");
    ASSERT_EQ(read.curve.has_value(), c.taken);
    EXPECT_EQ(read.no_samples, c.no_samples);
    // A no_samples refusal is checked only by its flag. Every other refusal must carry a failed
    // result and a non-empty message.
    if (!c.taken && !c.no_samples) {
      EXPECT_FALSE(read.result.ok());
      EXPECT_FALSE(read_error_message(read.result, 1).empty());
    }
    if (!c.taken) continue;
    EXPECT_EQ(read.curve->name, "ref.oxr");
    EXPECT_EQ(read.curve->temp1, kZone1);
    EXPECT_EQ(read.curve->zone2, c.zone2);
  }
}

// A chart as a run leaves it: live points, the axes grown, the operator's switches.
void run_on(Chart& chart) {
  // Leaves a locked chart holding 400 live points, so the reference tests can check that points,
  // axes and zoom stay unchanged.
  set_up_chart(chart);
  lock_chart_for_run(chart);
  const LiveChartState state{1080, true, true, 4};
  for (std::uint16_t i = 0; i < 400; ++i)
    add_live_sample(chart, state, i, static_cast<std::uint16_t>(200 + i), 300, 0.5);
}

TEST(ShowReference, ItsPointsStandAtTheirElapsedTimeBehindAnUntouchedChart) {
  struct Case {
    const char* name;
    int mode;
    bool celsius;
    int lang;
    std::vector<double> y1, y2;
    const char* title1;
  };
  // The °F values follow °F = °C × 1.8 + 32: 20 gives 68, and 61 gives 141.8. The mode-2 file has
  // no zone 2, so Reference2 stays empty and hidden.
  const Case cases[] = {
      {"°C, zone 2 drawn", 4, true, 1, {20, 35, 60, 61}, {21, 30, 55, 54}, "Referenz 1"},
      {"°F", 3, false, 0, {68, 95, 140, 141.8}, {69.8, 86, 131, 129.2}, "Reference 1"},
      {"a file without zone 2", 2, true, 1, {20, 35, 60, 61}, {}, "Referenz 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chart chart("Chart2");
    run_on(chart);
    // The axes and live points are captured before the reference is shown, to compare against
    // afterwards.
    const ChartAxis bottom = chart.bottom_axis(), left = chart.left_axis();
    const std::vector<ChartPoint> live1 = chart.Series1.points();
    const ReferenceRead read = read_reference(measurement_bytes(c.mode, kZone1, kZone2), "r");
    ASSERT_TRUE(read.curve);

    show_reference(chart, *read.curve, c.celsius, c.lang);
    ASSERT_EQ(chart.Reference1.count(), 4);
    for (int i = 0; i < 4; ++i) {
      // x is the sample index, so reference point i stands at the same elapsed time as live sample
      // i.
      EXPECT_EQ(chart.Reference1.points()[std::size_t(i)].x, i);
      EXPECT_DOUBLE_EQ(chart.Reference1.points()[std::size_t(i)].y, c.y1[std::size_t(i)]);
    }
    ASSERT_EQ(chart.Reference2.count(), static_cast<int>(c.y2.size()));
    for (std::size_t i = 0; i < c.y2.size(); ++i)
      EXPECT_DOUBLE_EQ(chart.Reference2.points()[i].y, c.y2[i]);
    EXPECT_TRUE(chart.Reference1.shown());
    EXPECT_EQ(chart.Reference2.shown(), !c.y2.empty());
    EXPECT_EQ(chart.Reference1.title(), c.title1);
    EXPECT_EQ(chart.Reference1.style(), LineStyle::Dashed);

    // What the live chart shows stays.
    EXPECT_EQ(chart.Series1.count(), static_cast<int>(live1.size()));
    EXPECT_EQ(chart.Series1.points().back().y, live1.back().y);
    EXPECT_EQ(chart.bottom_axis().maximum, bottom.maximum);
    EXPECT_EQ(chart.left_axis().maximum, left.maximum);
    EXPECT_EQ(chart.left_axis().title, left.title);
    EXPECT_FALSE(chart.zoom_allowed());

    // remove_reference empties and hides both reference series and keeps the live points.
    remove_reference(chart);
    EXPECT_EQ(chart.Reference1.count() + chart.Reference2.count(), 0);
    EXPECT_FALSE(chart.Reference1.shown() || chart.Reference2.shown());
    EXPECT_EQ(chart.Series1.count(), static_cast<int>(live1.size()));
  }
}

TEST(ShowReference, StaysWhileRunsStartAndTheChartEmpties) {
  Chart chart("Chart2");
  run_on(chart);
  const ReferenceRead read = read_reference(measurement_bytes(4, kZone1, kZone2), "r");
  show_reference(chart, *read.curve, true, 1);
  // Emptying the chart and locking it for a new run resets Series1 to one point. Both reference
  // series keep their four points.
  empty_chart(chart);
  lock_chart_for_run(chart);
  add_live_sample(chart, {360, true, true, 4}, 0, 200, 200, 0.5);  // a new run's first sample
  EXPECT_EQ(chart.Series1.count(), 1);
  EXPECT_EQ(chart.Reference1.count(), 4);
  EXPECT_EQ(chart.Reference2.count(), 4);
}

TEST(DeviationText, LiveMinusReferenceAtTheSameElapsedTime) {
  ReferenceCurve ref;
  // The reference holds whole °C. Live raw values are tenths of a degree, so 623 is 62.3.
  ref.temp1 = {60, 60, 100};
  ref.temp2 = {55, 55, 90};
  ref.zone2 = true;
  struct Case {
    const char* name;
    std::uint16_t index, raw1, raw2;
    bool zone2_live, ref_zone2, celsius;
    const char* text;
  };
  // In °C the live tenths are truncated before subtracting: 623 gives 62, and 62 − 60 = +2; 549
  // gives 54, and 54 − 55 = −1. Zone 2 is left out when either the live chart or the reference
  // lacks it. Indexes 3 and above are past the three reference samples, so the text is empty.
  const Case cases[] = {
      {"°C, both zones", 1, 623, 549, true, true, true, "Δ1 +2 °C   Δ2 -1 °C"},
      {"°C, the live tenths dropped as shown", 0, 609, 550, true, true, true,
       "Δ1 ±0 °C   Δ2 ±0 °C"},
      {"°F keeps the tenths: 144.14 - 140 and 127.4 - 131", 1, 623, 530, true, true, false,
       "Δ1 +4 °F   Δ2 -4 °F"},
      {"zone 2 not charted live", 2, 950, 900, false, true, true, "Δ1 -5 °C"},
      {"zone 2 not in the reference", 2, 1050, 900, true, false, true, "Δ1 +5 °C"},
      {"the reference's end", 3, 600, 550, true, true, true, ""},
      {"far past it", 8643, 600, 550, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ref is shared by all cases, so its zone2 flag is set anew in each iteration.
    ref.zone2 = c.ref_zone2;
    EXPECT_EQ(deviation_text(ref, c.index, c.raw1, c.raw2, c.zone2_live, c.celsius), c.text);
  }
}

}  // namespace
}  // namespace oxr
