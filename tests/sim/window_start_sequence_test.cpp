// The start sequence against a controller that misbehaves at one of its frames: every start
// ends within a few seconds, either measuring (a later reply showed the controller took the
// frames) or ended in order with the pump switched off, and STOP is refused only meanwhile.
#include "Tools_oxr/texts.h"
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

// The opening switch-off, preheating, unit, duration, set temperatures, hystereses, switch-on.
constexpr int kStartFrames = 7;
// The longest a start may take: the sequence itself (about 3 s) and one frame's bound.
constexpr std::int64_t kStartBoundMs = 7000;

struct StartFault {
  std::string name;
  sim::Fault fault;
  int value;
  int frame;     // the fault meets the reply to this frame of the sequence (1..7)
  bool goes_on;  // the run measures afterwards; otherwise it ends in order
};

void PrintTo(const StartFault& c, std::ostream* os) {
  *os << c.name;
}

std::vector<StartFault> start_faults() {
  std::vector<StartFault> out;
  for (int k = 1; k <= kStartFrames; ++k) {
    const std::string at = "AtFrame" + std::to_string(k);
    // A corrupted switch-on acknowledgement: the measurement right behind it shows the
    // controller runs.
    out.push_back({"BadChecksum" + at, sim::Fault::StartBadChecksum, k, 1, k == kStartFrames});
    out.push_back({"LateReply1500" + at, sim::Fault::LateReply, 1500, k, true});
    out.push_back({"LateReply3000" + at, sim::Fault::LateReply, 3000, k, false});
    out.push_back({"Garbage" + at, sim::Fault::Garbage, 3, k, true});
    out.push_back({"SilentFrom" + at, sim::Fault::Silent, -1, k, false});
  }
  out.push_back({"SwitchOnRefused", sim::Fault::SwitchOnRefused, -1, 1, false});
  out.push_back({"SwitchOnRefusedWithState6", sim::Fault::SwitchOnRefused, 6, 1, false});
  return out;
}

class StartSequence : public RunFixture, public ::testing::WithParamInterface<StartFault> {};

TEST_P(StartSequence, EndsWithinItsBound) {
  const StartFault& c = GetParam();
  open_window(4);
  plan(0, "10:01", "01:00");
  const auto inject = [&] { controller().inject(c.fault, c.value); };
  // Nothing goes to or comes from the controller until the start is due.
  if (c.frame == 1) inject();
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().tc_init_running == 1; }, 120));
  const std::int64_t due = clock.monotonic_ms();

  bool injected = c.frame == 1;
  std::int64_t last_starting = due;
  int stops_pressed = 0;
  for (std::int64_t t = 0; t < 20000; t += 10) {
    // The reply to frame k-1 has been read and released frame k: the next reply is frame k's.
    if (!injected && frames_from_pc().size() == static_cast<std::size_t>(c.frame - 1) &&
        w().TIsend.enabled()) {
      inject();
      injected = true;
    }
    if (w().tc_init_running == 1) {
      last_starting = clock.monotonic_ms();
      // The operator keeps pressing STOP: refused while the start runs, and the start goes on.
      if (t % 500 == 0) {
        w().But_stop.click();
        ++stops_pressed;
        EXPECT_EQ(dialogs.messages().back(),
                  "Kein Stop zulässig, Temperatursteuerung wird gerade initialisiert!");
        EXPECT_EQ(status_cell(1), "läuft");
      }
    }
    advance_ms(10);
  }
  ASSERT_TRUE(injected);
  EXPECT_LE(last_starting - due, kStartBoundMs) << "the start ends within its bound";
  EXPECT_EQ(w().tc_init_running, 0);
  EXPECT_GT(stops_pressed, 0);
  EXPECT_LE(times_of(write_operation_frame(2)).size(), 1u) << "one switch-on at most";

  if (c.goes_on) {
    EXPECT_EQ(status_cell(1), "läuft");
    EXPECT_TRUE(w().TImcresponse.enabled());
    EXPECT_TRUE(controller().running());
    EXPECT_GE(w().last_sample_index, 1);
    EXPECT_EQ(w().start_active, 1);
    // Once the controller has confirmed, STOP goes through.
    dialogs.answer_confirm(false);
    w().But_stop.click();
    EXPECT_EQ(w().start_active, 0);
    EXPECT_EQ(status_cell(1), "PC-Stop");
    advance_ms(3000);
  } else {
    EXPECT_EQ(status_cell(1), "T-Break");
    EXPECT_EQ(row(1).status_text, "T-Break");
    EXPECT_EQ(w().start_active, 0);
    EXPECT_TRUE(w().But_start.enabled());
    EXPECT_FALSE(w().But_stop.enabled());
    // The operator is told: no answer, or a start the controller did not confirm.
    const std::string not_confirmed =
        fill_in(added_text(1, AddedText::StartNotConfirmed), {"261209-000"});
    const auto messages = dialogs.messages();
    EXPECT_TRUE(messages.back() == "Fehler: Keine Antwort von TS auf Anfrage" ||
                messages.back() == not_confirmed)
        << messages.back();
    ASSERT_FALSE(frames_from_pc().empty());
    EXPECT_EQ(frames_from_pc().back().bytes, write_operation_frame(0)) << "switched off";
    const std::size_t sent = frames_from_pc().size();
    advance_ms(30000);
    EXPECT_EQ(frames_from_pc().size(), sent) << "nothing more of the start sequence";
    EXPECT_TRUE(w().FormClose()) << "the quit is no longer refused";
  }
  EXPECT_FALSE(controller().running()) << "the pump is left switched off";
}

// The start's first frame cannot be written, and the box that says so waits two minutes for
// an operator who is away: the start's bound runs meanwhile, so the row does not say
// "running" for those minutes while nothing runs.
TEST_F(RunFixture, AStartWhoseFirstFrameFailsEndsWithinItsBoundWhileTheBoxWaits) {
  open_window(4);
  plan(0, "10:01", "01:00");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return is_waiting(row(1).status_text); }, 5));
  ASSERT_TRUE(run_until([&] { return clock.monotonic_ms() > 50'000; }, 120));
  ASSERT_TRUE(is_waiting(row(1).status_text));
  controller().inject(sim::Fault::WriteFails);
  std::string status_in_box;
  dialogs.while_next_message([&] {
    advance_ms(1000);
    controller().clear(sim::Fault::WriteFails);
    advance_ms(kStartBoundMs + 5000);
    status_in_box = row(1).status_text;
    advance_ms(120'000);
  });
  ASSERT_TRUE(run_until([&] { return !dialogs.messages().empty(); }, 30));
  EXPECT_EQ(dialogs.messages().front(), "Keine Verbindung zur Temperatur-Steuerung!");
  EXPECT_EQ(status_in_box, "T-Break");
  EXPECT_FALSE(controller().running());
}

INSTANTIATE_TEST_SUITE_P(Faults, StartSequence, ::testing::ValuesIn(start_faults()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace oxr::test
