#pragma once
// Wall time and monotonic time for the logic. The logic never reads the system clock itself.
#include <cstdint>

namespace oxr {

// Days since 30 December 1899; the whole part is the day, the fraction the time of day.
using DateTime = double;

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall time.
  virtual DateTime now() const = 0;
  // Milliseconds on a clock that never jumps; timers run on it.
  virtual std::int64_t monotonic_ms() const = 0;
};

// The local wall time of an instant given in milliseconds since 1 January 1970 UTC, by the
// system's time zone with the daylight-saving offset in force at that instant.
DateTime local_wall_time(std::int64_t unix_ms);

// Local system time (std::chrono); used by the program.
class SystemClock final : public Clock {
 public:
  DateTime now() const override;
  std::int64_t monotonic_ms() const override;
};

// A clock that only moves when told to; tests and the timer hub move it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = 0.0) : wall_(start) {}
  DateTime now() const override { return zoned_ ? local_wall_time(utc_ms_) : wall_; }
  std::int64_t monotonic_ms() const override { return mono_ms_; }
  // Moves wall and monotonic time together.
  void advance_ms(std::int64_t ms);
  // Moves wall time only, as a clock change or daylight-saving shift would.
  void set_wall(DateTime t) {
    wall_ = t;
    zoned_ = false;
  }
  // From here on wall time is the local time of a UTC instant, as the system clock gives it
  // under the zone's rules (daylight saving included); advance_ms moves the instant.
  void follow_zone(std::int64_t utc_ms) {
    utc_ms_ = utc_ms;
    zoned_ = true;
  }

 private:
  DateTime wall_;
  std::int64_t mono_ms_ = 0;
  bool zoned_ = false;
  std::int64_t utc_ms_ = 0;
};

}  // namespace oxr
