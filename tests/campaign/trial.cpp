/*
 * Runs one seeded campaign trial end to end on a manual clock. Trial owns the clock, the timer
 * hub, the simulated serial library, the host faults, the observer and the window. run() sets up,
 * plans and arms cycles, draws time-sorted fault and operator-act lists, then alternates due acts
 * with one-second passes until the end time or a quit, and winds down. Every advance of time goes
 * through pass(), which CampaignDialogs also calls while a box is held, so time can pass nested
 * inside a box. Afterwards the observer's counts and violations are copied into the result.
 */
#include "tests/campaign/trial.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/schedule.h"
#include "sim/host_faults.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {

namespace {

namespace fs = std::filesystem;
using sim::Fault;
using sim::HostFault;

constexpr DateTime kFirstDay = 46365.0;  // 09.12.2026
// Length of one step of the manual clock; pass() slices every wait into steps no longer than this.
constexpr std::int64_t kStepMs = 1000;
// A trial never runs longer than this on the manual clock (an endless cycle is stopped).
constexpr std::int64_t kMaxTrialMs = 3 * 3600'000;

// All random choices come from one generator seeded once, so a seed replays the same trial only
// while the order of draws stays unchanged.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : gen_(seed) {}
  // Both bounds are inclusive.
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  std::int64_t between64(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen_);
  }
  // Draws 0..99 and compares it with percent, so chance(0) is never true and chance(100) always
  // is.
  bool chance(int percent) { return between(0, 99) < percent; }

 private:
  std::mt19937_64 gen_;
};

// A box answered after a while, as an operator who is away: the clock and every timer run
// meanwhile (the box's nested loop), faults keep coming, and the observer keeps looking.
class CampaignDialogs final : public Dialogs {
 public:
  explicit CampaignDialogs(Rng& rng) : rng_(rng) {}

  // Set by Trial to pass(), so a held box lets the clock, timers and faults run; while unset, a
  // box takes no time.
  std::function<void(std::int64_t ms)> wait;
  InvariantObserver* observer = nullptr;
  bool at_once = false;  // while planning: every box answered at once, confirmations Yes
  // Refilled by the Open act just before it clicks the open button.
  std::vector<fs::path> files_to_open;
  std::vector<std::string>* story = nullptr;
  // Must be set whenever story is, since tell() calls it without a check.
  std::function<std::string()> stamp;

  void message(const std::string& text) override { hold("box", text); }
  bool confirm(const ConfirmRequest& request) override {
    hold("question", request.text);
    // With at_once the draw is skipped by short-circuit, so planning consumes no random numbers
    // here.
    const bool yes = at_once || rng_.chance(50);
    tell(std::string("answered ") + (yes ? "Yes" : "No"));
    return yes;
  }
  std::optional<std::string> open_file(const FileDialogRequest& request) override {
    hold("open dialog", request.title);
    // Cancels with no candidates, or in 25 of 100 cases; the chance is drawn only when the list is
    // non-empty.
    if (files_to_open.empty() || rng_.chance(25)) return std::nullopt;
    const fs::path& p = files_to_open[static_cast<std::size_t>(
        rng_.between(0, static_cast<int>(files_to_open.size()) - 1))];
    tell("opens " + p.filename().string());
    return p.string();
  }
  std::optional<std::string> save_file(const FileDialogRequest& request) override {
    hold("save dialog", request.title);
    return std::nullopt;
  }
  bool print_dialog() override {
    hold("print dialog", "");
    return false;
  }

 private:
  void tell(const std::string& line) {
    if (story) story->push_back(stamp() + line);
  }
  // 40% of boxes close at once, 30% after 1–60 s, 20% after 1–10 min, 10% after 10–60 min; for
  // example r = 75 gives 60 to 600 s.
  std::int64_t delay_ms() {
    if (at_once) return 0;
    const int r = rng_.between(0, 99);
    if (r < 40) return 0;
    if (r < 70) return rng_.between64(1, 60) * 1000;
    if (r < 90) return rng_.between64(60, 600) * 1000;
    return rng_.between64(600, 3600) * 1000;
  }
  void hold(const char* kind, const std::string& text) {
    const std::int64_t ms = delay_ms();
    tell(std::string(kind) + " \"" + text.substr(0, 80) + "\" for " + std::to_string(ms / 1000) +
         " s");
    // A box shown while another waits gets depth 1; the observer sees open and close with the same
    // depth, and the decrement lets a later box reuse it.
    const int depth = depth_++;
    if (observer) observer->box_shown(depth);
    if (ms > 0 && wait) wait(ms);
    if (observer) observer->box_closed(depth);
    --depth_;
  }

