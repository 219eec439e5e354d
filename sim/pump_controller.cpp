/*
 * Simulates the pump controller's end of the serial line in its own time. line_in queues bytes
 * from the PC at the time they finish crossing the line. advance_to then plays every due event in
 * time order: held frames, run steps, the sign-of-life deadline and inbound bytes. Bytes go
 * through scan_frames to handle_command, and replies and measurements pass through reply, send and
 * put_on_line into a timed outbound queue that take_arrived drains. Faults are per-kind flags with
 * a value: most take effect once and clear themselves, while LineDown, Silent, ErrorCode, PumpOff
 * and SwitchOnRefused stay until cleared. A run starts at switch-on and sends a measurement every
 * kStepMs until an ending state, switch-off, sign-off or a missed sign of life.
 */
#include "sim/pump_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace oxr::sim {

namespace {

// Means "no event": next_event_ms returns it when nothing is pending, and the serving loop then
// waits without a timeout.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// A frame whose bytes stop coming for this long is given up and its bytes skipped.
constexpr std::int64_t kInterByteTimeoutMs = 100;
// Version bytes carried in every connect ('Z') reply, ahead of the presence mark.
constexpr std::uint8_t kFirmwareMajor = 1;
constexpr std::uint8_t kFirmwareMinor = 0;
// Junk for the Garbage fault: line noise, never the start byte 'A'.
constexpr std::uint8_t kJunk[] = {0xFF, 0x00, 0x55, 0x13, 0x7E, 0x80, 0xC3};
// Junk for JunkWithStart: start bytes that lead nowhere ('A' then no 'T', 'A' 'T' then a
// length no frame has); the last junk byte is always an 'A' right before the real frame.
constexpr std::uint8_t kJunkWithStart[] = {'A', 0x13, 'A', 'T', 0x02, 'A', 'A', 0x7E};

// Indexed by the Fault enum's numeric value, so the order here must match the enum's order;
// fault_name reads an entry directly, and fault_from_name searches the list in order.
constexpr std::string_view kFaultNames[kFaultCount] = {
    "line-down",           "silent",
    "bad-checksum",        "garbage",
    "split-frame",         "stop-at-controller",
    "break-at-controller", "undefined-state",
    "error-code",          "pump-off",
    "late-reply",          "write-fails",
    "set-state-fails",     "switch-on-refused",
    "start-bad-checksum",  "unknown-letter",
    "unknown-sub-letter",  "connect-not-present",
    "bad-length",          "junk-with-start",
    "duplicate",           "out-of-order",
    "repeat-sample",       "skip-sample",
};

// Used when inject is given a negative value. Faults with nothing to count, such as line-down or
// duplicate, and switch-on-refused fall to 0.
int default_value(Fault fault) {
  switch (fault) {
    case Fault::BadChecksum:
      return 1;
    case Fault::Garbage:
      return 3;
    case Fault::SplitFrame:
      return 10;
    case Fault::UndefinedState:
      return 3;
    case Fault::ErrorCode:
      return 1;
    case Fault::LateReply:
      return 3000;
    case Fault::StartBadChecksum:
      return 7;
    case Fault::UnknownLetter:
      return 'X';  // 88
    case Fault::UnknownSubLetter:
      return '?';  // 63
    case Fault::ConnectNotPresent:
      return 6;
    case Fault::BadLength:
      return 16;
    case Fault::JunkWithStart:
      return 6;
    case Fault::OutOfOrder:
      return 2000;
    case Fault::RepeatSample:
      return 1;
    case Fault::SkipSample:
      return 5;
    default:
      return 0;
  }
}

// The three states after which a run stops sending measurements; run_step ends the run after
// reporting any of them.
bool ends_run(std::uint8_t state) {
  return state == kStateTimeOver || state == kStateStoppedAtController || state == kStateBrokenOff;
}

std::int16_t get_s16(const Bytes& frame, std::size_t at) {
  return static_cast<std::int16_t>(get_u16(frame, at));
}

}  // namespace

// Indexes the table without a range check, so the argument must be a real Fault value.
std::string_view fault_name(Fault fault) {
  return kFaultNames[static_cast<int>(fault)];
}

