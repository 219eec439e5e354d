#pragma once
// Waiting on real time for what a Qt event loop brings (a process ending, a bus's answer):
// the loop runs between the looks. QTest's QTRY_ macros report to QTest, not to GoogleTest,
// so a test of ours asserts on this instead.
#include <QCoreApplication>
#include <chrono>
#include <functional>

#include "tests/support/child_process.h"

namespace oxr::test {

inline bool loop_until(const std::function<bool()>& condition, int limit_ms) {
  return wait_for(condition, std::chrono::milliseconds(limit_ms),
                  [] { QCoreApplication::processEvents(); });
}

}  // namespace oxr::test
