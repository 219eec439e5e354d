// A run killed while it measures (a crash, a killed program, a PC restart): at the next first
// show its data file comes back, and when time is left the operator is asked whether the rest
// of the cycle goes back into the table, built as after a PC-STOP and waiting for START.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "Tools_oxr/config_file.h"
#include "Tools_oxr/texts.h"
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKilled = "261209-000";
const Bytes kSwitchOn = write_operation_frame(2);

class WindowResume : public RunFixture {
 protected:
  // Plans a cycle from 10:01 (comment "Nachtlauf 1", preheating on), starts it, lets it
  // measure for measure_s seconds and drops the window without a stop, as a kill does. The
  // simulated controller stays on the line and breaks the cycle off when the sign of life ends.
  void run_and_kill(const std::string& duration, int measure_s, std::uint8_t mode = 4) {
    open_window(mode);
    w().But_new.click();
    type(w().MEstartz, "10:01");
    if (duration == "endless")
      w().CheckBox_endlos.set_checked(true);
    else
      type(w().MEcycled, duration);
    w().Edit_comment.set_text("Nachtlauf 1");
    w().RadioBut_prea_on.set_checked(true);
    w().But_takeover.click();
    ASSERT_EQ(row(1).preheating, 1);
    planned = row(1);
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    advance_ms(measure_s * 1000LL);
    ASSERT_GT(w().last_sample_index, 0);
    const MeasurementSample& s = w().samples[w().last_sample_index];
    interrupted_at = format_date(s.sample_date) + " " + format_time(s.sample_time);
    ASSERT_TRUE(fs::exists(file(std::string(kKilled) + ".oxr.journal")));
    form.reset();
  }

  // The program started again at `at` (the clock moves there first) in language lang, with
  // the stored cycles taken over as the start question's Yes does.
  void restart_at(DateTime at, int lang, bool take_over_waiting = false) {
    advance_ms(to_ms(at) - to_ms(clock.now()));
    dialogs.clear_shown();
    make_form(&sim);
    w().FormCreate();
    w().lang_index = static_cast<std::uint8_t>(lang);
    w().take_over_waiting = take_over_waiting ? 1 : 0;
    w().form.show();
    controller().clear_log();
  }

  // The confirmation boxes shown so far.
  std::vector<ConfirmRequest> questions() {
    std::vector<ConfirmRequest> out;
    for (const auto& s : dialogs.shown())
      if (s.kind == ScriptedDialogs::Kind::Confirm) out.push_back(s.confirm);
    return out;
  }

  ConfigParse config_now() {
    return parse_config_file(read_file_bounded(file(kConfigFileName), kConfigMaxBytes).value());
  }

  // Puts stored cycles into the configuration file, as a quit that kept them left it.
  void store_cycles(const std::vector<std::pair<DateTime, DateTime>>& start_and_duration) {
    const ConfigParse now = config_now();
    ConfigContents c;
    c.day_counters = now.day_counters;
    c.control_mode = 4;
    for (const auto& [start, duration] : start_and_duration) {
      CycleRecord& r = c.cycles[static_cast<std::size_t>(c.cycle_count)];
      r.cycle_name = cycle_name(kRunDay, 10 + static_cast<unsigned>(c.cycle_count));
      r.start_date = kRunDay;
      r.start_time = start;
      r.duration = duration;
      const CycleEnd end = cycle_end(r.start_date, r.start_time, r.duration);
      r.end_date = end.end_date;
      r.end_time = end.end_time;
      r.set_temp1 = r.set_temp2 = 600;
      r.hyst1 = r.hyst2 = 10;
      ++c.cycle_count;
    }
    ASSERT_FALSE(write_file_atomically(file(kConfigFileName), build_config_file(c)).path.empty());
  }

  CycleRecord planned;
  std::string interrupted_at;
};

DateTime at_time(int h, int m, int s = 0) {
  return kRunDay + encode_time(h, m, s);
}

