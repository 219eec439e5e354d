/*
 * Turns a run event into the word and the environment variables that a command receives.
 */
#include "platform/run_events.h"

namespace oxr {

const char* run_event_word(RunEventKind kind) {
  switch (kind) {
    case RunEventKind::CycleStarted:
      return "started";
    case RunEventKind::CycleEnded:
      return "ended";
    case RunEventKind::DataSaved:
      return "saved";
    case RunEventKind::FallbackUsed:
      return "fallback";
    case RunEventKind::DataNotSaved:
      return "not-saved";
    case RunEventKind::LinkLost:
      return "link-lost";
    case RunEventKind::LinkBack:
      return "link-back";
    case RunEventKind::RecordingsRecovered:
      return "recovered";
    case RunEventKind::NoValues:
      return "no-values";
    // Test leaves the switch and shares the final return, which also answers any value outside the
    // listed kinds.
    case RunEventKind::Test:
      break;
  }
  return "test";
}

std::vector<std::pair<std::string, std::string>> run_event_environment(const RunEvent& e) {
  // Every variable is listed even when its value is empty; urgent becomes "1" or "0", and summary
  // and body are not passed.
  return {{"OXR_EVENT", run_event_word(e.kind)},
          {"OXR_CYCLE", e.cycle},
          {"OXR_STATUS", e.status},
          {"OXR_REASON", e.reason},
          {"OXR_FILE", e.file},
          {"OXR_T1", e.t1},
          {"OXR_T2", e.t2},
          {"OXR_UNIT", e.unit},
          {"OXR_TIME", e.time},
          {"OXR_COMMENT", e.comment},
          {"OXR_SET1", e.set1},
          {"OXR_SET2", e.set2},
          {"OXR_URGENT", e.urgent ? "1" : "0"}};
}

}  // namespace oxr
