// The configuration file operations of the main window, on files in a fresh folder.
#include <gtest/gtest.h>

#include <csignal>
#ifdef __linux__
#include <sys/resource.h>
#endif

#include "Tools_oxr/config_file.h"
#include "Tools_oxr/data_file.h"
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/schedule.h"
#include "Tools_oxr/texts.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

constexpr DateTime kToday = 46365;  // the fixture's day, 9 December 2026

// The byte-exact default file that a first run writes; the repair in the start page check must
// leave the same bytes behind.
std::string golden_first_run() {
  return read_bytes(std::filesystem::path(OXR_TEST_DATA) / "oxrconf_first_run.dat");
}

// Builds a row on the fixture's day, with n as the cycle name's counter, so record(2, ...) is
// named 261209-002. The end is worked out from start and duration: 14:05 plus 55 minutes gives
// 15:00 on the same day. Set temperatures, hystereses and preheating are fixed, so rows differ
// only in name, times, status and comment.
CycleRecord record(unsigned n, const char* start, DateTime duration, const std::string& status,
                   const char* comment = "") {
  CycleRecord r;
  r.cycle_name = cycle_name(kToday, n);
  r.start_date = kToday;
  r.start_time = *parse_time(start);
  r.duration = duration;
  const CycleEnd e = cycle_end(r.start_date, r.start_time, r.duration);
  r.end_date = e.end_date;
  r.end_time = e.end_time;
  r.status_text = status;
  r.set_temp1 = 700;
  r.set_temp2 = 650;
  r.hyst1 = 20;
  r.hyst2 = 30;
  r.preheating = 1;
  r.comment = comment;
  return r;
}

// Line i (1-based) of a file, without its line end.
std::string line(const std::string& bytes, int i) {
  // Skips i-1 CR LF pairs from the start. The last line has no CR LF after it, so it runs to the
  // end of the bytes; this is how the language digit at the end is read.
  std::size_t start = 0;
  for (int k = 1; k < i; ++k) start = bytes.find("\r\n", start) + 2;
  const std::size_t end = bytes.find("\r\n", start);
  return bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class Config : public FormFixture {
 protected:
  // Each test starts with a new form whose files live in the fixture's fresh folder.
  void SetUp() override { make_form(); }
  std::filesystem::path conf() const { return file(kConfigFileName); }

  // A file written by the program with three rows, two of them still to be started.
  void write_three_rows_and_quit_with_yes() {
    // The status texts decide what is stored. Rows 0 and 2 carry message 27 (in two variants) and
    // are the ones the file keeps. Row 1 carries message 24 and is dropped.
    TFormzyklus& f = *form;
    f.config_set_defaults();
    f.day_counters[0].count = 3;
    // Mode 4 and port 2 differ from the values a reset gives (1 and 0), so a read that fell back
    // to defaults would show up.
    f.control_mode = 4;
    f.com_port = 2;
    // The umlaut checks that names come back byte for byte, and the empty names in between must
    // keep their places.
    f.com_names = {"Pumpe A", "", "", "Öl"};
    f.schedule.rows[0] = record(0, "14:05", encode_time(0, 55, 0), message_text(1, 27), "run 2");
    f.schedule.rows[1] = record(1, "16:00", encode_time(1, 0, 0), message_text(1, 24));
    // A duration of 1.0 is a whole day, so this row ends at 23:30 the next day.
    f.schedule.rows[2] = record(2, "23:30", 1.0, message_text(0, 27));
    f.cycle_count = 3;
    // save_waiting stands for the Yes on quitting. Only with it are the waiting cycles written,
    // and config_write clears it again.
    f.save_waiting = 1;
    f.config_write();
  }
};

TEST_F(Config, FirstRunCreatesTheDefaultFileAndSaysSo) {
  form->config_ensure_exists();
  EXPECT_EQ(read_bytes(conf()), golden_first_run());
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Datei oxrconf.dat erstellt."});

  // An existing file is left alone, whatever it holds.
  write_bytes(conf(), "x");
  form->config_ensure_exists();
  EXPECT_EQ(read_bytes(conf()), "x");
  // Still one message: the second call showed nothing.
  EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(Config, NoCreatedMessageWhenTheFileCouldNotBeWritten) {
  // The form's folder does not exist, so the write fails; it must neither report success nor
  // create the folder.
  TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, dir.path() / "missing folder"});
  f.config_ensure_exists();
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing folder"));
}