  Rng& rng_;
  int depth_ = 0;
};

// host picks HostFault over Fault for kind; value -1 means no value; clear marks the end of a
// lasting controller fault.
struct FaultEvent {
  std::int64_t at_ms;
  bool host;
  int kind;
  int value;
  bool clear;
};

// Acts are drawn as a number 0..4 and cast, so these five enumerators must stay in this order and
// count.
enum class Act { Stop, Quit, Unit, Open, Start };

struct ActEvent {
  std::int64_t at_ms;
  Act act;
};

// The faults of the campaign, with how long the lasting ones last.
struct FaultKind {
  Fault fault;
  int lo, hi;    // value range (-1 -1: the default)
  bool lasting;  // cleared again after a while
};
// Each entry is equally likely, so BadLength, listed twice with two ranges, comes twice as often;
// lasting entries get a clear event 2–120 s later.
constexpr FaultKind kControllerFaults[] = {
    {Fault::LineDown, -1, -1, true},
    {Fault::Silent, -1, -1, true},
    {Fault::BadChecksum, 1, 3, false},
    {Fault::Garbage, 1, 6, false},
    {Fault::SplitFrame, 5, 40, false},
    {Fault::StopAtController, -1, -1, false},
    {Fault::BreakAtController, -1, -1, false},
    {Fault::UndefinedState, 1, 9, false},
    {Fault::ErrorCode, 1, 5, true},
    {Fault::PumpOff, -1, -1, true},
    {Fault::LateReply, 200, 6000, false},
    {Fault::WriteFails, -1, -1, true},
    {Fault::SwitchOnRefused, 0, 6, true},
    {Fault::StartBadChecksum, 1, 7, false},
    {Fault::UnknownLetter, 'B', 'Y', false},
    {Fault::UnknownSubLetter, '0', 'z', false},
    {Fault::ConnectNotPresent, 0, 6, false},
    {Fault::BadLength, 0, 4, false},
    {Fault::BadLength, 16, 255, false},
    {Fault::JunkWithStart, 1, 12, false},
    {Fault::Duplicate, -1, -1, false},
    {Fault::OutOfOrder, 100, 15000, false},
    {Fault::RepeatSample, 1, 4, false},
    {Fault::SkipSample, 1, 30, false},
};

// Wraps hours past 24; for example 1505 gives "01:05".
std::string hm(int minutes_of_day) {
  const int h = minutes_of_day / 60 % 24, m = minutes_of_day % 60;
  std::string s =
      (h < 10 ? "0" : "") + std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
  return s;
}

class Trial {
 public:
  // The clock starts on kFirstDay at a random minute: between(0, 1439) / 1440 adds that fraction
  // of a day.
  Trial(std::uint64_t seed, TrialResult& result)
      : rng_(seed),
        result_(result),
        clock_(kFirstDay + rng_.between(0, 1439) / 1440.0),
        dialogs_(rng_),
        observer_(sim_, clock_, {dir_.path(), user_dir_.path()}),
        host_(clock_, dir_.path()) {
    std::error_code ec;
    fs::create_directories(user_dir_.path() / "tmp", ec);
    dialogs_.observer = &observer_;
    dialogs_.story = &result_.story;
    // The lambdas capture this, so a Trial must stay where it was built.
    dialogs_.stamp = [this] { return stamp(); };
    dialogs_.wait = [this](std::int64_t ms) { pass(ms); };
  }

  void run() {
    try {
      set_up();
      plan_and_arm();
      schedule_faults_and_acts();
      // Due acts run at the current time before each one-second pass.
      while (clock_.monotonic_ms() < end_ms_ && !quit_) {
        do_due_acts();
        pass(kStepMs);
      }
      wind_down();
    } catch (const std::exception& e) {
      observer_.crashed(e.what());
    }
    try {
      observer_.finish();
    } catch (const std::exception& e) {
      observer_.crashed(std::string("at the end: ") + e.what());
    }
    result_.checks = observer_.checks();
    result_.samples_shown = observer_.samples_shown();
    result_.violations = observer_.violations();
    result_.simulated_ms = clock_.monotonic_ms();
  }

