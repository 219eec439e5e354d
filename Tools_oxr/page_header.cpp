/*
 * Builds the printed page's header as a list of lines, each a heading with labelled fields, from a
 * documented run and the page facts. page_header makes a short-lived HeaderWriter that writes, in
 * this order, the cycle line, the time line, the settings line and one line per zone that has
 * figures, all into one PageHeader that it returns. A run with no source or no samples gets a
 * single line instead. Temperatures go through display_temperature or display_difference into the
 * display unit and are formatted here, with the decimal comma for any language other than 0; the
 * labels come from page_header_texts.
 */
#include "Tools_oxr/page_header.h"

#include <cmath>
#include <cstdio>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/texts.h"

namespace oxr {

namespace {

// A number with `decimals` places, with the decimal comma in German.
std::string number_text(double value, int decimals, int lang) {
  // Rounds to the wanted places first, so the -0 check below sees the value printf will print:
  // -0.04 with one place rounds to -0.0, which compares equal to 0 and becomes 0, giving "0.0"
  // rather than "-0.0".
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0.0"
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text(buffer);
  // Any language but 0 gets the comma, so 12.345 with one place in language 1 reads "12,3". Only
  // the decimal point is swapped, and %f prints no grouping separators that could clash with it.
  if (lang != 0)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

// Whole where the value is whole (60 °C, 140 °F), one place where it is not (1.8 °F).
std::string setting_text(double value, int lang) {
  // A value within 0.05 of a whole number counts as whole. A 1 K hysteresis shown in °F is 1.8 and
  // gets one place; 60 °C shown in °F is 140 and gets none.
  const bool whole = std::abs(value - std::round(value)) < 0.05;
  return number_text(value, whole ? 0 : 1, lang);
}

const char* unit_suffix(bool celsius) {
  return celsius ? " °C" : " °F";
}
const char* difference_suffix(bool celsius) {
  // A Celsius difference is shown in kelvin, while a Fahrenheit difference keeps the °F sign, so
  // hysteresis values read "2 K" or "3.6 °F".
  return celsius ? " K" : " °F";
}

std::string date_time_text(DateTime t) {
  return format_date(date_of(t)) + " " + format_time(time_of(t));
}

// hh:mm:ss; a whole day or more keeps counting hours.
std::string elapsed_text(int seconds) {
  char buffer[32];
  // Hours are not wrapped at 24, so 90061 seconds gives "25:01:01".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buffer;
}

std::string field(const std::string& label, const std::string& value) {
  return label + ": " + value;
}

// Holds references to the run, the facts and the static texts of the page's language, so it must
// not outlive the page_header call that creates it. Every step appends to page_, so one writer
// serves exactly one write.
class HeaderWriter {
 public:
  HeaderWriter(const DocumentedRun& run, const PageFacts& facts)
      : run_(run), facts_(facts), t_(page_header_texts(facts.lang)) {}

  PageHeader write() {
    // With no source or no samples, the page gets only the nothing-on-display text and the print
    // time, with none of the run lines or figures.
    if (run_.source == DocumentedRun::Source::nothing || run_.samples.empty()) {
      add("", {t_.nothing_shown, printed()});
      return page_;
    }
    cycle_line();
    time_line();
    settings_line();
    const DataFileHeader& h = run_.header;
    // Both zones' set and hysteresis values come from the data file's header. run_figures works
    // out zone 2 only in modes 3 and 4, so a zone line follows only for the figures that were set.
    const RunFigures figures =
        run_figures(run_.samples, {ZoneSetting{h.set1_deg, h.hyst1_deg}, {h.set2_deg, h.hyst2_deg}},
                    h.operation_mode, facts_.unit_celsius);
    if (figures.zone1) zone_line(t_.zone1, *figures.zone1);
    if (figures.zone2) zone_line(t_.zone2, *figures.zone2);
    return page_;
  }

 private:
  void add(std::string heading, std::vector<std::string> fields) {
    page_.lines.push_back({std::move(heading), std::move(fields)});
  }

  std::string printed() const { return field(t_.printed, date_time_text(facts_.printed_at)); }

  void cycle_line() {
    std::vector<std::string> fields;
    // The file name appears only for an opened file. A live or ended run shows just its comment,
    // and that only when the editor's form of it is not empty.
    if (run_.source == DocumentedRun::Source::file)
      fields.push_back(field(t_.file, run_.file_name));
    const std::string comment = comment_for_editor(run_.header.comment);
    if (!comment.empty()) fields.push_back(field(t_.comment, comment));
    // The heading joins the cycle word and the cycle name with one blank, for example "Cycle
    // 260312-004".
    add(t_.cycle + " " + run_.header.cycle_name, std::move(fields));
  }

  void time_line() {
    // The end is the newest sample's time. While the run still measures, the running word is added
    // in parentheses, because the real end is not known yet.
    std::string end = date_time_text(run_.last_time);
    if (facts_.still_running) end += " (" + t_.running + ")";
    // A duration above kEndlessThreshold is shown as continuous operation instead of a time.
    const bool endless = run_.header.duration > kEndlessThreshold;
    add("",
        {field(t_.start, date_time_text(run_.first_time)), field(t_.end, end),
         field(t_.duration, endless ? t_.endless : format_time(run_.header.duration)), printed()});
  }

  std::string set_text(int degrees) const {
    // The set value is whole °C from the header, converted and then formatted by setting_text: 60
    // reads "60 °C" or "140 °F".
    return setting_text(display_temperature(degrees, facts_.unit_celsius), facts_.lang) +
           unit_suffix(facts_.unit_celsius);
  }
  std::string hyst_text(int kelvin) const {
    return setting_text(display_difference(kelvin, facts_.unit_celsius), facts_.lang) +
           difference_suffix(facts_.unit_celsius);
  }

  void settings_line() {
    const DataFileHeader& h = run_.header;
    std::vector<std::string> fields{field(t_.set_temp1, set_text(h.set1_deg)),
                                    field(t_.hyst1, hyst_text(h.hyst1_deg))};
    // In mode 1 zone 2 is not controlled; its values are 0 and mean nothing.
    if (h.operation_mode != 1) {
      fields.push_back(field(t_.set_temp2, set_text(h.set2_deg)));
      fields.push_back(field(t_.hyst2, hyst_text(h.hyst2_deg)));
    }
    // The mode and then the pre-heating state from preheating_on close the settings line in every
    // mode, including mode 1.
    fields.push_back(field(t_.mode, std::to_string(h.operation_mode)));
    fields.push_back(field(t_.preheating, preheating_on(h) ? t_.preheating_on : t_.preheating_off));
    add("", std::move(fields));
  }

  std::string temperature_text(double value) const {
    return number_text(value, 1, facts_.lang) + unit_suffix(facts_.unit_celsius);
  }

  void zone_line(const std::string& zone, const ZoneFigures& f) {
    std::vector<std::string> fields{
        field(t_.samples, std::to_string(f.count)), field(t_.minimum, temperature_text(f.minimum)),
        field(t_.maximum, temperature_text(f.maximum)), field(t_.mean, temperature_text(f.mean))};
    // Settling time, share and excursions only mean something once the zone reached its band.
    // Otherwise a single field says it was not reached, and the share and excursions are left out.
    if (f.settling_seconds) {
      fields.push_back(field(t_.settling, elapsed_text(*f.settling_seconds)));
      fields.push_back(
          field(t_.share_in_band, number_text(f.share_in_band_percent, 1, facts_.lang) + " %"));
      fields.push_back(field(t_.excursions, std::to_string(f.excursions)));
    } else {
      fields.push_back(field(t_.settling, t_.not_settled));
    }
    add(zone, std::move(fields));
  }

  const DocumentedRun& run_;
  const PageFacts& facts_;
  const PageHeaderTexts& t_;
  PageHeader page_;
};

}  // namespace

PageHeader page_header(const DocumentedRun& run, const PageFacts& facts) {
  // The writer is a temporary, so its references to run and facts stay valid for this one call.
  return HeaderWriter(run, facts).write();
}

}  // namespace oxr
