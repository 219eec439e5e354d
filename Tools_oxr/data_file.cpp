/*
 * Turns cycle headers and measurement samples into the comma-separated Windows-1252 bytes of a
 * data file, reads such bytes back, and hands finished bytes to put_file for saving. Writing goes
 * through LineWriter, which puts "," between fields and ",\r\n" at each line end, while
 * write_title puts a title line before each block of parameters. Reading runs one FieldReader over
 * the bytes: read_header skips each title by its field count and parses the parameters,
 * read_sample parses one sample line, and any failure leaves as a ReadFailure naming the error,
 * field and line. Results are built in local copies and reach the caller's header and samples only
 * once the whole read has succeeded. Dates and times are day counts: the whole part is the day and
 * the fraction is the time of day.
 */
#include "Tools_oxr/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "Tools_oxr/cp1252.h"
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/texts.h"
#include "platform/file_writes.h"

namespace oxr {

namespace {

// Message numbers of the title lines A to E, and how many fields each one spans.
constexpr int kTitleMessages[5] = {48, 49, 50, 51, 52};
constexpr int kTitleFields[5] = {3, 2, 2, 6, 7};
// No field this program writes comes near this; a longer one is not ours.
constexpr std::size_t kMaxFieldBytes = 64;
// 1 January 1970 in days since 30 December 1899.
constexpr long long kUnixEpochDay = 25569;
constexpr long long kMsPerDay = 86400000;

// Civil date <-> days since 1970-01-01 (proleptic Gregorian calendar).
long long days_from_civil(int y, int m, int d) {
  // Counts the year from March, so a leap day falls at the end of a year. Example: 1970-01-01
  // becomes year 1969 with doy 306, doe 135080, and era 4 gives 584388 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of days_from_civil on the same March-based year; z = 0 gives y 1970, m 1, d 1.
void civil_from_days(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int days_in_month(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is a leap year, 1900 is not.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // m must be 1..12; parse_file_date checks the month before it calls this.
  return m == 2 && leap ? 29 : kDays[m - 1];
}

std::string two_digits(int v) {
  std::string s = std::to_string(v);
  // Pads to two digits only, so 7 gives "07" and 123 stays "123".
  return s.size() < 2 ? "0" + s : s;
}

// Reads 1..max_digits digits at pos; nothing when there are none.
std::optional<int> take_digits(std::string_view text, std::size_t& pos, std::size_t max_digits) {
  const std::size_t start = pos;
  int value = 0;
  // Stops at the first non-digit or after max_digits digits: "123." with max 2 gives 12 and leaves
  // pos on the '3'.
  while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return value;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Windows-1252 bytes of a text; characters it cannot hold are left out.
std::string to_file_bytes(const std::string& utf8) {
  // A failed conversion gives an empty field rather than an error.
  return utf8_to_cp1252(keep_cp1252_representable(utf8)).value_or(std::string());
}

// A text field for the file: nothing in it may end a field or a line.
std::string text_field(const std::string& utf8) {
  // The underscores go in first, so no blank, "," or line break survives into the encoded field.
  return to_file_bytes(comment_for_file(utf8));
}

std::string duration_text(DateTime duration) {
  // Writes "24:00:00" for an endless cycle; parse_duration turns that text back into 1.0.
  return duration > kEndlessThreshold ? "24:00:00" : file_time_text(duration);
}

// Builds one file line into a shared string; a run such as number(3).number(4).end() appends
// "3,4,\r\n".
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& text(const std::string& utf8) { return raw(text_field(utf8)); }
  LineWriter& number(long v) { return raw(std::to_string(v)); }
  LineWriter& raw(const std::string& bytes) {
    // A comma is put only between fields, never before the first one.
    if (!first_) out_ += ',';
    out_ += bytes;
    first_ = false;
    return *this;
  }
  // Every line, the titles included, ends with "," and CR LF.
  void end() {
    out_ += ",\r\n";
    // Resetting first_ lets the same writer start the next line without a leading comma.
    first_ = true;
  }

 private:
  std::string& out_;
  bool first_ = true;
};

void write_title(std::string& out, int title, int lang) {
  // A temporary LineWriter writes the title on its own line; several writers can share out because
  // each one keeps its own first_.
  LineWriter(out).raw(to_file_bytes(message_text(lang, kTitleMessages[title]))).end();
}

// value_count is passed in separately so cycle_file_bytes can write 0 whatever the header holds.
void write_header_lines(std::string& out, const DataFileHeader& h, std::uint16_t value_count,
                        int lang) {
  LineWriter w(out);
  write_title(out, 0, lang);
  w.raw(file_date_text(h.start_date))
      .raw(file_time_text(h.start_time))
      .raw(duration_text(h.duration));
  w.end();
  write_title(out, 1, lang);
  w.text(h.cycle_name).text(h.comment).end();
  write_title(out, 2, lang);
  w.text(h.unit_word).text(h.preheating_word).end();
  write_title(out, 3, lang);
  w.number(h.set1_deg).number(h.set2_deg).number(h.hyst1_deg).number(h.hyst2_deg);
  // The last field is the number of values, which read_header later reads as ValueCount.
  w.number(h.operation_mode).number(value_count).end();
}

// ---- reading ----

struct ReadFailure {
  // Carries a failure out of nested reads; line is 1-based, taken where the field began.
  DataFileError error;
  DataFileField field;
  int line;
};

// Takes fields one character at a time: blanks, tabs and line breaks are skipped wherever
// they stand, a field ends at ",". Never reads past the end and never waits for a "," that
// is not there.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  int line() const { return line_; }

  // The raw bytes of the next field, or the failure.
  bool field(DataFileField which, std::string& out, ReadFailure& fail) {
    // Blanks are skipped even inside a field, so "1 2," reads as "12".
    out.clear();
    skip_blanks();
    // The line where the field's first character stands, after the leading blanks and line breaks.
    const int start_line = line_;
    for (;;) {
      skip_blanks();
      if (pos_ >= bytes_.size()) {
        fail = {DataFileError::EndsEarly, which, start_line};
        return false;
      }
      const char c = bytes_[pos_++];
      if (c == ',') return true;
      // The 65th character of a field fails; the 64th is still accepted.
      if (out.size() >= kMaxFieldBytes) {
        fail = {DataFileError::FieldTooLong, which, start_line};
        return false;
      }
      out += c;
    }
  }

  bool text(DataFileField which, std::string& out, ReadFailure& fail) {
    std::string bytes;
    if (!field(which, bytes, fail)) return false;
    // Field bytes are Windows-1252 and are stored as UTF-8.
    out = cp1252_to_utf8(bytes);
    return true;
  }

  bool skip(int count, ReadFailure& fail) {
    std::string ignored;
    for (int i = 0; i < count; ++i)
      if (!field(DataFileField::Title, ignored, fail)) return false;
    return true;
  }

  // A decimal number in [lo, hi]; a "-" only where lo is negative.
  bool number(DataFileField which, long lo, long hi, long& out, ReadFailure& fail) {
    std::string bytes;
    const int start_line = next_field_line();
    if (!field(which, bytes, fail)) return false;
    std::size_t pos = 0;
    // The sign is taken only when lo is negative; with lo 0 a "-1" stops at the '-' with no digits
    // and fails.
    const bool negative = lo < 0 && !bytes.empty() && bytes[0] == '-';
    if (negative) pos = 1;
    long value = 0;
    bool digits = false;
    for (; pos < bytes.size(); ++pos) {
      // Stops taking digits once the value is past hi + 1, so a long digit run cannot overflow;
      // the digits left over make pos differ from the size and the field fails.
      if (bytes[pos] < '0' || bytes[pos] > '9' || value > hi + 1) break;
      value = value * 10 + (bytes[pos] - '0');
      digits = true;
    }
    if (negative) value = -value;
    // Any character other than a leading "-" or a digit, an empty field, or a value outside [lo,
    // hi] counts as BadValue.
    if (!digits || pos != bytes.size() || value < lo || value > hi) {
      fail = {DataFileError::BadValue, which, start_line};
      return false;
    }
    out = value;
    return true;
  }

  template <typename Parse, typename T>
  bool parsed(DataFileField which, Parse parse, T& out, ReadFailure& fail) {
    std::string bytes;
    const int start_line = next_field_line();
    if (!field(which, bytes, fail)) return false;
    auto value = parse(bytes);
    if (!value) {
      fail = {DataFileError::BadValue, which, start_line};
      return false;
    }
    out = *value;
    return true;
  }

  // Nothing but blanks and line breaks left.
  bool at_end() {
    skip_blanks();
    return pos_ >= bytes_.size();
  }

  // The line the next field begins on.
  int next_field_line() {
    skip_blanks();
    return line_;
  }

 private:
  void skip_blanks() {
    while (pos_ < bytes_.size() && is_blank(bytes_[pos_])) {
      if (bytes_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

std::optional<DateTime> parse_duration(std::string_view text) {
  // Any time text that begins with "24" is the endless duration, whatever follows it.
  if (text.substr(0, 2) == "24") return 1.0;
  return parse_file_time(text);
}

bool read_header(FieldReader& r, DataFileHeader& h, ReadFailure& f) {
  long v = 0;
  using F = DataFileField;
  // Title A has three fields, which are skipped before the start date, time and duration are read.
  if (!r.skip(kTitleFields[0], f) || !r.parsed(F::StartDate, parse_file_date, h.start_date, f) ||
      !r.parsed(F::StartTime, parse_file_time, h.start_time, f) ||
      !r.parsed(F::Duration, parse_duration, h.duration, f))
    return false;
  if (!r.skip(kTitleFields[1], f) || !r.text(F::CycleName, h.cycle_name, f) ||
      !r.text(F::Comment, h.comment, f))
    return false;
  if (!r.skip(kTitleFields[2], f) || !r.text(F::UnitWord, h.unit_word, f)) return false;
  // Taken before the read so a too-short word is reported on its own line.
  const int preheat_line = r.next_field_line();
  if (!r.text(F::PreheatingWord, h.preheating_word, f)) return false;
  // Only its 13th character is read back; a shorter word is not one of ours.
  if (h.preheating_word.size() < 13) {
    f = {DataFileError::BadValue, F::PreheatingWord, preheat_line};
    return false;
  }
  if (!r.skip(kTitleFields[3], f)) return false;
  // Pointers let one loop fill the four degree fields in file order with matching field names.
  std::int16_t* const degrees[4] = {&h.set1_deg, &h.set2_deg, &h.hyst1_deg, &h.hyst2_deg};
  const F degree_fields[4] = {F::Set1, F::Set2, F::Hyst1, F::Hyst2};
  for (int i = 0; i < 4; ++i) {
    if (!r.number(degree_fields[i], INT16_MIN, INT16_MAX, v, f)) return false;
    *degrees[i] = static_cast<std::int16_t>(v);
  }
  if (!r.number(F::OperationMode, INT16_MIN, INT16_MAX, v, f)) return false;
  h.operation_mode = static_cast<std::int16_t>(v);
  // The count may reach 65535; readers then use at most kSampleCount of the entries.
  if (!r.number(F::ValueCount, 0, UINT16_MAX, v, f)) return false;
  h.value_count = static_cast<std::uint16_t>(v);
  return true;
}

bool read_sample(FieldReader& r, MeasurementSample& s, ReadFailure& f) {
  long v = 0;
  using F = DataFileField;
  // Sample numbers must index the buffer, so 0..kSampleCount-1.
  if (!r.number(F::SampleNo, 0, kSampleCount - 1, v, f)) return false;
  s.sample_no = static_cast<std::uint16_t>(v);
  if (!r.parsed(F::SampleDate, parse_file_date, s.sample_date, f) ||
      !r.parsed(F::SampleTime, parse_file_time, s.sample_time, f))
    return false;
  if (!r.number(F::Temp1, INT16_MIN, INT16_MAX, v, f)) return false;
  s.temp1 = static_cast<std::int16_t>(v);
  if (!r.number(F::Temp2, INT16_MIN, INT16_MAX, v, f)) return false;
  s.temp2 = static_cast<std::int16_t>(v);
  // Status and pump are free text, taken whole.
  return r.text(F::SampleStatus, s.sample_status, f) && r.text(F::PumpText, s.pump_text, f);
}

const char* field_name(DataFileField field, int lang) {
  struct Names {
    DataFileField field;
    const char* en;
    const char* de;
  };
  using F = DataFileField;
  static constexpr Names kNames[] = {
      {F::Title, "title", "Titel"},
      {F::StartDate, "start date", "Startdatum"},
      {F::StartTime, "start time", "Startzeit"},
      {F::Duration, "cycle duration", "Zyklusdauer"},
      {F::CycleName, "cycle number", "Zyklusnummer"},
      {F::Comment, "comment", "Kommentar"},
      {F::UnitWord, "temperature unit", "Temperatureinheit"},
      {F::PreheatingWord, "preheating", "Vorheizung"},
      {F::Set1, "set temperature1", "Solltemperatur1"},
      {F::Set2, "set temperature2", "Solltemperatur2"},
      {F::Hyst1, "hysteresis1", "Hysterese1"},
      {F::Hyst2, "hysteresis2", "Hysterese2"},
      {F::OperationMode, "operation mode", "Betriebsmodus"},
      {F::ValueCount, "number of measured values", "Anzahl der Messwerte"},
      {F::SampleNo, "measuring value no.", "Messwertnummer"},
      {F::SampleDate, "measuring date", "Messdatum"},
      {F::SampleTime, "measuring time", "Messzeit"},
      {F::Temp1, "Temp.1", "Temp.1"},
      {F::Temp2, "Temp.2", "Temp.2"},
      {F::SampleStatus, "status", "Status"},
      {F::PumpText, "pump", "Pumpe"},
  };
  for (const auto& n : kNames)
    if (n.field == field) return lang == 1 ? n.de : n.en;
  // Reached for DataFileField::None, which has no name.
  return "";
}

// ---- saving ----

}  // namespace

// ---- texts of fields ----

std::string comment_for_file(const std::string& comment) {
  std::string out = comment;
  // Underscores already in the comment stay as they are, so "a_b c" is shown by comment_for_editor
  // as "a b c".
  for (char& c : out)
    if (c == ',' || is_blank(c)) c = '_';
  return out;
}

std::string comment_for_editor(const std::string& file_comment) {
  std::string out = file_comment;
  for (char& c : out)
    if (c == '_') c = ' ';
  return out;
}

DateTime editor_start_time(const DataFileHeader& header) {
  // Rounds the fraction of the day to milliseconds, then drops the seconds: 14:30:07 gives 870
  // minutes.
  const long long minutes = static_cast<long long>(std::llround(
                                (header.start_time - std::floor(header.start_time)) * kMsPerDay)) /
                            60000;
  // The % 1440 turns a time that rounds up to 24:00 into 0.
  return static_cast<double>(minutes % 1440) / 1440.0;
}

bool preheating_on(const DataFileHeader& header) {
  // Index 12 is the 13th character: 'F' in "Preheating_OFF", 'N' in "Preheating_ON".
  return header.preheating_word.size() < 13 || header.preheating_word[12] != 'F';
}

std::string file_date_text(DateTime t) {
  int y = 0, m = 0, d = 0;
  // The day number is taken from the whole part of t, so day 25569 prints as 01.01.1970.
  civil_from_days(static_cast<long long>(std::floor(t)) - kUnixEpochDay, y, m, d);
  std::string year = std::to_string(y);
  while (year.size() < 4) year = "0" + year;
  return two_digits(d) + "." + two_digits(m) + "." + year;
}

std::string file_time_text(DateTime t) {
  // To the millisecond first, so 13:59:59.9999 of a sum of steps shows as 14:00:00.
  long long ms = std::llround((t - std::floor(t)) * kMsPerDay) % kMsPerDay;
  // Example: t = 0.5 gives 43200000 ms, 43200 s and "12:00:00"; a value that rounds to a full day
  // wraps to 00:00:00.
  const long long s = ms / 1000;
  return two_digits(static_cast<int>(s / 3600)) + ":" + two_digits(static_cast<int>(s / 60 % 60)) +
         ":" + two_digits(static_cast<int>(s % 60));
}

std::optional<DateTime> parse_file_date(std::string_view text) {
  std::size_t pos = 0;
  const auto d = take_digits(text, pos, 2);
  // Day and month take one or two digits, each followed by ".", so "5.3.2024" is accepted as well
  // as "05.03.2024".
  if (!d || pos >= text.size() || text[pos++] != '.') return std::nullopt;
  const auto m = take_digits(text, pos, 2);
  if (!m || pos >= text.size() || text[pos++] != '.') return std::nullopt;
  const std::size_t year_start = pos;
  auto y = take_digits(text, pos, 4);
  if (!y || pos != text.size()) return std::nullopt;
  const std::size_t year_digits = pos - year_start;
  // A two-digit year is read as 20yy, so "5.3.24" gives 2024; three-digit years fail.
  if (year_digits == 2)
    *y += 2000;
  else if (year_digits != 4)
    return std::nullopt;
  // Rejects impossible dates such as 29.02 in a year that is not leap or 31.04.
  if (*y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > days_in_month(*y, *m)) return std::nullopt;
  return static_cast<DateTime>(days_from_civil(*y, *m, *d) + kUnixEpochDay);
}

std::optional<DateTime> parse_file_time(std::string_view text) {
  std::size_t pos = 0;
  const auto h = take_digits(text, pos, 2);
  if (!h || pos >= text.size() || text[pos++] != ':') return std::nullopt;
  const auto m = take_digits(text, pos, 2);
  if (!m) return std::nullopt;
  int s = 0;
  // Seconds are optional: "14:30" reads as 14:30:00, and anything after it must be ":" and one or
  // two digits.
  if (pos < text.size()) {
    if (text[pos++] != ':') return std::nullopt;
    const auto sec = take_digits(text, pos, 2);
    if (!sec || pos != text.size()) return std::nullopt;
    s = *sec;
  }
  if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
  // Returns a fraction of a day: 14:30 gives 52200 / 86400, about 0.604.
  return (*h * 3600 + *m * 60 + s) / 86400.0;
}

// ---- writing ----

std::string measurement_file_head_bytes(const DataFileHeader& header, int lang) {
  std::string out;
  write_header_lines(out, header, header.value_count, lang);
  // Title E goes after the header lines and ahead of the sample lines.
  write_title(out, 4, lang);
  return out;
}

void append_sample_line(std::string& out, const MeasurementSample& s, std::int16_t operation_mode) {
  // Zone 2 is a measured value only where the controller runs it on its own or as zone 1.
  const bool zone2 = operation_mode >= 2 && operation_mode <= 4;
  LineWriter w(out);
  w.number(s.sample_no).raw(file_date_text(s.sample_date)).raw(file_time_text(s.sample_time));
  w.number(s.temp1).number(zone2 ? s.temp2 : 0).text(s.sample_status).text(s.pump_text);
  w.end();
}

std::string measurement_file_bytes(const DataFileHeader& header, const SampleBuffer& samples,
                                   int lang) {
  std::string out = measurement_file_head_bytes(header, lang);
  const int lines = std::min<int>(header.value_count, kSampleCount);
  // About 40 bytes per sample line is an estimate that saves regrowing the string.
  out.reserve(out.size() + static_cast<std::size_t>(lines) * 40);
  for (int i = 0; i < lines; ++i)
    append_sample_line(out, samples[static_cast<std::size_t>(i)], header.operation_mode);
  return out;
}

std::string cycle_file_bytes(const DataFileHeader& header, int lang) {
  std::string out;
  write_header_lines(out, header, 0, lang);
  return out;
}

// ---- reading ----

DataFileReadResult read_data_file(std::string_view bytes, DataFileHeader& header,
                                  SampleBuffer& samples) {
  FieldReader r(bytes);
  ReadFailure fail{};
  DataFileHeader h;
  // header and samples are not touched on failure; samples_read stays 0.
  if (!read_header(r, h, fail)) return {fail.error, fail.field, fail.line, 0};

  if (h.value_count == 0) {  // a cycle file: parameters only, the samples stay as they are
    header = h;
    return {};
  }

  if (!r.skip(kTitleFields[4], fail)) return {fail.error, fail.field, fail.line, 0};
  // Read aside, so a file that fails half-way leaves the shown measurement untouched.
  auto loaded = std::make_unique<SampleBuffer>();
  // Each line is read into the fresh buffer; entries past lines keep the fresh buffer's own
  // values.
  const int lines = std::min<int>(h.value_count, kSampleCount);
  for (int i = 0; i < lines; ++i)
    if (!read_sample(r, (*loaded)[static_cast<std::size_t>(i)], fail))
      return {fail.error, fail.field, fail.line, 0};

  header = h;
  // The swap hands the new entries over without copying; the old entries go away with loaded.
  samples.entries.swap(loaded->entries);
  // Content after the last sample is not checked; line is where the reader stopped.
  return {DataFileError::None, DataFileField::None, r.line(), lines};
}

DataFileReadResult read_data_file_header(std::string_view bytes, DataFileHeader& header) {
  FieldReader r(bytes);
  ReadFailure fail{};
  DataFileHeader h;
  if (!read_header(r, h, fail)) return {fail.error, fail.field, fail.line, 0};
  header = h;
  // line tells a caller where the header ended.
  return {DataFileError::None, DataFileField::None, r.line(), 0};
}

bool read_sample_line(std::string_view line, MeasurementSample& sample) {
  FieldReader r(line);
  ReadFailure fail{};
  MeasurementSample s;
  // Any field after the seventh makes the line invalid.
  if (!read_sample(r, s, fail) || !r.at_end()) return false;
  sample = std::move(s);
  return true;
}

std::optional<int> data_file_language(std::string_view bytes) {
  // With no '\n', find gives npos and substr takes all the bytes as the first line.
  const std::size_t end = bytes.find('\n');
  std::string_view first = bytes.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  for (int lang = 0; lang < 2; ++lang) {
    std::string title;
    write_title(title, 0, lang);
    // Drops only CR LF, keeping the trailing ",", which the file's first line also holds.
    title.resize(title.size() - 2);  // without CR LF
    if (first == title) return lang;
  }
  return std::nullopt;
}

std::string read_error_message(const DataFileReadResult& result, int lang) {
  // TooLarge is answered first because it has no line or field to name.
  if (result.error == DataFileError::TooLarge)
    return lang == 1 ? "Die Datei kann nicht gelesen werden: sie ist größer als jede Zyklusdatei "
                       "(über 4 MiB).\nEs wurde nichts geladen."
                     : "The file cannot be read: it is larger than any cycle data file (over 4 "
                       "MiB).\nNothing was loaded.";
  // Built for every other error; None returns "" below.
  const std::string where = (lang == 1 ? "Zeile " : "line ") + std::to_string(result.line) + ", " +
                            field_name(result.field, lang);
  std::string what;
  switch (result.error) {
    case DataFileError::None:
      return "";
    case DataFileError::EndsEarly:
      what = lang == 1 ? "sie endet zu früh" : "it ends too early";
      break;
    case DataFileError::BadValue:
      what = lang == 1 ? "ungültiger Wert" : "invalid value";
      break;
    case DataFileError::FieldTooLong:
      what = lang == 1 ? "Feld zu lang" : "field too long";
      break;
    case DataFileError::TooLarge:
      break;  // answered above
  }
  return lang == 1 ? "Die Datei kann nicht gelesen werden: " + what + " (" + where +
                         ").\nEs wurde nichts geladen."
                   : "The file cannot be read: " + what + " (" + where + ").\nNothing was loaded.";
}

// ---- saving ----

bool is_valid_cycle_name(std::string_view name) {
  // Example: "123456-789" passes; length must be 10..12 with "-" at index 6.
  if (name.size() < 10 || name.size() > 12 || name[6] != '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (i != 6 && (name[i] < '0' || name[i] > '9')) return false;
  return true;
}

namespace {

SaveResult put_result(const std::filesystem::path& target, std::error_code ec) {
  if (!ec) return {SaveError::None, target, ""};
  // Only file_exists becomes Exists; every other error is CannotWrite with the system's message.
  if (ec == std::errc::file_exists) return {SaveError::Exists, target, ec.message()};
  return {SaveError::CannotWrite, target, ec.message()};
}

}  // namespace

SaveResult write_file_atomically(const std::filesystem::path& target, const std::string& bytes) {
  // Replace mode lets put_file overwrite an existing target.
  return put_result(target, put_file(target, bytes, PutMode::Replace));
}

SaveResult write_new_file(const std::filesystem::path& target, const std::string& bytes) {
  // NewOnly mode makes an existing target come back as file_exists.
  return put_result(target, put_file(target, bytes, PutMode::NewOnly));
}

SaveResult save_data_file(const std::filesystem::path& folder, const std::string& cycle_name,
                          const DataFileHeader& header, const SampleBuffer& samples, int lang) {
  // A bad name is refused before any bytes are built; the name goes back as detail and the path
  // stays empty.
  if (!is_valid_cycle_name(cycle_name)) return {SaveError::InvalidName, {}, cycle_name};
  return write_file_atomically(folder / (cycle_name + kDataFileExtension),
                               measurement_file_bytes(header, samples, lang));
}

SaveResult save_new_data_file(const std::filesystem::path& folder, const std::string& cycle_name,
                              const DataFileHeader& header, const SampleBuffer& samples, int lang) {
  if (!is_valid_cycle_name(cycle_name)) return {SaveError::InvalidName, {}, cycle_name};
  return write_new_file(folder / (cycle_name + kDataFileExtension),
                        measurement_file_bytes(header, samples, lang));
}

SaveResult save_cycle_file_at(const std::filesystem::path& file, const DataFileHeader& header,
                              int lang) {
  // The path is used as given, with no cycle-name check.
  return write_file_atomically(file, cycle_file_bytes(header, lang));
}

}  // namespace oxr