// On a miss returns false and leaves `fault` unchanged.
bool fault_from_name(std::string_view name, Fault& fault) {
  for (int i = 0; i < kFaultCount; ++i) {
    if (kFaultNames[i] == name) {
      fault = static_cast<Fault>(i);
      return true;
    }
  }
  return false;
}

// Every timing mark starts at now_ms, so the first byte queued arrives one byte-time after the
// later of now_ms and its own time.
PumpController::PumpController(ControllerConfig config, std::int64_t now_ms)
    : config_(config),
      thermal_(config.room_c, now_ms),
      now_ms_(now_ms),
      inbound_free_ms_(now_ms),
      outbound_free_ms_(now_ms),
      last_sign_of_life_ms_(now_ms) {}

// ---- faults ----

void PumpController::inject(Fault fault, int value) {
  auto& f = faults_[index(fault)];
  f.active = true;
  // A second inject of the same fault replaces its value rather than adding to it; for example,
  // inject(Garbage, -1) sets 3.
  f.value = value < 0 ? default_value(fault) : value;
}

void PumpController::clear(Fault fault) {
  // Resets the fault to an inactive default state, whatever its remaining value.
  faults_[index(fault)] = FaultState{};
}

void PumpController::clear_faults() {
  faults_.fill(FaultState{});
}

void PumpController::set_mode(std::uint8_t mode) {
  config_.mode = mode;
  // Updates zone control in place (fresh = false), without restarting it; a run in progress keeps
  // going under the new mode.
  apply_control(false, now_ms_);
}

// ---- time ----

std::int64_t PumpController::next_step_ms() const {
  // Step times count from run_start_ms_, not from the previous step, so they never drift: with run
  // start 1000 and next_sample_ 3, the step is due at 1000 + 3·kStepMs.
  return running_ ? run_start_ms_ + static_cast<std::int64_t>(next_sample_) * kStepMs : kNever;
}

// Only a running controller with the watch option enabled has a deadline, which is the last sign
// of life plus kSignOfLifeTimeoutMs.
std::int64_t PumpController::watch_deadline_ms() const {
  return running_ && config_.watch_sign_of_life ? last_sign_of_life_ms_ + kSignOfLifeTimeoutMs
                                                : kNever;
}

// Includes the outbound queue, which advance_to leaves alone, so the caller wakes when a byte
// becomes due for take_arrived.
std::int64_t PumpController::next_event_ms() const {
  std::int64_t next = std::min(next_step_ms(), watch_deadline_ms());
  if (!inbound_.empty()) next = std::min(next, inbound_.front().at_ms);
  if (!outbound_.empty()) next = std::min(next, outbound_.front().at_ms);
  if (!held_.empty()) next = std::min(next, held_until_ms_);
  return next;
}

void PumpController::advance_to(std::int64_t now_ms) {
  // Events in time order; at one instant the step goes first, then the watch, then input.
  for (;;) {
    const std::int64_t step = next_step_ms();
    const std::int64_t watch = watch_deadline_ms();
    const std::int64_t in = inbound_.empty() ? kNever : inbound_.front().at_ms;
    const std::int64_t held = held_.empty() ? kNever : held_until_ms_;
    const std::int64_t next = std::min({step, watch, in, held});
    // Events due exactly at now_ms are handled; the first event later than that stops the loop.
    if (next > now_ms) break;
    // An event that is already overdue runs at the model's current time, so now_ms_ and the
    // thermal model never go backwards.
    const std::int64_t at = std::max(next, now_ms_);
    thermal_.advance_to(at);
    now_ms_ = at;
    // Comparisons are by time value, so a held frame due at the same instant as another event is
    // released first.
    if (next == held) {
      release_held(at);
    } else if (next == step) {
      run_step(at);
    } else if (next == watch) {
      break_for_sign_of_life(at);
    } else {
      const std::uint8_t byte = inbound_.front().byte;
      inbound_.pop_front();
      // A byte already in flight when the line went down is lost on arrival, not only bytes that
      // arrive later.
      if (fault_active(Fault::LineDown)) {
        ++counters_.bytes_lost;
      } else {
        process_inbound(byte, at);
      }
    }
  }
  // Brings the clock and thermal model up to the asked time even when no event fell due.
  if (now_ms > now_ms_) {
    thermal_.advance_to(now_ms);
    now_ms_ = now_ms;
  }
}

