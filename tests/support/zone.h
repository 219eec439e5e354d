#pragma once
// A time zone for one test: TZ set while the object lives, so the C library's rules for that
// zone (daylight saving included, from the tzdata package) make local time, as they do for
// the program's system clock.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace oxr::test {

#ifdef _WIN32
// Windows takes the zone from the system, not from TZ: the test run sets Central European
// time there (under Wine through TZ=Europe/Berlin), the one zone these tests ask for.
class ScopedZone {
 public:
  explicit ScopedZone(const char*) {}
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;
};
#else
class ScopedZone {
 public:
  explicit ScopedZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> old_;
};
#endif

// Milliseconds since 1 January 1970 of a UTC calendar time (proleptic Gregorian calendar).
inline std::int64_t utc_ms(int year, int month, int day, int hour, int minute, int second = 0) {
  const int y = year - (month <= 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t days =
      static_cast<std::int64_t>(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000LL;
}

}  // namespace oxr::test
