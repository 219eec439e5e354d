#pragma once
// Invariants of a run that must hold whatever the controller, the clock, the disk or the
// operator do, checked from outside against the window logic and the simulated controller:
//   a  STOP pressed during a run ends it within the start bound (a switch-off goes out, or the
//      controller has stopped by itself);
//   b  no row stays "running" without a usable answer from the controller for longer than the
//      T-Break bound;
//   c  every sample put on the chart ends up in the cycle's data file, a fallback file or its
//      journal;
//   d  no data file is replaced, and no two rows carry the same name;
//   e  once a row has its final status, the controller's last command was a switch-off, or it
//      stopped by itself;
//   f  at most one stop per run and none inside another stop's box; a final status stays; the
//      data file is on disk before a box of its stop waits for an answer;
//   g  no exception escapes the logic (the sanitizer build covers the rest).
// Any test that drives the window against the simulator may use it: give the window serial()
// as its serial library, attach() the window, call check() after each step and box_shown()
// from the dialogs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tools_oxr/u_zyklus/tformzyklus.h"
#include "platform/serial_library.h"
#include "sim/simulated_serial_library.h"

namespace oxr::test {

struct Violation {
  char invariant;  // 'a'..'g'
  std::int64_t at_ms;
  std::string what;
};

// The simulator's serial library as the window uses it, with what the PC wrote and read.
class RecordingSerial final : public SerialLibrary {
 public:
  RecordingSerial(sim::SimulatedSerialLibrary& sim, const Clock& clock)
      : sim_(sim), clock_(clock) {}

  // Monotonic times at which the PC finished writing a switch-off frame.
  const std::vector<std::int64_t>& switch_offs_written() const { return switch_offs_; }
  // Monotonic time of the last frame the PC read whole with a known letter (its checksum
  // right or not: either way the controller is alive).
  std::int64_t last_usable_answer_ms() const { return last_answer_ms_; }

  void open(int port) override { sim_.open(port); }
  void set_buffer_sizes(int port, int rx, int tx) override { sim_.set_buffer_sizes(port, rx, tx); }
  void ComSetState(int port, int baud, int data_bits, int stop_bits, char parity,
                   int flow) override {
    sim_.ComSetState(port, baud, data_bits, stop_bits, parity, flow);
  }
  std::uint8_t usable(int port) override { return sim_.usable(port); }
  unsigned receive_count(int port) override { return sim_.receive_count(port); }
  void read_byte(int port, std::uint8_t* byte) override;
  void write_byte(int port, std::uint8_t byte) override;
  void discard_input(int port) override;
  std::uint8_t present(int port) override { return sim_.present(port); }
  void toggle_first_half(int port) override { sim_.toggle_first_half(port); }
  void toggle_second_half(int port) override { sim_.toggle_second_half(port); }

 private:
  sim::SimulatedSerialLibrary& sim_;
  const Clock& clock_;
  std::vector<std::uint8_t> written_;  // the last bytes written, enough for one frame
  std::vector<std::uint8_t> read_;     // bytes read not yet recognised as a frame
  std::vector<std::int64_t> switch_offs_;
  std::int64_t last_answer_ms_ = 0;
};

class InvariantObserver {
 public:
  struct Bounds {
    std::int64_t stop_ms = 15'000;       // STOP to switch-off: the start bound and a tick
    std::int64_t no_answer_ms = 50'000;  // six empty 6-s polls, the stop's work, a tick
  };

  // folders: every folder the program may put a recording in (working, documents, temp).
  InvariantObserver(sim::SimulatedSerialLibrary& sim, const Clock& clock,
                    std::vector<std::filesystem::path> folders, Bounds bounds);
  InvariantObserver(sim::SimulatedSerialLibrary& sim, const Clock& clock,
                    std::vector<std::filesystem::path> folders)
      : InvariantObserver(sim, clock, std::move(folders), Bounds{}) {}

  SerialLibrary& serial() { return serial_; }
  // Watches this window from now on (its chart, rows and stops).
  void attach(TFormzyklus& form);

  // The operator pressed STOP just now (call right before the click).
  void stop_pressed();
  // A box is about to wait for an answer; depth = boxes already up around it.
  void box_shown(int depth);
  // A box has been answered.
  void box_closed(int depth);
  // An exception escaped the logic.
  void crashed(const std::string& what);
  // After every step.
  void check();
  // At the end of the trial, once the program has ended or been left idle.
  void finish();

  const std::vector<Violation>& violations() const { return violations_; }
  unsigned checks() const { return checks_; }
  unsigned samples_shown() const { return static_cast<unsigned>(shown_.size()); }

 private:
  struct ShownSample {
    std::string cycle;
    std::string line_start;  // "no,date,time,temp1," as the file holds it
  };
  struct FileSeen {
    std::string bytes;
  };

  void violate(char invariant, std::string what);
  std::int64_t now_ms() const { return clock_.monotonic_ms(); }
  bool any_row_running() const;
  std::string running_cycle() const;
  void check_a();
  void check_b(bool running);
  void check_d_rows();
  void check_d_files();
  void check_e(bool running);
  void check_f_statuses();
  bool recording_on_disk(const std::string& cycle) const;
  std::vector<std::filesystem::path> files_under_folders() const;

  sim::SimulatedSerialLibrary& sim_;
  const Clock& clock_;
  RecordingSerial serial_;
  std::vector<std::filesystem::path> folders_;
  Bounds bounds_;
  TFormzyklus* form_ = nullptr;

  std::vector<Violation> violations_;
  std::set<std::string> reported_;  // one report per kind and subject
  unsigned checks_ = 0;

  // a
  std::vector<std::int64_t> stop_presses_;
  // b
  std::int64_t running_since_ms_ = -1;
  // c
  std::vector<ShownSample> shown_;
  std::string current_cycle_;
  // d
  std::map<std::filesystem::path, FileSeen> files_;
  std::int64_t files_checked_ms_ = -1'000'000;
  // e, f
  std::map<std::string, std::string> final_status_;  // cycle name -> its final status
  std::uint32_t stops_at_run_start_ = 0;
  bool run_open_ = false;
  std::string open_cycle_;
  std::uint32_t stops_when_box_opened_[16] = {};
  std::int64_t idle_since_ms_ = -1;
};

}  // namespace oxr::test
