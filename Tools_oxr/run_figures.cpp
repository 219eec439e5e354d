/*
 * Works out per-zone statistics for a printed page from samples in whole degrees Celsius. First
 * come the minimum, maximum and mean, converted to the display unit. Then, starting at the first
 * sample inside set ± hysteresis, it works out the time taken to get there, the share of samples
 * inside and the number of exits. run_figures calls zone_figures for zone 1 and, in modes 3 and 4
 * only, for zone 2.
 */
#include "Tools_oxr/run_figures.h"

#include <algorithm>
#include <cstdlib>

namespace oxr {

double display_temperature(double degrees_c, bool unit_celsius) {
  return unit_celsius ? degrees_c : degrees_c * 1.8 + 32;
}

double display_difference(double kelvin, bool unit_celsius) {
  // A difference gets only the 1.8 factor and no 32 offset, so 2 K is 3.6 °F.
  return unit_celsius ? kelvin : kelvin * 1.8;
}

std::optional<ZoneFigures> zone_figures(std::span<const PageSample> samples, int zone,
                                        ZoneSetting setting, bool unit_celsius) {
  if (samples.empty()) return std::nullopt;
  const auto temp = [zone](const PageSample& s) { return zone == 2 ? s.temp2 : s.temp1; };
  // Whole degrees against whole degrees: the band is decided exactly, in either unit.
  const auto in_band = [&](const PageSample& s) {
    // The band includes its edges: set 60 with hysteresis 2 takes 58 to 62.
    return std::abs(temp(s) - setting.set_deg) <= setting.hyst_deg;
  };

  ZoneFigures f;
  f.count = static_cast<int>(samples.size());
  int low = temp(samples.front());
  int high = low;
  // The sum is kept in long long, so adding many int16 values stays exact before the single
  // division for the mean.
  long long sum = 0;
  for (const PageSample& s : samples) {
    low = std::min<int>(low, temp(s));
    high = std::max<int>(high, temp(s));
    sum += temp(s);
  }
  f.minimum = display_temperature(low, unit_celsius);
  f.maximum = display_temperature(high, unit_celsius);
  f.mean = display_temperature(static_cast<double>(sum) / f.count, unit_celsius);

  const auto settled = std::find_if(samples.begin(), samples.end(), in_band);
  if (settled == samples.end()) return f;
  // Sample numbers, not positions: a frame that never arrived still took its 10 seconds.
  const int steps = std::max(0, settled->sample_no - samples.front().sample_no);
  f.settling_seconds = steps * kSecondsPerSample;

  int inside = 0;
  int after = 0;
  // Starts as inside, so the settled sample, which is in band, counts no excursion; each step from
  // inside to outside counts one. The run in, out, out, in, out gives 2 of 5 inside, which is 40
  // %, and 2 excursions. after is at least 1 here, so the division below never divides by zero.
  bool was_inside = true;
  for (auto it = settled; it != samples.end(); ++it) {
    const bool now_inside = in_band(*it);
    ++after;
    if (now_inside) ++inside;
    if (was_inside && !now_inside) ++f.excursions;
    was_inside = now_inside;
  }
  f.share_in_band_percent = 100.0 * inside / after;
  return f;
}

RunFigures run_figures(std::span<const PageSample> samples,
                       const std::array<ZoneSetting, 2>& settings, int mode, bool unit_celsius) {
  RunFigures figures;
  figures.zone1 = zone_figures(samples, 1, settings[0], unit_celsius);
  if (mode == 3 || mode == 4) figures.zone2 = zone_figures(samples, 2, settings[1], unit_celsius);
  return figures;
}

}  // namespace oxr
