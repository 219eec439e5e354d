#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace oxr {

namespace {
// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDays = 25569.0;
}  // namespace

DateTime local_time_of_utc_ms(std::int64_t utc_ms) {
  // Whole seconds rounded down, so instants before 1970 keep a positive millisecond part.
  const std::int64_t floor_secs = utc_ms >= 0 ? utc_ms / 1000 : -((-utc_ms + 999) / 1000);
  const std::time_t secs = static_cast<std::time_t>(floor_secs);
  const std::int64_t ms = utc_ms - floor_secs * 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  // Local wall time: the UTC instant shifted by the zone's offset at that instant.
  const double local_secs = static_cast<double>(secs) + static_cast<double>(local.tm_gmtoff) +
                            static_cast<double>(ms) / 1000.0;
  return kUnixEpochDays + local_secs / 86400.0;
}

DateTime SystemClock::now() const {
  using namespace std::chrono;
  return local_time_of_utc_ms(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t SystemClock::monotonic_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::advance_ms(std::int64_t ms) {
  mono_ms_ += ms;
  wall_ += static_cast<double>(ms) / 86400000.0;
  utc_ms_ += ms;
}

}  // namespace oxr
