/*
 * Checks reading, writing and saving of the comma-separated measurement and cycle files. Dates are
 * day numbers counted from 30.12.1899 with the time as a fraction of a day, and every line ends in
 * CR LF. Written bytes are compared exactly against fixture files, and whatever is read back must
 * save to the same bytes. A file that does not read is refused with an error kind, a field and a
 * line number, and the header and sample buffer passed in stay as they were. Saving replaces a
 * file through a temporary one, and a run's file is only written under a name nothing yet holds.
 */
#include "Tools_oxr/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tools_oxr/date_time.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace oxr {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// One ten-second measurement step as a fraction of a day: 10 / 86400, about 0.0001157.
constexpr double kStep = 10.0 / 86400.0;

// OXR_TEST_DATA names the folder that holds the fixture files.
std::string fixture(const std::string& name) {
  return read_bytes(fs::path(OXR_TEST_DATA) / name);
}

// Dereferences the optional without a check, so it takes only texts known to parse.
DateTime date(const char* text) {
  return *parse_file_date(text);
}
DateTime time_of_day(const char* text) {
  return *parse_file_time(text);
}

// A fresh buffer holds blank samples: number 0, day 0, time 0, temperatures 0, empty texts.
std::unique_ptr<SampleBuffer> new_buffer() {
  return std::make_unique<SampleBuffer>();
}

// The parameters are in file order, but the aggregate takes temperatures first, then number, date,
// time, status and pump.
MeasurementSample sample(int no, DateTime day, DateTime t, int temp1, int temp2, const char* status,
                         const char* pump) {
  return {static_cast<std::int16_t>(temp1),
          static_cast<std::int16_t>(temp2),
          static_cast<std::uint16_t>(no),
          day,
          t,
          status,
          pump};
}

// The mode-2 run stopped from the PC after three samples.
DataFileHeader example_header() {
  // value_count 3 matches the three samples from fill_example_samples.
  DataFileHeader h;
  h.start_date = date("15.03.2002");
  h.start_time = time_of_day("14:00:00");
  h.duration = time_of_day("00:30:00");
  h.cycle_name = "020315-007";
  h.comment = "first try";
  h.unit_word = "Celsius";
  h.preheating_word = kPreheatingOnWord;
  h.set1_deg = 120;
  h.set2_deg = 120;
  h.hyst1_deg = 5;
  h.hyst2_deg = 5;
  h.operation_mode = 2;
  h.value_count = 3;
  return h;
}

// Three samples ten seconds apart at 14:00:00, 14:00:10 and 14:00:20. The last one has the PC stop
// and the pump off.
void fill_example_samples(SampleBuffer& b) {
  const DateTime day = date("15.03.2002");
  const DateTime t0 = time_of_day("14:00:00");
  b[0] = sample(0, day, t0, 25, 25, "OK", "ON");
  b[1] = sample(1, day, t0 + kStep, 27, 27, "OK", "ON");
  b[2] = sample(2, day, t0 + 2 * kStep, 30, 29, "PC-STOP", "OFF");
}

// A missing pattern fails the test and returns the text unchanged, so the case goes on with a good
// file and fails on its own expectations.
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Counts CR LF pairs. The search goes on two bytes past each one, so no byte is counted twice.
std::size_t count_lines(const std::string& bytes) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++n;
  return n;
}

