#include "tests/campaign/invariant_observer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/fallback_file.h"
#include "Tools_oxr/journal.h"
#include "Tools_oxr/schedule.h"

namespace oxr::test {

namespace fs = std::filesystem;

namespace {

// 'A' 'T' 'W' 7 'O' 0 and the byte that makes them add up to 0 mod 256.
constexpr std::uint8_t kSwitchOffFrame[7] = {'A', 'T', 'W', 7, 'O', 0, 0xBE};
// The rows of the data files are looked at every so often, and at every box.
constexpr std::int64_t kFileCheckEveryMs = 10'000;
// A final status has this long to be followed by the switch-off on the line, or, where the
// line is down, by the controller's own break-off for lack of the sign of life.
constexpr std::int64_t kSwitchOffGraceMs = sim::PumpController::kSignOfLifeTimeoutMs + 2'000;

bool usable_letter(std::uint8_t letter) {
  return letter == 'Z' || letter == 'R' || letter == 'Q' || letter == 'W' || letter == 'M';
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_final(const std::string& status) {
  return !status.empty() && !is_waiting(status) && !is_running(status) && !is_please_start(status);
}

}  // namespace

// ---- RecordingSerial ----

void RecordingSerial::read_byte(int port, std::uint8_t* byte) {
  sim_.read_byte(port, byte);
  read_.push_back(*byte);
  // A frame is recognised as the observer's own reader would: 'A' 'T', a known letter, a
  // length 5..15. Anything else is dropped a byte at a time.
  while (!read_.empty()) {
    if (read_[0] != 'A' || (read_.size() >= 2 && read_[1] != 'T') ||
        (read_.size() >= 4 && (read_[3] < 5 || read_[3] > 15))) {
      read_.erase(read_.begin());
      continue;
    }
    if (read_.size() < 4 || read_.size() < read_[3]) return;
    const std::size_t n = read_[3];
    // A frame with a wrong checksum still shows the controller alive, and the poll counts it
    // as an answer: it is one here too.
    if (usable_letter(read_[2])) {
      last_answer_ms_ = clock_.monotonic_ms();
      read_.erase(read_.begin(), read_.begin() + static_cast<std::ptrdiff_t>(n));
    } else {
      read_.erase(read_.begin());
    }
  }
}

void RecordingSerial::write_byte(int port, std::uint8_t byte) {
  sim_.write_byte(port, byte);  // a write that throws is not recorded
  written_.push_back(byte);
  if (written_.size() > 16) written_.erase(written_.begin());
  if (written_.size() >= 7 &&
      std::equal(written_.end() - 7, written_.end(), std::begin(kSwitchOffFrame)))
    switch_offs_.push_back(clock_.monotonic_ms());
}

void RecordingSerial::discard_input(int port) {
  sim_.discard_input(port);
  read_.clear();
}

// ---- InvariantObserver ----

InvariantObserver::InvariantObserver(sim::SimulatedSerialLibrary& sim, const Clock& clock,
                                     std::vector<fs::path> folders, Bounds bounds)
    : sim_(sim),
      clock_(clock),
      serial_(sim, clock),
      folders_(std::move(folders)),
      bounds_(bounds) {}

void InvariantObserver::attach(TFormzyklus& form) {
  form_ = &form;
  auto before = std::move(form.Chart2.Series1.on_appended);
  form.Chart2.Series1.on_appended = [this, before](int index) {
    if (before) before(index);
    // The point just drawn is the newest sample of the run.
    const MeasurementSample& s = form_->samples[form_->last_sample_index];
    std::string line = std::to_string(s.sample_no) + "," + file_date_text(s.sample_date) + "," +
                       file_time_text(s.sample_time) + "," + std::to_string(s.temp1) + ",";
    shown_.push_back({running_cycle(), std::move(line)});
  };
}

void InvariantObserver::violate(char invariant, std::string what) {
  const std::string key = std::string(1, invariant) + what;
  if (!reported_.insert(key).second) return;
  violations_.push_back({invariant, now_ms(), std::move(what)});
}

bool InvariantObserver::any_row_running() const {
  for (int k = 1; k <= kRowCount; ++k)
    if (!form_->row_is_blank(k) && is_running(form_->schedule.rows[k - 1].status_text)) return true;
  return false;
}

std::string InvariantObserver::running_cycle() const {
  for (int k = 1; k <= kRowCount; ++k)
    if (!form_->row_is_blank(k) && is_running(form_->schedule.rows[k - 1].status_text))
      return form_->schedule.rows[k - 1].cycle_name;
  return current_cycle_;
}

void InvariantObserver::stop_pressed() {
  if (form_ && any_row_running() && form_->tc_init_running == 0 && sim_.controller().running())
    stop_presses_.push_back(now_ms());
}

void InvariantObserver::crashed(const std::string& what) {
  violate('g', "exception: " + what);
}

void InvariantObserver::check() {
  if (!form_) return;
  ++checks_;
  // The controller catches up lazily, when the PC next touches the line: bring it to now
  // before asking whether it runs (it does the same events then, only sooner).
  sim_.controller().advance_to(now_ms());
  const bool running = any_row_running();
  if (running) current_cycle_ = running_cycle();
  check_a();
  check_b(running);
  check_d_rows();
  if (now_ms() - files_checked_ms_ >= kFileCheckEveryMs) check_d_files();
  check_e(running);
  check_f_statuses();

  // f: one stop per run. A run is open from its row running until the schedule is armed anew
  // or the next run begins.
  if (running && (!run_open_ || open_cycle_ != current_cycle_)) {
    run_open_ = true;
    open_cycle_ = current_cycle_;
    stops_at_run_start_ = form_->stops_carried_out;
  } else if (run_open_ && !running && form_->start_active == 1) {
    run_open_ = false;
  }
  if (run_open_ && form_->stops_carried_out > stops_at_run_start_ + 1)
    violate('f', "run of " + current_cycle_ + " stopped " +
                     std::to_string(form_->stops_carried_out - stops_at_run_start_) + " times");
}

void InvariantObserver::check_a() {
  const auto& offs = serial_.switch_offs_written();
  std::erase_if(stop_presses_, [&](std::int64_t pressed) {
    const bool switched_off =
        std::any_of(offs.begin(), offs.end(), [&](std::int64_t t) { return t >= pressed; });
    if (switched_off || !sim_.controller().running()) return true;
    if (now_ms() - pressed <= bounds_.stop_ms) return false;
    violate('a', "STOP at " + std::to_string(pressed) + " ms: no switch-off within " +
                     std::to_string(bounds_.stop_ms) + " ms, the controller still runs");
    return true;
  });
}

void InvariantObserver::check_b(bool running) {
  if (!running) {
    running_since_ms_ = -1;
    return;
  }
  if (running_since_ms_ < 0) running_since_ms_ = now_ms();
  const std::int64_t heard = std::max(running_since_ms_, serial_.last_usable_answer_ms());
  if (now_ms() - heard > bounds_.no_answer_ms)
    violate('b', "row of " + current_cycle_ + " still running more than " +
                     std::to_string(bounds_.no_answer_ms / 1000) + " s after the last answer");
}

void InvariantObserver::check_d_rows() {
  std::set<std::string> names;
  for (int k = 1; k <= kRowCount; ++k) {
    if (form_->row_is_blank(k)) continue;
    const std::string& name = form_->schedule.rows[k - 1].cycle_name;
    if (!names.insert(name).second) violate('d', "two rows named " + name);
  }
}

std::vector<fs::path> InvariantObserver::files_under_folders() const {
  std::vector<fs::path> out;
  for (const fs::path& folder : folders_) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) out.push_back(it->path());
  }
  return out;
}

