// The frame protocol of the main window on a manual clock with a scripted serial line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tools_oxr/scripted_serial.h"
#include "tests/support/form_fixture.h"

namespace oxr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The exact bytes the form must write for a connect request and for a mode query. The sending
// tests compare written frames with these byte for byte.
const Bytes kConnectRequest = {0x41, 0x54, 0x5A, 0x05, 0x0C};
const Bytes kModeQuery = {0x41, 0x54, 0x52, 0x06, 0x4D, 0xC6};

// Replies are built with with_checksum, which adds one byte, so byte 3 always equals the full
// frame length. The connect reply's seven listed bytes plus one give its 8, and the mode reply's
// eight plus one give 9. The two-frames case confirms this by leaving exactly 9 bytes queued.
Bytes connect_reply() {
  return with_checksum({'A', 'T', 'Z', 8, 0, 0, 7});
}
Bytes mode_reply(std::uint8_t mode) {
  return with_checksum({'A', 'T', 'R', 9, 'M', 0, 0, mode});
}
Bytes write_ack(std::uint8_t sub, std::uint8_t state = 0) {
  return with_checksum({'A', 'T', 'W', 8, sub, 0, state});
}

// a is taken by value, so the caller's vector stays unchanged. The cases use this to put garbage
// and a frame, or two frames, into one arrival.
Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Cases that need a fresh line per iteration build their own ScriptedSerial and form, and use the
// reference make_form returns rather than zyklus().
class ProtocolTest : public FormFixture {
 protected:
  void SetUp() override {
    TFormzyklus& f = make_form(&line);
    f.lang_index = 0;  // English texts
  }
  TFormzyklus& zyklus() { return *form; }
  // Copies the first n bytes of the receive buffer. n must not exceed rx_frame.size().
  Bytes rx(std::size_t n) const { return {form->rx_frame.begin(), form->rx_frame.begin() + n}; }

  // A member, so it already exists when SetUp hands its address to the form.
  ScriptedSerial line{clock};
};

// ---- reading one frame ----