TEST_F(Config, QuitWithYesStoresOnlyThePleaseStartRowsInTableOrder) {
  write_three_rows_and_quit_with_yes();
  const std::string bytes = read_bytes(conf());
  // The 22nd line of the file holds the number of stored cycles, followed by one line per stored
  // row in table order.
  EXPECT_EQ(line(bytes, 22), "2");
  EXPECT_EQ(line(bytes, 23).substr(0, 11), "261209-000,");
  EXPECT_EQ(line(bytes, 24).substr(0, 11), "261209-002,");
  // The second stored row is the day-long one. Its duration is written as 24:00:00, not wrapped to
  // 00:00:00, and the field starts at byte 30 of the line.
  EXPECT_EQ(line(bytes, 24).find(",24:00:00,"), 30u);
  // The file ends in the language digit, here 1, with no line end after it.
  EXPECT_EQ(bytes.back(), '1');
  EXPECT_EQ(form->save_waiting, 0);

  form->config_write();  // without the Yes: no cycles
  EXPECT_EQ(line(read_bytes(conf()), 22), "0");
}

#ifdef __linux__
TEST_F(Config, AFullDiskLeavesTheOldFile) {
  write_three_rows_and_quit_with_yes();
  const std::string before = read_bytes(conf());
  // Writes beyond 100 bytes fail half-way, as on a full disk.
  rlimit saved{};
  // Lowering the soft file size limit makes writes past 100 bytes fail; the file is longer than
  // that, so the write breaks off part way.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, the oversized write returns an error instead of ending the test process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // A changed mode makes the new content differ from the old, so a half-written file could not
  // match by chance.
  form->control_mode = 2;
  form->config_write();
  // Limit and handler are restored before any expectation, so a failed check cannot leave the
  // 100-byte limit in place.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_bytes(conf()), before);
  EXPECT_TRUE(dialogs.messages().empty());
  std::vector<std::string> names;
  // Lists the folder to see that the failed write left nothing beside the config file.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{kConfigFileName});  // no temporary file left
}
#endif

TEST_F(Config, ReadTakesTheWaitingCyclesBackWhenAsked) {
  write_three_rows_and_quit_with_yes();
  // A second form reads what the first wrote, as on the next start.
  TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, dir.path()});
  f.lang_index = 0;
  // take_over_waiting asks the read to bring the stored cycles back into the table; the read
  // consumes it.
  f.take_over_waiting = 1;
  f.config_read();
  EXPECT_EQ(f.take_over_waiting, 0);
  EXPECT_EQ(f.control_mode, 4);
  EXPECT_EQ(f.com_port, 2);
  EXPECT_EQ(f.com_names, (std::array<std::string, 4>{"Pumpe A", "", "", "Öl"}));
  EXPECT_EQ(f.day_counters[0].count, 3);
  ASSERT_EQ(f.cycle_count, 2);

  CycleRecord first = form->schedule.rows[0];
  first.status_text = "please start";  // the current language, not the one it was stored in
  EXPECT_EQ(f.schedule.rows[0], first);
  // The third table row comes back as the second, because stored rows are packed without the
  // dropped row's gap.
  CycleRecord second = form->schedule.rows[2];
  second.status_text = "please start";
  EXPECT_EQ(f.schedule.rows[1], second);
  EXPECT_EQ(f.schedule.rows[2], CycleRecord{});

  EXPECT_EQ(f.cell(1, 1).text(), "261209-000");
  EXPECT_EQ(f.cell(1, 2).text(), "09.12.2026");
  EXPECT_EQ(f.cell(1, 3).text(), "14:05");
  EXPECT_EQ(f.cell(1, 4).text(), "09.12.2026");
  // The end cells come from the stored end: 14:05 plus 55 minutes.
  EXPECT_EQ(f.cell(1, 5).text(), "15:00");
  EXPECT_EQ(f.cell(1, 6).text(), "please start");
  // The day-long row ends on the next day.
  EXPECT_EQ(f.cell(2, 4).text(), "10.12.2026");
  EXPECT_EQ(f.cell(2, 5).text(), "23:30");
  EXPECT_TRUE(f.row_is_blank(3));
}

