#include "platform/sleep_inhibitor_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace oxr {

WindowsSleepInhibitor::~WindowsSleepInhibitor() {
  release();
}

bool WindowsSleepInhibitor::acquire(const std::string& /*reason: Windows keeps none*/) {
  if (held_) return true;
  // ES_CONTINUOUS: the request stands until the thread sets its state again.
  held_ = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
  return held_;
}

void WindowsSleepInhibitor::release() {
  if (!held_) return;
  SetThreadExecutionState(ES_CONTINUOUS);
  held_ = false;
}

}  // namespace oxr
