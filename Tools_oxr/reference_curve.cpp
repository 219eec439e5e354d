/*
 * Turns a measurement file into a reference curve, shows it on the chart's two reference series or
 * removes it from them, and compares live samples against it. read_reference reads the file once
 * into whole-degree Celsius vectors. show_reference rebuilds the series from those stored values
 * in the display unit each time it is called, and deviation_text compares a live sample with the
 * reference entry of the same index.
 */
#include "Tools_oxr/reference_curve.h"

#include <cmath>
#include <memory>

#include "Tools_oxr/texts.h"

namespace oxr {

namespace {

// The same values the live chart and the current temperatures show for a sample.
double display_value(std::int16_t whole_degrees_c, bool unit_celsius) {
  // The value is whole °C as stored in the file; in °F, 60 becomes 140.
  return unit_celsius ? whole_degrees_c : whole_degrees_c * 1.8 + 32;
}

double live_value(std::uint16_t raw, bool unit_celsius) {
  // Raw values are tenths of °C. In Celsius the integer division drops the tenths, so 655 gives
  // 65; in Fahrenheit the tenths stay in, so 655 gives 149.9.
  return unit_celsius ? static_cast<double>(raw / 10) : raw * 1.8 * 0.1 + 32;
}

std::vector<ChartPoint> points_of(const std::vector<std::int16_t>& temps, bool unit_celsius) {
  std::vector<ChartPoint> out;
  out.reserve(temps.size());
  // The x value is the sample index, so reference entry i lands at the same place as live sample
  // i.
  for (std::size_t i = 0; i < temps.size(); ++i)
    out.push_back({static_cast<double>(i), display_value(temps[i], unit_celsius), {}});
  return out;
}

std::string signed_whole(double value) {
  const long v = std::lround(value);
  // The value is rounded to whole degrees first: 2.4 gives "+2", -1.6 gives "-2", and anything
  // strictly between -0.5 and 0.5 gives "±0".
  if (v == 0) return "±0";
  return (v > 0 ? "+" : "-") + std::to_string(std::labs(v));
}

}  // namespace

ReferenceRead read_reference(std::string_view bytes, std::string name) {
  ReferenceRead out;
  DataFileHeader header;
  // The sample buffer lives on the heap and only for this read; the curve keeps its own copies of
  // the temperatures.
  auto samples = std::make_unique<SampleBuffer>();
  out.result = read_data_file(bytes, header, *samples);
  // A failed read returns with no curve and with result telling why. A read that succeeds but
  // holds no samples sets no_samples instead.
  if (!out.result.ok()) return out;
  if (out.result.samples_read <= 0) {
    out.no_samples = true;
    return out;
  }
  ReferenceCurve curve;
  curve.name = std::move(name);
  // Zone 2 counts as drawn in every mode except 1 and 2. temp2 is copied in any case but is only
  // shown when zone2 is set.
  curve.zone2 = header.operation_mode != 1 && header.operation_mode != 2;
  for (int i = 0; i < out.result.samples_read; ++i) {
    curve.temp1.push_back((*samples)[static_cast<std::size_t>(i)].temp1);
    curve.temp2.push_back((*samples)[static_cast<std::size_t>(i)].temp2);
  }
  out.curve = std::move(curve);
  return out;
}

void show_reference(Chart& chart, const ReferenceCurve& reference, bool unit_celsius, int lang) {
  const ReferenceTexts& texts = reference_texts(lang);
  chart.Reference1.set_title(texts.series1_title);
  chart.Reference2.set_title(texts.series2_title);
  // Drawn afresh from the file's values, so switching the unit back and forth never drifts.
  chart.Reference1.assign(points_of(reference.temp1, unit_celsius));
  chart.Reference2.assign(reference.zone2 ? points_of(reference.temp2, unit_celsius)
                                          : std::vector<ChartPoint>{});
  chart.Reference1.set_shown(true);
  chart.Reference2.set_shown(reference.zone2);
}

void remove_reference(Chart& chart) {
  for (ChartSeries* s : {&chart.Reference1, &chart.Reference2}) {
    s->set_shown(false);
    s->clear();
  }
}

std::string deviation_text(const ReferenceCurve& reference, std::uint16_t index, std::uint16_t raw1,
                           std::uint16_t raw2, bool zone2_live, bool unit_celsius) {
  // Past the reference's last entry there is nothing to compare with, so the text is empty.
  if (index >= reference.count()) return "";
  const char* unit = unit_celsius ? " °C" : " °F";
  const auto deviation = [&](std::uint16_t raw, std::int16_t ref) {
    // Example in °C: raw1 655 reads as 65, and a reference of 63 gives "+2 °C".
    return signed_whole(live_value(raw, unit_celsius) - display_value(ref, unit_celsius)) + unit;
  };
  std::string text = "Δ1 " + deviation(raw1, reference.temp1[index]);
  // Zone 2 is added only when both the live chart and the reference draw it.
  if (zone2_live && reference.zone2) text += "   Δ2 " + deviation(raw2, reference.temp2[index]);
  return text;
}

}  // namespace oxr
