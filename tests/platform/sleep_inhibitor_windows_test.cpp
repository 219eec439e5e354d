#include "platform/sleep_inhibitor_windows.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace oxr {
namespace {

// What this thread asks of the system, read back the only way Windows offers: setting a state
// returns the one before, which is then set again.
EXECUTION_STATE asked_for() {
  const EXECUTION_STATE before = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  SetThreadExecutionState(before);
  return before;
}

TEST(WindowsSleepInhibitor, KeepsTheSystemOnWhileHeld) {
  {
    WindowsSleepInhibitor inhibitor;
    ASSERT_TRUE(inhibitor.acquire("cycles armed"));
    EXPECT_TRUE(inhibitor.acquire("armed again"));
    EXPECT_EQ(asked_for(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
    inhibitor.release();
    EXPECT_FALSE(inhibitor.held());
    EXPECT_EQ(asked_for(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
    ASSERT_TRUE(inhibitor.acquire("armed after a stop"));
    EXPECT_EQ(asked_for(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
  }
  // Gone with the window that held it.
  EXPECT_EQ(asked_for(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
}

}  // namespace
}  // namespace oxr