TEST_F(ProtocolTest, ReceiveFrameOverByteStreams) {
  const Bytes reply = connect_reply();
  // One arrival on the line: the bytes, and the delay in ms after which they become readable.
  struct Chunk {
    Bytes bytes;
    std::int64_t delay_ms;
  };
  struct Case {
    std::string name;
    std::vector<Chunk> chunks;
    int result;
    Bytes frame;             // rx_frame from its start
    unsigned left_queued;    // bytes still waiting afterwards
    bool reply_start_found;  // awaiting_reply cleared
  };
  // A header is four bytes: 'A', 'T', a command letter and the total frame length. awaiting_reply
  // is cleared only once a whole header has been read. A lone 'A' followed by one byte leaves it
  // set, while the 'A' 'X' header clears it before being rejected. A length of 16 is refused,
  // while the wait test's 15 is accepted. In the late case the header is read and its two body
  // bytes stay queued; the 0 after the 8 is the same as the cleared padding.
  const Case cases[] = {
      {"nothing waiting", {}, TFormzyklus::kNoFrame, {}, 0, false},
      {"garbage before the 'A' is dropped",
       {{concat({0x00, 0x13, 'x', 'T'}, reply), 0}},
       TFormzyklus::kFrameRead,
       reply,
       0,
       true},
      {"garbage only", {{{0x00, 0x13, 'x'}, 0}}, TFormzyklus::kNoFrame, {}, 0, false},
      {"'A' and too few bytes: the 'A' is consumed",
       {{{'A', 'T'}, 0}},
       TFormzyklus::kNoFrame,
       {'A'},
       1,
       false},
      {"'A' 'X' empties the queue",
       {{{'A', 'X', 'Z', 8, 0, 0, 7, 0}, 0}},
       TFormzyklus::kFrameRejected,
       {'A', 'X', 'Z', 8},
       0,
       true},
      {"length 0",
       {{{'A', 'T', 'Z', 0, 1, 2, 3}, 0}},
       TFormzyklus::kFrameRejected,
       {'A', 'T', 'Z', 0},
       0,
       true},
      {"length below a frame",
       {{{'A', 'T', 'Z', 3, 1, 2, 3}, 0}},
       TFormzyklus::kFrameRejected,
       {'A', 'T', 'Z', 3},
       0,
       true},
      {"length above the buffer",
       {{Bytes{'A', 'T', 'M', 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0}},
       TFormzyklus::kFrameRejected,
       {'A', 'T', 'M', 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       0,
       true},
      {"the rest never comes: it stays queued",
       {{{'A', 'T', 'Z', 8, 0, 0}, 0}},
       TFormzyklus::kFrameLate,
       {'A', 'T', 'Z', 8, 0},
       2,
       true},
      {"second half 10 ms after the first",
       {{Bytes(reply.begin(), reply.begin() + 5), 0}, {Bytes(reply.begin() + 5, reply.end()), 10}},
       TFormzyklus::kFrameRead,
       reply,
       0,
       true},
      {"two frames in one read: one is taken",
       {{concat(reply, mode_reply(4)), 0}},
       TFormzyklus::kFrameRead,
       reply,
       9,
       true},
  };
  // Each case gets its own line and form, so bytes queued and flags set by one case cannot carry
  // into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerial serial(clock);
    serial.poll_cost_us = 1;  // a fast machine: 1501 polls take 1.5 ms
    TFormzyklus& f = make_form(&serial);
    for (const Chunk& chunk : c.chunks) serial.arrive(chunk.bytes, chunk.delay_ms);
    // These starting values are non-zero on purpose. 0x77 shows the buffer is cleared,
    // awaiting_reply = 1 shows whether a header cleared it, and the retry count and wait seconds
    // must still read 3 and 1 afterwards.
    f.rx_frame.fill(0x77);
    f.awaiting_reply = 1;
    f.send_retry_count = 3;
    f.reply_wait_seconds = 1;

    EXPECT_EQ(f.receive_frame(0), c.result);
    Bytes expected = c.frame;
    expected.resize(f.rx_frame.size(), 0);  // cleared before each read
    EXPECT_EQ(Bytes(f.rx_frame.begin(), f.rx_frame.end()), expected);
    EXPECT_EQ(serial.waiting(), c.left_queued);
    EXPECT_EQ(f.awaiting_reply, c.reply_start_found ? 0 : 1);
    // The fields beside the buffer are untouched.
    EXPECT_EQ(f.send_retry_count, 3);
    EXPECT_EQ(f.reply_wait_seconds, 1);
  }
}

TEST_F(ProtocolTest, TheSecondOfTwoFramesIsReadNext) {
  // Both frames arrive in one chunk. The first call must leave the whole second frame queued for
  // the second call.
  line.arrive(concat(connect_reply(), mode_reply(4)));
  ASSERT_EQ(zyklus().receive_frame(0), TFormzyklus::kFrameRead);
  ASSERT_EQ(zyklus().receive_frame(0), TFormzyklus::kFrameRead);
  // Nine bytes are the mode reply with its checksum. frame_checksum_ok checks the buffer as the
  // second read left it.
  EXPECT_EQ(rx(9), mode_reply(4));
  EXPECT_TRUE(zyklus().frame_checksum_ok());
}

TEST_F(ProtocolTest, ALengthAboveTheBufferReadsNoMoreThanTheHeader) {
  // The header claims 200 bytes, more than the buffer holds. The other 196 bytes arrive a
  // millisecond later.
  line.arrive({'A', 'T', 'M', 200});
  line.arrive(Bytes(196, 0x55), 1);
  EXPECT_EQ(zyklus().receive_frame(0), TFormzyklus::kFrameRejected);
  // Only the four header bytes are read one at a time. The rest is dropped by a single discard
  // call instead of being read into the buffer.
  EXPECT_EQ(line.read_byte_calls, 4);
  EXPECT_EQ(line.calls, std::vector<std::string>{"discard 0"});
}

TEST_F(ProtocolTest, TheWaitForTheRestCoversTheLineTimeAndEnds) {
  struct Case {
    std::string name;
    int poll_cost_us;
  };
  // A fast machine's polls move the clock a little; a clock that stands still must not hang.
  const Case cases[] = {{"fast polls", 1}, {"standing clock", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerial serial(clock);
    serial.poll_cost_us = c.poll_cost_us;
    TFormzyklus& f = make_form(&serial);
    // The header announces 15 bytes and one body byte is present, so 11 are still missing when the
    // wait begins.
    serial.arrive({'A', 'T', 'M', 15, 0});
    // Taken before the call, so the difference below is the time spent inside receive_frame.
    const std::int64_t start = clock.monotonic_ms();
    EXPECT_EQ(f.receive_frame(0), TFormzyklus::kFrameLate);
    // Both cases must return kFrameLate after more than 1501 polls, including the case where the
    // clock never moves.
    EXPECT_GT(serial.receive_count_calls, 1501);
    if (c.poll_cost_us > 0) {
      // 11 bytes still to come take about 12 ms at 9600 baud.
      EXPECT_GE(clock.monotonic_ms() - start, 16);
      EXPECT_LE(clock.monotonic_ms() - start, 100);
    }
  }
}

// ---- sending one command at a time ----

TEST_F(ProtocolTest, AFrameQueuedBehindAnUnansweredOneGoesOut200msAfterTheReplyIsRead) {
  // Only a frame whose command letter at byte 2 is 'Z' gets an answer, 50 ms after it is written.
  // The mode query gets none.
  line.on_frame = [this](const Bytes& frame) {
    if (frame[2] == 'Z') line.arrive(connect_reply(), 50);
  };
  zyklus().connect_request();
  zyklus().mode_query();  // waits: the connect reply is awaited
  ASSERT_EQ(line.frames.size(), 1u);
  // The mode query is held back, and TIsend is on to send it later.
  EXPECT_TRUE(zyklus().TIsend.enabled());

  advance_ms(200);  // the reply reader takes the connect reply
  EXPECT_EQ(zyklus().tc_connected, 1);
  EXPECT_EQ(zyklus().StatusBar1.panel(0), "Temperature control connected");
  EXPECT_EQ(line.frames.size(), 1u);

  // The held mode query goes out at 400 ms, 200 ms after the reply was read, with no error dialog.
  advance_ms(200);
  ASSERT_EQ(line.frames.size(), 2u);
  EXPECT_EQ(line.frames[0].bytes, kConnectRequest);
  EXPECT_EQ(line.frames[0].at_ms, 0);
  EXPECT_EQ(line.frames[1].bytes, kModeQuery);
  EXPECT_EQ(line.frames[1].at_ms, 400);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ProtocolTest, AnUnansweredDeferredFrameIsDroppedAfterFiveRounds) {
  struct Case {
    std::string name;
    std::uint8_t connected;
    std::vector<std::string> messages;
  };
  // tc_connected decides whether giving up is reported. When not connected, the frame is dropped
  // silently.
  const Case cases[] = {
      {"connected",
       1,
       {"D/E Error : Temperature-control does not respond\nto the transmitted command."}},
      {"not connected", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerial serial(clock);
    TFormzyklus& f = make_form(&serial);
    f.lang_index = 0;
    // dialogs is shared by every case, so shown messages are cleared per case. lang_index is set
    // again on each new form to get the English texts.
    dialogs.clear_shown();
    f.tc_connected = c.connected;
    // write_unit goes out and waits for a reply that never comes. write_preheating is deferred
    // behind it.
    f.write_unit(1);
    f.write_preheating(1);
    // No report within the first 1000 ms. By 1200 ms the deferred frame has been given up and
    // TIsend is off.
    advance_ms(1000);
    EXPECT_TRUE(dialogs.messages().empty());
    advance_ms(200);
    EXPECT_EQ(dialogs.messages(), c.messages);
    EXPECT_FALSE(f.TIsend.enabled());
    advance_ms(2000);
    // Only the unit frame was ever written, even 2000 ms later.
    EXPECT_EQ(serial.frames.size(), 1u);  // the preheating frame never went out
  }
}

TEST_F(ProtocolTest, AFrameThatCannotBeWrittenIsReportedOnceAndAwaitsNoAnswer) {
  const std::string no_connection = "No connection to the temperature control!";
  // Every write to the line throws from here on.
  line.writes_throw = true;
  zyklus().connect_request();
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{no_connection}) << "not once per byte";
  EXPECT_EQ(zyklus().awaiting_reply, 0) << "nothing went out that could be answered";
  EXPECT_FALSE(zyklus().TIresponse.enabled());
  // A second command during the same outage must not add a second dialog.
  zyklus().mode_query();
  EXPECT_EQ(dialogs.messages().size(), 1u) << "the same outage is not reported again";

  // Once a whole frame goes out, the outage report is reset. awaiting_reply is cleared by hand so
  // the next connect_request is written at once rather than deferred behind the first.
  line.writes_throw = false;
  zyklus().connect_request();
  ASSERT_EQ(line.frames.size(), 1u);
  EXPECT_EQ(zyklus().awaiting_reply, 1);
  zyklus().awaiting_reply = 0;
  line.writes_throw = true;
  zyklus().connect_request();
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>(2, no_connection))
      << "after a frame went out whole, a new failure is reported";
}

// ---- the reply watch ----

TEST_F(ProtocolTest, AnUnansweredCommandIsGivenUpOnTheThirdTick) {
  struct Case {
    std::string name;
    std::uint8_t connected;
    std::vector<std::string> messages;
    std::string panel0;
  };
  // When connected, the give-up shows a dialog and leaves panel 0 empty. When not connected, there
  // is no dialog and panel 0 says so.
  const Case cases[] = {
      {"connected", 1, {"Error: No answer from TC after sending a command"}, ""},
      {"not connected", 0, {}, "Temperature control not connected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerial serial(clock);
    TFormzyklus& f = make_form(&serial);
    f.lang_index = 0;
    dialogs.clear_shown();
    f.tc_connected = c.connected;
    f.write_unit(1);
    // Two ticks leave the command awaited with no report. The third gives up and resets both the
    // flag and the seconds counter.
    f.reply_watch();
    f.reply_watch();
    EXPECT_EQ(f.awaiting_reply, 1);
    EXPECT_TRUE(dialogs.messages().empty());
    f.reply_watch();
    EXPECT_EQ(f.awaiting_reply, 0);
    EXPECT_EQ(f.reply_wait_seconds, 0);
    EXPECT_EQ(dialogs.messages(), c.messages);
    EXPECT_EQ(f.StatusBar1.panel(0), c.panel0);
  }
}

TEST_F(ProtocolTest, TheReplyWatchCountsOneSecondTicks) {
  // With Timer1 on, each 1000 ms advance runs the reply watch once and adds one to
  // reply_wait_seconds.
  line.presence = 1;
  zyklus().tc_connected = 1;
  zyklus().Timer1.set_enabled(true);
  zyklus().write_unit(1);
  advance_ms(1000);
  EXPECT_EQ(zyklus().reply_wait_seconds, 1);
  advance_ms(1000);
  EXPECT_EQ(zyklus().reply_wait_seconds, 2);
  EXPECT_EQ(zyklus().awaiting_reply, 1);
  advance_ms(1000);
  EXPECT_EQ(zyklus().awaiting_reply, 0);
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"Error: No answer from TC after sending a command"});
  // Given up: the next command goes out at once.
  zyklus().write_preheating(0);
  // With awaiting_reply cleared, write_preheating is written at once rather than deferred, making
  // two frames.
  EXPECT_EQ(line.frames.size(), 2u);
}