TEST_F(Config, ReadWithoutTheTakeOverLeavesTheTableEmpty) {
  write_three_rows_and_quit_with_yes();
  TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, dir.path()});
  // Without take_over_waiting the settings and names are read, but not the stored cycles.
  f.config_read();
  EXPECT_EQ(f.cycle_count, 0);
  EXPECT_EQ(f.schedule.rows[0], CycleRecord{});
  EXPECT_EQ(f.com_names[0], "Pumpe A");
  EXPECT_EQ(f.control_mode, 4);
}

TEST_F(Config, ReadSkipsAStoredCycleThatDoesNotParse) {
  write_three_rows_and_quit_with_yes();
  std::string bytes = read_bytes(conf());
  // 31 February is no date, so the first stored cycle fails to parse. Replacing 21 bytes with 21
  // keeps the line's length.
  bytes.replace(bytes.find("261209-000,09.12.2026"), 21, "261209-000,31.02.2026");
  write_bytes(conf(), bytes);
  // Reads into the same form that wrote the file, whose table still holds the three rows.
  form->take_over_waiting = 1;
  form->cycle_count = 0;
  form->config_read();
  ASSERT_EQ(form->cycle_count, 1);
  EXPECT_EQ(form->schedule.rows[0].cycle_name, "261209-002");
  EXPECT_EQ(form->cell(1, 1).text(), "261209-002");
  // The rows written before the read are gone: nothing stands behind the one taken.
  EXPECT_EQ(form->schedule.rows[1], CycleRecord{});
  EXPECT_EQ(form->schedule.rows[2], CycleRecord{});
  EXPECT_TRUE(form->row_is_blank(2));
}