TEST(FileDates, TextsAndDayNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  // 31.12.1899 would be 1, so 01.01.1900 is 2. 01.01.2000 is 36526 and 15.03.2002 is 37330.
  const Case dates[] = {{"30.12.1899", 0},     {"01.01.1900", 2},     {"01.01.2000", 36526},
                        {"15.03.2002", 37330}, {"29.02.2024", 45351}, {"31.12.2025", 46022}};
  for (const auto& c : dates) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_file_date(c.text), c.value);
    // Adding 0.75 puts the time at 18:00, and the date text ignores it.
    EXPECT_EQ(file_date_text(c.value + 0.75), c.text);  // the time of day does not show
  }
  // Single-digit day and month are accepted, and the two-digit year 02 reads as 2002.
  EXPECT_EQ(parse_file_date("1.3.2002"), 37316);
  EXPECT_EQ(parse_file_date("15.03.02"), 37330);

  EXPECT_EQ(file_time_text(time_of_day("23:59:59")), "23:59:59");
  EXPECT_EQ(parse_file_time("09:15"), parse_file_time("09:15:00"));
  // 360 steps of ten seconds added one by one land on the hour, not one second before it.
  DateTime t = time_of_day("13:00:00");
  // The sum of 360 fractions drifts in floating point, and the text still rounds it to 14:00:00.
  for (int i = 0; i < 360; ++i) t += kStep;
  EXPECT_EQ(file_time_text(t), "14:00:00");
  EXPECT_EQ(file_time_text(date("01.01.2026") + time_of_day("00:00:10")), "00:00:10");

  // Refused: a day the month does not have, day 32, month 13, day 0, a missing year, a three-digit
  // year, trailing text, empty text and letters.
  for (const char* bad : {"31.02.2026", "32.01.2026", "1.13.2026", "0.1.2026", "1.1", "1.1.202",
                          "01.01.2026x", "", "aa.bb.cccc"})
    EXPECT_FALSE(parse_file_date(bad)) << bad;
  for (const char* bad : {"24:00:00", "10:60", "10:00:60", "10", "10:00:", "1000:00", "ab:cd", ""})
    EXPECT_FALSE(parse_file_time(bad)) << bad;
}

TEST(DataFileWrite, ExampleMeasurementFileByteExact) {
  auto samples = new_buffer();
  fill_example_samples(*samples);
  // The third argument is the interface language, and 0 gives the English titles of the fixture.
  EXPECT_EQ(measurement_file_bytes(example_header(), *samples, 0), fixture("measurement_en.oxr"));
}

TEST(DataFileRead, ExampleFileReadsBackWholeAndSavesUnchanged) {
  const std::string bytes = fixture("measurement_en.oxr");
  DataFileHeader h;
  auto samples = new_buffer();
  (*samples)[7] = sample(7, 1, 0.5, 99, 99, "E03", "ON");  // from an earlier view: must go

  // Reading clears the slots the file does not fill, as slot 7 shows.
  const auto result = read_data_file(bytes, h, *samples);
  ASSERT_TRUE(result.ok()) << read_error_message(result, 0);
  EXPECT_EQ(result.samples_read, 3);

  DataFileHeader expected = example_header();
  expected.comment = "first_try";  // the file's form; the editor shows it with the space
  EXPECT_EQ(h, expected);
  EXPECT_EQ(comment_for_editor(h.comment), "first try");

  auto want = new_buffer();
  fill_example_samples(*want);
  // Every slot is compared, so slot 7 must be blank again and 3 onward untouched by the file.
  for (int i = 0; i < kSampleCount; ++i) ASSERT_EQ((*samples)[i], (*want)[i]) << i;

  // Saving the opened file again writes status and pump of every sample back.
  EXPECT_EQ(measurement_file_bytes(h, *samples, 0), bytes);
}