// The program back within the controller's own 5-s watch (a quick restart after a crash):
// the cut-off cycle still runs at the pump, and the sign of life would keep it heating. The
// first show switches it off before anything else, whatever the answer to the offer.
TEST_F(WindowResume, ARestartWithinTheControllersWatchSwitchesTheCutOffRunOff) {
  run_and_kill("00:30", 60);
  ASSERT_TRUE(controller().running());
  dialogs.answer_confirm(false);
  restart_at(clock.now() + encode_time(0, 0, 2), 1);
  EXPECT_TRUE(run_until([&] { return !controller().running(); }, 3));
  EXPECT_FALSE(times_of(write_operation_frame(0)).empty());
  advance_ms(60 * 1000);
  EXPECT_FALSE(controller().running());
  EXPECT_TRUE(times_of(kSwitchOn).empty()) << "nothing heats without START";
}

struct KillCase {
  std::string name;
  int lang;
  std::string duration;   // "hh:mm" or "endless"
  int measure_s;          // measured before the kill
  DateTime restart;       // when the program starts again
  std::string new_name;   // drawn from the restart day's counter
  std::uint8_t mode = 4;  // the controller's; in mode 1 the file holds no zone-2 values
};

class ResumeKilledRun : public WindowResume, public ::testing::WithParamInterface<KillCase> {};

TEST_P(ResumeKilledRun, YesPutsTheRestOfTheCycleIntoTheTableToBeStarted) {
  const KillCase& c = GetParam();
  const bool endless = c.duration == "endless";
  run_and_kill(c.duration, c.measure_s, c.mode);
  bool file_there_when_asked = false;
  dialogs.answer_confirm(true, [&] { file_there_when_asked = fs::exists(file("261209-000.oxr")); });
  restart_at(c.restart, c.lang);

  // The end as the operator planned it; the replacement starts at the next whole minute.
  const std::int64_t planned_end = to_ms(planned.end_date + planned.end_time);
  const std::int64_t start = (to_ms(c.restart) / kMinuteMs + 1) * kMinuteMs;
  const std::string question =
      endless ? fill_in(added_text(c.lang, AddedText::ContinueInterruptedEndless),
                        {kKilled, interrupted_at})
              : fill_in(added_text(c.lang, AddedText::ContinueInterrupted),
                        {kKilled, interrupted_at,
                         format_time(from_ms(planned_end - to_ms(c.restart)))});
  const std::vector<ConfirmRequest> asked = questions();
  ASSERT_EQ(asked.size(), 1u);
  const ConfirmRequest& q = asked[0];
  EXPECT_EQ(q.text, question);
  EXPECT_EQ(q.caption, message_text(c.lang, 57));
  EXPECT_EQ(q.yes_label, message_text(c.lang, 58));
  EXPECT_EQ(q.no_label, message_text(c.lang, 59));
  EXPECT_TRUE(file_there_when_asked) << "the samples are on disk before the question";

  const CycleRecord& r = row(1);
  EXPECT_EQ(r.cycle_name, c.new_name);
  EXPECT_EQ(to_ms(r.start_date + r.start_time), start);
  if (endless) {
    EXPECT_TRUE(is_endless(r.duration));
    EXPECT_EQ(to_ms(r.end_date + r.end_time), start + kDayMs);
  } else {
    EXPECT_EQ(to_ms(r.end_date + r.end_time), planned_end);
    EXPECT_EQ(to_ms(r.duration), planned_end - start);
  }
  EXPECT_EQ(status_cell(1), message_text(c.lang, 27));
  EXPECT_EQ(w().row_selected[0], 1);
  EXPECT_EQ(row_colour(1), Color::Aqua);
  EXPECT_EQ(w().MEstartz.text(), format_time_hm(from_ms(start % kDayMs)));
  EXPECT_EQ(r.set_temp1, planned.set_temp1);
  EXPECT_EQ(r.set_temp2, planned.set_temp2);
  EXPECT_EQ(r.hyst1, planned.hyst1);
  EXPECT_EQ(r.hyst2, planned.hyst2);
  EXPECT_EQ(r.preheating, 1);
  EXPECT_EQ(r.comment, "Nachtlauf 1");
  expect_row_names_unique();
  // The number drawn is in the file, so no later cycle takes the name.
  const ConfigParse stored = config_now();
  const DateTime day = date_of(c.restart);
  EXPECT_EQ(stored.day_counters[0].date, day);
  EXPECT_EQ(stored.day_counters[0].count, day == kRunDay ? 2 : 1);

  // Nothing heats until the operator arms the schedule.
  advance_ms(start - to_ms(clock.now()) + 2 * kMinuteMs);
  EXPECT_TRUE(times_of(kSwitchOn).empty());
  EXPECT_EQ(status_cell(1), message_text(c.lang, 27));
  // START runs it as any planned cycle that is due.
  w().But_start.click();
  EXPECT_TRUE(run_until([&] { return !times_of(kSwitchOn).empty(); }, 90))
      << status_cell(1) << " " << ::testing::PrintToString(dialogs.texts());
  EXPECT_TRUE(is_running(row(1).status_text));
  // What the controller sent while nobody listened is no answer to the new program's frames.
  for (const std::string& text : dialogs.messages()) EXPECT_NE(text, message_text(c.lang, 67));
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, ResumeKilledRun,
    ::testing::Values(
        KillCase{"GermanAMinuteIn", 1, "01:00", 60, at_time(10, 3, 30), "261209-001"},
        KillCase{"EnglishHalfWayAfterAPcRestart", 0, "01:00", 1800, at_time(10, 40), "261209-001"},
        KillCase{"GermanEarlyBackAnHourLater", 1, "02:00", 15, at_time(11, 17, 5), "261209-001"},
        KillCase{"EnglishModeOne", 0, "01:00", 60, at_time(10, 3, 30), "261209-001", 1},
        KillCase{"EnglishEndless", 0, "endless", 120, at_time(10, 45, 59), "261209-001"},
        KillCase{"GermanEndlessTheNextDay", 1, "endless", 600, at_time(10, 40) + 1, "261210-000"}),
    [](const auto& info) { return info.param.name; });

