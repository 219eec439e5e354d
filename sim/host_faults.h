#pragma once
// Faults of the PC the program runs on rather than of the controller: the wall clock jumping
// (a daylight-saving change, a time set by hand or by a time sync) and a data folder whose
// disk fills up. Named and counted as the controller's faults are, for in-process runs on the
// manual clock; oxr-pumpsim serves only the line and cannot reach the program's clock or disk.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_writes.h"

namespace oxr::sim {

enum class HostFault {
  ClockForward,  // The wall clock jumps `value` minutes forward (default 60); timers do not.
  ClockBack,     // The wall clock jumps `value` minutes back (default 60).
  DiskFull,      // From now on every write into the data folder fails with "no space".
  DiskFreed,     // The data folder takes writes again.
};
inline constexpr int kHostFaultCount = 4;

std::string_view host_fault_name(HostFault fault);
bool host_fault_from_name(std::string_view name, HostFault& fault);

struct HostCounters {
  unsigned clock_jumps = 0;
  unsigned disk_fills = 0;
  unsigned writes_refused = 0;  // writes into the full folder asked so far, refused or not
};

class HostFaults {
 public:
  // The clock must be the one the program reads; data_folder the one it writes its files in.
  HostFaults(ManualClock& clock, std::filesystem::path data_folder);
  ~HostFaults();
  HostFaults(const HostFaults&) = delete;
  HostFaults& operator=(const HostFaults&) = delete;

  void inject(HostFault fault, int value = -1);
  bool disk_full() const { return full_ != nullptr; }
  HostCounters counters() const;

 private:
  ManualClock& clock_;
  std::filesystem::path folder_;
  std::unique_ptr<FolderRefusal> full_;
  std::unique_ptr<ScopedWriteRefusal> in_force_;
  HostCounters counters_;
  unsigned refused_before_ = 0;
};

}  // namespace oxr::sim
