/*
 * Injects simulated host faults chosen by name. Clock jumps shift a manual clock. A full disk puts
 * a FolderRefusal on the data folder in force until the disk is freed. The counters keep jumps,
 * fills and the writes refused over all fills.
 */
#include "sim/host_faults.h"

#include <system_error>

namespace oxr::sim {

namespace {

constexpr std::string_view kHostFaultNames[kHostFaultCount] = {"clock-forward", "clock-back",
                                                               "disk-full", "disk-freed"};
constexpr double kMinutesPerDay = 24.0 * 60.0;

}  // namespace

std::string_view host_fault_name(HostFault fault) {
  return kHostFaultNames[static_cast<int>(fault)];
}

bool host_fault_from_name(std::string_view name, HostFault& fault) {
  for (int i = 0; i < kHostFaultCount; ++i) {
    if (kHostFaultNames[i] == name) {
      fault = static_cast<HostFault>(i);
      return true;
    }
  }
  return false;
}

HostFaults::HostFaults(ManualClock& clock, std::filesystem::path data_folder)
    : clock_(clock), folder_(std::move(data_folder)) {}

HostFaults::~HostFaults() = default;

void HostFaults::inject(HostFault fault, int value) {
  // A negative value means 60 minutes; the clock counts in days, so 60 minutes gives a shift of 60
  // / 1440 ≈ 0.0417.
  const int minutes = value < 0 ? 60 : value;
  switch (fault) {
    case HostFault::ClockForward:
    case HostFault::ClockBack: {
      const double shift = (fault == HostFault::ClockForward ? minutes : -minutes) / kMinutesPerDay;
      clock_.set_wall(clock_.now() + shift);
      ++counters_.clock_jumps;
      return;
    }
    case HostFault::DiskFull:
      // A second fill while full changes nothing and is not counted.
      if (full_) return;
      full_ = std::make_unique<FolderRefusal>(folder_, std::errc::no_space_on_device);
      in_force_ = std::make_unique<ScopedWriteRefusal>(*full_);
      ++counters_.disk_fills;
      return;
    case HostFault::DiskFreed:
      if (!full_) return;
      // The writes seen by this refusal are kept before it goes; the scope is dropped first, so
      // g_refusal never points at a destroyed refusal.
      refused_before_ += static_cast<unsigned>(full_->writes_seen());
      in_force_.reset();
      full_.reset();
      return;
  }
}

HostCounters HostFaults::counters() const {
  HostCounters c = counters_;
  c.writes_refused = refused_before_ + (full_ ? static_cast<unsigned>(full_->writes_seen()) : 0u);
  return c;
}

}  // namespace oxr::sim
