/*
 * Checks page_header, which turns a DocumentedRun and the printing facts into lines of labelled
 * fields, each line with an optional heading, for a printed page. The lines run in this order:
 * cycle and file, the times, the settings, then one line per charted zone with that zone's sample
 * figures. PageFacts supplies the language, the unit, the print time and whether a run is still
 * going. The run's Source decides whether a file is named. A run with nothing to chart collapses
 * to one line saying so, followed by the print time.
 */
#include "Tools_oxr/page_header.h"

#include <gtest/gtest.h>

#include "Tools_oxr/date_time.h"

namespace oxr {
namespace {

constexpr DateTime kDay = 46365.0;  // 09.12.2026

// A mode-4 run: zone 1 settles at 60 ± 1, zone 2 at 55 ± 2, both leave their band once.
DocumentedRun a_run(DocumentedRun::Source source = DocumentedRun::Source::file) {
  DocumentedRun run;
  run.source = source;
  run.header.cycle_name = "261209-001";
  run.header.comment = "first_try";
  run.header.duration = encode_time(0, 30, 0);
  run.header.preheating_word = "Preheating_ON";
  run.header.set1_deg = 60;
  run.header.set2_deg = 55;
  run.header.hyst1_deg = 1;
  run.header.hyst2_deg = 2;
  run.header.operation_mode = 4;
  run.header.value_count = 4;
  run.file_name = "261209-001.oxr";
  run.first_time = kDay + encode_time(10, 0, 0);
  run.last_time = kDay + encode_time(10, 0, 30);
  // The first field feeds zone 1 and the second feeds zone 2. The expected settling time of
  // 00:00:10 fits the 30 s between first_time and last_time spread over these three steps, with
  // each zone first inside its band at the second sample.
  run.samples = {{30, 25, 0}, {60, 55, 1}, {61, 56, 2}, {63, 58, 3}};
  return run;
}

// In these tests lang 1 gives German text and lang 0 gives English. The print time lies one hour
// after the start, so it can never be mistaken for Start or Ende.
PageFacts facts(int lang, bool celsius = true, bool running = false) {
  return {lang, celsius, kDay + encode_time(11, 0, 0), running};
}

TEST(PageHeader, AnOpenedFileInGerman) {
  const PageHeader h = page_header(a_run(), facts(1));
  // Zone 1's mean is (30+60+61+63)/4 = 53.5 and zone 2's is (25+55+56+58)/4 = 48.5. The 66.7 % is
  // 2 of 3: from the first sample inside the band on, zone 1's samples 60, 61 and 63 against
  // 59..61 leave two inside, and 63 is the one excursion. The "first_try" comment prints with a
  // space in place of the underscore.
  const std::vector<PageHeaderLine> want = {
      {"Zyklus 261209-001", {"Datei: 261209-001.oxr", "Kommentar: first try"}},
      {"",
       {"Start: 09.12.2026 10:00:00", "Ende: 09.12.2026 10:00:30", "Zyklusdauer: 00:30:00",
        "Gedruckt: 09.12.2026 11:00:00"}},
      {"",
       {"Solltemp. 1: 60 °C", "Hysterese 1: 1 K", "Solltemp. 2: 55 °C", "Hysterese 2: 2 K",
        "Betriebsmodus: 4", "Vorheizung: Ein"}},
      {"Zone 1",
       {"Messwerte: 4", "Min.: 30,0 °C", "Max.: 63,0 °C", "Mittelwert: 53,5 °C",
        "Einregelzeit: 00:00:10", "Anteil in Soll ± Hysterese: 66,7 %", "Ausreißer: 1"}},
      {"Zone 2",
       {"Messwerte: 4", "Min.: 25,0 °C", "Max.: 58,0 °C", "Mittelwert: 48,5 °C",
        "Einregelzeit: 00:00:10", "Anteil in Soll ± Hysterese: 66,7 %", "Ausreißer: 1"}},
  };
  EXPECT_EQ(h.lines, want);
}

TEST(PageHeader, ARunStillMeasuringInEnglishAndFahrenheit) {
  // Running is true and the source is a live run, so the end time carries the "(running)" mark.
  const PageHeader h = page_header(a_run(DocumentedRun::Source::run), facts(0, false, true));
  ASSERT_EQ(h.lines.size(), 5u);
  // A run names no file.
  EXPECT_EQ(h.lines[0], (PageHeaderLine{"Cycle 261209-001", {"Comment: first try"}}));
  EXPECT_EQ(h.lines[1].fields[1], "End: 09.12.2026 10:00:30 (running)");
  // 1 K is 1.8 °F: a hysteresis converts without the 32.
  EXPECT_EQ(h.lines[2].fields,
            (std::vector<std::string>{"Set temp. 1: 140 °F", "Hysteresis 1: 1.8 °F",
                                      "Set temp. 2: 131 °F", "Hysteresis 2: 3.6 °F",
                                      "Operation mode: 4", "Pre-heating: On"}));
  // Temperatures convert as C·1.8+32: 30 becomes 86.0, 63 becomes 145.4 and the mean of 53.5
  // becomes 128.3, keeping one decimal with a point in English.
  EXPECT_EQ(h.lines[3].fields,
            (std::vector<std::string>{"Measured values: 4", "Min.: 86.0 °F", "Max.: 145.4 °F",
                                      "Mean: 128.3 °F", "Settling time: 00:00:10",
                                      "Share in set ± hysteresis: 66.7 %", "Excursions: 1"}));
  EXPECT_EQ(h.lines[4].heading, "Zone 2");
}

TEST(PageHeader, ModeOneEndlessAndNeverSettled) {
  DocumentedRun run = a_run();
  run.header.operation_mode = 1;
  run.header.set2_deg = run.header.hyst2_deg = 0;
  // A duration of 1.0 is printed as endless operation rather than as a clock time.
  run.header.duration = 1.0;
  run.header.comment.clear();
  run.header.preheating_word = "Preheating_OFF";
  // Neither 20 nor 30 reaches the band 59..61, so settling reads as not reached and the share and
  // excursion fields are left out.
  run.samples = {{20, 0, 0}, {30, 0, 1}};
  const PageHeader h = page_header(run, facts(1));
  ASSERT_EQ(h.lines.size(), 4u) << "no line for zone 2, which mode 1 does not chart";
  // With the comment cleared, the Kommentar field is dropped and only the file remains.
  EXPECT_EQ(h.lines[0].fields, std::vector<std::string>{"Datei: 261209-001.oxr"});
  EXPECT_EQ(h.lines[1].fields[2], "Zyklusdauer: Endlosbetrieb");
  EXPECT_EQ(h.lines[2].fields, (std::vector<std::string>{"Solltemp. 1: 60 °C", "Hysterese 1: 1 K",
                                                         "Betriebsmodus: 1", "Vorheizung: Aus"}));
  EXPECT_EQ(h.lines[3].fields,
            (std::vector<std::string>{"Messwerte: 2", "Min.: 20,0 °C", "Max.: 30,0 °C",
                                      "Mittelwert: 25,0 °C", "Einregelzeit: nicht erreicht"}));
}

TEST(PageHeader, NothingOnTheChartSaysSoAndWhenItWasPrinted) {
  DocumentedRun no_samples = a_run(DocumentedRun::Source::run);
  // A live run that has no samples is expected to print the same "nothing on display" line as an
  // empty DocumentedRun.
  no_samples.samples.clear();
  struct Case {
    const char* name;
    DocumentedRun run;
    int lang;
    PageHeaderLine want;
  };
  const Case cases[] = {
      {"nothing, German",
       DocumentedRun{},
       1,
       {"",
        {"Kein Messzyklus und keine Messdatei in der Anzeige", "Gedruckt: 09.12.2026 11:00:00"}}},
      {"nothing, English",
       DocumentedRun{},
       0,
       {"",
        {"No measuring cycle and no measurement file on display", "Printed: 09.12.2026 11:00:00"}}},
      {"a run without samples",
       no_samples,
       0,
       {"",
        {"No measuring cycle and no measurement file on display", "Printed: 09.12.2026 11:00:00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page_header(c.run, facts(c.lang)).lines, std::vector<PageHeaderLine>{c.want});
  }
}

}  // namespace
}  // namespace oxr
