// The run events an operator who is away learns of, against the simulated controller on the
// manual clock: for each way a run ends, which events fire, once each, in order, with their
// values; a stop asked for again under the stop's own boxes sends nothing twice; the link lost
// and back; a minute without measured values; recordings recovered; the frame log of a run.
#include <filesystem>
#include <fstream>

#include "Tools_oxr/texts.h"
#include "tests/sim/window_run_support.h"

namespace oxr::test {
namespace {

namespace fs = std::filesystem;

// Keeps each raised run event in the order it came, so tests can compare the whole sequence of
// event words and read any one event's fields.
class RecordingRunEvents : public RunEvents {
 public:
  void raise(const RunEvent& event) override { events.push_back(event); }
  // Maps each recorded event to its word in raise order; a normal end gives started, ended, saved.
  std::vector<std::string> words() const {
    std::vector<std::string> out;
    for (const RunEvent& e : events) out.push_back(run_event_word(e.kind));
    return out;
  }
  // Returns the first event of that kind, or nullptr when none was raised; the pointer stays valid
  // only until events grows again.
  const RunEvent* find(RunEventKind kind) const {
    for (const RunEvent& e : events)
      if (e.kind == kind) return &e;
    return nullptr;
  }
  std::vector<RunEvent> events;
};

// While `valueless`, measurement frames arrive with a sample number past the buffer (and a
// good checksum): the line talks, but no value can be stored. Everything else is unchanged.
class ValuelessLine : public SerialLibrary {
 public:
  // Wraps another serial library and forwards every call to it; only read_byte changes bytes.
  // inner_ is held by reference, so the wrapped library must outlive this object.
  explicit ValuelessLine(SerialLibrary& inner) : inner_(inner) {}
  bool valueless = false;

  void open(int p) override { inner_.open(p); }
  void set_buffer_sizes(int p, int i, int o) override { inner_.set_buffer_sizes(p, i, o); }
  void ComSetState(int p, int b, int d, int s, char pa, int x) override {
    inner_.ComSetState(p, b, d, s, pa, x);
  }
  std::uint8_t usable(int p) override { return inner_.usable(p); }
  unsigned receive_count(int p) override { return inner_.receive_count(p); }
  void read_byte(int p, std::uint8_t* byte) override {
    inner_.read_byte(p, byte);
    // Bytes are gathered into frame_ from an 'A' on; a byte that arrives with no frame open and is
    // not 'A' passes unchanged and is not tracked.
    if (frame_.empty() && *byte != 'A') return;  // the reader skips it
    const std::size_t i = frame_.size();
    // frame_[3] is taken as the frame's total length, the closing checksum byte included. Only
    // once that byte is in and the frame is at least 14 bytes long are positions 11 and 12
    // overwritten with 0xFF.
    if (valueless && frame_.size() >= 4 && frame_[3] >= 14) {
      if (i == 11 || i == 12) *byte = 0xFF;
      // At the last position the byte is replaced so that all bytes of the frame sum to zero
      // modulo 256: if the earlier bytes sum to 0x1A3, the uint8 sum is 0xA3 and the byte becomes
      // 0x5D.
      if (i + 1 == frame_[3]) {
        std::uint8_t sum = 0;
        for (std::uint8_t b : frame_) sum = static_cast<std::uint8_t>(sum + b);
        *byte = static_cast<std::uint8_t>(0x100 - sum);
      }
    }
    frame_.push_back(*byte);
    // A frame ends once as many bytes as its length byte names have been read; a length below 4
    // ends it at the fourth byte.
    if (frame_.size() >= 4 && frame_.size() >= frame_[3]) frame_.clear();
  }
  void write_byte(int p, std::uint8_t b) override { inner_.write_byte(p, b); }
  // Drops the partial frame as well, so tracking starts again at the next 'A' after the input is
  // flushed.
  void discard_input(int p) override {
    frame_.clear();
    inner_.discard_input(p);
  }
  std::uint8_t present(int p) override { return inner_.present(p); }
  void toggle_first_half(int p) override { inner_.toggle_first_half(p); }
  void toggle_second_half(int p) override { inner_.toggle_second_half(p); }