void InvariantObserver::check_d_files() {
  files_checked_ms_ = now_ms();
  for (const fs::path& p : files_under_folders()) {
    const std::string name = p.filename().string();
    if (!ends_with(name, kDataFileExtension) || name.front() == '.') continue;
    std::string bytes = read_all(p);
    auto [it, fresh] = files_.try_emplace(p, FileSeen{bytes});
    if (!fresh && it->second.bytes != bytes)
      violate('d', "data file " + name + " was replaced (" +
                       std::to_string(it->second.bytes.size()) + " -> " +
                       std::to_string(bytes.size()) + " bytes)");
  }
}

void InvariantObserver::check_e(bool running) {
  const bool idle = !running && form_->tc_init_running == 0 && form_->start_seq_active == 0;
  if (!idle) {
    idle_since_ms_ = -1;
    return;
  }
  if (idle_since_ms_ < 0) idle_since_ms_ = now_ms();
  if (now_ms() - idle_since_ms_ < kSwitchOffGraceMs) return;
  const sim::PumpController& c = sim_.controller();
  if (!c.running()) return;
  bool any_final = false;
  for (int k = 1; k <= kRowCount; ++k)
    if (!form_->row_is_blank(k) && is_final(form_->schedule.rows[k - 1].status_text))
      any_final = true;
  if (!any_final) return;
  const sim::LoggedFrame* last = nullptr;
  for (const auto& f : c.log())
    if (f.from_pc && f.checksum_ok) last = &f;
  const bool switched_off = last && last->bytes.size() == 7 && last->bytes[2] == 'W' &&
                            last->bytes[4] == 'O' && last->bytes[5] == 0;
  if (!switched_off)
    violate('e', "the controller runs on after " + current_cycle_ +
                     " ended, its last command no switch-off");
}

