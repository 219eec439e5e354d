// Local wall time from a UTC instant under real zone rules, and the manual clock that follows
// it: the autumn night in Europe/Berlin repeats the hour from 02:00 to 03:00.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tests/support/zone.h"

namespace oxr::test {
namespace {

constexpr DateTime kDay = 46320.0;  // 25.10.2026, the last Sunday of October

std::int64_t ms_of_day(DateTime t) {
  return std::llround((t - std::floor(t)) * 86400000.0);
}

TEST(LocalTime, FollowsTheZonesDaylightSavingRules) {
  ScopedZone berlin("Europe/Berlin");
  struct Case {
    std::int64_t utc;
    DateTime day;
    std::int64_t local_ms;
  };
  const Case cases[] = {
      {utc_ms(2026, 10, 25, 0, 59, 59), kDay, (2 * 3600 + 59 * 60 + 59) * 1000LL},  // CEST
      {utc_ms(2026, 10, 25, 1, 0, 0), kDay, 2 * 3600 * 1000LL},  // CET: the hour again
      {utc_ms(2026, 10, 24, 23, 0, 0) + 250, kDay, 3600 * 1000LL + 250},
      {utc_ms(2026, 7, 1, 12, 0, 0), kDay - 116, 14 * 3600 * 1000LL},
      {utc_ms(2026, 12, 31, 23, 30, 0), kDay + 68, 30 * 60 * 1000LL},  // new year in Berlin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc);
    const DateTime t = local_time_of_utc_ms(c.utc);
    EXPECT_EQ(std::floor(t), c.day);
    EXPECT_EQ(ms_of_day(t), c.local_ms) << "is tzdata installed?";
  }
}

TEST(LocalTime, TheSystemClockIsTheLocalTimeOfNow) {
  using namespace std::chrono;
  const std::int64_t before =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const DateTime now = SystemClock().now();
  const std::int64_t after =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(now, local_time_of_utc_ms(before));
  EXPECT_LE(now, local_time_of_utc_ms(after));
}

TEST(ManualClock, FollowingAZoneMovesWallTimeByItsRules) {
  ScopedZone berlin("Europe/Berlin");
  ManualClock clock(kDay);
  clock.follow_zone(utc_ms(2026, 10, 25, 0, 50));
  EXPECT_EQ(ms_of_day(clock.now()), (2 * 3600 + 50 * 60) * 1000LL);
  clock.advance_ms(20 * 60 * 1000);  // 01:10 UTC
  EXPECT_EQ(ms_of_day(clock.now()), (2 * 3600 + 10 * 60) * 1000LL) << "an hour back";
  EXPECT_EQ(clock.monotonic_ms(), 20 * 60 * 1000) << "monotonic time never jumps";
  clock.set_wall(kDay + 0.5);
  EXPECT_EQ(clock.now(), kDay + 0.5) << "set_wall leaves the zone";
}

}  // namespace
}  // namespace oxr::test