TEST_F(Config, RealignMovesTheWindowToToday) {
  struct Case {
    const char* name;
    DateTime stored_first;
    bool full_reset;
    int count0, count11, count12;
  };
  // Day i starts with count i+1. Written 3 days ago, the window shifts by 3: today gets old
  // counter 3 (count 4), and counter 11 gets old 14 (count 15). Counter 12 would be old 15, past
  // the fifteen dates, so it starts at 0. Twenty days ago lies beyond the window and tomorrow
  // cannot be shifted back, so both reset the window together with mode and port.
  const Case cases[] = {
      {"written today", kToday, false, 1, 12, 13},
      {"written 3 days ago", kToday - 3, false, 4, 15, 0},
      {"written 20 days ago", kToday - 20, true, 0, 0, 0},
      {"written tomorrow", kToday + 1, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormzyklus& f = *form;
    for (int i = 0; i < kDayCounterCount; ++i)
      f.day_counters[i] = {std::uint16_t(i + 1), c.stored_first + i};
    f.control_mode = 4;
    f.com_port = 3;
    // The realign reads the window's first date from the file, so it is written first.
    f.config_write();
    f.config_realign_days();
    // In every case the window ends up starting today.
    for (int i = 0; i < kDayCounterCount; ++i) EXPECT_EQ(f.day_counters[i].date, kToday + i) << i;
    EXPECT_EQ(f.day_counters[0].count, c.count0);
    EXPECT_EQ(f.day_counters[11].count, c.count11);
    EXPECT_EQ(f.day_counters[12].count, c.count12);
    EXPECT_EQ(f.control_mode, c.full_reset ? 1 : 4);
    EXPECT_EQ(f.com_port, c.full_reset ? 0 : 3);
  }
}

// A write that failed (a full disk) leaves the file a day behind the window in memory: the
// window moves by its own date, once, or today's numbers would be given out again.
TEST_F(Config, RealignMovesTheWindowByItsOwnDateWhenTheFileLagsBehind) {
  TFormzyklus& f = *form;
  // The window is stored with yesterday first and counts 1, 2, 3 and so on.
  for (int i = 0; i < kDayCounterCount; ++i)
    f.day_counters[i] = {std::uint16_t(i + 1), kToday - 1 + i};
  f.config_write();
  // Moving by one day brings yesterday's second counter, 2, to today.
  f.config_realign_days();
  ASSERT_EQ(f.day_counters[0].count, 2);
  const std::string yesterdays_file = read_bytes(conf());
  f.day_counters[0].count = 5;  // today's cycles taken over, the file not written
  // Done twice to show that the lagging file moves nothing. Memory already starts today, so
  // today's 5 stays and tomorrow keeps 3.
  for (int again = 0; again < 2; ++again) {
    write_bytes(conf(), yesterdays_file);
    f.config_realign_days();
    EXPECT_EQ(f.day_counters[0].count, 5);
    EXPECT_EQ(f.day_counters[0].date, kToday);
    EXPECT_EQ(f.day_counters[1].count, 3);
  }
  // Nor does a file that cannot be read leave the window behind after midnight.
  std::filesystem::remove(conf());
  // A day later with no file, the window moves by its own first date, so the old tomorrow's 3
  // becomes today's.
  clock.advance_ms(24 * 3600 * 1000LL);
  f.config_realign_days();
  EXPECT_EQ(f.day_counters[0].date, kToday + 1);
  EXPECT_EQ(f.day_counters[0].count, 3);
}

TEST_F(Config, RealignWithoutAReadableFirstDate) {
  form->control_mode = 4;
  // A zero date stands for a window not yet read.
  form->day_counters[0] = {7, 0.0};  // no window read yet
  form->config_realign_days();  // no file: nothing changes
  EXPECT_EQ(form->day_counters[0].count, 7);
  EXPECT_EQ(form->control_mode, 4);

  // A file whose first date does not parse.
  write_bytes(conf(), "xx.12.2026,7\r\n");
  form->config_realign_days();  // a first date that is no date: a fresh window
  EXPECT_EQ(form->day_counters[0].count, 0);
  EXPECT_EQ(form->day_counters[0].date, kToday);
  EXPECT_EQ(form->control_mode, 1);
}

TEST_F(Config, StartPageCheckTakesModePortCountAndLanguage) {
  write_three_rows_and_quit_with_yes();
  TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, dir.path()});
  // Returns the digit at the file's end, 1 here. It also takes mode, port and cycle count, and
  // sets config_seen.
  EXPECT_EQ(f.config_check_and_read_language(), 1);
  EXPECT_EQ(f.control_mode, 4);
  EXPECT_EQ(f.com_port, 2);
  EXPECT_EQ(f.cycle_count, 2);
  EXPECT_EQ(f.config_seen, 1);
  EXPECT_EQ(f.config_date_error, 0);
  EXPECT_EQ(f.com_names[0], "");  // names are the full read's business
  EXPECT_TRUE(dialogs.messages().empty());

  form->lang_index = 0;
  form->config_write();
  // The check reads the file afresh, so the newly written 0 is returned.
  EXPECT_EQ(f.config_check_and_read_language(), 0);
}

