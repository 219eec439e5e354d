// Each injected fault and what the PC sees of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/sim/sim_test_support.h"

namespace oxr::sim::test {
namespace {

// Keeps, in stream order, only the frames from split_frames that have 'M' at index 2.
std::vector<Bytes> measurements(const Bytes& stream) {
  std::vector<Bytes> out;
  for (auto& f : split_frames(stream)) {
    if (f[2] == 'M') out.push_back(f);
  }
  return out;
}

// The name serves both as the test's suffix and as its printed form. fault and value go straight
// to inject(), and many cases pass -1 as the value.
struct FaultCase {
  std::string name;
  Fault fault;
  int value;
  // Runs with a controller that is connected and running (sample 0 already read), the fault
  // injected just now; checks what the PC sees.
  std::function<void(Line&)> check;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

// start_run(1000) leaves the controller connected and running with sample 0 already read. The
// fault is injected after that, and must report active before the case's own check runs.
TEST_P(Faults, ShowOnTheLine) {
  const FaultCase& c = GetParam();
  Line line;
  line.start_run(1000);
  line.controller().inject(c.fault, c.value);
  EXPECT_TRUE(line.controller().fault_active(c.fault));
  c.check(line);
}

// Thirty seconds of line time must bring exactly three measurement frames. Each one carries the
// expected value at byte 5 and 4 at byte 6, with a checksum that sums to zero. The cases use it
// with 3, 5, 10 (pump off) and 12 (pump off with error 2).
void states_then_4(Line& line, std::uint8_t error_pump) {
  const auto frames = measurements(line.run_for(30000));
  ASSERT_EQ(frames.size(), 3u);
  for (const auto& f : frames) {
    EXPECT_EQ(f[5], error_pump);
    EXPECT_EQ(f[6], 4);
    EXPECT_TRUE(sums_to_zero(f));
  }
}

// Within sixty seconds only one measurement frame may arrive. It carries the given state at byte 6
// and sample 1 at offset 11, since sample 0 was read at the start. Afterwards the controller no
// longer runs and reports the same state.
void ends_with_state(Line& line, std::uint8_t state) {
  const auto frames = measurements(line.run_for(60000));
  ASSERT_EQ(frames.size(), 1u) << "the run ends with that frame";
  EXPECT_EQ(frames[0][6], state);
  EXPECT_EQ(u16(frames[0], 11), 1);
  EXPECT_FALSE(line.controller().running());
  EXPECT_EQ(line.controller().state(), state);
}

INSTANTIATE_TEST_SUITE_P(
    Named, Faults,
    ::testing::Values(
        FaultCase{"line_down", Fault::LineDown, -1,
                  [](Line& line) {
                    // With the line down the port reports not present, and neither measurements
                    // nor a reply to 'Z' get through. Clearing the fault restores both.
                    EXPECT_EQ(line.lib.present(0), 0);
                    EXPECT_EQ(line.run_for(30000), Bytes{});
                    EXPECT_EQ(line.exchange(frame('Z', {})), Bytes{});
                    // No sign of life gets through either: the controller broke the run off.
                    EXPECT_FALSE(line.controller().running());
                    line.controller().clear(Fault::LineDown);
                    EXPECT_EQ(line.lib.present(0), 1);
                    EXPECT_EQ(line.exchange(frame('Z', {})), frame('Z', {1, 0, 7}));
                  }},
        FaultCase{"silent", Fault::Silent, -1,
                  [](Line& line) {
                    // The port is still present, but nothing is heard for 40 s. The controller
                    // keeps counting samples, so next_sample is 5, and the first frame after
                    // clearing carries sample 5.
                    EXPECT_EQ(line.lib.present(0), 1);
                    EXPECT_EQ(line.run_for(40000), Bytes{});
                    EXPECT_EQ(line.exchange(frame('Z', {})), Bytes{});
                    EXPECT_TRUE(line.controller().running()) << "it still runs, unheard";
                    EXPECT_EQ(line.controller().next_sample(), 5);
                    line.controller().clear(Fault::Silent);
                    const auto frames = measurements(line.run_for(10000));
                    ASSERT_EQ(frames.size(), 1u);
                    EXPECT_EQ(u16(frames[0], 11), 5);
                  }},
        FaultCase{"bad_checksum_twice", Fault::BadChecksum, 2,
                  [](Line& line) {
                    // A value of 2 corrupts exactly the next two frames' checksums; the third is
                    // sound again. Frame 1 still holds sample 2.
                    const auto frames = measurements(line.run_for(30000));
                    ASSERT_EQ(frames.size(), 3u);
                    EXPECT_FALSE(sums_to_zero(frames[0]));
                    EXPECT_FALSE(sums_to_zero(frames[1]));
                    EXPECT_TRUE(sums_to_zero(frames[2]));
                    EXPECT_EQ(u16(frames[1], 11), 2) << "the rest of the frame is intact";
                  }},
        FaultCase{"garbage", Fault::Garbage, 4,
                  [](Line& line) {
                    // split_frames puts bytes outside any frame into junk: four of them, matching
                    // the value. None is 'A', so none of them could start a frame.
                    Bytes junk;
                    const auto frames = split_frames(line.run_for(20000), &junk);
                    ASSERT_EQ(frames.size(), 2u);
                    EXPECT_EQ(junk.size(), 4u);
                    for (auto b : junk) EXPECT_NE(b, 'A');
                    EXPECT_TRUE(sums_to_zero(frames[0]));
                  }},
        FaultCase{"garbage_before_a_reply", Fault::Garbage, -1,
                  [](Line& line) {
                    // Without a count, three junk bytes come ahead of the nine-byte reply, which
                    // itself is intact.
                    const Bytes got = line.exchange(frame('R', {'M'}));
                    ASSERT_EQ(got.size(), 3u + 9u);
                    EXPECT_EQ(Bytes(got.begin() + 3, got.end()), frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"stop_at_controller", Fault::StopAtController, -1,
                  [](Line& line) { ends_with_state(line, 6); }},
        FaultCase{"break_at_controller", Fault::BreakAtController, -1,
                  [](Line& line) { ends_with_state(line, 8); }},
        FaultCase{"undefined_state", Fault::UndefinedState, 7,
                  [](Line& line) {
                    // The injected state 7 appears in one frame only. The following frames report
                    // 4 again.
                    const auto frames = measurements(line.run_for(30000));
                    ASSERT_EQ(frames.size(), 3u);
                    EXPECT_EQ(frames[0][6], 7);
                    EXPECT_EQ(frames[1][6], 4) << "one frame only; the PC decides to stop";
                  }},
        FaultCase{"error_E03", Fault::ErrorCode, 3, [](Line& line) { states_then_4(line, 3); }},
        FaultCase{"error_E05", Fault::ErrorCode, 5, [](Line& line) { states_then_4(line, 5); }},
        FaultCase{"pump_off", Fault::PumpOff, -1, [](Line& line) { states_then_4(line, 10); }},
        FaultCase{"pump_off_with_E02", Fault::PumpOff, -1,
                  [](Line& line) {
                    // Adding error 2 while the pump is off gives 12 at byte 5. Clearing both
                    // faults brings it back to 0.
                    line.controller().inject(Fault::ErrorCode, 2);
                    states_then_4(line, 12);
                    line.controller().clear(Fault::PumpOff);
                    line.controller().clear(Fault::ErrorCode);
                    states_then_4(line, 0);
                  }},
        FaultCase{"late_reply", Fault::LateReply, 3000,
                  [](Line& line) {
                    // Nothing arrives with the exchange itself, and nothing after 2790 ms more.
                    // After a further 30 ms (2820 in all) the reply is there.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), Bytes{});
                    line.clock.advance_ms(2790);
                    EXPECT_EQ(line.read_all(), Bytes{});
                    line.clock.advance_ms(30);
                    EXPECT_EQ(line.read_all(), frame('R', {'M', 0, 4, 1}));
                    // Only that one reply was late.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"write_fails", Fault::WriteFails, -1,
                  [](Line& line) {
                    // Every write throws SerialError while the fault is active, and succeeds again
                    // once it is cleared.
                    EXPECT_THROW(line.lib.write_byte(0, 'A'), SerialError);
                    line.controller().clear(Fault::WriteFails);
                    EXPECT_NO_THROW(line.lib.write_byte(0, 'A'));
                  }},
        FaultCase{"unknown_letter", Fault::UnknownLetter, -1,
                  [](Line& line) {
                    // Only the first reply comes with 'X' in place of 'R'; the second is normal.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), frame('X', {'M', 0, 4, 1}));
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"unknown_sub_letter", Fault::UnknownSubLetter, -1,
                  [](Line& line) {
                    // The sub-letter comes back as '?', and the controller counts one misaddressed
                    // frame.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), frame('R', {'?', 0, 4, 1}));
                    EXPECT_EQ(line.controller().counters().frames_misaddressed, 1u);
                  }},
        FaultCase{"connect_not_present", Fault::ConnectNotPresent, -1,
                  [](Line& line) {
                    // Only the first connect reply carries 6 where the normal one carries 7.
                    EXPECT_EQ(line.exchange(frame('Z', {})), frame('Z', {1, 0, 6}));
                    EXPECT_EQ(line.exchange(frame('Z', {})), frame('Z', {1, 0, 7}));
                  }},
        FaultCase{"bad_length", Fault::BadLength, 4,
                  [](Line& line) {
                    // The frame keeps its 14 bytes and a sound checksum, but byte 3 reads 4. The
                    // next frame parses normally.
                    const Bytes got = line.run_for(10000);
                    ASSERT_EQ(got.size(), 14u) << "the frame keeps its size";
                    EXPECT_EQ(got[3], 4);
                    EXPECT_TRUE(sums_to_zero(got)) << "only the length byte is wrong";
                    EXPECT_EQ(split_frames(line.run_for(10000)).size(), 1u);
                  }},
        FaultCase{"junk_with_start", Fault::JunkWithStart, -1,
                  [](Line& line) {
                    // Six junk bytes precede the reply. The last of them is an 'A' and there are
                    // at least two in all, so a reader looking for a frame start meets false
                    // starts before the real one.
                    const Bytes got = line.exchange(frame('R', {'M'}));
                    ASSERT_EQ(got.size(), 6u + 9u);
                    const Bytes junk(got.begin(), got.begin() + 6);
                    EXPECT_EQ(junk.back(), 'A') << "an 'A' right before the frame's 'A' 'T'";
                    EXPECT_GE(std::count(junk.begin(), junk.end(), 'A'), 2);
                    EXPECT_EQ(Bytes(got.begin() + 6, got.end()), frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"duplicate", Fault::Duplicate, -1,
                  [](Line& line) {
                    // Only the first reply is sent twice back to back; the second exchange gets it
                    // once.
                    const Bytes reply = frame('R', {'M', 0, 4, 1});
                    Bytes twice = reply;
                    twice.insert(twice.end(), reply.begin(), reply.end());
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), twice);
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), reply);
                  }},
        FaultCase{"out_of_order_behind_the_next_frame", Fault::OutOfOrder, 20000,
                  [](Line& line) {
                    // With 20000 ms the reply is held back past the next measurement, so in the
                    // following 10 s the measurement frame comes first and the reply after it.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), Bytes{}) << "held back";
                    const auto frames = split_frames(line.run_for(10000));
                    ASSERT_EQ(frames.size(), 2u);
                    EXPECT_EQ(frames[0][2], 'M') << "the measurement overtakes the reply";
                    EXPECT_EQ(frames[1], frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"out_of_order_alone", Fault::OutOfOrder, 500,
                  [](Line& line) {
                    // With 500 ms and no other traffic, the reply is readable after a further 400
                    // ms.
                    EXPECT_EQ(line.exchange(frame('R', {'M'})), Bytes{});
                    line.clock.advance_ms(400);
                    EXPECT_EQ(line.read_all(), frame('R', {'M', 0, 4, 1}));
                  }},
        FaultCase{"repeat_sample", Fault::RepeatSample, -1,
                  [](Line& line) {
                    // The first frame repeats sample 0 and numbering then goes on at 2, so sample
                    // 1 never appears.
                    const auto frames = measurements(line.run_for(30000));
                    ASSERT_EQ(frames.size(), 3u);
                    EXPECT_EQ(u16(frames[0], 11), 0) << "sample 0 again";
                    EXPECT_EQ(u16(frames[1], 11), 2);
                    EXPECT_EQ(u16(frames[2], 11), 3);
                  }},
        FaultCase{"skip_sample", Fault::SkipSample, 5,
                  [](Line& line) {
                    // With sample 1 due and 5 skipped, the first frame carries 6 and the next 7.
                    const auto frames = measurements(line.run_for(20000));
                    ASSERT_EQ(frames.size(), 2u);
                    EXPECT_EQ(u16(frames[0], 11), 6);
                    EXPECT_EQ(u16(frames[1], 11), 7);
                  }},
        FaultCase{"set_state_fails", Fault::SetStateFails, -1,
                  [](Line& line) {
                    // Setting the port state throws SerialError, while usable() still reports the
                    // port as there.
                    EXPECT_THROW(line.lib.ComSetState(0, 9600, 8, 1, 'N', 0), SerialError);
                    EXPECT_EQ(line.lib.usable(0), 1) << "the port itself is still there";
                  }}),
    [](const auto& info) { return info.param.name; });

// The PC's start sequence as the program sends it, ending with the switch-on.
std::vector<Bytes> start_sequence() {
  // Seven frames; the last, 'O' with 2, is the switch-on.
  return {frame('W', {'O', 0}),
          frame('W', {'P', 0}),
          frame('W', {'U', 1}),
          frame('W', {'T', 6, 0}),
          frame('W', {'D', 0x52, 3, 0x58, 2}),
          frame('W', {'H', 10, 0, 20, 0}),
          frame('W', {'O', 2})};
}

// The fault's value picks a frame by its 1-based position in the sequence, so only reply number
// at, where i + 1 equals at, fails its checksum. Every reply still echoes the request's byte 4.
// The fault counts one corrupted frame and then clears itself.
TEST(StartFaults, TheReplyToTheChosenFrameOfTheStartSequenceHasABadChecksum) {
  const auto sequence = start_sequence();
  for (int at = 1; at <= 7; ++at) {
    SCOPED_TRACE(at);
    Line line;
    line.exchange(frame('Z', {}));
    line.controller().inject(Fault::StartBadChecksum, at);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      const auto replies = split_frames(line.exchange(sequence[i]));
      ASSERT_GE(replies.size(), 1u);
      EXPECT_EQ(replies[0][2], 'W');
      EXPECT_EQ(replies[0][4], sequence[i][4]);
      EXPECT_EQ(sums_to_zero(replies[0]), static_cast<int>(i) + 1 != at);
    }
    EXPECT_TRUE(line.controller().running()) << "the controller carried out every frame";
    EXPECT_EQ(line.controller().counters().frames_corrupted, 1u);
    EXPECT_FALSE(line.controller().fault_active(Fault::StartBadChecksum)) << "once only";
  }
}

// -1 is tried alongside 6. The refusal reply carries 0xFF and then the state, or 0 when -1 was
// injected. Nothing starts until a new switch-on after clearing, whose reply shows 4 at byte 6.
TEST(StartFaults, ARefusedSwitchOnReportsItsStateAndNothingRuns) {
  for (int state : {-1, 6}) {
    SCOPED_TRACE(state);
    Line line;
    line.exchange(frame('Z', {}));
    line.controller().inject(Fault::SwitchOnRefused, state);
    Bytes on_reply;
    for (const Bytes& f : start_sequence()) on_reply = line.exchange(f);
    EXPECT_EQ(on_reply, frame('W', {'O', 0xFF, static_cast<std::uint8_t>(state < 0 ? 0 : state)}));
    EXPECT_FALSE(line.controller().running());
    EXPECT_EQ(line.run_for(30000), Bytes{}) << "no measurement follows";
    EXPECT_EQ(line.controller().counters().switch_ons_refused, 1u);
    EXPECT_EQ(line.controller().counters().runs_started, 0u);
    line.controller().clear(Fault::SwitchOnRefused);
    const auto replies = split_frames(line.exchange(frame('W', {'O', 2})));
    ASSERT_GE(replies.size(), 1u);
    EXPECT_EQ(replies[0][6], 4);
    EXPECT_TRUE(line.controller().running());
  }
}

// Every fault index from 0 to kFaultCount - 1 must map to a name and back to the same fault. An
// unknown name returns false.
TEST(FaultNames, RoundTrip) {
  for (int i = 0; i < kFaultCount; ++i) {
    const Fault f = static_cast<Fault>(i);
    Fault back{};
    ASSERT_TRUE(fault_from_name(fault_name(f), back)) << fault_name(f);
    EXPECT_EQ(back, f);
  }
  Fault unused{};
  EXPECT_FALSE(fault_from_name("no-such-fault", unused));
}

// One clear_faults call drops both injected faults, and the connect reply is the normal one again.
TEST(FaultNames, ClearFaultsClearsAll) {
  Line line;
  line.controller().inject(Fault::Silent);
  line.controller().inject(Fault::PumpOff);
  line.controller().clear_faults();
  EXPECT_FALSE(line.controller().fault_active(Fault::Silent));
  EXPECT_FALSE(line.controller().fault_active(Fault::PumpOff));
  EXPECT_EQ(line.exchange(frame('Z', {})), frame('Z', {1, 0, 7}));
}

}  // namespace
}  // namespace oxr::sim::test
