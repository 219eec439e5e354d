// The wall clock watched against the monotonic clock. Timers run on monotonic time and a
// running cycle follows the controller, so a jump of the wall clock changes no run; waiting
// cycles keep their planned wall-clock start. The operator is told that the clock moved, once,
// with the size of the jump.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

// Ticks of the one-second timer come late on a busy machine, but wall and monotonic time
// move alike then; a disagreement this large is the wall clock itself moving.
constexpr std::int64_t kJumpToleranceMs = 5000;

// hh:mm:ss of a span, the hours going on past a day.
std::string span_text(std::int64_t ms) {
  const long long secs = std::llabs(ms + (ms < 0 ? -500 : 500)) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
  return text;
}

}  // namespace

void TFormzyklus::clock_jump_watch() {
  const DateTime wall = env.clock.now();
  const std::int64_t mono_ms = env.clock.monotonic_ms();
  if (clock_watch_started == 1) {
    const std::int64_t wall_ms = std::llround((wall - clock_watch_wall) * 86400000.0);
    const std::int64_t jump_ms = wall_ms - (mono_ms - clock_watch_mono_ms);
    if (std::llabs(jump_ms) > kJumpToleranceMs) {
      const AddedText which = jump_ms < 0 ? AddedText::ClockSetBack : AddedText::ClockSetForward;
      StatusBar1.set_panel(0, fill_in(added_text(lang_index, which), {span_text(jump_ms)}));
    }
  }
  clock_watch_started = 1;
  clock_watch_wall = wall;
  clock_watch_mono_ms = mono_ms;
}

}  // namespace oxr
