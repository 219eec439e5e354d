// Run events for an operator who is away: each is decided once, at the place the run decides
// it, written to the frame log and handed to the sink the program entry set. Also the frame
// log's share of the line, the faults of the log and the event command, and the tray's status.
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/editor_values.h"
#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

constexpr const char* kProgramTitle = "OXR - Pump Control";

// Date and time joined by one space; every event's time field is written this way.
std::string time_text(DateTime t) {
  return format_date(t) + " " + format_time(t);
}

// hh:mm:ss of a duration of up to a day (an endless cycle's 24:00:00 included).
std::string duration_text(DateTime d) {
  // A zero or negative span shows as 00:00:00, and the milliseconds are cut to whole seconds. For
  // example, 3 725 400 ms gives 3725 s, which is "01:02:05". Hours are not wrapped, so a full day
  // reads 24:00:00.
  const std::int64_t s = d > 0 ? to_ms(d) / 1000 : 0;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return buffer;
}

// One line of the frame log: the event's word, then its values.
std::string log_line(const RunEvent& e) {
  // The event's word comes first, then " urgent" if the event is urgent, then key="value" pairs in
  // a fixed order. Time, summary and body are not part of the line, because the log stamps its own
  // time in log_text.
  std::string line = run_event_word(e.kind);
  if (e.urgent) line += " urgent";
  // Empty values are left out altogether. A quote or backslash gets a backslash in front, so a
  // value can never end its field early. For example, the value ab"c is written as reason="ab\"c".
  const auto field = [&line](const char* key, const std::string& value) {
    if (value.empty()) return;
    line += ' ';
    line += key;
    line += "=\"";
    for (char c : value) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  };
  field("cycle", e.cycle);
  field("status", e.status);
  field("reason", e.reason);
  field("file", e.file);
  field("t1", e.t1);
  field("t2", e.t2);
  field("set1", e.set1);
  field("set2", e.set2);
  field("unit", e.unit);
  field("comment", e.comment);
  return line;
}

// The end words as the English table shows them, whatever the language: a script that tests
// OXR_STATUS for "terminated" must not take every German end for a fault.
std::string status_word_for_scripts(int lang, const std::string& shown) {
  // The shown text is compared with messages 24, 25, 26, 81, 82 and 85 in the current language. On
  // a match, the same message from language 0 is returned. Any other text passes through
  // unchanged.
  for (int k : {24, 25, 26, 81, 82, 85})
    if (message_text(lang, k) == shown) return message_text(0, k);
  return shown;
}

}  // namespace

// The notice timer is one-shot: it turns itself off and only then puts side_fault_text into panel
// 0. A reported fault therefore reaches the status bar one tick later than the report.
void TFormzyklus::wire_run_events() {
  Ereignisbefehl1.set_caption(added_text(1, AddedText::CommandMenu));
  Ereignisbefehl1.OnClick = [this] {
    if (show_event_command_settings) show_event_command_settings();
  };
  side_fault_notice.OnTimer = [this] {
    side_fault_notice.set_enabled(false);
    StatusBar1.set_panel(0, side_fault_text);
  };
}

// Only the common fields are filled here (kind, time, unit letter and the last shown
// temperatures). Each caller adds the cycle, texts and urgency.
RunEvent TFormzyklus::make_run_event(RunEventKind kind) const {
  RunEvent e;
  e.kind = kind;
  e.time = time_text(env.clock.now());
  e.unit = unit_celsius == 1 ? "C" : "F";
  e.t1 = last_t1;
  e.t2 = last_t2;
  return e;
}

// While note_run_end holds events, they are queued and neither logged nor passed to the sink.
// announce_run_end then sends them after the end event. An urgent event's summary becomes the tray
// fault.
void TFormzyklus::raise_run_event(RunEvent event) {
  if (holding_events == 1) {
    held_events.push_back(std::move(event));
    return;
  }
  log_text("EVENT", log_line(event));
  if (event.urgent) tray_fault = event.summary;
  if (run_events) run_events->raise(event);
}