TEST_F(Config, StartPageCheckRepairsADamagedWindow) {
  write_three_rows_and_quit_with_yes();
  std::string bytes = read_bytes(conf());
  // Spoils one of the window's dates so the check finds the window damaged.
  bytes.replace(bytes.find("15.12.2026"), 10, "15.12.20x6");
  write_bytes(conf(), bytes);

  TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, dir.path()});
  EXPECT_EQ(f.config_check_and_read_language(), std::nullopt);
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{message_text(1, 90)});
  EXPECT_EQ(f.config_date_error, 0);
  EXPECT_EQ(f.control_mode, 1);
  EXPECT_EQ(read_bytes(conf()), golden_first_run());
}

TEST_F(Config, StartPageCheckWithoutAFile) {
  EXPECT_EQ(form->config_check_and_read_language(), std::nullopt);
  EXPECT_TRUE(dialogs.messages().empty());
  // Without a file the check creates none and says nothing.
  EXPECT_FALSE(std::filesystem::exists(conf()));
}

TEST_F(Config, LanguageChangePatchesOnlyTheLastByte) {
  write_three_rows_and_quit_with_yes();
  const std::string before = read_bytes(conf());
  form->lang_index = 0;
  form->config_write_language();
  const std::string after = read_bytes(conf());
  // The position of the language byte is remembered as the file's last byte.
  EXPECT_EQ(form->lang_pos, static_cast<std::int32_t>(before.size()) - 1);
  EXPECT_EQ(after.substr(0, after.size() - 1), before.substr(0, before.size() - 1));
  EXPECT_EQ(after.back(), '0');
  form->lang_index = 1;
  form->config_write_language();
  // Setting 1 again gives back exactly the earlier bytes.
  EXPECT_EQ(read_bytes(conf()), before);

  // A file that does not end in a language digit keeps its last field.
  write_bytes(conf(), before.substr(0, before.size() - 3));
  form->config_write_language();
  EXPECT_EQ(read_bytes(conf()), before.substr(0, before.size() - 3));
  std::filesystem::remove(conf());
  // With no file, nothing is created.
  form->config_write_language();
  EXPECT_FALSE(std::filesystem::exists(conf()));
}

TEST_F(Config, EveryReaderCopesWithTheFileCutAtAnyLength) {
  write_three_rows_and_quit_with_yes();
  const std::string full = read_bytes(conf());
  // window_end is the offset just past the last window date and its comma; any cut before it
  // damages the window.
  const std::size_t window_end = full.find("23.12.2026,") + 11;
  // Every prefix from empty to the whole file is read by a new form in its own folder.
  for (std::size_t len = 0; len <= full.size(); ++len) {
    SCOPED_TRACE(len);
    const std::string part = full.substr(0, len);
    // A folder per length: the readers that change nothing or little come first.
    const auto folder = dir.path() / std::to_string(len);
    std::filesystem::create_directory(folder);
    TFormzyklus f(FormEnv{clock, hub, dialogs, serial, services, folder});
    const auto cut = folder / kConfigFileName;
    write_bytes(cut, part);
    f.take_over_waiting = 1;
    f.config_read();
    // A cut file yields at most the two stored cycles, and each row it yields must have a valid
    // name.
    EXPECT_LE(f.cycle_count, 2);
    for (int k = 1; k <= f.cycle_count; ++k) EXPECT_TRUE(is_valid_cycle_name(f.cell(k, 1).text()));

    f.config_realign_days();
    // Realign must leave the window on today, whatever was read.
    EXPECT_EQ(f.day_counters[0].date, kToday);

    f.config_write_language();
    // The language patch never changes the file's size, even when the cut leaves no digit at the
    // end.
    EXPECT_EQ(read_bytes(cut).size(), part.size());

    dialogs.clear_shown();
    const auto lang = f.config_check_and_read_language();
    // Only the whole file has a language at its end.
    EXPECT_EQ(lang.has_value(), len == full.size());
    // A cut inside the fifteen dates is damage, repaired with the default file.
    EXPECT_EQ(dialogs.messages().size(), len < window_end ? 1u : 0u);
    if (len < window_end) {
      EXPECT_EQ(read_bytes(cut), golden_first_run());
    }
  }
}

}  // namespace
}  // namespace oxr::test
