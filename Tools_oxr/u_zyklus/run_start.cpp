// Starting a cycle: START arms the schedule, the earliest realisable "please start" row waits
// for its time, and at that time the controller is configured and switched on.
#include "Tools_oxr/chart_logic.h"
#include "Tools_oxr/date_time.h"
#include "Tools_oxr/frames.h"
#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

constexpr std::int64_t kTenSecondsMs = 10'000;
// A frame of the start sequence gets the reply watch's time for a usable answer (given up on
// the third tick), and the sequence as a whole, normally done in 3 s, a few seconds more.
constexpr std::uint16_t kStartFrameTicks = 3;
constexpr std::uint16_t kStartTotalTicks = 10;

}  // namespace

void TFormzyklus::wire_run() {
  But_start.OnClick = [this] { But_startClick(); };
  But_stop.OnClick = [this] { But_stopClick(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  TImcresponse.OnTimer = [this] { TImcresponseTimer(); };
  TIstop.OnTimer = [this] { TIstopTimer(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  for (Control* c : std::initializer_list<Control*>{&But_open, &ffnen1, &ToolButton3})
    c->OnClick = [this] { ffnen1Click(); };
  for (Control* c : std::initializer_list<Control*>{&But_save, &Speichern1, &ToolButton4})
    c->OnClick = [this] { But_saveClick(); };

  stop_for_link_loss = [this] {
    end_reason = EndReason::ConnectBreak;
    But_stopClick();
  };
  on_controller_running = [this] { run_confirmed(); };
  on_switch_off_acknowledged = [this] {
    stop_confirm_pending = 0;
    stop_retry_count = 0;
    // The switch-on answered with another state than running: the controller refused it.
    if (tc_init_running == 1 && start_seq_active == 0) start_not_confirmed();
  };
  on_measurement_in_reply = [this] { return measurement_confirms_start(); };
}

void TFormzyklus::show_stop_window() {
  if (stop_form) stop_form->show();
}

void TFormzyklus::close_stop_window() {
  if (window_links.close_stop_window)
    window_links.close_stop_window();
  else if (stop_form)
    stop_form->close();
}

void TFormzyklus::But_startClick() {
  end_reason = EndReason::PcStop;
  if (file_opened) {
    unlock_editor_after_file();
    file_opened = 0;
    empty_chart();
  }
  if (!tc_connected) {
    Timer3.set_enabled(false);
    if (!But_start.enabled()) But_stopClick();
    StatusBar1.set_panel(0, msg(9));
    show_message(9);
    return;
  }
  lock_chart_for_run(Chart2);
  StatusBar1.set_panel(0, msg(16));

  if (tc_end_state == 5 && follow_up_prepared)
    resume_follow_up();
  else
    choose_due_row();

  bool any_selected = false;
  for (std::uint8_t s : row_selected) any_selected = any_selected || s == 1;
  if (!any_selected) return;
  for (int k = 1; k <= kRowCount; ++k) {
    CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
    if (row_blank(k)) continue;
    // The chosen cycle may have begun already, while a box of this START was up: it runs
    // under the same lock as any other.
    if (is_running(r.status_text)) {
      lock_for_run();
      continue;
    }
    if (!is_please_start(r.status_text)) continue;
    lock_for_run();
    r.status_text = msg(28);
    cell(k, 6).set_text(r.status_text);
    if (row_selected[static_cast<std::size_t>(k - 1)] == 1)
      for (int c = 1; c <= 6; ++c) cell(k, c).set_color(Color::Red);
  }
}

void TFormzyklus::choose_due_row() {
  const auto choose = [this](int k) {
    row_chosen = 1;
    select_row(k);  // only this row selected and aqua, loaded into the editor
    show_stop_window();
    Timer3.set_enabled(true);
  };
  const auto not_started = [this](int k, const std::string& text) { mark_not_started(k, text); };

  if (cycle_count == 0) {
    show_message(15);
    StatusBar1.set_panel(0, msg(15));
  } else {
    // Bottom up: a later choice replaces an earlier one, so the earliest row ends up chosen.
    for (int k = kRowCount; k >= 1; --k) {
      if (row_blank(k)) continue;
      CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
      const DateTime now = env.clock.now();
      const DateTime today = date_of(now);
      const DateTime time_now = time_of(now);
      if (r.start_date >= today && is_please_start(r.status_text)) {
        if (r.start_time > time_now || r.start_date > today) {
          choose(k);
        } else if ((r.start_time < time_now && r.start_date == today) || r.start_date > today) {
          if (start_late(k)) {
            choose(k);
          } else {
            not_started(k, msg(20) + r.cycle_name + msg(21));
          }
        } else if (is_please_start(r.status_text)) {
          not_started(k, msg(41) + r.cycle_name + msg(42));
        }
      } else if (is_please_start(r.status_text)) {
        not_started(k, msg(41) + r.cycle_name + msg(42));
      } else {
        other_row_seen = 1;
      }
    }
  }

  if (other_row_seen && !row_chosen && !start_issued) {
    row_chosen = 0;
    other_row_seen = 0;
    show_message(15);
    StatusBar1.set_panel(0, msg(15));
  }
  row_chosen = 0;
  start_issued = 0;
}

bool TFormzyklus::start_late(int k) {
  CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
  const DateTime now = env.clock.now();
  const DateTime today = date_of(now);
  const DateTime time_now = time_of(now);
  if (!((r.end_time > time_now && r.end_date == today) || r.end_date > today)) return false;
  r.start_time = now_whole_minutes(now);
  r.start_date = today;
  if (!is_endless(r.duration)) {
    r.duration = r.start_date == r.end_date ? r.end_time - r.start_time
                                            : (1.0 - r.start_time) + r.end_time;
  } else {
    r.end_date = r.start_date + 1;
    r.end_time = r.start_time;
  }
  show_row_cells(k);
  return true;
}

void TFormzyklus::mark_not_started(int k, const std::string& text) {
  CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
  // The row is marked before the box: while the box waits the schedule goes on, and a status
  // written after it could overwrite what the row has become meanwhile (a run it has had).
  r.status_text = msg(22);
  cell(k, 6).set_text(r.status_text);
  env.dialogs.message(text);
}

void TFormzyklus::resume_follow_up() {
  follow_up_prepared = 0;
  tc_end_state = 0;
  if (cycle_count == 0) return;
  for (int k = kRowCount; k >= 1; --k) {
    if (row_blank(k) || row_selected[static_cast<std::size_t>(k - 1)] != 1) continue;
    pick_row(k);
    show_stop_window();
    Timer3.set_enabled(true);
  }
}

void TFormzyklus::lock_for_run() {
  start_active = 1;
  keep_awake_begin();
  But_stop.set_enabled(true);
  for (Control* c : std::initializer_list<Control*>{
           &But_start,       &But_takeover,     &But_save,         &But_open,
           &But_new,         &Button1,          &Edit_comment,     &RadioBut_prea_off,
           &RadioBut_prea_on, &MEtarget1,       &MEtarget2,        &MEhyst1,
           &MEhyst2,         &CheckBox_endlos,  &MEcycled,         &MEstartz,
           &MEdatum,         &RadioBut_C,       &RadioBut_F,       &ToolButton_new,
           &ToolButton3,     &ToolButton4,      &Neu1,             &ffnen1,
           &Speichern1,      &Beenden1,         &Com12,            &Com22,
           &Com32,           &Com42,            &Info1,            &ToolButton13})
    c->set_enabled(false);
  for (SpeedButton* b : spin_buttons()) b->set_enabled(false);
  for (int k = 1; k <= kRowCount; ++k) cell(k, 1).set_enabled(false);
}

void TFormzyklus::Timer3Timer() { start_when_due(); }

void TFormzyklus::start_when_due() {
  const DateTime now = env.clock.now();
  const DateTime today = date_of(now);
  const DateTime time_now = time_of(now);
  // Counted in whole milliseconds, so a tick on a multiple of 10 s is not taken for the
  // step before it.
  const DateTime q = from_ms(to_ms(time_now) / kTenSecondsMs * kTenSecondsMs);

  for (int k = 1; k <= kRowCount; ++k) {
    CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
    if (row_selected[static_cast<std::size_t>(k - 1)] != 1) continue;
    const bool started_earlier_day = r.start_date < today;
    if (!started_earlier_day && (r.start_date != today || !(r.start_time < time_now))) continue;
    Timer3.set_enabled(false);
    // A start more than a minute back was not met at its time: the wall clock was set
    // forward past it (or the PC slept). The late-start rules of START decide.
    if (started_earlier_day || time_now - r.start_time > kOneMinute) {
      std::string not_started;
      if (started_earlier_day)
        not_started = msg(41) + r.cycle_name + msg(42);
      else if (!start_late(k))
        not_started = msg(20) + r.cycle_name + msg(21);
      if (!not_started.empty()) {
        mark_not_started(k, not_started);
        // The schedule stays armed for the cycles after it.
        end_reason = EndReason::PcStop;
        But_stopClick();
        But_startClick();
        return;
      }
    }
    running_text = msg(44) + r.cycle_name + msg(45);
    StatusBar1.set_panel(0, running_text);
    r.status_text = msg(29);
    cell(k, 6).set_text(r.status_text);

    measuring_active = 1;
    start_issued = 1;
    current_row = k - 1;
    start_step = 1;
    start_seq_active = 1;
    // The run records into a clean buffer: nothing of an earlier run or of an opened file
    // may end up in its data file or date its samples.
    samples.clear();
    last_sample_index = 0;
    run_has_sample = 0;

    // What is left until the planned end is what the controller is given.
    if (!is_endless(r.duration))
      r.duration = r.start_date == r.end_date ? r.end_time - q : r.end_time + (1.0 - q);
    pick_row(k);
    for (int c = 1; c <= 6; ++c) cell(k, c).set_color(Color::Lime);
    // The start's bound runs from before its first frame: a frame that cannot be written
    // holds its box up, and the start must still end in order meanwhile.
    tc_init_running = 1;
    start_wait_seconds = 0;
    start_total_seconds = 0;
    write_operation(kOperationOff);  // its acknowledgement begins the start sequence
  }
}

void TFormzyklus::end_start_in_order() {
  TIsend.set_enabled(false);
  TIresponse.set_enabled(false);
  start_seq_active = 0;
  start_step = 0;
  tc_init_running = 0;
  // No answer is waited for any more: the switch-off goes out at once.
  awaiting_reply = 0;
  reply_wait_seconds = 0;
  // As a run that delivers nothing: one switch-off frame, the row "T-Break".
  end_reason = EndReason::TBreak;
  But_stopClick();
  Lab_tact1.set_caption("");
  Lab_tact2.set_caption("");
}

void TFormzyklus::start_not_answered() {
  end_start_in_order();
  StatusBar1.set_panel(0, msg(12));
}

void TFormzyklus::start_not_confirmed() {
  const std::string name = current_row >= 0 && current_row < kRowCount
                               ? schedule.rows[static_cast<std::size_t>(current_row)].cycle_name
                               : std::string();
  end_start_in_order();
  env.dialogs.message(fill_in(added_text(lang_index, AddedText::StartNotConfirmed), {name}));
}

void TFormzyklus::start_watch() {
  if (tc_init_running != 1) return;
  ++start_wait_seconds;
  ++start_total_seconds;
  if (start_wait_seconds >= kStartFrameTicks || start_total_seconds >= kStartTotalTicks)
    start_not_confirmed();
}

bool TFormzyklus::measurement_confirms_start() {
  const bool switch_on_sent = tc_init_running == 1 && start_seq_active == 0;
  if (!switch_on_sent || rx_frame[frame::kLength] < frame::kMeasurementMinLength ||
      read_measurement(rx_frame).state != frame::kStateRunning)
    return false;
  // As the switch-on's acknowledgement with "running" would have done.
  TImcresponse.set_enabled(true);
  tc_init_running = 0;
  run_confirmed();
  take_measurement();
  return true;
}

}  // namespace oxr