// ---- the line ----

void PumpController::line_in(std::uint8_t byte, std::int64_t now_ms) {
  // Plays all earlier events first, so a step due before this byte comes ahead of it.
  advance_to(now_ms);
  if (fault_active(Fault::LineDown)) {
    ++counters_.bytes_lost;
    return;
  }
  // Bytes queue behind each other: with ms_per_byte 1, two bytes handed in at 100 arrive at 101
  // and 102.
  const std::int64_t at = std::max(now_ms, inbound_free_ms_) + config_.ms_per_byte;
  inbound_.push_back({at, byte});
  inbound_free_ms_ = at;
}

void PumpController::sign_of_life(std::int64_t now_ms) {
  // A change at the very instant of the deadline still counts.
  if (now_ms > now_ms_) advance_to(now_ms - 1);
  // Worked case: last sign of life 0 and a change at exactly kSignOfLifeTimeoutMs. Advancing to
  // one ms earlier fires nothing; last becomes that instant, so the deadline moves a full timeout
  // later. The max keeps a timestamp older than the model's clock from moving the mark behind it.
  last_sign_of_life_ms_ = std::max(now_ms, now_ms_);
  ++counters_.sign_of_life_changes;
  advance_to(now_ms);
}

std::size_t PumpController::take_arrived(std::int64_t now_ms, Bytes& out) {
  advance_to(now_ms);
  std::size_t taken = 0;
  // Returns how many bytes went into `out`; bytes that fall due while LineDown is active are
  // discarded and counted as lost.
  while (!outbound_.empty() && outbound_.front().at_ms <= now_ms) {
    if (fault_active(Fault::LineDown)) {
      ++counters_.bytes_lost;
    } else {
      out.push_back(outbound_.front().byte);
      ++taken;
    }
    outbound_.pop_front();
  }
  return taken;
}

// ---- receiving ----

void PumpController::process_inbound(std::uint8_t byte, std::int64_t at_ms) {
  ++counters_.bytes_received;
  // A partial frame whose last byte came more than 100 ms ago is dropped whole: 'A' 'T' at 1000
  // followed by a byte at 1150 skips the two old bytes before the new one is stored.
  if (!rx_.empty() && at_ms - rx_last_ms_ > kInterByteTimeoutMs) {
    counters_.bytes_skipped += static_cast<unsigned>(rx_.size());
    rx_.clear();
  }
  rx_.push_back(byte);
  rx_last_ms_ = at_ms;
  scan_frames(at_ms);
}

// Parses frames whose length byte gives the whole frame's size, checksum included, between
// kMinFrame and kMaxFrame. A buffer that is still short returns to wait for more bytes.
void PumpController::scan_frames(std::int64_t at_ms) {
  // Find 'A' 'T', check the length, wait for the rest; on anything wrong drop one byte and
  // look again, so a frame right after line noise is still found.
  const auto skip_one = [this] {
    rx_.erase(rx_.begin());
    ++counters_.bytes_skipped;
  };
  while (!rx_.empty()) {
    if (rx_[0] != kStart0) {
      skip_one();
      continue;
    }
    if (rx_.size() < 2) return;
    if (rx_[1] != kStart1) {
      skip_one();
      continue;
    }
    if (rx_.size() <= kLengthAt) return;
    const std::size_t length = rx_[kLengthAt];
    if (length < kMinFrame || length > kMaxFrame) {
      skip_one();
      continue;
    }
    if (rx_.size() < length) return;
    // The frame is copied out before any bytes are erased, because handle_command can queue
    // replies that add to rx_ in no way, but skip_one would shift the buffer.
    Bytes frame(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(length));
    const bool ok = frame_valid(frame);
    // Frames are logged before the checksum test, so bad ones also appear in the printout, marked
    // invalid.
    log_.push_back({at_ms, true, frame, ok});
    if (!ok) {
      ++counters_.bad_checksums_received;
      // Only the first byte is dropped, so a real frame that begins inside the rejected bytes is
      // still found on the next pass.
      skip_one();
      continue;
    }
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(length));
    ++counters_.frames_received;
    handle_command(frame, at_ms);
  }
}

