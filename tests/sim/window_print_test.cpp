// The printed page's header for a real run against the simulated controller: while it
// measures, when it has ended, and for its data file opened again; the figures are the data
// file's samples whatever the chart shows.
#include <algorithm>
#include <cstdio>

#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

class WindowPrint : public RunFixture {
 protected:
  const PageHeader& print() {
    dialogs.answer_print(true);
    w().Drucken1Click();
    EXPECT_FALSE(services.printed_headers.empty());
    return services.printed_headers.back();
  }
  static std::string field_starting(const PageHeaderLine& line, const std::string& label) {
    for (const std::string& f : line.fields)
      if (f.rfind(label, 0) == 0) return f;
    return "(no " + label + ")";
  }
  // Lowest and highest temperature of a zone (column 3 or 4) of the data file's samples.
  std::pair<int, int> file_range(const std::string& name, int column) {
    std::vector<int> temps;
    const auto lines = file_lines(name);
    for (std::size_t i = 9; i < lines.size(); ++i) {
      std::size_t pos = 0;
      for (int field = 0; field < column; ++field) pos = lines[i].find(',', pos) + 1;
      temps.push_back(std::stoi(lines[i].substr(pos)));
    }
    EXPECT_FALSE(temps.empty());
    if (temps.empty()) return {0, 0};
    return {*std::min_element(temps.begin(), temps.end()),
            *std::max_element(temps.begin(), temps.end())};
  }
  static std::string degrees(double value, const char* unit) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, unit);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
  }
  // The page keeps its own copy of the chart's samples: it must match the chart point by point.
  void expect_documented_as_charted() {
    const std::vector<PageSample>& s = w().documented.samples;
    const auto& zone1 = w().Chart2.Series1.points();
    const auto& zone2 = w().Chart2.Series2.points();
    ASSERT_EQ(s.size(), zone1.size());
    ASSERT_EQ(s.size(), zone2.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(s[i].temp1, zone1[i].y);
      EXPECT_EQ(s[i].temp2, zone2[i].y);
    }
  }
};

TEST_F(WindowPrint, ARunItsEndAndItsFileAreDocumentedAlike) {
  open_window(3);
  plan(0, "10:01", "00:10", "erster Lauf");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
  advance_ms(5 * 60 * 1000);

  const PageHeader during = print();
  ASSERT_EQ(during.lines.size(), 5u);
  EXPECT_EQ(during.lines[0], (PageHeaderLine{"Zyklus 261209-000", {"Kommentar: erster Lauf"}}));
  EXPECT_NE(during.lines[1].fields[1].find(" (läuft)"), std::string::npos)
      << during.lines[1].fields[1];
  EXPECT_EQ(field_starting(during.lines[3], "Messwerte"),
            "Messwerte: " + std::to_string(w().Chart2.Series1.count()));
  expect_documented_as_charted();

  ASSERT_TRUE(run_until([&] { return row(1).status_text == "beendet"; }, 400));
  expect_documented_as_charted();
  const PageHeader ended = print();
  ASSERT_EQ(ended.lines.size(), 5u);
  EXPECT_EQ(ended.lines[1].fields[1].find("(läuft)"), std::string::npos);
  const std::size_t sample_lines = file_lines("261209-000.oxr").size() - 9;
  EXPECT_EQ(field_starting(ended.lines[3], "Messwerte"),
            "Messwerte: " + std::to_string(sample_lines));
  // Ten minutes are enough for the simulated pump to reach 60 ± 1.
  EXPECT_EQ(field_starting(ended.lines[3], "Einregelzeit").find("nicht"), std::string::npos);
  for (int zone : {1, 2}) {
    SCOPED_TRACE(zone);
    const auto [low, high] = file_range("261209-000.oxr", zone + 2);
    const PageHeaderLine& line = ended.lines[static_cast<std::size_t>(zone + 2)];
    EXPECT_EQ(line.heading, "Zone " + std::to_string(zone));
    EXPECT_EQ(field_starting(line, "Min."), "Min.: " + degrees(low, "°C"));
    EXPECT_EQ(field_starting(line, "Max."), "Max.: " + degrees(high, "°C"));
  }

  // In °F the chart leaves zone 2 of a mode-3 run as it was; the page converts both zones.
  w().RadioBut_F.click();
  const PageHeader fahrenheit = print();
  for (int zone : {1, 2}) {
    SCOPED_TRACE(zone);
    const auto [low, high] = file_range("261209-000.oxr", zone + 2);
    const PageHeaderLine& line = fahrenheit.lines[static_cast<std::size_t>(zone + 2)];
    EXPECT_EQ(field_starting(line, "Min."), "Min.: " + degrees(low * 1.8 + 32, "°F"));
    EXPECT_EQ(field_starting(line, "Max."), "Max.: " + degrees(high * 1.8 + 32, "°F"));
  }
  w().RadioBut_C.click();

  // The same run from its file: only the file's name is new.
  dialogs.answer_open(file("261209-000.oxr").string());
  w().But_open.click();
  ASSERT_EQ(w().file_opened, 1);
  const PageHeader opened = print();
  ASSERT_EQ(opened.lines.size(), ended.lines.size());
  EXPECT_EQ(opened.lines[0], (PageHeaderLine{"Zyklus 261209-000",
                                             {"Datei: 261209-000.oxr", "Kommentar: erster Lauf"}}));
  for (std::size_t i = 1; i < ended.lines.size(); ++i) EXPECT_EQ(opened.lines[i], ended.lines[i]);
}

TEST_F(WindowPrint, AnEmptyChartIsNoRunToDocument) {
  const PageHeaderLine nothing{
      "", {"Kein Messzyklus und keine Messdatei in der Anzeige", "Gedruckt: 09.12.2026 10:00:02"}};
  open_window(4);
  EXPECT_EQ(print().lines, std::vector<PageHeaderLine>{nothing}) << "a fresh start";

  plan(0, "10:01", "00:01");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return row(1).status_text == "beendet"; }, 200));
  ASSERT_GT(print().lines.size(), 1u);
  // New empties the chart: the page no longer speaks of the run.
  w().But_new.click();
  const PageHeader after_new = print();
  ASSERT_EQ(after_new.lines.size(), 1u);
  EXPECT_EQ(after_new.lines[0].fields[0], nothing.fields[0]);
}

}  // namespace
}  // namespace oxr::test