struct NoResumeCase {
  std::string name;
  std::string duration;
  int left_s;          // of the planned time at the restart; below 0: the end has passed
  bool ended_unsaved;  // the run had ended by itself; only its data file could not be saved
  bool asked;          // the question comes (and is answered No)
};

class NoResume : public WindowResume, public ::testing::WithParamInterface<NoResumeCase> {};

TEST_P(NoResume, TheTableStaysAsItWas) {
  const NoResumeCase& c = GetParam();
  if (c.ended_unsaved) {
    open_window(4);
    plan(0, "10:01", c.duration, "Nachtlauf 1");
    planned = row(1);
    w().But_start.click();
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    advance_ms(60'000);
    // What the stop leaves when no folder takes the data file: the journal with the end word.
    MeasurementSample last = w().samples[w().last_sample_index];
    last.sample_status = kEndWordTcStop;
    last.pump_text = kPumpOffText;
    w().journal.finish(false, last);
    ASSERT_TRUE(fs::exists(file("261209-000.oxr.journal")));
    form.reset();
  } else {
    run_and_kill(c.duration, 30);
  }
  if (c.asked) dialogs.answer_confirm(false);
  restart_at(planned.end_date + planned.end_time - c.left_s * kOneSecond, 1);

  EXPECT_EQ(questions().size(), c.asked ? 1u : 0u);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_TRUE(fs::exists(file("261209-000.oxr")));
  EXPECT_FALSE(fs::exists(file("261209-000.oxr.journal")));
  EXPECT_TRUE(w().row_blank(1));
  EXPECT_EQ(w().cycle_count, 0);
  EXPECT_EQ(config_now().day_counters[0].count, 1) << "no number drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoResume,
    ::testing::Values(NoResumeCase{"EndPassed", "00:02", -300, false, false},
                      NoResumeCase{"AMinuteLeft", "00:05", 60, false, false},
                      NoResumeCase{"AMinuteAndASecondLeftAnsweredNo", "00:05", 61, false, true},
                      NoResumeCase{"EndedByItselfButUnsaved", "01:00", 3000, true, false}),
    [](const auto& info) { return info.param.name; });

// The configuration file may lag behind the run (a write that failed on a full disk leaves
// the old file): the replacement still never takes the interrupted cycle's name.
TEST_F(WindowResume, TheReplacementNeverTakesTheInterruptedCyclesName) {
  run_and_kill("01:00", 60);
  ConfigContents lagging;
  reset_day_counters(lagging.day_counters, kRunDay);
  lagging.control_mode = 4;
  ASSERT_TRUE(write_file_atomically(file(kConfigFileName), build_config_file(lagging)).ok());
  dialogs.answer_confirm(true);
  restart_at(at_time(10, 5), 1);

  EXPECT_EQ(row(1).cycle_name, "261209-001");
  EXPECT_EQ(config_now().day_counters[0].count, 2);
}

struct StoredCase {
  std::string name;
  int lang;
  std::string killed;                                 // the interrupted cycle's duration
  std::vector<std::pair<DateTime, DateTime>> stored;  // start and duration, on the run day
  enum { Taken, Overlap, TableFull } outcome;
  int at;  // the row the replacement lands in when taken
};

class ResumeBesideStoredCycles : public WindowResume,
                                 public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ResumeBesideStoredCycles, TheReplacementKeepsTheSchedulingRules) {
  const StoredCase& c = GetParam();
  run_and_kill(c.killed, 60);
  store_cycles(c.stored);
  dialogs.answer_confirm(true);
  restart_at(at_time(10, 5), c.lang, true);

  ASSERT_EQ(questions().size(), 1u);
  const int n = static_cast<int>(c.stored.size());
  // The stored cycles come back untouched, in start order around the replacement.
  std::vector<std::string> names;
  for (int k = 1; k <= kRowCount && !w().row_blank(k); ++k) names.push_back(row(k).cycle_name);
  std::vector<std::string> expected;
  for (int i = 0; i < n; ++i)
    expected.push_back(cycle_name(kRunDay, 10 + static_cast<unsigned>(i)));
  const std::vector<std::string> messages = dialogs.messages();
  const auto told = [&](const std::string& text) {
    return std::find(messages.begin(), messages.end(), text) != messages.end();
  };
  const EditorTexts& t = editor_texts(c.lang);
  switch (c.outcome) {
    case StoredCase::Taken:
      expected.insert(expected.begin() + (c.at - 1), "261209-001");
      EXPECT_EQ(w().cycle_count, n + 1);
      EXPECT_EQ(w().row_selected[static_cast<std::size_t>(c.at - 1)], 1);
      EXPECT_EQ(status_cell(c.at), message_text(c.lang, 27));
      break;
    case StoredCase::Overlap:
      EXPECT_TRUE(told(t.overlap));
      EXPECT_EQ(w().cycle_count, n);
      break;
    case StoredCase::TableFull:
      EXPECT_TRUE(told(t.table_full[0] + "\r" + t.table_full[1]));
      EXPECT_EQ(w().cycle_count, n);
      break;
  }
  EXPECT_EQ(names, expected);
  for (int k = 1; k <= static_cast<int>(names.size()); ++k)
    EXPECT_EQ(status_cell(k), message_text(c.lang, 27)) << "row " << k;
  expect_row_names_unique();
}