 private:
  std::string stamp() const {
    return std::to_string(clock_.monotonic_ms() / 1000) + " s  " +
           format_time(time_of(clock_.now())) + "  ";
  }
  void tell(const std::string& line) { result_.story.push_back(stamp() + line); }

  void set_up() {
    // Mode 4 in 60 of 100 trials, otherwise 1, 2 or 3 equally.
    const int mode = rng_.chance(60) ? 4 : rng_.between(1, 3);
    sim_.attach(0, sim::ControllerConfig{.mode = static_cast<std::uint8_t>(mode)});
    form_ = std::make_unique<TFormzyklus>(
        FormEnv{clock_, hub_, dialogs_, observer_.serial(), services_, dir_.path(), &folders_});
    observer_.attach(*form_);
    // A file that is no data file, for the operator to open by mistake.
    write_bytes(dir_.path() / "broken.oxr", "not,a,data,file\r\n\xff\xfe");
    // During creation and planning every box closes at once and confirmations are Yes, so no time
    // passes.
    dialogs_.at_once = true;
    form_->FormCreate();
    form_->form.show();
    // Advances the hub directly, not through pass(): no faults exist yet and the observer does not
    // check here.
    hub_.advance(clock_, 2000);
    tell("window shown, controller mode " + std::to_string(mode));
  }

  // exit() runs the field's leave handling, as when the focus moves away.
  static void type(Edit& e, const std::string& text) {
    e.set_text(text);
    e.exit();
  }

