// The PC's own faults: the wall clock jumping while the timers' clock goes on, and a data
// folder that stops taking writes.
#include "sim/host_faults.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace oxr::sim {
namespace {

// Each case is a fault and its minutes argument; the wall shift is measured in days, so times 1440
// gives minutes. With -1 the expected shift is a full 60 minutes either way, while 5 moves the
// clock back exactly 5. The monotonic clock must stay at the 1000 ms set before the jump.
TEST(HostFaults, ClockJumpsMoveWallTimeOnly) {
  struct Case {
    HostFault fault;
    int minutes;
    double wall_shift_min;
  };
  for (const Case& c : {Case{HostFault::ClockForward, -1, 60}, Case{HostFault::ClockBack, -1, -60},
                        Case{HostFault::ClockBack, 5, -5}}) {
    SCOPED_TRACE(std::string(host_fault_name(c.fault)) + " " + std::to_string(c.minutes));
    ManualClock clock{46365.5};
    clock.advance_ms(1000);
    const DateTime wall = clock.now();
    // The clock cases never write, so the current folder serves as the data folder.
    HostFaults host(clock, ".");
    host.inject(c.fault, c.minutes);
    EXPECT_NEAR((clock.now() - wall) * 1440.0, c.wall_shift_min, 1e-6);
    EXPECT_EQ(clock.monotonic_ms(), 1000);
    EXPECT_EQ(host.counters().clock_jumps, 1u);
  }
}

// put_file and create return an error code, so EXPECT_FALSE means the write succeeded. Only writes
// into data's folder are refused: b.oxr and c.journal make writes_refused 2, while the write into
// other is not counted. After DiskFreed, b.oxr can be created because the refused attempt left no
// file behind. disk_fills counts the single DiskFull injection.
TEST(HostFaults, AFullDiskRefusesWritesIntoItsFolderUntilFreed) {
  test::TempDir data, other;
  ManualClock clock;
  HostFaults host(clock, data.path());
  EXPECT_FALSE(put_file(data.path() / "a.oxr", "x", PutMode::NewOnly));
  host.inject(HostFault::DiskFull);
  EXPECT_EQ(put_file(data.path() / "b.oxr", "x", PutMode::NewOnly), std::errc::no_space_on_device);
  AppendFile journal;
  EXPECT_EQ(journal.create(data.path() / "c.journal", false), std::errc::no_space_on_device);
  EXPECT_FALSE(put_file(other.path() / "b.oxr", "x", PutMode::NewOnly)) << "elsewhere is fine";
  EXPECT_EQ(host.counters().writes_refused, 2u);
  host.inject(HostFault::DiskFreed);
  EXPECT_FALSE(put_file(data.path() / "b.oxr", "x", PutMode::NewOnly));
  EXPECT_EQ(host.counters().disk_fills, 1u);
}

TEST(HostFaults, NamesRoundTrip) {
  // Casting 0 to kHostFaultCount - 1 to HostFault relies on the faults being numbered
  // consecutively from zero.
  for (int i = 0; i < kHostFaultCount; ++i) {
    HostFault back{};
    const auto f = static_cast<HostFault>(i);
    ASSERT_TRUE(host_fault_from_name(host_fault_name(f), back));
    EXPECT_EQ(back, f);
  }
  // "line-down" is a name from the pump's fault list, so the host lookup must reject it.
  HostFault unused{};
  EXPECT_FALSE(host_fault_from_name("line-down", unused));
}

}  // namespace
}  // namespace oxr::sim