 private:
  SerialLibrary& inner_;
  std::vector<std::uint8_t> frame_;
};

class WindowRunEvents : public RunFixture {
 protected:
  // Attaches a mode-4 controller on port 0 and builds the form on line, or on the plain simulator
  // when line is null. It then waits 2 s for the connect exchange at the first show and clears the
  // shown dialogs, so tests see only what follows.
  TFormzyklus& open(SerialLibrary* line = nullptr) {
    sim.attach(0, sim::ControllerConfig{.mode = 4});
    make_form(line ? line : &sim);
    w().run_events = &events;
    w().FormCreate();
    w().form.show();
    advance_ms(2000);
    EXPECT_EQ(w().tc_connected, 1);
    dialogs.clear_shown();
    return w();
  }
  // A one-hour cycle from 10:01, measuring for a minute.
  void measuring() {
    // The comment carries quotes, a semicolon and $( ) so the event tests can check that it comes
    // through unchanged.
    plan(0, "10:01", "01:00", "Lauf \"A\"; $(touch x)");
    w().But_start.click();
    // The clock starts shortly after 10:00, so 120 s covers the wait for the 10:01 start and its
    // confirmation.
    ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
    advance_ms(60'000);
  }
  // Tallies the events of one kind, for the once-each checks.
  std::size_t count(RunEventKind kind) const {
    std::size_t n = 0;
    for (const RunEvent& e : events.events) n += e.kind == kind ? 1 : 0;
    return n;
  }

  // Handed to the form as its run_events, so every event the window raises lands here.
  RecordingRunEvents events;
};

TEST_F(WindowRunEvents, TheConfirmedStartIsAnnouncedOnceWithTheCyclesValues) {
  open();
  w().But_new.click();
  type(w().MEstartz, "10:01");
  type(w().MEcycled, "01:00");
  type(w().MEtarget1, "85");
  w().Edit_comment.set_text("Lauf \"A\"; $(touch x)");
  w().But_takeover.click();
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().TImcresponse.enabled(); }, 120));
  advance_ms(60'000);
  // After a minute of normal measuring only the start has been announced: no warning and no end.
  ASSERT_EQ(events.words(), std::vector<std::string>{"started"});
  const RunEvent& e = events.events[0];
  EXPECT_EQ(e.cycle, "261209-000");
  EXPECT_EQ(e.set1, "85");
  // Zone 2's set value was never typed; the event carries the 60 the form supplied.
  EXPECT_EQ(e.set2, "60");
  EXPECT_EQ(e.unit, "C");
  EXPECT_EQ(e.comment, "Lauf \"A\"; $(touch x)");
  // The first 18 characters compare down to the tens of seconds, so the confirmation may fall
  // anywhere from 10:01:00 to 10:01:09.
  EXPECT_EQ(e.time.substr(0, 18), "09.12.2026 10:01:0");
  EXPECT_TRUE(e.t1.empty()) << "nothing measured yet when the start is confirmed";
  EXPECT_FALSE(e.urgent);
  EXPECT_EQ(e.summary, "Messzyklus 261209-000 läuft");
  EXPECT_EQ(e.body, "Sollwert 1: 85 °C, Sollwert 2: 60 °C\nGeplantes Ende: 09.12.2026 11:01");
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Running);
}

// The ways a run is ended; ByTime does nothing and lets the cycle reach its planned end.
enum class How { ByTime, Stop, AtController, NoSignOfLife, LineDown, Silent, UndefinedState };

struct EndCase {
  std::string name;
  How how;
  std::vector<std::string> words;
  std::string status;       // as the German table shows it
  std::string status_word;  // OXR_STATUS
  // The first cause, in German, as the ended event carries it.
  std::string reason;
  bool urgent;
  TFormzyklus::TrayPicture tray_after;
};