constexpr DateTime kHalfHour = 30.0 / 1440;
constexpr DateTime kHour = 1.0 / 24;

INSTANTIATE_TEST_SUITE_P(Cases, ResumeBesideStoredCycles,
                         ::testing::Values(StoredCase{"GermanBeforeTwoLaterCycles",
                                                      1,
                                                      "01:00",
                                                      {{encode_time(11, 30, 0), kHalfHour},
                                                       {encode_time(13, 0, 0), kHour}},
                                                      StoredCase::Taken,
                                                      1},
                                           StoredCase{"EnglishOverlap",
                                                      0,
                                                      "01:00",
                                                      {{encode_time(10, 30, 0), kHour}},
                                                      StoredCase::Overlap,
                                                      0},
                                           StoredCase{"GermanEndlessBeforeAStoredCycle",
                                                      1,
                                                      "endless",
                                                      {{encode_time(15, 0, 0), kHour}},
                                                      StoredCase::Overlap,
                                                      0},
                                           StoredCase{"EnglishTableFull",
                                                      0,
                                                      "01:00",
                                                      {{encode_time(12, 0, 0), kHalfHour},
                                                       {encode_time(13, 0, 0), kHalfHour},
                                                       {encode_time(14, 0, 0), kHalfHour},
                                                       {encode_time(15, 0, 0), kHalfHour},
                                                       {encode_time(16, 0, 0), kHalfHour}},
                                                      StoredCase::TableFull,
                                                      0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace oxr::test
