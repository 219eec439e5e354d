#pragma once
// The figures a printed page gives for each zone of a run: lowest, highest and mean
// temperature, how long the zone took to come within set ± hysteresis, how well it stayed
// there, and how often it left. Worked out from the samples as the data file holds them
// (whole degrees Celsius), so a run printed at its end and its file printed later agree.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace oxr {

// One sample as the chart drew it: both zones in whole degrees Celsius and the number the
// controller gave it (one number per 10-second step since the start).
struct PageSample {
  std::int16_t temp1 = 0;
  std::int16_t temp2 = 0;
  std::uint16_t sample_no = 0;
};

// A zone's set temperature (whole degrees Celsius) and hysteresis (whole kelvin).
struct ZoneSetting {
  int set_deg = 0;
  int hyst_deg = 0;
};

struct ZoneFigures {
  int count = 0;  // samples the figures come from
  // In the display unit.
  double minimum = 0;
  double maximum = 0;
  double mean = 0;
  // From the first sample to the first one within set ± hysteresis; none when no sample was.
  std::optional<int> settling_seconds;
  // From the settling sample on (it included): the share within the band in percent, and how
  // often the zone left the band. Both 0 when the zone never settled.
  double share_in_band_percent = 0;
  int excursions = 0;

  bool operator==(const ZoneFigures&) const = default;
};

struct RunFigures {
  std::optional<ZoneFigures> zone1;
  std::optional<ZoneFigures> zone2;  // only in operating modes 3 and 4, where it is charted

  bool operator==(const RunFigures&) const = default;
};

inline constexpr int kSecondsPerSample = 10;

// The figures of one zone (1 or 2); none when there are no samples.
std::optional<ZoneFigures> zone_figures(std::span<const PageSample> samples, int zone,
                                        ZoneSetting setting, bool unit_celsius);

// Both zones of a run in operating mode `mode`.
RunFigures run_figures(std::span<const PageSample> samples,
                       const std::array<ZoneSetting, 2>& settings, int mode, bool unit_celsius);

// A temperature in whole degrees Celsius in the display unit.
double display_temperature(double degrees_c, bool unit_celsius);
// A temperature difference (a hysteresis) in the display unit.
double display_difference(double kelvin, bool unit_celsius);

}  // namespace oxr