TEST(DataFileRead, GermanFileReadsAloneOfTheLanguageAndKeepsItsTitles) {
  const std::string bytes = fixture("measurement_de.oxr");
  DataFileHeader h;
  auto samples = new_buffer();
  const auto result = read_data_file(bytes, h, *samples);
  ASSERT_TRUE(result.ok()) << read_error_message(result, 0);

  EXPECT_EQ(h.comment, "Prüfung_über_Nacht");  // Windows-1252 in the file, UTF-8 here
  EXPECT_EQ(h.unit_word, "Fahrenheit");
  EXPECT_FALSE(preheating_on(h));
  EXPECT_EQ(h.start_time, time_of_day("23:59:40"));
  // The editor shows the start time to the minute: 23:59:40 becomes 23:59:00.
  EXPECT_EQ(editor_start_time(h), time_of_day("23:59:00"));
  EXPECT_EQ(h.operation_mode, 3);
  EXPECT_EQ(h.value_count, 4);
  EXPECT_EQ((*samples)[1],
            sample(1, date("31.12.2025"), time_of_day("23:59:50"), 61, 56, "E02", "OFF"));
  // Sample 2 falls after midnight, so its date is the next day's.
  EXPECT_EQ((*samples)[2].sample_date, date("01.01.2026"));
  EXPECT_EQ((*samples)[3].sample_status, "TC-STOP");

  // Unchanged until saved again; saved under the English interface it gets English titles.
  EXPECT_EQ(measurement_file_bytes(h, *samples, 1), bytes);
  const std::string english = measurement_file_bytes(h, *samples, 0);
  // The first line holds the field titles in the language the file is saved in.
  EXPECT_EQ(english.substr(0, english.find("\r\n")), "Start date,Start time,Cycle duration,");
  EXPECT_NE(english.find("\r\n3,01.01.2026,00:00:10,63,58,TC-STOP,OFF,\r\n"), std::string::npos);
}

TEST(DataFileRead, EndlessCycleFileHoldsParametersOnly) {
  const std::string bytes = fixture("cycle_endless_de.oxr");
  DataFileHeader h;
  auto samples = new_buffer();
  (*samples)[0] = sample(0, 1, 0.5, 40, 41, "OK", "ON");  // a run's samples not yet saved
  const auto result = read_data_file(bytes, h, *samples);
  ASSERT_TRUE(result.ok()) << read_error_message(result, 0);

  // A cycle file holds the parameters and no sample lines.
  EXPECT_EQ(result.samples_read, 0);
  EXPECT_EQ(h.value_count, 0);
  EXPECT_EQ(h.duration, 1.0);
  // A duration of 1.0, a whole day, lies above kEndlessThreshold and marks a run as endless.
  EXPECT_GT(h.duration, kEndlessThreshold);
  EXPECT_EQ(editor_start_time(h), time_of_day("09:15:00"));
  EXPECT_TRUE(preheating_on(h));
  EXPECT_EQ(h.unit_word[0], 'C');
  EXPECT_EQ((*samples)[0].temp1, 40);  // a cycle file does not touch the samples

  // Saving in German reproduces the German fixture byte for byte.
  EXPECT_EQ(cycle_file_bytes(h, 1), bytes);
  h.value_count = 17;  // a cycle file always says it holds no values
  EXPECT_EQ(cycle_file_bytes(h, 1), bytes);
}

TEST(DataFileWrite, TextFieldsCannotBreakTheLayout) {
  struct Case {
    const char* comment;
    const char* in_file;
  };
  const Case cases[] = {
      {"first try", "first_try"},
      {"a,b\tc", "a_b_c"},  // a "," would shift every later field
      {"line\r\nbreak", "line__break"},
      {"Ofen 5 \xe2\x82\xac", "Ofen_5_\x80"},  // € is byte 0x80 in Windows-1252
      {"\xe6\xb8\xa9test", "test"},  // not in Windows-1252: left out, the file still written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    DataFileHeader h = example_header();
    h.comment = c.comment;
    const std::string bytes = cycle_file_bytes(h, 0);
    EXPECT_NE(bytes.find("\r\n020315-007," + std::string(c.in_file) + ",\r\n"), std::string::npos);
    // A cycle file has eight CR LF lines, whatever the comment held.
    EXPECT_EQ(count_lines(bytes), 8u);
  }
}

