#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/support/zone.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace oxr {
namespace {

// Days from 1 January 1970 to the given civil date (proleptic Gregorian).
std::int64_t days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

struct Moment {
  int y, mo, d, h, mi, s, ms;
};

std::int64_t unix_ms_of(const Moment& m) {
  return ((days_from_civil(m.y, m.mo, m.d) * 24 + m.h) * 60 + m.mi) * 60000 + m.s * 1000 + m.ms;
}

DateTime wall_of(const Moment& m) {
  return 25569.0 + static_cast<double>(unix_ms_of(m)) / 86400000.0;
}

// Central European time for the cases below. The C library follows TZ; on Windows the
// system zone is the one that counts, and the test run sets it (Wine takes it from TZ).
class BerlinTime : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    GetDynamicTimeZoneInformation(&zone);
    // One hour east of UTC, one more in summer (Wine may name it after Budapest or Berlin).
    ASSERT_TRUE(zone.Bias == -60 && zone.DaylightBias == -60)
        << "run with the system zone set to Central European time (under Wine: TZ=Europe/Berlin)";
#else
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
#endif
  }
  void TearDown() override {
#ifndef _WIN32
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
#endif
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(BerlinTime, LocalWallTimeFollowsTheDaylightSavingSwitches) {
  struct Case {
    const char* name;
    Moment utc;
    Moment local;
  };
  const Case cases[] = {
      {"winter, milliseconds kept", {2024, 1, 15, 12, 0, 0, 500}, {2024, 1, 15, 13, 0, 0, 500}},
      {"last second before summer time", {2024, 3, 31, 0, 59, 59, 0}, {2024, 3, 31, 1, 59, 59, 0}},
      {"first second of summer time", {2024, 3, 31, 1, 0, 0, 0}, {2024, 3, 31, 3, 0, 0, 0}},
      {"summer, the date moves on", {2024, 7, 1, 23, 30, 0, 0}, {2024, 7, 2, 1, 30, 0, 0}},
      {"last second of summer time", {2024, 10, 27, 0, 59, 59, 0}, {2024, 10, 27, 2, 59, 59, 0}},
      {"the hour again in winter time", {2024, 10, 27, 1, 0, 0, 0}, {2024, 10, 27, 2, 0, 0, 0}},
      {"a year far on", {2037, 3, 29, 1, 0, 0, 0}, {2037, 3, 29, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Within a tenth of a millisecond: the value is a double count of days.
    EXPECT_NEAR(local_wall_time(unix_ms_of(c.utc)), wall_of(c.local), 0.1 / 86400000.0);
  }
}

TEST(SystemClock, NowIsTheLocalWallTimeOfThisInstant) {
  SystemClock clock;
  const std::int64_t before = std::time(nullptr) * 1000 - 1000;
  const DateTime now = clock.now();
  const std::int64_t after = std::time(nullptr) * 1000 + 1000;
  EXPECT_GE(now, local_wall_time(before));
  EXPECT_LE(now, local_wall_time(after));
}

// The manual clock that follows a zone: the autumn night in Europe/Berlin repeats the hour
// from 02:00 to 03:00 in wall time while monotonic time goes on.
TEST(ManualClock, FollowingAZoneMovesWallTimeByItsRules) {
  constexpr DateTime kDay = 46320.0;  // 25.10.2026, the last Sunday of October
  const auto ms_of_day = [](DateTime t) {
    return std::llround((t - std::floor(t)) * 86400000.0);
  };
  test::ScopedZone berlin("Europe/Berlin");
  ManualClock clock(kDay);
  clock.follow_zone(test::utc_ms(2026, 10, 25, 0, 50));
  EXPECT_EQ(ms_of_day(clock.now()), (2 * 3600 + 50 * 60) * 1000LL);
  clock.advance_ms(20 * 60 * 1000);  // 01:10 UTC
  EXPECT_EQ(ms_of_day(clock.now()), (2 * 3600 + 10 * 60) * 1000LL) << "an hour back";
  EXPECT_EQ(clock.monotonic_ms(), 20 * 60 * 1000) << "monotonic time never jumps";
  clock.set_wall(kDay + 0.5);
  EXPECT_EQ(clock.now(), kDay + 0.5) << "set_wall leaves the zone";
}

}  // namespace
}  // namespace oxr