// This runs once per run, guarded by run_start_announced. It restarts the no-values clock so
// kNoValuesMs counts from the start. It also drops the previous run's temperatures, file and tray
// fault.
void TFormzyklus::announce_cycle_started() {
  if (run_start_announced == 1 || current_row < 0 || current_row >= kRowCount) return;
  run_start_announced = 1;
  no_values_announced = 0;
  last_value_ms = env.clock.monotonic_ms();
  last_t1.clear();
  last_t2.clear();
  last_saved_file.clear();
  tray_fault.clear();

  const CycleRecord& r = schedule.rows[static_cast<std::size_t>(current_row)];
  const bool celsius = unit_celsius == 1;
  RunEvent e = make_run_event(RunEventKind::CycleStarted);
  e.cycle = r.cycle_name;
  e.comment = r.comment;
  e.set1 = std::to_string(shown_from_internal(TempKind::SetTemperature, celsius, r.set_temp1));
  // Zone 2 follows zone 1 in modes 2 and 3 and is not used in mode 1.
  if (control_mode == 4)
    e.set2 = std::to_string(shown_from_internal(TempKind::SetTemperature, celsius, r.set_temp2));
  else if (control_mode == 2 || control_mode == 3)
    e.set2 = e.set1;
  const std::string unit = celsius ? "°C" : "°F";
  e.summary = fill_in(added_text(lang_index, AddedText::EventStarted), {r.cycle_name});
  e.body = fill_in(added_text(lang_index, AddedText::EventStartedBody),
                   {e.set1, e.set2.empty() ? "--" : e.set2, unit,
                    format_date(r.end_date) + " " + format_time_hm(r.end_time)});
  raise_run_event(std::move(e));
}

// Holding starts here, before the run's end is worked through, so events raised in between follow
// the end event. The row is the first selected running row, 1-based, with 0 meaning none. For the
// cause, a given notice wins. Otherwise an unannounced start counts as "not confirmed" unless the
// end was a connect break. Otherwise the end reason's message is used.
TFormzyklus::RunEndNote TFormzyklus::note_run_end(const std::string& notice) {
  holding_events = 1;
  RunEndNote note;
  for (int k = 1; k <= kRowCount; ++k) {
    if (row_selected[static_cast<std::size_t>(k - 1)] == 1 &&
        is_running(schedule.rows[static_cast<std::size_t>(k - 1)].status_text)) {
      note.row = k;
      break;
    }
  }
  if (!notice.empty())
    note.cause = notice;
  else if (run_start_announced == 0 && end_reason != EndReason::ConnectBreak)
    note.cause = added_text(lang_index, AddedText::EventStartNotConfirmed);
  else
    note.cause = msg(end_message_number(end_reason));
  note.operator_stop = end_reason == EndReason::PcStop && notice.empty();
  return note;
}

// Holding is switched off before the replay and the queue is swapped out, so replayed events go
// straight through and are never queued again.
void TFormzyklus::announce_run_end(const RunEndNote& note) {
  holding_events = 0;
  std::vector<RunEvent> held;
  held.swap(held_events);
  if (note.row != 0) {
    const CycleRecord& r = schedule.rows[static_cast<std::size_t>(note.row - 1)];
    // What the row's status cell shows; a row the stop left without an end word (its end
    // falls on this very second) ended by time or by its reason.
    std::string status = cell(note.row, 6).text();
    // If the row's status cell still shows no end word, the status becomes msg(24) for McEnd, or
    // the end status word otherwise.
    if (status.empty() || is_running(status) || is_waiting(status) || is_please_start(status))
      status = end_reason == EndReason::McEnd ? msg(24) : end_status_word();
    RunEvent e = make_run_event(RunEventKind::CycleEnded);
    e.cycle = r.cycle_name;
    e.comment = r.comment;
    e.status = status_word_for_scripts(lang_index, status);
    e.reason = note.cause;
    e.file = last_saved_file;
    e.urgent = status != msg(24);
    e.summary = fill_in(added_text(lang_index, AddedText::EventEnded), {r.cycle_name, status});
    e.body = note.cause;
    if (!e.t1.empty())
      e.body += "\n" + fill_in(added_text(lang_index, AddedText::EventTemperatures),
                               {e.t1, e.t2.empty() ? "--" : e.t2, e.unit == "C" ? "°C" : "°F"});
    const bool fault = e.urgent && !note.operator_stop;
    raise_run_event(std::move(e));
    // The operator's own STOP is an end, not a fault to be shown in the tray.
    if (!fault) tray_fault.clear();
    run_start_announced = 0;
    no_values_announced = 0;
    last_saved_file.clear();
  }
  // Held events are replayed even when no running row was found and no end event was sent.
  for (RunEvent& e : held) raise_run_event(std::move(e));
}