TEST(DataFileWrite, ZoneTwoWrittenOnlyInModesTwoToFour) {
  auto samples = new_buffer();
  fill_example_samples(*samples);
  for (int mode : {1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    DataFileHeader h = example_header();
    h.operation_mode = static_cast<std::int16_t>(mode);
    const std::string bytes = measurement_file_bytes(h, *samples, 0);
    // In mode 1 the second temperature is written as 0 even though the sample holds 29.
    const bool zone2 = mode != 1;
    EXPECT_NE(bytes.find(zone2 ? ",14:00:20,30,29,PC-STOP," : ",14:00:20,30,0,PC-STOP,"),
              std::string::npos);
  }
}

// A day and a bit across midnight: the whole buffer, a sample missing, the end word at the last.
TEST(DataFileRoundTrip, FullBufferReadsBackWhole) {
  // Samples run from 10:00:00 on 31.12.2025, ten seconds apart, until the buffer is full.
  auto samples = new_buffer();
  const DateTime day = date("31.12.2025");
  for (int i = 0; i < kSampleCount; ++i) {
    if (i == 5) continue;  // never arrived: stays blank
    // A file holds whole seconds; these are the values reading them gives.
    const int second = 10 * 3600 + 10 * i;
    (*samples)[i] = sample(i, day + second / 86400, (second % 86400) / 86400.0, 20 + i % 180,
                           -5 + i % 7, i % 100 == 0 ? "E04" : "OK", i % 3 ? "ON" : "OFF");
  }
  (*samples)[kSampleCount - 1].sample_status = "T-BREAK";
  (*samples)[kSampleCount - 1].pump_text = "OFF";

  DataFileHeader h = example_header();
  h.operation_mode = 4;
  h.duration = 1.0;

  struct Case {
    std::uint16_t value_count;
    int lines;
  };
  // A count past the buffer still writes only kSampleCount sample lines, but the count is written
  // and read back as it stands.
  for (const Case c : {Case{kSampleCount, kSampleCount}, Case{9000, kSampleCount}}) {
    SCOPED_TRACE(c.value_count);
    h.value_count = c.value_count;
    const std::string bytes = measurement_file_bytes(h, *samples, 1);
    // A measurement file has nine non-sample lines.
    EXPECT_EQ(count_lines(bytes), 9u + c.lines);
    EXPECT_NE(bytes.find("\r\n8643,01.01.2026,10:00:30,23,0,T-BREAK,OFF,\r\n"), std::string::npos);
    // Sample 4 at 10:00:40 with -5 + 4 = -1 is followed by the blank slot 5, written as zeros, day
    // 0 and empty texts.
    EXPECT_NE(
        bytes.find("\r\n4,31.12.2025,10:00:40,24,-1,OK,ON,\r\n0,30.12.1899,00:00:00,0,0,,,\r\n"),
        std::string::npos);

    DataFileHeader read;
    auto loaded = new_buffer();
    const auto result = read_data_file(bytes, read, *loaded);
    ASSERT_TRUE(result.ok()) << read_error_message(result, 0);
    EXPECT_EQ(result.samples_read, c.lines);
    EXPECT_EQ(read.value_count, c.value_count);
    EXPECT_EQ(read.duration, 1.0);
    for (int i = 0; i < kSampleCount; ++i) ASSERT_EQ((*loaded)[i], (*samples)[i]) << i;
    // What is read back must save to the same bytes.
    EXPECT_EQ(measurement_file_bytes(read, *loaded, 1), bytes);
  }
}

// What the editor and chart showed before a file was opened; a refused file must not touch it.
struct Shown {
  // This header and the two samples stand for a view already on screen. expect_untouched compares
  // against a fresh copy.
  DataFileHeader header;
  std::unique_ptr<SampleBuffer> samples = new_buffer();
  Shown() {
    header.cycle_name = "shown";
    header.value_count = 2;
    (*samples)[0] = sample(0, 5, 0.25, 11, 12, "OK", "ON");
    (*samples)[1] = sample(1, 5, 0.26, 13, 14, "OK", "ON");
  }
  // Slots 0 and 1 were filled and slot 2 is blank, so a read that wrote any of the first three
  // shows up here.
  void expect_untouched() const {
    static const Shown fresh;
    EXPECT_EQ(header, fresh.header);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*samples)[i], (*fresh.samples)[i]);
  }
};