class RunEnds : public WindowRunEvents, public ::testing::WithParamInterface<EndCase> {
 protected:
  void end(How how) {
    switch (how) {
      case How::ByTime:
        break;  // the controller ends the one-hour cycle at its time
      case How::Stop:
        // The answer No is queued before the click, for the confirmation box the stop brings up.
        dialogs.answer_confirm(false);
        w().But_stop.click();
        break;
      case How::AtController:
        controller().inject(sim::Fault::StopAtController);
        break;
      case How::NoSignOfLife:
        // With Timer1 off for 6 s the program sends no sign of life, so the controller breaks the
        // cycle off; this case expects TC-Break.
        w().Timer1.set_enabled(false);
        advance_ms(6000);
        w().Timer1.set_enabled(true);
        break;
      case How::LineDown:
        controller().inject(sim::Fault::LineDown);
        break;
      case How::Silent:
        controller().inject(sim::Fault::Silent);
        break;
      case How::UndefinedState:
        // Queues No for the box that the undefined state brings up.
        dialogs.answer_confirm(false);
        controller().inject(sim::Fault::UndefinedState);
        break;
    }
  }
};

TEST_P(RunEnds, EachEndIsAnnouncedOnceWithItsStatusAndFirstCause) {
  const EndCase& c = GetParam();
  open();
  measuring();
  end(c.how);
  // 3700 s covers the ByTime case: measuring stops being forced at about 10:02, and the one-hour
  // cycle ends at 11:01, some 3540 s later.
  ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 3700));
  advance_ms(120'000);  // nothing more comes later

  // Compares the whole word sequence, so a repeated or extra event fails too; only the lost line
  // adds link-lost before the end.
  EXPECT_EQ(events.words(), c.words);
  const RunEvent* ended = events.find(RunEventKind::CycleEnded);
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->cycle, "261209-000");
  // The summary says what the table shows; the status is the same word in every language.
  EXPECT_EQ(c.status, status_cell(1)) << "what the table shows";
  EXPECT_EQ(ended->status, c.status_word);
  EXPECT_EQ(ended->reason, c.reason);
  EXPECT_EQ(ended->urgent, c.urgent);
  // The summary is the table's German status after a fixed prefix, e.g. "Messzyklus 261209-000
  // beendet: TC-Stop".
  EXPECT_EQ(ended->summary, "Messzyklus 261209-000 beendet: " + c.status);
  const std::string data_file = file("261209-000.oxr").string();
  EXPECT_EQ(ended->file, data_file);
  EXPECT_FALSE(ended->t1.empty()) << "the last temperatures shown";
  // Every end here also announces the saved file, at the same path the ended event names.
  const RunEvent* saved = events.find(RunEventKind::DataSaved);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->file, data_file);
  EXPECT_FALSE(saved->urgent);
  EXPECT_EQ(w().tray_status().picture, c.tray_after);
}

using P = TFormzyklus::TrayPicture;
// Only the end by time and the PC stop leave the tray Idle. The undefined state reports PC-Stop as
// its status, yet it is urgent and leaves the tray on Fault.
INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnds,
    ::testing::Values(
        EndCase{"McEnd",
                How::ByTime,
                {"started", "ended", "saved"},
                "beendet",
                "terminated",
                "Endzeit des Messzyklus erreicht",
                false,
                P::Idle},
        EndCase{"PcStop",
                How::Stop,
                {"started", "ended", "saved"},
                "PC-Stop",
                "PC-Stop",
                "Abbruch des Messzyklus durch PC-Stop",
                true,
                P::Idle},
        EndCase{"TcStop",
                How::AtController,
                {"started", "ended", "saved"},
                "TC-Stop",
                "TC-Stop",
                "Abbruch des Messzyklus durch OFF an TS",
                true,
                P::Fault},
        EndCase{"TcBreak",
                How::NoSignOfLife,
                {"started", "ended", "saved"},
                "TC-Break",
                "TC-Break",
                "Abbruch des Messzyklus an TS -> Kein PC-Signal",
                true,
                P::Fault},
        EndCase{"ConnectBreak",
                How::LineDown,
                {"started", "link-lost", "ended", "saved"},
                "CON-Break",
                "CON-Break",
                "Abbruch des Messzyklus - Verbindung unterbrochen",
                true,
                P::Fault},
        EndCase{"TBreak",
                How::Silent,
                {"started", "ended", "saved"},
                "T-Break",
                "T-Break",
                "Keine Messwerte von TS",
                true,
                P::Fault},
        EndCase{"UndefinedState",
                How::UndefinedState,
                {"started", "ended", "saved"},
                "PC-Stop",
                "PC-Stop",
                "Unbekannter Abbruch des Messzyklus.\nStatus des abgebrochenen Zyklus ist "
                "PC-Stop.",
                true,
                P::Fault}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(WindowRunEvents, AStartTheControllerRefusesEndsWithItsCauseAndWasNeverStarted) {
  open();
  // The refused switch-on ends the start with no started and no saved event: only ended, status
  // T-Break, urgent.
  sim.controller().inject(sim::Fault::SwitchOnRefused);
  plan(0, "10:01", "01:00");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 120));
  advance_ms(60'000);
  ASSERT_EQ(events.words(), std::vector<std::string>{"ended"});
  EXPECT_EQ(events.events[0].status, "T-Break");
  EXPECT_EQ(events.events[0].reason, "Die Temperatursteuerung hat den Start nicht bestätigt");
  EXPECT_TRUE(events.events[0].urgent);
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Fault);
}