void PumpController::handle_command(const Bytes& frame, std::int64_t at_ms) {
  const std::size_t n = frame.size();
  // Each letter needs an exact length ('W' checks its own in handle_write); a wrong length breaks
  // out of the switch to count as malformed and gets no reply. An unknown letter is counted apart,
  // also without a reply.
  switch (frame[kLetterAt]) {
    case 'Z': {
      if (n != 5) break;
      connected_ = true;
      // ConnectNotPresent acts on one connect reply only, putting its value where the presence
      // mark belongs.
      std::uint8_t mark = kPresentMark;
      auto& not_present = faults_[index(Fault::ConnectNotPresent)];
      if (not_present.active) {
        mark = static_cast<std::uint8_t>(not_present.value);
        not_present = FaultState{};
        ++counters_.frames_misaddressed;
      }
      reply('Z', {kFirmwareMajor, kFirmwareMinor, mark}, at_ms);
      return;
    }
    case 'Q':
      if (n != 5) break;
      // Nobody is left to watch a run once the PC has signed off.
      if (running_) end_run(kStateOff);
      connected_ = false;
      reply('Q', {}, at_ms);
      return;
    case 'R': {
      if (n != 6) break;
      // Only 'M' (mode) and 'U' (unit) can be read; any other sub-letter is answered as refused
      // with a 0 value.
      const std::uint8_t sub = frame[kSubAt];
      if (sub == 'M') {
        reply('R', {sub, kAccepted, state_, config_.mode}, at_ms);
      } else if (sub == 'U') {
        reply('R', {sub, kAccepted, state_, static_cast<std::uint8_t>(settings_.unit_celsius)},
              at_ms);
      } else {
        reply('R', {sub, kRefused, state_, 0}, at_ms);
      }
      return;
    }
    case 'W':
      if (n < 7) break;
      handle_write(frame, at_ms);
      return;
    default:
      ++counters_.unknown_commands;
      return;
  }
  ++counters_.malformed_received;
}

void PumpController::handle_write(const Bytes& frame, std::int64_t at_ms) {
  const std::uint8_t sub = frame[kSubAt];
  // Sub-letters without an expected length keep 0, so they are refused but not counted as
  // malformed.
  std::size_t expected = 0;
  switch (sub) {
    case 'P':
    case 'U':
    case 'O':
      expected = 7;
      break;
    case 'T':
      expected = 8;
      break;
    case 'D':
    case 'H':
      expected = 10;
      break;
    default:
      break;
  }
  bool accepted = expected == frame.size();
  if (expected != 0 && !accepted) ++counters_.malformed_received;
  // Where this write stands in a start sequence: the PC opens each with a switch-off.
  if (accepted && sub == 'O' && frame[5] == kSwitchOff)
    start_frame_no_ = 1;
  else if (start_frame_no_ > 0)
    ++start_frame_no_;
  std::uint8_t reported_state = 0;
  bool refused_on = false;
  if (accepted) {
    switch (sub) {
      case 'P':
        settings_.preheating = frame[5] != 0;
        apply_control(false, at_ms);
        break;
      case 'U':
        // The unit flag takes only 0 or 1; anything else is refused and leaves the setting
        // unchanged.
        accepted = frame[5] <= 1;
        if (accepted) settings_.unit_celsius = frame[5] == 1;
        break;
      case 'T':
        // Run length in steps; run_step compares the sample count against it.
        settings_.duration_steps = get_u16(frame, 5);
        break;
      case 'D':
        settings_.set_tenths[0] = get_s16(frame, 5);
        settings_.set_tenths[1] = get_s16(frame, 7);
        apply_control(false, at_ms);
        break;
      case 'H': {
        const std::int16_t h1 = get_s16(frame, 5);
        const std::int16_t h2 = get_s16(frame, 7);
        // Negative hysteresis is refused, and both zones keep their old values.
        accepted = h1 >= 0 && h2 >= 0;
        if (accepted) {
          settings_.hyst_tenths[0] = h1;
          settings_.hyst_tenths[1] = h2;
          apply_control(false, at_ms);
        }
        break;
      }
      case 'O':
        // A refused switch-on starts no run and reports the fault's value as the state instead of
        // the real one.
        if (frame[5] == kSwitchOn && fault_active(Fault::SwitchOnRefused)) {
          ++counters_.switch_ons_refused;
          refused_on = true;
          accepted = false;
          reported_state = static_cast<std::uint8_t>(faults_[index(Fault::SwitchOnRefused)].value);
        } else if (frame[5] == kSwitchOn) {
          switch_on(at_ms);
        } else if (frame[5] == kSwitchOff) {
          // A switch-off is accepted when idle too, and it always leaves the state off.
          if (running_) end_run(kStateOff);
          state_ = kStateOff;
        } else {
          accepted = false;
        }
        break;
    }
  }
  auto& start_bad = faults_[index(Fault::StartBadChecksum)];
  // Corrupts only the reply whose place in the sequence matches the fault's value; the fault then
  // clears itself.
  const bool corrupt = start_bad.active && start_frame_no_ == start_bad.value;
  if (corrupt) start_bad = FaultState{};
  reply('W', {sub, accepted ? kAccepted : kRefused, refused_on ? reported_state : state_}, at_ms,
        corrupt);
}