TEST(DataFileRead, FileCutAtAnyByteIsRefusedAndChangesNothing) {
  const std::string bytes = fixture("measurement_en.oxr");
  // Every cut shorter than this lacks part of a field and must be refused. Longer cuts only drop
  // the final CR LF and still read.
  const std::size_t complete = bytes.rfind(',') + 1;  // the trailing CR LF carries no field
  Shown shown;
  for (std::size_t len = 0; len < bytes.size(); ++len) {
    SCOPED_TRACE(len);
    const std::string cut = bytes.substr(0, len);
    if (len >= complete) {
      Shown other;
      EXPECT_TRUE(read_data_file(cut, other.header, *other.samples).ok());
      continue;
    }
    const auto result = read_data_file(cut, shown.header, *shown.samples);
    // ASSERT stops at the first cut length that gives a different error.
    ASSERT_EQ(result.error, DataFileError::EndsEarly);
    // The reported line is the one the cut ends in, counting from 1.
    EXPECT_EQ(result.line, 1 + std::count(cut.begin(), cut.end(), '\n'));
    EXPECT_FALSE(read_error_message(result, 0).empty());
    shown.expect_untouched();
  }
}

TEST(DataFileRead, FieldsThatDoNotParseAreRefusedByLineAndField) {
  using E = DataFileError;
  using F = DataFileField;
  struct Case {
    const char* name;
    const char* from;
    std::string to;
    E error;
    F field;
    int line;
  };
  const Case cases[] = {
      {"date", "15.03.2002,14:00:00,", "32.03.2002,14:00:00,", E::BadValue, F::StartDate, 2},
      {"time", "14:00:00,00:30:00", "14:60:00,00:30:00", E::BadValue, F::StartTime, 2},
      {"duration", "00:30:00", "half", E::BadValue, F::Duration, 2},
      {"short preheating", "Preheating_ON", "Preheat_ON", E::BadValue, F::PreheatingWord, 6},
      {"letter in number", "120,120,5", "12O,120,5", E::BadValue, F::Set1, 8},
      {"int16 overflow", "120,120,5", "120,40000,5", E::BadValue, F::Set2, 8},
      {"negative count", ",2,3,\r\n", ",2,-3,\r\n", E::BadValue, F::ValueCount, 8},
      {"count overflow", ",2,3,\r\n", ",2,70000,\r\n", E::BadValue, F::ValueCount, 8},
      {"sample number past buffer", "\r\n1,15.03", "\r\n9000,15.03", E::BadValue, F::SampleNo, 11},
      {"sample date", "1,15.03.2002", "1,15.03", E::BadValue, F::SampleDate, 11},
      {"empty temperature", ",27,27,", ",,27,", E::BadValue, F::Temp1, 11},
      {"over-long comment", "first_try", std::string(200, 'x'), E::FieldTooLong, F::Comment, 4},
      {"fewer lines than counted", ",2,3,\r\n", ",2,5,\r\n", E::EndsEarly, F::SampleNo, 13},
      {"missing comma at the end", "PC-STOP,OFF,", "PC-STOP,OFF", E::EndsEarly, F::PumpText, 12},
  };
  const std::string good = fixture("measurement_en.oxr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown;
    const auto result =
        read_data_file(replace_once(good, c.from, c.to), shown.header, *shown.samples);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.field, c.field);
    EXPECT_EQ(result.line, c.line);
    shown.expect_untouched();
  }

  // A file of zero bytes, stray bytes, and blank lines with spaces and a tab are all refused
  // without touching the view.
  const std::string junk[] = {std::string(5000, '\0'), "\x01\x02\xff\xfe", "\r\n\r\n  \t"};
  for (const auto& bytes : junk) {
    Shown shown;
    EXPECT_FALSE(read_data_file(bytes, shown.header, *shown.samples).ok());
    shown.expect_untouched();
  }
}

