// The environment a command gets for a run event: every variable present, each value as the
// event holds it.
#include "platform/run_events.h"

#include <gtest/gtest.h>

#include <map>

namespace oxr {
namespace {

// The pairs are collected into a map, so their order does not matter. Comparing with an exact map
// also checks that no other variable is present.
TEST(RunEventEnvironment, HoldsEveryVariableWithTheEventsValuesUnchanged) {
  RunEvent e;
  // CycleEnded appears as "ended" in OXR_EVENT, and urgent set to true appears as "1" in
  // OXR_URGENT.
  e.kind = RunEventKind::CycleEnded;
  e.urgent = true;
  e.time = "09.12.2026 10:02:00";
  e.cycle = "261209-000";
  e.status = "PC-Stop";
  // The reason holds a newline, quotes and "$(", and the file path holds a semicolon. The expected
  // map has them unchanged, so no quoting or escaping is applied to any value.
  e.reason = "a\nb \"c\" $(d)";
  e.file = "/lab/x;y/261209-000.oxr";
  e.comment = "Lauf 1";
  e.t1 = "85";
  e.t2 = "60";
  e.set1 = "90";
  e.set2 = "61";
  e.unit = "C";
  std::map<std::string, std::string> env;
  for (const auto& [name, value] : run_event_environment(e)) env[name] = value;
  EXPECT_EQ(env, (std::map<std::string, std::string>{{"OXR_EVENT", "ended"},
                                                     {"OXR_CYCLE", "261209-000"},
                                                     {"OXR_STATUS", "PC-Stop"},
                                                     {"OXR_REASON", "a\nb \"c\" $(d)"},
                                                     {"OXR_FILE", "/lab/x;y/261209-000.oxr"},
                                                     {"OXR_T1", "85"},
                                                     {"OXR_T2", "60"},
                                                     {"OXR_UNIT", "C"},
                                                     {"OXR_TIME", "09.12.2026 10:02:00"},
                                                     {"OXR_COMMENT", "Lauf 1"},
                                                     {"OXR_SET1", "90"},
                                                     {"OXR_SET2", "61"},
                                                     {"OXR_URGENT", "1"}}));
}

}  // namespace
}  // namespace oxr