// Only DataSaved is not urgent. Both DataSaved and FallbackUsed record the file, which a later end
// event then reports in its file field.
void TFormzyklus::announce_data_saved(RunEventKind kind, const std::filesystem::path& file,
                                      const std::string& text) {
  RunEvent e = make_run_event(kind);
  e.cycle = header.cycle_name;
  e.comment = header.comment;
  e.file = file.string();
  if (kind != RunEventKind::DataNotSaved) last_saved_file = e.file;
  e.urgent = kind != RunEventKind::DataSaved;
  const AddedText summary = kind == RunEventKind::DataSaved      ? AddedText::EventSaved
                            : kind == RunEventKind::FallbackUsed ? AddedText::EventFallback
                                                                 : AddedText::EventNotSaved;
  e.summary = fill_in(added_text(lang_index, summary), {header.cycle_name});
  // The body is the caller's text, or the file path when no text is given.
  e.body = text.empty() ? e.file : text;
  if (e.urgent) e.reason = text;
  raise_run_event(std::move(e));
}

void TFormzyklus::announce_recovered(const JournalRecovery& recovery, const std::string& text) {
  RunEvent e = make_run_event(RunEventKind::RecordingsRecovered);
  e.cycle = recovery.cycle_name;
  e.file = recovery.data_file.string();
  e.summary = fill_in(added_text(lang_index, AddedText::EventRecovered), {recovery.cycle_name});
  e.body = text;
  e.reason = text;
  raise_run_event(std::move(e));
}

// This is edge-triggered. A loss is announced once while connected and started, and "back" only
// follows an announced loss. The loop keeps overwriting the cycle, so the last selected row wins.
void TFormzyklus::link_presence_seen(bool present) {
  if (!present && tc_connected == 1 && start_active == 1 && link_loss_announced == 0) {
    link_loss_announced = 1;
    RunEvent e = make_run_event(RunEventKind::LinkLost);
    for (int k = 1; k <= kRowCount; ++k)
      if (row_selected[static_cast<std::size_t>(k - 1)] == 1)
        e.cycle = schedule.rows[static_cast<std::size_t>(k - 1)].cycle_name;
    e.urgent = true;
    e.reason = msg(9);
    e.summary = msg(9);
    e.body = fill_in(added_text(lang_index, AddedText::EventLinkLostBody), {e.cycle});
    raise_run_event(std::move(e));
  } else if (present && link_loss_announced == 1) {
    link_loss_announced = 0;
    RunEvent e = make_run_event(RunEventKind::LinkBack);
    e.summary = added_text(lang_index, AddedText::EventLinkBack);
    e.body = added_text(lang_index, AddedText::EventLinkBackBody);
    e.reason = e.summary;
    raise_run_event(std::move(e));
  }
}

// Each measured value resets the silence watch and keeps the shown captions for later events.
void TFormzyklus::note_measured_value() {
  last_value_ms = env.clock.monotonic_ms();
  no_values_announced = 0;
  last_t1 = Lab_tact1.caption();
  last_t2 = Lab_tact2.caption();
}

// At most one event is raised per silence. It fires only after the start was announced, once
// kNoValuesMs pass without note_measured_value.
void TFormzyklus::watch_measured_values() {
  if (run_start_announced == 0 || no_values_announced == 1 ||
      env.clock.monotonic_ms() - last_value_ms < kNoValuesMs)
    return;
  no_values_announced = 1;
  RunEvent e = make_run_event(RunEventKind::NoValues);
  if (current_row >= 0 && current_row < kRowCount)
    e.cycle = schedule.rows[static_cast<std::size_t>(current_row)].cycle_name;
  e.urgent = true;
  e.summary = added_text(lang_index, AddedText::EventNoValues);
  e.reason = e.summary;
  e.body = fill_in(added_text(lang_index, AddedText::EventNoValuesBody), {e.cycle});
  raise_run_event(std::move(e));
}

// With no frame log, nothing is written or reported. A log failure is reported only once. The flag
// is set before report_side_fault, because that call logs through log_text and would otherwise
// report again.
void TFormzyklus::log_frame(FrameLog::Direction direction, const std::uint8_t* bytes,
                            std::size_t count, std::string_view note) {
  if (!frame_log) return;
  frame_log->frame(env.clock.now(), direction, bytes, count, note);
  if (frame_log->failed() && frame_log_fault_reported == 0) {
    frame_log_fault_reported = 1;
    report_side_fault(fill_in(added_text(lang_index, AddedText::FrameLogNotWritable),
                              {frame_log->path().string(), frame_log->failure()}));
  }
}

// Bytes are gathered only when a frame log exists. A full buffer is flushed as one "skipped" entry
// before the next byte is stored.
void TFormzyklus::log_skipped_byte(std::uint8_t byte) {
  if (!frame_log) return;
  if (skipped_count == skipped_bytes.size()) log_skipped_bytes();
  skipped_bytes[skipped_count++] = byte;
}

