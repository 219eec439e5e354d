#include "platform/clock.h"

#include <chrono>
#include <ctime>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace oxr {

namespace {
// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDays = 25569.0;
constexpr std::int64_t kMsPerDay = 86400000;

#ifdef _WIN32
// 100-nanosecond ticks from 1 January 1601 (the system's epoch) to 1 January 1970.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;

std::int64_t ticks_of(const FILETIME& ft) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                                   ft.dwLowDateTime);
}

// The system's own zone and rules: the C library's TZ handling there knows only US
// daylight-saving dates and would take a TZ variable over the zone set in Windows.
std::int64_t zone_offset_ms(std::int64_t unix_ms) {
  const std::int64_t ticks = unix_ms * 10000 + kUnixEpochTicks;
  FILETIME utc_ft;
  utc_ft.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  utc_ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME utc, local;
  FILETIME local_ft;
  if (!FileTimeToSystemTime(&utc_ft, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
      !SystemTimeToFileTime(&local, &local_ft))
    return 0;
  // Both sides lose the milliseconds' fraction alike, so the difference is whole.
  return (ticks_of(local_ft) - ticks_of(utc_ft)) / 10000;
}
#else
std::int64_t zone_offset_ms(std::int64_t unix_ms) {
  const std::time_t secs =
      static_cast<std::time_t>(unix_ms >= 0 ? unix_ms / 1000 : (unix_ms - 999) / 1000);
  std::tm local{};
  if (!localtime_r(&secs, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}
#endif
}  // namespace

DateTime local_wall_time(std::int64_t unix_ms) {
  // Local wall time: the UTC instant shifted by the zone's offset at that instant.
  return kUnixEpochDays +
         static_cast<double>(unix_ms + zone_offset_ms(unix_ms)) / static_cast<double>(kMsPerDay);
}

DateTime SystemClock::now() const {
  using namespace std::chrono;
  return local_wall_time(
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