// ---- sending ----

void PumpController::reply(std::uint8_t letter, const Bytes& payload, std::int64_t at_ms,
                           bool corrupt) {
  // LateReply delays one reply only, on top of the configured latency; for example, latency 20 and
  // late-reply 3000 send at +3020.
  std::int64_t at = at_ms + config_.reply_latency_ms;
  auto& late = faults_[index(Fault::LateReply)];
  if (late.active) {
    at += late.value;
    late = FaultState{};
  }
  auto& unknown = faults_[index(Fault::UnknownLetter)];
  if (unknown.active) {
    letter = static_cast<std::uint8_t>(unknown.value);
    unknown = FaultState{};
    ++counters_.frames_misaddressed;
  }
  Bytes body = payload;
  auto& unknown_sub = faults_[index(Fault::UnknownSubLetter)];
  // Only replies that carry a sub-letter ('R', 'W'); the fault waits for one.
  if (unknown_sub.active && (letter == 'R' || letter == 'W') && !body.empty()) {
    // The sub-letter is the first payload byte of 'R' and 'W' replies.
    body[0] = static_cast<std::uint8_t>(unknown_sub.value);
    unknown_sub = FaultState{};
    ++counters_.frames_misaddressed;
  }
  send(make_frame(letter, body), at, true, corrupt);
}

void PumpController::send(Bytes frame, std::int64_t at_ms, bool is_reply, bool corrupt) {
  // Checked before any other fault, so a one-shot fault waits for the next frame actually sent
  // instead of being used up on a suppressed one.
  if (fault_active(Fault::LineDown) || fault_active(Fault::Silent)) {
    ++counters_.frames_suppressed;
    return;
  }
  auto& bad = faults_[index(Fault::BadChecksum)];
  if (bad.active) {
    corrupt = true;
    // Counts frames down: bad-checksum=2 corrupts this frame and the next, then clears itself.
    if (--bad.value <= 0) bad = FaultState{};
  }
  auto& bad_length = faults_[index(Fault::BadLength)];
  if (bad_length.active) {
    // The checksum still adds up: the length byte is the only thing wrong.
    frame[kLengthAt] = static_cast<std::uint8_t>(bad_length.value);
    frame.back() = checksum_of(frame.data(), frame.size() - 1);
    bad_length = FaultState{};
    ++counters_.bad_lengths_sent;
  }
  if (corrupt) {
    // Adding 0x33 modulo 256 always changes the checksum byte, so the frame never checks out.
    frame.back() = static_cast<std::uint8_t>(frame.back() + 0x33);
    ++counters_.frames_corrupted;
  }
  if (is_reply) {
    ++counters_.replies_sent;
  } else {
    ++counters_.measurements_sent;
  }
  auto& reorder = faults_[index(Fault::OutOfOrder)];
  // Only one frame is held at a time. A reply at 500 with out-of-order=2000 is due at 2500; a
  // measurement sent at 1000 goes out first, with the held reply straight behind it, otherwise
  // advance_to releases the reply at 2500.
  if (reorder.active && held_.empty()) {
    held_ = std::move(frame);
    held_until_ms_ = std::max(at_ms, outbound_free_ms_) + reorder.value;
    reorder = FaultState{};
    ++counters_.frames_reordered;
    return;
  }
  put_on_line(frame, at_ms);
  auto& duplicate = faults_[index(Fault::Duplicate)];
  if (duplicate.active) {
    duplicate = FaultState{};
    ++counters_.frames_duplicated;
    put_on_line(frame, at_ms);
  }
  // The frame held back goes out right behind the one that overtook it.
  if (!held_.empty()) release_held(at_ms);
}

