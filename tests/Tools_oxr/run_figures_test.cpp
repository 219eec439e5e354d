#include "Tools_oxr/run_figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxr {
namespace {

// Zone 1 from `temps`, zone 2 always 5 degrees lower; sample numbers 0, 1, 2, ... unless given.
std::vector<PageSample> samples_of(const std::vector<int>& temps,
                                   const std::vector<int>& numbers = {}) {
  std::vector<PageSample> out;
  for (std::size_t i = 0; i < temps.size(); ++i)
    out.push_back({static_cast<std::int16_t>(temps[i]), static_cast<std::int16_t>(temps[i] - 5),
                   static_cast<std::uint16_t>(numbers.empty() ? i : numbers[i])});
  return out;
}

TEST(RunFigures, OneZoneFromItsSamples) {
  struct Case {
    const char* name;
    std::vector<int> temps;
    std::vector<int> numbers;
    ZoneSetting setting;
    bool celsius;
    std::optional<ZoneFigures> want;
  };
  const Case cases[] = {
      {"no samples", {}, {}, {60, 1}, true, std::nullopt},
      {"one sample within the band",
       {60},
       {},
       {60, 1},
       true,
       ZoneFigures{1, 60, 60, 60, 0, 100, 0}},
      {"one sample outside", {25}, {}, {60, 1}, true, ZoneFigures{1, 25, 25, 25, {}, 0, 0}},
      {"never settled", {20, 30, 40, 58}, {}, {60, 1}, true, ZoneFigures{4, 20, 58, 37, {}, 0, 0}},
      // Heating up, then 59 .. 61: the band's edges belong to it.
      {"heats up and stays",
       {20, 40, 58, 59, 61, 60},
       {},
       {60, 1},
       true,
       ZoneFigures{6, 20, 61, 298.0 / 6, 30, 100, 0}},
      // After settling: in, out, out, in, out, in, in: two excursions, 4 of 7 inside.
      {"leaves the band twice",
       {30, 60, 63, 57, 60, 62, 60, 61},
       {},
       {60, 1},
       true,
       ZoneFigures{8, 30, 63, 453.0 / 8, 10, 400.0 / 7, 2}},
      // The first sample outside the band after settling counts, so does one at the very end.
      {"ends outside",
       {60, 60, 70},
       {},
       {60, 1},
       true,
       ZoneFigures{3, 60, 70, 190.0 / 3, 0, 200.0 / 3, 1}},
      // Sample 2 never arrived: settling at sample 3 took 30 s, not 20.
      {"a lost sample still took its time",
       {40, 50, 60},
       {0, 1, 3},
       {60, 1},
       true,
       ZoneFigures{3, 40, 60, 50, 30, 100, 0}},
      // °F: the temperatures convert (100 °C = 212 °F), the band is the same one.
      {"in degrees Fahrenheit",
       {20, 40, 58, 59, 61, 60},
       {},
       {60, 1},
       false,
       ZoneFigures{6, 68, 141.8, 298.0 / 6 * 1.8 + 32, 30, 100, 0}},
      {"Fahrenheit, never settled",
       {100},
       {},
       {200, 5},
       false,
       ZoneFigures{1, 212, 212, 212, {}, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PageSample> s = samples_of(c.temps, c.numbers);
    const std::optional<ZoneFigures> got = zone_figures(s, 1, c.setting, c.celsius);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_EQ(got->count, c.want->count);
    EXPECT_DOUBLE_EQ(got->minimum, c.want->minimum);
    EXPECT_DOUBLE_EQ(got->maximum, c.want->maximum);
    EXPECT_DOUBLE_EQ(got->mean, c.want->mean);
    EXPECT_EQ(got->settling_seconds, c.want->settling_seconds);
    EXPECT_DOUBLE_EQ(got->share_in_band_percent, c.want->share_in_band_percent);
    EXPECT_EQ(got->excursions, c.want->excursions);
  }
}

TEST(RunFigures, ZoneTwoOnlyInModesThreeAndFourWithItsOwnSetting) {
  // Zone 2 reads 5 degrees below zone 1: 55 is within 55 ± 2, outside 60 ± 1.
  const std::vector<PageSample> s = samples_of({60, 60});
  const std::array<ZoneSetting, 2> settings{ZoneSetting{60, 1}, ZoneSetting{55, 2}};
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    const RunFigures f = run_figures(s, settings, mode, true);
    ASSERT_TRUE(f.zone1);
    EXPECT_EQ(f.zone1->minimum, 60);
    EXPECT_EQ(f.zone1->settling_seconds, 0);
    ASSERT_EQ(f.zone2.has_value(), mode >= 3);
    if (!f.zone2) continue;
    EXPECT_EQ(f.zone2->minimum, 55);
    EXPECT_EQ(f.zone2->settling_seconds, 0);
    EXPECT_EQ(f.zone2->share_in_band_percent, 100);
  }
  EXPECT_EQ(run_figures({}, settings, 4, true), RunFigures{});
}

}  // namespace
}  // namespace oxr
