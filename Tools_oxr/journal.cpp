#include "Tools_oxr/journal.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/file_writes.h"

namespace oxr {

namespace {

namespace fs = std::filesystem;

// A journal whose newest line already has an end word ended through a stop whose data file
// could not be saved; otherwise the run was interrupted, and that reads as a PC-STOP.
constexpr const char* kInterruptedEndWord = kEndWordPcStop;
// A full day's journal is some 350 kB; anything far bigger is not one of ours.
constexpr std::uintmax_t kMaxJournalBytes = 4u << 20;
constexpr int kHeadLines = 9;

bool is_end_word(std::string_view status) {
  return std::find(kEndWords.begin(), kEndWords.end(), status) != kEndWords.end();
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The complete lines of bytes, each without its line feed; a cut-off last line is dropped.
std::vector<std::string_view> complete_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos;
       lf = bytes.find('\n', start)) {
    lines.push_back(bytes.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

bool read_bounded(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.resize(kMaxJournalBytes);
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace

fs::path journal_path(const fs::path& folder, const std::string& cycle_name) {
  return folder / (cycle_name + kJournalExtension);
}

// ---- writing ----

void Journal::close() {
  file_.close();
}

bool Journal::write_line(const std::string& bytes) {
  const std::error_code ec = file_.append(bytes);
  if (ec) error_ = ec.message();
  return !ec;
}

bool Journal::begin(const fs::path& folder, const DataFileHeader& header, int lang) {
  // This run's own journal may start again; any other file of that name is an earlier
  // recording and stays.
  const bool own = active_ && is_valid_cycle_name(header.cycle_name) &&
                   path_ == journal_path(folder, header.cycle_name);
  close();
  active_ = false;
  fragment_left_ = false;
  good_size_ = 0;
  error_.clear();
  path_.clear();
  tried_.clear();
  if (!is_valid_cycle_name(header.cycle_name)) {
    error_ = "invalid cycle name";
    return false;
  }
  path_ = journal_path(folder, header.cycle_name);
  tried_ = path_;
  operation_mode_ = header.operation_mode;
  line_.reserve(64);

  if (const std::error_code ec = file_.create(path_, own)) {
    error_ = ec.message();
    return false;
  }
  head_ = measurement_file_head_bytes(header, lang);
  if (!write_line(head_)) {
    close();
    std::error_code ec;
    fs::remove(path_, ec);
    return false;
  }
  sync_folder(folder);
  good_size_ = head_.size();
  active_ = true;
  return true;
}

bool Journal::move_to(const fs::path& folder, const std::vector<MeasurementSample>& recorded) {
  if (!active_) return false;
  tried_ = folder / path_.filename();
  std::string bytes = head_;
  for (const MeasurementSample& s : recorded) append_sample_line(bytes, s, operation_mode_);
  AppendFile moved;
  std::error_code ec = moved.create(tried_, false);
  if (!ec) ec = moved.append(bytes);
  if (ec) {
    error_ = ec.message();
    if (moved.is_open()) {
      moved.close();
      std::error_code ignored;
      fs::remove(tried_, ignored);
    }
    return false;
  }
  sync_folder(folder);
  const fs::path old = path_;
  file_ = std::move(moved);
  path_ = tried_;
  good_size_ = bytes.size();
  fragment_left_ = false;
  std::error_code ignored;
  fs::remove(old, ignored);
  sync_folder(old.parent_path());
  return true;
}

bool Journal::append(const MeasurementSample& sample) {
  if (!file_.is_open()) {
    if (error_.empty()) error_ = "no journal open";
    return false;
  }
  line_.clear();
  // Ends a piece of a line an earlier failure left behind, so it cannot swallow this one.
  if (fragment_left_) line_ = "\r\n";
  append_sample_line(line_, sample, operation_mode_);
  const bool ok = write_line(line_);
  const long long end = file_.size();
  if (ok || (end >= 0 && static_cast<std::uint64_t>(end) == good_size_ + line_.size())) {
    // Written whole (even when the flush failed): the line stands in the file.
    good_size_ = end >= 0 ? static_cast<std::uint64_t>(end) : good_size_ + line_.size();
    fragment_left_ = false;
    return ok;
  }
  // Part of the line may be there: cut the file back to its last whole line.
  fragment_left_ = static_cast<bool>(file_.cut_to(good_size_));
  return false;
}

bool Journal::finish(bool saved_ok, const MeasurementSample& last) {
  if (!active_) return true;  // nothing of this run on disk (never begun, or already finished)
  active_ = false;
  if (!saved_ok) {
    const bool ok = append(last);
    close();
    return ok;
  }
  close();
  std::error_code ec;
  fs::remove(path_, ec);
  if (ec) {
    error_ = ec.message();
    return false;
  }
  sync_folder(path_.parent_path());
  return true;
}

// ---- recovery ----

JournalReplay replay_journal(std::string_view bytes) {
  JournalReplay out;
  const std::vector<std::string_view> lines = complete_lines(bytes);
  if (lines.size() <= static_cast<std::size_t>(kHeadLines)) return out;  // nothing measured

  std::string head;
  for (int i = 0; i < kHeadLines - 1; ++i) {
    head += lines[static_cast<std::size_t>(i)];
    head += '\n';
  }
  if (!read_data_file_header(head, out.header).ok()) {
    out.status = JournalReplay::Status::BadHeader;
    return out;
  }
  out.cycle = out.header;
  // The titles as the run wrote them; German is the program's own default.
  const int lang = data_file_language(bytes).value_or(1);

  auto buffer = std::make_unique<SampleBuffer>();
  std::array<bool, kSampleCount> seen{};
  int newest = -1;
  for (std::size_t i = kHeadLines; i < lines.size(); ++i) {
    MeasurementSample s;
    // A line that does not read is the remains of a failed write; the others still count.
    if (!ends_with(lines[i], ",\r") || !read_sample_line(lines[i], s) || !buffer->store(s)) {
      ++out.lines_skipped;
      continue;
    }
    if (!seen[s.sample_no]) ++out.samples;
    seen[s.sample_no] = true;
    newest = s.sample_no;
  }
  if (newest < 0) {
    out.samples = 0;
    return out;
  }

  out.recorded.reserve(static_cast<std::size_t>(out.samples));
  for (int n = 0; n <= newest; ++n)
    if (seen[static_cast<std::size_t>(n)])
      out.recorded.push_back((*buffer)[static_cast<std::size_t>(n)]);
  MeasurementSample& last = (*buffer)[static_cast<std::size_t>(newest)];
  out.last_sample_at = last.sample_date + last.sample_time;
  out.ended = is_end_word(last.sample_status);
  if (!out.ended) last.sample_status = kInterruptedEndWord;
  last.pump_text = kPumpOffText;
  out.header.value_count = static_cast<std::uint16_t>(newest + 1);
  if (seen[0]) out.header.start_time = (*buffer)[0].sample_time;
  out.file_bytes = measurement_file_bytes(out.header, *buffer, lang);
  out.status = JournalReplay::Status::Ok;
  return out;
}

bool holds_recording(const fs::path& file, const JournalReplay& replay) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
  std::string bytes;
  if (!read_bounded(file, bytes)) return false;
  DataFileHeader header;
  auto samples = std::make_unique<SampleBuffer>();
  if (!read_data_file(bytes, header, *samples).ok() ||
      header.cycle_name != replay.header.cycle_name ||
      header.start_date != replay.header.start_date)
    return false;
  for (const MeasurementSample& s : replay.recorded) {
    const MeasurementSample& f = (*samples)[s.sample_no];
    if (s.sample_no >= header.value_count || f.sample_no != s.sample_no ||
        f.sample_date != s.sample_date || f.sample_time != s.sample_time || f.temp1 != s.temp1 ||
        f.temp2 != s.temp2)
      return false;
  }
  return true;
}

namespace {

struct FoundJournal {
  fs::path path;
  std::string cycle_name;
  bool readable = false;
  JournalReplay replay;
};

std::vector<FoundJournal> find_journals(const std::vector<fs::path>& folders) {
  std::vector<FoundJournal> found;
  std::vector<fs::path> seen_folders;
  for (const fs::path& folder : folders) {
    if (folder.empty()) continue;
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    if (std::find(seen_folders.begin(), seen_folders.end(), canonical) != seen_folders.end())
      continue;
    seen_folders.push_back(canonical);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!ends_with(name, kJournalExtension)) continue;
      const std::string cycle =
          name.substr(0, name.size() - std::string_view(kJournalExtension).size());
      std::error_code sec;
      if (!is_valid_cycle_name(cycle) || !fs::is_regular_file(it->symlink_status(sec))) continue;
      FoundJournal j;
      j.path = it->path();
      j.cycle_name = cycle;
      std::string bytes;
      j.readable = read_bounded(j.path, bytes);
      if (j.readable) j.replay = replay_journal(bytes);
      found.push_back(std::move(j));
    }
  }
  // By cycle; the fullest journal of a cycle first, so that the others find its file.
  std::stable_sort(found.begin(), found.end(), [](const FoundJournal& a, const FoundJournal& b) {
    if (a.cycle_name != b.cycle_name) return a.cycle_name < b.cycle_name;
    return a.replay.samples > b.replay.samples;
  });
  return found;
}

// A file that already holds the replay's samples: the data file of that name, or one of the
// cycle's fallback files.
std::optional<fs::path> file_holding(const RecoveryFolders& folders, const JournalReplay& replay,
                                     const std::string& cycle_name) {
  const fs::path own = folders.work_dir / (cycle_name + kDataFileExtension);
  if (holds_recording(own, replay)) return own;
  for (const SaveFolder& f : folders.fallback)
    for (const fs::path& p : fallback_files_of(f.path, cycle_name))
      if (holds_recording(p, replay)) return p;
  return std::nullopt;
}

void remove_journal(const fs::path& journal) {
  std::error_code ec;
  fs::remove(journal, ec);
  sync_folder(journal.parent_path());
}

}  // namespace

std::vector<JournalRecovery> recover_journals(const RecoveryFolders& folders) {
  std::vector<JournalRecovery> results;
  for (FoundJournal& j : find_journals(folders.journals)) {
    using O = JournalRecovery::Outcome;
    JournalRecovery r;
    r.cycle_name = j.cycle_name;
    r.journal = j.path;
    r.data_file = folders.work_dir / (j.cycle_name + kDataFileExtension);
    r.samples = j.replay.samples;
    r.ended = j.replay.ended;
    r.cycle = j.replay.cycle;
    r.last_sample_at = j.replay.last_sample_at;
    if (!j.readable || j.replay.status == JournalReplay::Status::BadHeader) {
      r.outcome = O::Unreadable;
      results.push_back(r);
      continue;
    }
    if (j.replay.status == JournalReplay::Status::NoSamples) {
      r.outcome = O::Empty;
      remove_journal(j.path);
      results.push_back(r);
      continue;
    }
    if (const auto holding = file_holding(folders, j.replay, j.cycle_name)) {
      r.outcome = O::AlreadySaved;
      r.data_file = *holding;
      remove_journal(j.path);
      results.push_back(r);
      continue;
    }
    // An earlier file of that name keeps its place; the samples go to a fallback file then.
    r.own = write_new_file(r.data_file, j.replay.file_bytes);
    if (r.own.ok()) {
      r.outcome = O::Recovered;
      remove_journal(j.path);
      results.push_back(r);
      continue;
    }
    const FallbackSave saved =
        save_fallback_bytes(folders.fallback, j.cycle_name, j.replay.file_bytes);
    if (saved.ok()) {
      r.outcome = O::Recovered;
      r.data_file = saved.result.path;
      r.temporary = saved.temporary;
      remove_journal(j.path);
    } else {
      r.outcome = O::CannotWrite;
      r.detail = r.own.error == SaveError::Exists ? saved.result.detail : r.own.detail;
    }
    results.push_back(r);
  }
  return results;
}

std::vector<JournalRecovery> recover_journals(const fs::path& folder) {
  return recover_journals(RecoveryFolders{{folder}, folder, {SaveFolder{folder, false, false}}});
}

}  // namespace oxr