  void plan_and_arm() {
    TFormzyklus& w = *form_;
    const int cycles = rng_.between(1, 3);
    const DateTime now = clock_.now();
    // Current minute of day, rounded, plus 2–5; at time_of 0.5 that is 720 + 3 = 723, typed as
    // "12:03".
    int start_min = static_cast<int>(std::lround(time_of(now) * 1440.0)) + rng_.between(2, 5);
    DateTime day = date_of(now);
    std::int64_t last_end_ms = 0;
    for (int i = 0; i < cycles; ++i) {
      // A start past midnight moves to the next day.
      if (start_min >= 1440) {
        start_min -= 1440;
        day += 1;
      }
      const bool endless = rng_.chance(10);
      // An endless cycle counts as 24 h for the end time below.
      const int minutes = endless ? 24 * 60 : rng_.between(1, 40);
      w.But_new.click();
      type(w.MEdatum, format_date(day));
      type(w.MEstartz, hm(start_min));
      if (endless)
        w.CheckBox_endlos.set_checked(true);
      else
        type(w.MEcycled, hm(minutes));
      w.But_takeover.click();
      tell("planned " + format_date(day) + " " + hm(start_min) + " for " +
           (endless ? std::string("endless") : std::to_string(minutes) + " min"));
      // Whole minutes from now to the planned start; at 720.4 min now and a start of 723 that is
      // lround(2.6) = 3, so 180000 ms.
      const std::int64_t start_ms =
          static_cast<std::int64_t>(
              std::lround((day - date_of(now)) * 1440.0 + start_min - time_of(now) * 1440.0)) *
          60'000;
      // Absolute time on the monotonic clock of the latest planned end.
      last_end_ms =
          std::max(last_end_ms, clock_.monotonic_ms() + start_ms + minutes * std::int64_t{60'000});
      // The next cycle starts 1–10 min after this one ends; past midnight the check above moves it
      // to the next day.
      start_min += minutes + rng_.between(1, 10);
    }
    // The trial ends 1–10 min after the last end, but never more than kMaxTrialMs from now, which
    // cuts endless cycles short.
    end_ms_ =
        std::min(clock_.monotonic_ms() + kMaxTrialMs, last_end_ms + rng_.between64(1, 10) * 60'000);
    dialogs_.at_once = false;
    tell("START");
    w.But_start.click();
  }

  void schedule_faults_and_acts() {
    const std::int64_t from = clock_.monotonic_ms();
    // At least one minute, so events spread even when the end is near.
    const std::int64_t span = std::max<std::int64_t>(end_ms_ - from, 60'000);
    const int faults = rng_.between(0, 6);
    for (int i = 0; i < faults; ++i) {
      const std::int64_t at = from + rng_.between64(0, span);
      const int r = rng_.between(0, 99);
      // 12 of 100 are a clock jump (60 s in 70%, else 2–180 s), 8 a full disk, freed again in half
      // of the cases 10–1800 s later, the rest a controller fault.
      if (r < 12) {
        const bool forward = rng_.chance(50);
        faults_.push_back(
            {at, true, static_cast<int>(forward ? HostFault::ClockForward : HostFault::ClockBack),
             rng_.chance(70) ? 60 : rng_.between(2, 180), false});
      } else if (r < 20) {
        faults_.push_back({at, true, static_cast<int>(HostFault::DiskFull), -1, false});
        if (rng_.chance(50))
          faults_.push_back({at + rng_.between64(10, 1800) * 1000, true,
                             static_cast<int>(HostFault::DiskFreed), -1, false});
      } else {
        const FaultKind& k = kControllerFaults[static_cast<std::size_t>(
            rng_.between(0, static_cast<int>(std::size(kControllerFaults)) - 1))];
        // A negative lo means the fault takes its default value, passed as -1.
        const int value = k.lo < 0 ? -1 : rng_.between(k.lo, k.hi);
        faults_.push_back({at, false, static_cast<int>(k.fault), value, false});
        if (k.lasting)
          faults_.push_back(
              {at + rng_.between64(2, 120) * 1000, false, static_cast<int>(k.fault), -1, true});
      }
    }
    // Sorted by time so inject_due_faults() can consume them in order with a cursor.
    std::sort(faults_.begin(), faults_.end(),
              [](const FaultEvent& a, const FaultEvent& b) { return a.at_ms < b.at_ms; });
    const int acts = rng_.between(0, 6);
    for (int i = 0; i < acts; ++i)
      acts_.push_back({from + rng_.between64(0, span), static_cast<Act>(rng_.between(0, 4))});
    std::sort(acts_.begin(), acts_.end(),
              [](const ActEvent& a, const ActEvent& b) { return a.at_ms < b.at_ms; });
  }

  // Lets ms pass in steps, faults coming when due, the observer looking after each step.
  void pass(std::int64_t ms) {
    // pass(2500) takes steps of 1000, 1000 and 500 ms. A timer can open a box whose wait calls
    // pass() again; the loop reads the clock again, so time spent in a nested box counts.
    const std::int64_t until = clock_.monotonic_ms() + ms;
    while (clock_.monotonic_ms() < until) {
      const std::int64_t step = std::min(kStepMs, until - clock_.monotonic_ms());
      hub_.advance(clock_, step);
      inject_due_faults();
      tell_changes();
      observer_.check();
    }
  }

  // Row statuses and stops as they change, for the story of a replay.
  void tell_changes() {
    // No window exists before set_up().
    if (!form_) return;
    std::string rows;
    // Table rows are numbered from 1, the schedule's rows from 0.
    for (int k = 1; k <= kRowCount; ++k)
      if (!form_->row_is_blank(k))
        rows += " " + form_->schedule.rows[k - 1].cycle_name + "=" +
                form_->schedule.rows[k - 1].status_text;
    if (form_->stops_carried_out != stops_told_) {
      stops_told_ = form_->stops_carried_out;
      tell("stop #" + std::to_string(stops_told_) + ", reason " +
           std::to_string(static_cast<int>(form_->end_reason)));
    }
    // A line is written only when some row's name or status changed.
    if (rows != rows_told_) {
      rows_told_ = rows;
      tell("rows:" + rows);
    }
  }

  void inject_due_faults() {
    // All faults due by now go in within the same step.
    while (next_fault_ < faults_.size() && faults_[next_fault_].at_ms <= clock_.monotonic_ms()) {
      const FaultEvent& f = faults_[next_fault_++];
      std::string name;
      if (f.host) {
        host_.inject(static_cast<HostFault>(f.kind), f.value);
        name = std::string(sim::host_fault_name(static_cast<HostFault>(f.kind)));
      } else if (f.clear) {
        sim_.controller().clear(static_cast<Fault>(f.kind));
        tell("clear " + std::string(sim::fault_name(static_cast<Fault>(f.kind))));
        continue;
      } else {
        sim_.controller().inject(static_cast<Fault>(f.kind), f.value);
        name = std::string(sim::fault_name(static_cast<Fault>(f.kind)));
      }
      // The freed disk ends a fault rather than adding one, so it is not counted.
      if (name == "disk-freed") {
        tell(name);
        continue;
      }
      ++result_.faults[name];
      ++result_.fault_count;
      tell("inject " + name + (f.value >= 0 ? "=" + std::to_string(f.value) : ""));
    }
  }

  void do_due_acts() {
    TFormzyklus& w = *form_;
    while (next_act_ < acts_.size() && acts_[next_act_].at_ms <= clock_.monotonic_ms()) {
      const Act act = acts_[next_act_++].act;
      switch (act) {
        case Act::Stop:
          // An act whose button is disabled is skipped but still used up.
          if (!w.But_stop.enabled()) break;
          tell("operator: STOP");
          // The observer learns of the stop before the click takes effect.
          observer_.stop_pressed();
          w.But_stop.click();
          break;
        case Act::Quit:
          // Quitting works only while nothing is armed; then the trial is over.
          tell("operator: quit");
          if (w.FormClose()) {
            quit_ = true;
            tell("the program ended");
          }
          break;
        case Act::Unit: {
          // Picks the button for the unit not shown: Celsius shown means Fahrenheit.
          RadioButton& other = w.unit_celsius == 1 ? w.RadioBut_F : w.RadioBut_C;
          if (!other.enabled()) break;
          tell(std::string("operator: unit ") + (w.unit_celsius == 1 ? "F" : "C"));
          other.set_checked(true);
          break;
        }
        case Act::Open:
          if (!w.But_open.enabled()) break;
          dialogs_.files_to_open.clear();
          // The list is rebuilt on each Open and sorted, since directory iteration order is
          // unspecified and the random pick must repeat per seed.
          for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().extension() == ".oxr") dialogs_.files_to_open.push_back(e.path());
          std::sort(dialogs_.files_to_open.begin(), dialogs_.files_to_open.end());
          tell("operator: open");
          w.But_open.click();
          break;
        case Act::Start:
          if (!w.But_start.enabled()) break;
          tell("operator: START");
          w.But_start.click();
          break;
      }
      observer_.check();
      // Nothing after a quit runs, not even other due acts.
      if (quit_) return;
    }
  }

  // Stops what is armed, lets a minute pass, then quits with every box answered at once and five
  // more seconds.
  void wind_down() {
    if (quit_) return;
    TFormzyklus& w = *form_;
    if (w.But_stop.enabled()) {
      tell("end of trial: STOP");
      observer_.stop_pressed();
      w.But_stop.click();
    }
    pass(60'000);
    dialogs_.at_once = true;
    tell("end of trial: quit");
    if (w.FormClose()) quit_ = true;
    pass(5'000);
  }

  // Members are built in this order: rng_ before clock_ and dialogs_ draw from it, the temp dirs
  // before the folders, observer and host faults use their paths, and clock_ before hub_ and sim_.
  Rng rng_;
  TrialResult& result_;
  TempDir dir_;
  TempDir user_dir_;
  FixedUserFolders folders_{user_dir_.path() / "Dokumente", user_dir_.path() / "tmp"};
  ManualClock clock_;
  TimerHub hub_{clock_};
  CampaignDialogs dialogs_;
  RecordingServices services_;
  sim::SimulatedSerialLibrary sim_{clock_, sim::ControllerConfig{.mode = 4}};
  InvariantObserver observer_;
  sim::HostFaults host_;
  // Created in set_up(); declared last, so destroyed first.
  std::unique_ptr<TFormzyklus> form_;

  // Last stop count written to the story.
  std::uint32_t stops_told_ = 0;
  std::string rows_told_;
  std::int64_t end_ms_ = 0;
  bool quit_ = false;
  std::vector<FaultEvent> faults_;
  // Index of the first fault not yet injected; next_act_ likewise for acts.
  std::size_t next_fault_ = 0;
  std::vector<ActEvent> acts_;
  std::size_t next_act_ = 0;
};

}  // namespace

TrialResult run_trial(std::uint64_t seed) {
  TrialResult result;
  result.seed = seed;
  Trial trial(seed, result);
  trial.run();
  return result;
}

// Builds the shell line that runs the replay test with this seed in its environment.
std::string replay_command(std::uint64_t seed) {
  return "OXR_CAMPAIGN_SEED=" + std::to_string(seed) +
         " build/tests/test_campaign --gtest_filter=Campaign.Replay";
}

}  // namespace oxr::test
