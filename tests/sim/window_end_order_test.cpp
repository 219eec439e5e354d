// Every end of a run does its work first (timers stopped, data file written, the row's final
// status) and only then shows its boxes, even when nobody answers them for minutes; no stop
// runs inside another's box, and a frame that cannot be written is reported once.
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

constexpr const char* kName = "261209-000";
const std::string kNoConnection = "Keine Verbindung zur Temperatur-Steuerung!";

class EndOrder : public RunFixture {
 protected:
  // A ten-minute cycle from 10:01, measuring for `measure_s` seconds.
  void running_cycle(int measure_s = 30) {
    open_window(4);
    plan(0, "10:01", "00:10");
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    advance_ms(measure_s * 1000LL);
    ASSERT_GT(w().last_sample_index, 0);
    controller().clear_log();
    dialogs.clear_shown();
  }

  // What must hold whenever a box of the end is up: the run is over and on disk.
  void expect_run_ended(const std::string& status) {
    EXPECT_EQ(w().start_active, 0);
    EXPECT_TRUE(w().But_start.enabled());
    EXPECT_FALSE(w().But_stop.enabled());
    EXPECT_FALSE(w().TImcresponse.enabled());
    EXPECT_EQ(row(1).status_text, status);
    EXPECT_EQ(status_cell(1), status);
    EXPECT_TRUE(std::filesystem::exists(file(std::string(kName) + ".oxr")));
    EXPECT_FALSE(std::filesystem::exists(file(std::string(kName) + ".oxr.journal")));
  }
  // The end words in the data file: one run, one end.
  int end_words_in_file() {
    int n = 0;
    for (const std::string& line : file_lines(std::string(kName) + ".oxr")) {
      std::size_t start = 0;
      for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
           start = comma + 1) {
        const std::string field = line.substr(start, comma - start);
        for (std::string_view word : kEndWords)
          if (field == word) ++n;
      }
    }
    return n;
  }
  // Every message box of the end is left up for `wait_ms` with the checks above.
  void answer_messages_late(const std::string& status, std::int64_t wait_ms, int boxes = 4) {
    for (int i = 0; i < boxes; ++i)
      dialogs.while_next_message([this, status, wait_ms] {
        expect_run_ended(status);
        advance_ms(wait_ms);
      });
  }
};

TEST_F(EndOrder, ALinkLostWhileNobodyIsThereEndsAsConBreakWithOneBox) {
  running_cycle(30);
  answer_messages_late("CON-Break", 110000);
  // The adapter is pulled: nothing crosses the line and writing fails.
  controller().inject(sim::Fault::LineDown);
  controller().inject(sim::Fault::WriteFails);
  advance_ms(1000);

  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"Keine Temperatursteuerung angeschlossen"});
  expect_run_ended("CON-Break");
  EXPECT_EQ(end_words_in_file(), 1);
  EXPECT_NE(file_lines(std::string(kName) + ".oxr").back().find("CONNECT-BREAK,OFF,"),
            std::string::npos);
  advance_ms(120000);
  EXPECT_EQ(dialogs.messages().size(), 1u) << "and nothing more";
  EXPECT_EQ(status_cell(1), "CON-Break");
}

struct WriteFailCase {
  std::string name;
  bool pc_stop;  // else the controller falls silent: no data
  std::string status;
  std::vector<std::string> messages;
};

class SwitchOffNotWritten : public EndOrder, public ::testing::WithParamInterface<WriteFailCase> {};

TEST_P(SwitchOffNotWritten, IsReportedOnceAfterTheEnd) {
  const WriteFailCase& c = GetParam();
  running_cycle(30);
  answer_messages_late(c.status, 20000);
  controller().inject(sim::Fault::WriteFails);
  if (c.pc_stop) {
    // The continuation question comes after the messages, the row already final.
    dialogs.answer_confirm(false, [this, c] { expect_run_ended(c.status); });
    w().But_stop.click();
    advance_ms(10000);
    ASSERT_EQ(dialogs.shown().size(), c.messages.size() + 1);
    EXPECT_EQ(dialogs.shown().back().kind, ScriptedDialogs::Kind::Confirm);
  } else {
    controller().inject(sim::Fault::Silent);
    ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 50));
    advance_ms(30000);
  }
  EXPECT_EQ(dialogs.messages(), c.messages);
  expect_run_ended(c.status);
  EXPECT_EQ(end_words_in_file(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SwitchOffNotWritten,
    ::testing::Values(WriteFailCase{"PcStop",
                                    true,
                                    "PC-Stop",
                                    {kNoConnection,
                                     "Keine Bestätigung nach STOP-Befehl, bitte Status der "
                                     "Pumpe manuell prüfen!"}},
                      WriteFailCase{"NoData", false, "T-Break", {kNoConnection}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EndOrder, AnUndefinedStateIsReportedAfterTheStopsWork) {
  running_cycle(30);
  answer_messages_late("PC-Stop", 5000);
  dialogs.answer_confirm(false, [this] { expect_run_ended("PC-Stop"); });
  controller().inject(sim::Fault::UndefinedState);
  ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 20));
  ASSERT_EQ(dialogs.texts().size(), 2u);
  EXPECT_EQ(dialogs.texts()[0],
            "Unbekannter Abbruch des Messzyklus.\nStatus des abgebrochenen Zyklus ist PC-Stop.");
  EXPECT_EQ(end_words_in_file(), 1);
}

}  // namespace
}  // namespace oxr::test