// Skipped bytes are written as one received entry, and the count then starts again at zero.
void TFormzyklus::log_skipped_bytes() {
  if (skipped_count == 0) return;
  log_frame(FrameLog::Direction::Received, skipped_bytes.data(), skipped_count, "skipped");
  skipped_count = 0;
}

void TFormzyklus::log_text(std::string_view kind, std::string_view text) {
  if (!frame_log) return;
  frame_log->text(env.clock.now(), kind, text);
  if (frame_log->failed() && frame_log_fault_reported == 0) {
    frame_log_fault_reported = 1;
    report_side_fault(fill_in(added_text(lang_index, AddedText::FrameLogNotWritable),
                              {frame_log->path().string(), frame_log->failure()}));
  }
}

// A second fault before the notice timer fires replaces the first fault's text in the status bar.
void TFormzyklus::report_side_fault(const std::string& text) {
  side_fault_text = text;
  side_fault_notice.set_enabled(true);
  log_text("FAULT", text);
}

// Each failure kind shown here becomes a side fault, with its program and detail, exit code or
// seconds filled into the text.
void TFormzyklus::command_failed(const CommandFailure& f) {
  using K = CommandFailure::Kind;
  const auto text = [this](AddedText which, std::initializer_list<std::string_view> values) {
    return fill_in(added_text(lang_index, which), values);
  };
  switch (f.kind) {
    case K::NotStarted:
      report_side_fault(text(AddedText::CommandNotStarted, {f.program, f.detail}));
      break;
    case K::ExitCode:
      report_side_fault(text(AddedText::CommandFailed, {f.program, std::to_string(f.exit_code)}));
      break;
    case K::Crashed:
      report_side_fault(text(AddedText::CommandCrashed, {f.program}));
      break;
    case K::TimedOut:
      report_side_fault(text(AddedText::CommandTimedOut, {f.program, std::to_string(f.seconds)}));
      break;
    case K::Skipped:
      report_side_fault(text(AddedText::CommandSkipped, {f.program}));
      break;
  }
}

// This test event is built but not raised; the caller decides where it goes.
RunEvent TFormzyklus::test_run_event() const {
  RunEvent e = make_run_event(RunEventKind::Test);
  e.summary = added_text(lang_index, AddedText::EventTest);
  e.body = added_text(lang_index, AddedText::EventTestBody);
  e.reason = e.summary;
  return e;
}

// The last selected row is used. The order of checks is running, then armed, then fault, then
// idle. In the idle case the picture keeps its default.
TFormzyklus::TrayStatus TFormzyklus::tray_status() const {
  TrayStatus status;
  std::string line;
  int selected = 0;
  for (int k = 1; k <= kRowCount; ++k)
    if (row_selected[static_cast<std::size_t>(k - 1)] == 1) selected = k;
  const CycleRecord* r =
      selected != 0 ? &schedule.rows[static_cast<std::size_t>(selected - 1)] : nullptr;
  if (start_active == 1 && r && is_running(r->status_text)) {
    status.picture = TrayPicture::Running;
    // A time left that has already passed shows as 00:00:00 through duration_text.
    const DateTime left = (r->end_date + r->end_time) - env.clock.now();
    line = fill_in(added_text(lang_index, AddedText::TrayRunning),
                   {r->cycle_name, duration_text(left)});
    const std::string unit = unit_celsius == 1 ? "°C" : "°F";
    const std::string t1 = Lab_tact1.caption();
    const std::string t2 = Lab_tact2.caption();
    if (!t1.empty())
      line += "\n" + fill_in(added_text(lang_index, AddedText::EventTemperatures),
                             {t1, t2.empty() ? "--" : t2, unit});
  } else if (start_active == 1) {
    status.picture = TrayPicture::Armed;
    // When armed with no selected row, the line falls back to msg(16).
    line = r ? fill_in(added_text(lang_index, AddedText::TrayArmed),
                       {r->cycle_name,
                        format_date(r->start_date) + " " + format_time_hm(r->start_time)})
             : msg(16);
  } else if (!tray_fault.empty()) {
    status.picture = TrayPicture::Fault;
    line = fill_in(added_text(lang_index, AddedText::TrayFault), {tray_fault});
  } else {
    line = added_text(lang_index, AddedText::TrayIdle);
  }
  // The program title always opens the tooltip, followed by the status line.
  status.tooltip = std::string(kProgramTitle) + "\n" + line;
  return status;
}

}  // namespace oxr