void PumpController::release_held(std::int64_t at_ms) {
  // Moving leaves held_ in an unspecified state, so it is cleared explicitly; next_event_ms and
  // send test it for emptiness.
  const Bytes frame = std::move(held_);
  held_.clear();
  put_on_line(frame, at_ms);
}

void PumpController::put_on_line(const Bytes& frame, std::int64_t at_ms) {
  // Bytes go out back to back from the later of the asked time and the moment the line frees up;
  // the log shows the frame as built and the time it started, without any junk bytes.
  std::int64_t t = std::max(at_ms, outbound_free_ms_);
  log_.push_back({t, false, frame, frame_valid(frame)});

  auto& junk = faults_[index(Fault::JunkWithStart)];
  if (junk.active) {
    // The last junk byte is always 'A': junk-with-start=3 sends 'A', 0x13, 'A'.
    for (int i = 0; i < junk.value; ++i) {
      t += config_.ms_per_byte;
      const std::uint8_t b =
          i + 1 == junk.value ? kStart0
                              : kJunkWithStart[static_cast<std::size_t>(i) % sizeof kJunkWithStart];
      outbound_.push_back({t, b});
    }
    counters_.junk_bytes_sent += static_cast<unsigned>(junk.value);
    junk = FaultState{};
  }
  auto& garbage = faults_[index(Fault::Garbage)];
  if (garbage.active) {
    // The table repeats in a cycle: garbage=9 sends its seven bytes, then 0xFF and 0x00 again.
    for (int i = 0; i < garbage.value; ++i) {
      t += config_.ms_per_byte;
      outbound_.push_back({t, kJunk[static_cast<std::size_t>(i) % sizeof kJunk]});
    }
    counters_.junk_bytes_sent += static_cast<unsigned>(garbage.value);
    garbage = FaultState{};
  }
  auto& split = faults_[index(Fault::SplitFrame)];
  // The gap comes after the first half: a 10-byte frame sends bytes 0..4, waits the gap, then
  // sends bytes 5..9. With the fault off, the split index equals the size, so the gap is never
  // added.
  const std::size_t split_at = split.active ? frame.size() / 2 : frame.size();
  const int gap_ms = split.value;
  split = FaultState{};
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (i == split_at) t += gap_ms;
    t += config_.ms_per_byte;
    outbound_.push_back({t, frame[i]});
  }
  // Later frames queue behind this one's last byte, including any junk and gap.
  outbound_free_ms_ = t;
}

// ---- the run ----

void PumpController::apply_control(bool fresh, std::int64_t at_ms) {
  // Zone 2 is heated only in modes 2..4, and in modes 2 and 3 it runs on zone 1's settings.
  const std::uint8_t mode = config_.mode;
  const bool zone2_heated = mode >= 2 && mode <= 4;
  // Mode 4 heats zone 2 on its own settings, while mode 1 leaves zone 2 unheated.
  const int zone2_source = (mode == 2 || mode == 3) ? 0 : 1;
  const auto control = [&](int i, bool heated) {
    ZoneControl c;
    // Zones are controlled only during a run; outside one, apply_control passes inactive zones.
    c.active = running_ && heated;
    // Settings are held in tenths: 375 becomes 37.5 °C.
    c.set_c = settings_.set_tenths[i] / 10.0;
    c.hyst_k = settings_.hyst_tenths[i] / 10.0;
    c.preheat = settings_.preheating;
    return c;
  };
  const ZoneControl z1 = control(0, true);
  const ZoneControl z2 = control(zone2_source, zone2_heated);
  // Only switch_on begins control afresh; setting changes during or outside a run adjust it in
  // place.
  if (fresh) {
    thermal_.begin_control(z1, z2, at_ms);
  } else {
    thermal_.set_control(z1, z2);
  }
}