TEST_F(WindowRunEvents, AStopAskedForAgainUnderTheStopsBoxesSendsNothingTwice) {
  open();
  measuring();
  // While the continuation question is up: STOP again, and the line goes down, which makes
  // the link watch stop the run once more.
  dialogs.answer_confirm(false, [&] {
    w().But_stop.click();
    sim.controller().inject(sim::Fault::LineDown);
    advance_ms(5000);
    w().But_stop.click();
  });
  w().But_stop.click();
  advance_ms(30'000);
  // Each kind is counted on its own: neither the second STOP nor the link watch may announce a
  // second start, end or save.
  EXPECT_EQ(count(RunEventKind::CycleStarted), 1u);
  EXPECT_EQ(count(RunEventKind::CycleEnded), 1u);
  EXPECT_EQ(count(RunEventKind::DataSaved), 1u);
  EXPECT_EQ(count(RunEventKind::LinkLost), 0u) << "the schedule was no longer armed";
  EXPECT_EQ(events.find(RunEventKind::CycleEnded)->status, "PC-Stop");
  // The end came before its own file: the operator reads them in that order.
  EXPECT_EQ(events.words(), (std::vector<std::string>{"started", "ended", "saved"}));
}

TEST_F(WindowRunEvents, StoppingAnArmedScheduleThatNeverStartedAnnouncesNoEnd) {
  open();
  plan(0, "10:30", "01:00");
  w().But_start.click();
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Armed);
  EXPECT_EQ(w().tray_status().tooltip,
            "OXR - Pump Control\nZyklus 261209-000 wartet auf den Start am 09.12.2026 10:30");
  // Stopped before 10:30, nothing ran: no event at all, and the tray returns to Idle.
  w().But_stop.click();
  EXPECT_TRUE(events.events.empty());
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Idle);
}