void InvariantObserver::check_f_statuses() {
  for (int k = 1; k <= kRowCount; ++k) {
    if (form_->row_is_blank(k)) continue;
    const CycleRecord& r = form_->schedule.rows[k - 1];
    // The continuation question holds the No status until it is answered.
    if (form_->stop_running == 1) continue;
    auto it = final_status_.find(r.cycle_name);
    if (it == final_status_.end()) {
      if (is_final(r.status_text)) final_status_[r.cycle_name] = r.status_text;
    } else if (it->second != r.status_text) {
      violate('f', "final status of " + r.cycle_name + " changed from " + it->second + " to " +
                       r.status_text);
    }
  }
}

bool InvariantObserver::recording_on_disk(const std::string& cycle) const {
  const std::string data = cycle + kDataFileExtension;
  const std::string journal = cycle + kJournalExtension;
  const std::string fallback = std::string(kFallbackPrefix) + cycle;
  for (const fs::path& p : files_under_folders()) {
    const std::string name = p.filename().string();
    if (name == data || name == journal || name.rfind(fallback, 0) == 0) return true;
  }
  return false;
}

void InvariantObserver::box_shown(int depth) {
  if (!form_) return;
  const std::size_t d = static_cast<std::size_t>(std::clamp(depth, 0, 15));
  stops_when_box_opened_[d] = form_->stops_carried_out;
  check_d_files();
  if (form_->stop_running != 1) return;
  // A box of a stop: the run's recording is on disk and its row no longer says running.
  const std::string cycle = current_cycle_;
  if (cycle.empty()) return;
  const bool recorded = std::any_of(shown_.begin(), shown_.end(), [&](const ShownSample& s) {
    return s.cycle == cycle && s.line_start.rfind("0,", 0) != 0;
  });
  if (recorded && !recording_on_disk(cycle))
    violate('f', "a box of the stop of " + cycle + " waits before its data file is on disk");
  if (any_row_running()) violate('f', "a box of the stop of " + cycle + " waits, row running");
}

void InvariantObserver::box_closed(int depth) {
  if (!form_) return;
  const std::size_t d = static_cast<std::size_t>(std::clamp(depth, 0, 15));
  // A box that belongs to a stop: no other stop may have run while it was up.
  if (form_->stop_running == 1 && form_->stops_carried_out != stops_when_box_opened_[d])
    violate('f', "a stop ran inside the box of another stop");
}

void InvariantObserver::finish() {
  if (!form_) return;
  check();
  check_d_files();
  // c: every sample shown is in a file of the folders (data, fallback or journal).
  std::vector<std::string> all;
  for (const fs::path& p : files_under_folders()) all.push_back(read_all(p));
  // A run stopped before its second sample writes no file, by design; its sample 0 is no
  // recording to keep.
  std::set<std::string> recorded_runs;
  for (const ShownSample& s : shown_)
    if (s.line_start.rfind("0,", 0) != 0) recorded_runs.insert(s.cycle);
  std::map<std::string, std::pair<int, std::string>> missing;  // cycle -> count, first line
  for (const ShownSample& s : shown_) {
    if (!recorded_runs.count(s.cycle)) continue;
    const std::string needle = "\r\n" + s.line_start;
    const bool found = std::any_of(all.begin(), all.end(), [&](const std::string& t) {
      return t.find(needle) != std::string::npos;
    });
    if (found) continue;
    auto& m = missing[s.cycle];
    if (m.first++ == 0) m.second = s.line_start;
  }
  for (const auto& [cycle, m] : missing)
    violate('c', std::to_string(m.first) + " samples of " + cycle +
                     " shown and in no file (first " + m.second + ")");
}

}  // namespace oxr::test