void PumpController::switch_on(std::int64_t at_ms) {
  // Switching on while running starts the run afresh from sample 0.
  running_ = true;
  state_ = kStateMeasuring;
  // Sample 0 is due at the same moment as the acknowledging reply, since both add the reply
  // latency.
  run_start_ms_ = at_ms + config_.reply_latency_ms;  // sample 0 follows the acknowledgement
  next_sample_ = 0;
  number_offset_ = 0;
  // The watch counts from switch-on, so the PC has a full timeout to give its first sign of life.
  last_sign_of_life_ms_ = at_ms;
  ++counters_.runs_started;
  apply_control(true, at_ms);
}

void PumpController::end_run(std::uint8_t final_state) {
  running_ = false;
  state_ = final_state;
  // next_sample_ is left as it was; only a new switch-on resets it.
  thermal_.end_control();
}

std::uint8_t PumpController::error_pump_byte() const {
  int value = 0;
  // The fields add up: error-code=3 together with pump-off gives 3 + kPumpOffOffset.
  if (fault_active(Fault::ErrorCode)) value += faults_[index(Fault::ErrorCode)].value;
  if (fault_active(Fault::PumpOff)) value += kPumpOffOffset;
  return static_cast<std::uint8_t>(value);
}

std::uint16_t PumpController::zone_tenths(int zone) const {
  // Temperatures go out in tenths, rounded and clamped to the unsigned range, so any value below 0
  // °C reports as 0.
  const double tenths = std::round(thermal_.zone(zone).temp_c() * 10.0);
  return static_cast<std::uint16_t>(std::clamp(tenths, 0.0, 65535.0));
}

void PumpController::send_measurement(std::uint8_t state, std::int64_t at_ms) {
  Bytes payload{kMeasurementSub, error_pump_byte(), state};
  put_u16(payload, zone_tenths(0));
  put_u16(payload, zone_tenths(1));
  // The sample number is the step count plus any skip offset, wrapping at 16 bits.
  std::uint16_t number = static_cast<std::uint16_t>(next_sample_ + number_offset_);
  auto& repeat = faults_[index(Fault::RepeatSample)];
  if (repeat.active) {
    // Stepping back stops at zero: number 2 with repeat-sample=5 reports 0.
    number = static_cast<std::uint16_t>(std::max(0, number - repeat.value));
    repeat = FaultState{};
    ++counters_.samples_renumbered;
  }
  put_u16(payload, number);
  send(make_frame(kMeasurementLetter, payload), at_ms, false);
}

void PumpController::run_step(std::int64_t at_ms) {
  auto& skip = faults_[index(Fault::SkipSample)];
  if (skip.active) {
    // Only the numbers leap: the steps keep their time and the run its length.
    number_offset_ = static_cast<std::uint16_t>(number_offset_ + skip.value);
    skip = FaultState{};
    ++counters_.samples_renumbered;
  }
  std::uint8_t state = kStateMeasuring;
  auto& undefined = faults_[index(Fault::UndefinedState)];
  // Priority: stop, then break, then time over, then the undefined state; an undefined-state fault
  // stays pending whenever a higher case wins.
  if (fault_active(Fault::StopAtController)) {
    clear(Fault::StopAtController);
    state = kStateStoppedAtController;
  } else if (fault_active(Fault::BreakAtController)) {
    clear(Fault::BreakAtController);
    state = kStateBrokenOff;
  } else if (next_sample_ >= settings_.duration_steps) {
    state = kStateTimeOver;
  } else if (undefined.active) {
    state = static_cast<std::uint8_t>(undefined.value);
    undefined = FaultState{};
  }
  send_measurement(state, at_ms);
  // An undefined state that happens to equal an ending state also ends the run.
  if (ends_run(state)) {
    end_run(state);
  } else {
    ++next_sample_;
  }
}

void PumpController::break_for_sign_of_life(std::int64_t at_ms) {
  ++counters_.sign_of_life_breaks;
  // The breaking measurement carries the current sample number, and no step follows, because
  // end_run stops the schedule.
  send_measurement(kStateBrokenOff, at_ms);
  end_run(kStateBrokenOff);
}

}  // namespace oxr::sim