TEST_F(WindowRunEvents, TheLinkLostWhileArmedAndBackAreEachAnnouncedOnce) {
  open();
  plan(0, "10:30", "01:00");
  w().But_start.click();
  sim.controller().inject(sim::Fault::LineDown);
  // Ten seconds with the line down lets the link watch notice while the schedule is armed;
  // link-lost comes once although the fault lasts.
  advance_ms(10'000);
  ASSERT_EQ(events.words(), std::vector<std::string>{"link-lost"});
  const RunEvent& lost = events.events[0];
  EXPECT_TRUE(lost.urgent);
  EXPECT_EQ(lost.cycle, "261209-000");
  EXPECT_EQ(lost.summary, "Keine Temperatursteuerung angeschlossen");
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Fault);

  // With the fault cleared, link-back follows once and is not urgent.
  sim.controller().clear(sim::Fault::LineDown);
  advance_ms(10'000);
  ASSERT_EQ(events.words(), (std::vector<std::string>{"link-lost", "link-back"}));
  EXPECT_FALSE(events.events[1].urgent);
  EXPECT_EQ(events.events[1].summary, "Temperatursteuerung antwortet wieder");
}

TEST_F(WindowRunEvents, AMinuteWithoutMeasuredValuesIsAnnouncedOnceWhileTheRunGoesOn) {
  ValuelessLine line(sim);
  open(&line);
  measuring();
  // From here on, every frame of 14 bytes or more loses its values; the time until the warning is
  // measured on the monotonic clock.
  line.valueless = true;
  const std::int64_t from = clock.monotonic_ms();
  ASSERT_TRUE(run_until([&] { return count(RunEventKind::NoValues) == 1; }, 120));
  const std::int64_t after = clock.monotonic_ms() - from;
  EXPECT_GE(after, TFormzyklus::kNoValuesMs);
  EXPECT_LE(after, TFormzyklus::kNoValuesMs + 7000) << "the next poll tells it";
  const RunEvent* e = events.find(RunEventKind::NoValues);
  EXPECT_TRUE(e->urgent);
  EXPECT_EQ(e->cycle, "261209-000");
  EXPECT_EQ(w().start_active, 1) << "a warning, the run goes on";
  // Five more valueless minutes raise nothing more: the warning comes once for each silent
  // stretch.
  advance_ms(300'000);
  EXPECT_EQ(count(RunEventKind::NoValues), 1u);

  // Values again, then another silent minute: told again.
  line.valueless = false;
  // Thirty seconds with values re-arm the warning; the test relies on kNoValuesMs fitting into the
  // 70 s that follow.
  advance_ms(30'000);
  line.valueless = true;
  advance_ms(70'000);
  EXPECT_EQ(count(RunEventKind::NoValues), 2u);
}

TEST_F(WindowRunEvents, AFallbackFileIsAnnouncedUrgentlyWithItsPath) {
  open();
  plan(0, "10:01", "00:01");
  fs::create_directory(file("261209-000.oxr"));  // no file can be written under that name
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 200));
  // No saved event: fallback takes its place, and the ended event already names the fallback path.
  ASSERT_EQ(events.words(), (std::vector<std::string>{"started", "ended", "fallback"}));
  const RunEvent& fallback = events.events[2];
  EXPECT_TRUE(fallback.urgent);
  EXPECT_EQ(fallback.file, file("oxr-unsaved-261209-000.oxr").string());
  EXPECT_EQ(events.events[1].file, fallback.file);
  EXPECT_EQ(fallback.body, dialogs.messages().at(0)) << "the same words as the box";
  EXPECT_EQ(w().tray_status().picture, TFormzyklus::TrayPicture::Fault);
}

TEST_F(WindowRunEvents, RecoveredRecordingsAreAnnouncedAtTheFirstShow) {
  open();
  measuring();
  // Captures the journal written while measuring, before the form is destroyed.
  const std::string journal = file_bytes("261209-000.oxr.journal");
  ASSERT_FALSE(journal.empty());
  form.reset();
  // Drops the first run's events, so only those raised at the second show are compared.
  events.events.clear();
  { std::ofstream(file("261209-000.oxr.journal"), std::ios::binary) << journal; }
  dialogs.answer_confirm(false);  // the rest of the cycle is not planned again
  // open() rebuilds the form on the same files. Its first show turns the journal back into the
  // data file and offers the rest of the cycle, which the queued No refuses.
  open();
  ASSERT_EQ(events.words(), std::vector<std::string>{"recovered"});
  EXPECT_EQ(events.events[0].cycle, "261209-000");
  EXPECT_EQ(events.events[0].file, file("261209-000.oxr").string());
  EXPECT_TRUE(fs::exists(file("261209-000.oxr")));
}

TEST_F(WindowRunEvents, TheTrayShowsTheRunningCycleItsRemainingTimeAndTemperatures) {
  open();
  measuring();
  // At 10:30:00 the cycle planned to end at 11:01 has 31 minutes left, as the tooltip must say.
  ASSERT_TRUE(run_until([&] { return format_time(clock.now()) == "10:30:00"; }, 1800));
  const TFormzyklus::TrayStatus s = w().tray_status();
  EXPECT_EQ(s.picture, TFormzyklus::TrayPicture::Running);
  ASSERT_FALSE(w().Lab_tact1.caption().empty());
  EXPECT_EQ(s.tooltip,
            "OXR - Pump Control\nMesszyklus 261209-000 läuft\nRestlaufzeit: 00:31:00\n"
            "Zone 1: " +
                w().Lab_tact1.caption() + " °C, Zone 2: " + w().Lab_tact2.caption() + " °C");
}

class FrameLogOfARun : public WindowRunEvents {
 protected:
  // Flushes the log first so every line written so far is on disk, then reads the whole file as
  // bytes.
  std::string log_text() {
    log->flush();
    std::ifstream in(file("oxr-pump.log"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::unique_ptr<FrameLog> log;
};

TEST_F(FrameLogOfARun, EveryFrameBothWaysAndEveryEventIsLogged) {
  log = std::make_unique<FrameLog>(file("oxr-pump.log"));
  sim.attach(0, sim::ControllerConfig{.mode = 4});
  make_form(&sim);
  w().frame_log = log.get();
  w().run_events = &events;
  w().FormCreate();
  w().form.show();
  advance_ms(2000);
  plan(0, "10:01", "00:01");
  w().But_start.click();
  ASSERT_TRUE(run_until([&] { return w().start_active == 0; }, 200));
  advance_ms(2000);

  const std::string text = log_text();
  // The connect request at the first show and the controller's answer.
  EXPECT_NE(text.find("09.12.2026 10:00:00.000 TX 41 54 5A 05 0C\r\n"), std::string::npos);
  EXPECT_NE(text.find(" RX 41 54 5A "), std::string::npos);
  // Switch-on, and measurement frames.
  EXPECT_NE(text.find(" TX 41 54 57 07 4F 02 BC\r\n"), std::string::npos);
  EXPECT_NE(text.find(" RX 41 54 4D "), std::string::npos);
  const std::size_t started = text.find(" EVENT started cycle=\"261209-000\"");
  ASSERT_NE(started, std::string::npos);
  // The started line names the set values the controller was given.
  const std::string started_line = text.substr(started, text.find('\r', started) - started);
  const RunEvent* e = events.find(RunEventKind::CycleStarted);
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(e->set1.empty());
  EXPECT_NE(started_line.find(" set1=\"" + e->set1 + "\" set2=\"" + e->set2 + "\""),
            std::string::npos)
      << started_line;
  EXPECT_NE(text.find(" EVENT ended cycle=\"261209-000\" status=\"terminated\""),
            std::string::npos);
  // Every frame the controller got is in the log, in hex.
  std::size_t from_pc = 0;
  // Counts the frames the simulated controller recorded as coming from the PC.
  for (const auto& f : controller().log())
    if (f.from_pc) ++from_pc;
  std::size_t tx_lines = 0;
  // Each " TX " found counts one sent line; pos steps past each match so no match is counted
  // twice.
  for (std::size_t pos = 0; (pos = text.find(" TX ", pos)) != std::string::npos; ++pos) ++tx_lines;
  // Equal counts mean every frame sent was logged, and none twice.
  EXPECT_EQ(tx_lines, from_pc);
}

TEST_F(FrameLogOfARun, ALogThatCannotBeWrittenIsReportedOnceInPanelZeroAndTheRunGoesOn) {
  // The folder does not exist, so the log can be neither opened nor written.
  log = std::make_unique<FrameLog>(file("no such folder") / "oxr-pump.log");
  sim.attach(0, sim::ControllerConfig{.mode = 4});
  make_form(&sim);
  w().frame_log = log.get();
  w().FormCreate();
  w().form.show();
  advance_ms(1500);  // the connect request's line found the log failed; its answer is shown
  const std::string told = w().StatusBar1.panel(0);
  // rfind with position 0 checks that the panel text starts with this message; the cause follows
  // in parentheses.
  EXPECT_EQ(told.rfind("Protokoll " + (file("no such folder") / "oxr-pump.log").string() +
                           " kann nicht geschrieben werden (",
                       0),
            0u)
      << told;
  plan(0, "10:01", "00:01");
  w().But_start.click();
  // Counts the polls during the run that still show the same message; zero means it was shown once
  // and then replaced.
  int told_again = 0;
  ASSERT_TRUE(run_until(
      [&] {
        told_again += w().StatusBar1.panel(0) == told ? 1 : 0;
        return w().start_active == 0;
      },
      200));
  EXPECT_EQ(told_again, 0) << "once";
  for (const std::string& m : dialogs.messages())
    EXPECT_EQ(m.find("Protokoll"), std::string::npos) << "never a box: " << m;
  // The failed log does not disturb the run: it ends by time and its data file is written.
  EXPECT_EQ(status_cell(1), "beendet") << "the run went its way";
  EXPECT_TRUE(fs::exists(file("261209-000.oxr")));
}

}  // namespace
}  // namespace oxr::test
