#pragma once
// Keeps Windows from suspending while cycles are armed: the thread's execution state asks the
// system to stay on until release. Windows only; the request belongs to the thread that made
// it, so acquire and release run on the user-interface thread.
#include <string>

#include "platform/sleep_inhibitor.h"

namespace oxr {

class WindowsSleepInhibitor final : public SleepInhibitor {
 public:
  WindowsSleepInhibitor() = default;
  ~WindowsSleepInhibitor() override;
  WindowsSleepInhibitor(const WindowsSleepInhibitor&) = delete;
  WindowsSleepInhibitor& operator=(const WindowsSleepInhibitor&) = delete;

  bool acquire(const std::string& reason) override;
  void release() override;
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace oxr