TEST(DataFileRead, ErrorMessagesInBothLanguages) {
  // The third value is the line number that the message reports.
  const DataFileReadResult ends{DataFileError::EndsEarly, DataFileField::SampleNo, 13, 0};
  const DataFileReadResult bad{DataFileError::BadValue, DataFileField::StartDate, 2, 0};
  EXPECT_EQ(read_error_message(ends, 0),
            "The file cannot be read: it ends too early (line 13, measuring value no.).\n"
            "Nothing was loaded.");
  EXPECT_EQ(read_error_message(ends, 1),
            "Die Datei kann nicht gelesen werden: sie endet zu früh (Zeile 13, Messwertnummer).\n"
            "Es wurde nichts geladen.");
  EXPECT_EQ(read_error_message(bad, 1),
            "Die Datei kann nicht gelesen werden: ungültiger Wert (Zeile 2, Startdatum).\n"
            "Es wurde nichts geladen.");
  const DataFileReadResult huge{DataFileError::TooLarge, DataFileField::None, 0, 0};
  EXPECT_EQ(read_error_message(huge, 0),
            "The file cannot be read: it is larger than any cycle data file (over 4 MiB).\n"
            "Nothing was loaded.");
  EXPECT_EQ(read_error_message(huge, 1),
            "Die Datei kann nicht gelesen werden: sie ist größer als jede Zyklusdatei (über 4 "
            "MiB).\nEs wurde nichts geladen.");
}

// A valid name is six digits, a dash, then three to five digits. Anything that could add a folder
// or an extension fails.
TEST(DataFileSave, OnlyCycleNamesBecomeFileNames) {
  for (const char* ok : {"020315-007", "020315-1234", "020315-65535"})
    EXPECT_TRUE(is_valid_cycle_name(ok)) << ok;
  for (const char* bad :
       {"", "020315-07", "020315_007", "0203150007", "020315-007.oxr", "../20315-007",
        "020315-007/..", "/tmp/x-007", "02031a-007", "020315-123456", "020315-00 7"})
    EXPECT_FALSE(is_valid_cycle_name(bad)) << bad;

  TempDir dir;
  const fs::path folder = dir.path() / "work";
  fs::create_directories(folder);
  auto samples = new_buffer();
  // Invalid names are refused before anything is written, so the work folder stays empty and
  // nothing appears beside it.
  for (const char* bad : {"../020315-007", "", "020315-007/../../x"}) {
    const auto result = save_data_file(folder, bad, example_header(), *samples, 0);
    EXPECT_EQ(result.error, SaveError::InvalidName) << bad;
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFileSave, ReplacesTheFileInOneStep) {
  TempDir dir;
  auto samples = new_buffer();
  fill_example_samples(*samples);
  write_bytes(dir.path() / "020315-007.oxr", "old contents");

  const auto result = save_data_file(dir.path(), "020315-007", example_header(), *samples, 0);
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(result.path, dir.path() / "020315-007.oxr");
  EXPECT_EQ(read_bytes(result.path), fixture("measurement_en.oxr"));
  // The only entry left is the target, so no temporary file remains after a successful save.
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"020315-007.oxr"});  // no temp left
}

TEST(DataFileSave, AnotherWritersTemporaryFileIsLeftAlone) {
  TempDir dir;
  auto samples = new_buffer();
  fill_example_samples(*samples);
  // This file has the temporary form of the same target. The save must use another name and leave
  // this one as it is.
  const fs::path theirs = dir.path() / ".020315-007.oxr.tmp0";
  write_bytes(theirs, "another save in progress");

  const auto result = save_data_file(dir.path(), "020315-007", example_header(), *samples, 0);
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(read_bytes(result.path), fixture("measurement_en.oxr"));
  EXPECT_EQ(read_bytes(theirs), "another save in progress");
  EXPECT_EQ(names_in(dir.path()),
            (std::vector<std::string>{".020315-007.oxr.tmp0", "020315-007.oxr"}));
}