// ---- the reply dispatch ----

TEST_F(ProtocolTest, RepliesAreDispatchedByCommandLetterAndSubLetter) {
  struct Case {
    std::string name;
    Bytes reply;
    std::uint8_t start_seq_active;
    std::vector<std::string> messages;
    std::uint8_t tc_connected;
    std::int32_t control_mode;
    bool send_next;    // TIsend switched on
    bool poll_on;      // TImcresponse switched on
    std::string hook;  // the hook that ran, if any
  };
  // Byte 2 selects the command and byte 4 the sub letter, which is why the unknown cases name Byte
  // 2 and Byte 4. A write acknowledgement turns TIsend on only while start_seq_active is 1. An 'O'
  // acknowledgement with state 4 runs the running hook and turns on TImcresponse, while states 0
  // and 1 run the switch-off hook. Of the two connect replies, only the one holding 7 sets
  // tc_connected.
  const Case cases[] = {
      {"connect reply, controller present", connect_reply(), 0, {}, 1, 1, false, false, ""},
      {"connect reply, other value",
       with_checksum({'A', 'T', 'Z', 8, 0, 0, 3}),
       0,
       {},
       0,
       1,
       false,
       false,
       ""},
      {"mode 4 read", mode_reply(4), 0, {}, 0, 4, false, false, "mode"},
      {"mode byte taken as it is", mode_reply(200), 0, {}, 0, 200, false, false, "mode"},
      {"unit read",
       with_checksum({'A', 'T', 'R', 8, 'U', 0, 1}),
       0,
       {"temperature unit detected"},
       0,
       1,
       false,
       false,
       ""},
      {"unknown read",
       with_checksum({'A', 'T', 'R', 8, 'X', 0, 1}),
       0,
       {"Unknown Command in Byte 4"},
       0,
       1,
       false,
       false,
       ""},
      {"write acknowledged during the start sequence",
       write_ack('D'),
       1,
       {},
       0,
       1,
       true,
       false,
       ""},
      {"write acknowledged outside it", write_ack('H'), 0, {}, 0, 1, false, false, ""},
      {"unit write acknowledged", write_ack('U'), 1, {}, 0, 1, true, false, ""},
      {"switch-on acknowledged running, no sequence",
       write_ack('O', 4),
       0,
       {},
       0,
       1,
       false,
       true,
       "running"},
      {"switch-off acknowledged during the sequence",
       write_ack('O', 0),
       1,
       {},
       0,
       1,
       true,
       false,
       "off"},
      {"switch-off acknowledged outside it", write_ack('O', 1), 0, {}, 0, 1, false, false, "off"},
      {"unknown write", write_ack('Z'), 1, {"Unknown Command in Byte 4"}, 0, 1, false, false, ""},
      {"measurement frame as a reply",
       with_checksum({'A', 'T', 'M', 13, 0, 0, 4, 0, 0, 0, 0, 0}),
       0,
       {"Error: wrong timer"},
       0,
       1,
       false,
       false,
       ""},
      {"sign-off reply", with_checksum({'A', 'T', 'Q', 5}), 0, {}, 0, 1, false, false, ""},
      {"unknown command",
       with_checksum({'A', 'T', 'K', 5}),
       0,
       {"Unknown Command in Byte 2"},
       0,
       1,
       false,
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSerial serial(clock);
    TFormzyklus& f = make_form(&serial);
    f.lang_index = 0;
    dialogs.clear_shown();
    std::string hook;
    // Each hook overwrites hook, so the string names the one that ran.
    f.on_control_mode_read = [&] { hook = "mode"; };
    f.on_controller_running = [&] { hook = "running"; };
    f.on_switch_off_acknowledged = [&] { hook = "off"; };
    f.start_seq_active = c.start_seq_active;
    // Set to 1 so the case can show that only the running acknowledgement clears it.
    f.tc_init_running = 1;
    serial.arrive(c.reply);
    // The reader is enabled and its handler called directly, as its timer would call it.
    f.TIresponse.set_enabled(true);
    f.TIresponseTimer();
    // A start still waiting for its acknowledgement (neither the next step nor the poll
    // released) has the reader look again.
    EXPECT_EQ(f.TIresponse.enabled(), !c.send_next && !c.poll_on);
    EXPECT_EQ(dialogs.messages(), c.messages);
    EXPECT_EQ(f.tc_connected, c.tc_connected);
    EXPECT_EQ(f.control_mode, c.control_mode);
    EXPECT_EQ(f.TIsend.enabled(), c.send_next);
    EXPECT_EQ(f.TImcresponse.enabled(), c.poll_on);
    EXPECT_EQ(f.tc_init_running, c.poll_on ? 0 : 1);
    EXPECT_EQ(hook, c.hook);
    EXPECT_EQ(f.StatusBar1.panel(0), c.tc_connected ? "Temperature control connected" : "");
  }
}

TEST_F(ProtocolTest, AReplyWithABadChecksumIsNotDispatched) {
  Bytes reply = connect_reply();
  // Flipping the low bit of the last byte spoils the checksum.
  reply.back() ^= 0x01;
  line.arrive(reply);
  zyklus().TIresponseTimer();
  EXPECT_EQ(zyklus().tc_connected, 0);
  EXPECT_FALSE(zyklus().TIresponse.enabled()) << "outside a start the reader looks once";
  // The status text is matched exactly, including its spelling and trailing space.
  EXPECT_EQ(zyklus().StatusBar1.panel(0), "Checksum error occured ");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ProtocolTest, ARejectedFrameNeverReachesTheDispatcher) {
  // 'X' in place of 'T' at byte 1 gets the frame rejected. Its 'K' would otherwise bring up the
  // unknown-command dialog.
  line.arrive({'A', 'X', 'K', 5, 0});
  zyklus().TIresponseTimer();
  EXPECT_TRUE(dialogs.messages().empty());  // an unknown command would have been reported
  // Rejecting the frame empties the queue, including the byte after the header.
  EXPECT_EQ(line.waiting(), 0u);
}

// ---- the start sequence ----

TEST_F(ProtocolTest, TheStartSequenceSendsOneFramePerAcknowledgement) {
  // Row 1 is the row current_row selects below.
  CycleRecord& row = zyklus().schedule.rows[1];
  row.cycle_name = "261209-000";  // the run's journal is named after it
  row.preheating = 1;
  // duration is a fraction of a day: 50/86400 is 50 s, which the sequence turns into 5
  // duration_ticks.
  row.duration = 50.0 / 86400.0;
  row.set_temp1 = 850;
  row.set_temp2 = 600;
  row.hyst1 = 10;
  row.hyst2 = 30;
  zyklus().unit_celsius = 1;
  // The controller acknowledges every write at once; the switch-on with "running".
  line.on_frame = [this](const Bytes& frame) {
    // State 4 is returned only for an 'O' write whose next byte is 2. Every acknowledgement
    // arrives 20 ms after its write.
    const std::uint8_t state = frame[4] == 'O' && frame[5] == 2 ? 4 : 0;
    line.arrive(write_ack(frame[4], state), 20);
  };

  // As the run start begins it.
  zyklus().current_row = 1;
  zyklus().start_step = 1;
  zyklus().start_seq_active = 1;
  zyklus().tc_init_running = 1;
  zyklus().write_operation(0);
  // 3000 ms covers all seven rounds, since the last frame goes out at 2400 ms.
  advance_ms(3000);

  // The seven frames the sequence must write, in order, byte for byte.
  const std::vector<Bytes> expected = {
      {0x41, 0x54, 0x57, 0x07, 0x4F, 0x00, 0xBE},
      {0x41, 0x54, 0x57, 0x07, 0x50, 0x01, 0xBC},
      {0x41, 0x54, 0x57, 0x07, 0x55, 0x01, 0xB7},
      {0x41, 0x54, 0x57, 0x08, 0x54, 0x05, 0x00, 0xB3},
      {0x41, 0x54, 0x57, 0x0A, 0x44, 0x52, 0x03, 0x58, 0x02, 0x17},
      {0x41, 0x54, 0x57, 0x0A, 0x48, 0x0A, 0x00, 0x1E, 0x00, 0x9A},
      {0x41, 0x54, 0x57, 0x07, 0x4F, 0x02, 0xBC},
  };
  ASSERT_EQ(line.frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line.frames[i].bytes, expected[i]);
    // Read 200 ms after the send, next frame 200 ms after that.
    EXPECT_EQ(line.frames[i].at_ms, static_cast<std::int64_t>(400 * i));
  }
  // The running acknowledgement ends the sequence: step and flags return to 0 and the measurement
  // poll is on.
  EXPECT_EQ(zyklus().duration_ticks, 5);
  EXPECT_EQ(zyklus().start_seq_active, 0);
  EXPECT_EQ(zyklus().start_step, 0);
  EXPECT_EQ(zyklus().tc_init_running, 0);
  EXPECT_TRUE(zyklus().TImcresponse.enabled());
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ProtocolTest, WithoutAnAcknowledgementTheSequenceStaysAtItsStep) {
  // Row 0 this time, and no on_frame hook, so no write is ever acknowledged.
  zyklus().current_row = 0;
  zyklus().start_step = 1;
  zyklus().start_seq_active = 1;
  zyklus().write_operation(0);
  advance_ms(5000);
  // Over 5000 ms only the first step's frame is written, and the step never advances.
  EXPECT_EQ(line.frames.size(), 1u);
  EXPECT_EQ(zyklus().start_step, 1);
  EXPECT_EQ(zyklus().start_seq_active, 1);
}

TEST_F(ProtocolTest, SignOffGoesOutOnlyWhileConnected) {
  zyklus().send_sign_off();
  // Before tc_connected is set, send_sign_off writes nothing.
  EXPECT_TRUE(line.frames.empty());
  zyklus().tc_connected = 1;
  zyklus().send_sign_off();
  ASSERT_EQ(line.frames.size(), 1u);
  EXPECT_EQ(line.frames[0].bytes, (Bytes{0x41, 0x54, 0x51, 0x05, 0x15}));
}

}  // namespace
}  // namespace oxr::test
