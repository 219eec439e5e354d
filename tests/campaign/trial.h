#pragma once
// One trial of the fault campaign: a seed decides everything. The window logic runs against
// the simulated controller on the manual clock; one to three cycles are planned and armed,
// faults of the controller, the line, the clock and the disk come at random moments, and a
// random operator presses STOP, answers the continuation, tries to quit, switches the unit,
// opens files and lets boxes wait from no time at all up to an hour while every timer runs.
// The invariant observer checks after every step.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/campaign/invariant_observer.h"

namespace oxr::test {

struct TrialResult {
  std::uint64_t seed = 0;
  std::map<std::string, unsigned> faults;  // injected, by name
  unsigned fault_count = 0;
  unsigned checks = 0;
  unsigned samples_shown = 0;
  std::int64_t simulated_ms = 0;
  std::vector<Violation> violations;
  std::vector<std::string> story;  // what happened, for a replay
};

// Everything the trial did, faults and the operator's acts and boxes, goes into the story.
TrialResult run_trial(std::uint64_t seed);

// "the command that replays it"
std::string replay_command(std::uint64_t seed);

}  // namespace oxr::test