TEST(DataFileSave, FailedWriteLeavesWhatWasThere) {
  TempDir dir;
  auto samples = new_buffer();
  fill_example_samples(*samples);

  // A folder in the place of the file.
  fs::create_directories(dir.path() / "020315-007.oxr");
  write_bytes(dir.path() / "020315-007.oxr" / "inside", "kept");
  auto result = save_data_file(dir.path(), "020315-007", example_header(), *samples, 0);
  EXPECT_EQ(result.error, SaveError::CannotWrite);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_EQ(read_bytes(dir.path() / "020315-007.oxr" / "inside"), "kept");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"020315-007.oxr"});

  // A folder that is not there.
  result = save_cycle_file_at(dir.path() / "missing" / "x.oxr", example_header(), 0);
  EXPECT_EQ(result.error, SaveError::CannotWrite);

#ifdef __linux__
  // A full disk: writes beyond the size limit fail half-way.
  write_bytes(dir.path() / "020315-008.oxr", "old contents");
  {
    // The limit covers only this block, so writes after it are not affected.
    test::FileSizeLimit full_disk(100);
    ASSERT_TRUE(full_disk.ok());
    result = save_data_file(dir.path(), "020315-008", example_header(), *samples, 0);
  }
  EXPECT_EQ(result.error, SaveError::CannotWrite);
  EXPECT_EQ(read_bytes(dir.path() / "020315-008.oxr"), "old contents");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"020315-007.oxr", "020315-008.oxr"}));

#endif
}

#ifdef __linux__
TEST(DataFileSave, ReadOnlyFolderKeepsTheOldFile) {
  TempDir dir;
  auto samples = new_buffer();
  fill_example_samples(*samples);
  const fs::path locked = dir.path() / "locked";
  fs::create_directories(locked);
  write_bytes(locked / "020315-009.oxr", "old contents");
  // With the write bit removed, creating the temporary file must fail while the old file stays.
  chmod(locked.c_str(), 0555);
  // If writing still works, permissions do not bind this user. The folder is made writable again
  // and the test is skipped.
  if (access(locked.c_str(), W_OK) == 0) {
    chmod(locked.c_str(), 0755);
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  const auto result = save_data_file(locked, "020315-009", example_header(), *samples, 0);
  // The folder is made writable again before any expectation, so the temporary directory can be
  // removed afterwards.
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(result.error, SaveError::CannotWrite);
  EXPECT_EQ(read_bytes(locked / "020315-009.oxr"), "old contents");
}
#endif

// A run's file goes only under a name no file holds: whatever is there stays, byte for byte.
TEST(DataFileSave, ARunsFileNeverReplacesOne) {
  TempDir dir;
  auto samples = new_buffer();
  fill_example_samples(*samples);
  const fs::path target = dir.path() / "020315-007.oxr";

  auto result = save_new_data_file(dir.path(), "020315-007", example_header(), *samples, 0);
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(read_bytes(target), fixture("measurement_en.oxr"));

  // An existing file, even an empty one, makes the save fail with Exists and keeps its bytes.
  for (const std::string& there : {std::string("an earlier cycle's file"), std::string()}) {
    write_bytes(target, there);
    result = save_new_data_file(dir.path(), "020315-007", example_header(), *samples, 0);
    EXPECT_EQ(result.error, SaveError::Exists);
    EXPECT_EQ(result.path, target);
    EXPECT_EQ(read_bytes(target), there);
  }
  // Nor through a link of that name, nor over a folder of that name.
  fs::remove(target);
  // A link that points nowhere still takes the name: the save must not create the file it points
  // to.
  fs::create_symlink(dir.path() / "elsewhere.oxr", target);
  EXPECT_EQ(save_new_data_file(dir.path(), "020315-007", example_header(), *samples, 0).error,
            SaveError::Exists);
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere.oxr"));
  // A folder of that name also counts as existing.
  fs::create_directories(dir.path() / "020315-008.oxr");
  EXPECT_EQ(save_new_data_file(dir.path(), "020315-008", example_header(), *samples, 0).error,
            SaveError::Exists);
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"020315-007.oxr", "020315-008.oxr"}))
      << "no temporary file is left";
}

}  // namespace
}  // namespace oxr
