// A run that the program's end interrupted (a crash, a kill, a PC restart) comes back at the
// next first show as its data file; with time left, the operator may put the rest of the cycle
// back into the table. The replacement is built as after a PC-STOP and waits for START: the
// controller stopped the cycle when the sign of life ended, and nothing heats unasked.
#include <string>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/editor_values.h"
#include "Tools_oxr/texts.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

// The cycle as its run began it. The journal keeps whole degrees, as the data file does.
CycleRecord interrupted_cycle(const JournalRecovery& rec, const CycleRecord& blank) {
  const DataFileHeader& h = rec.cycle;
  CycleRecord r = blank;
  r.cycle_name = rec.cycle_name;
  r.start_date = date_of(h.start_date);
  r.start_time = h.start_time;
  r.duration = h.duration;
  const CycleEnd end = cycle_end(r.start_date, r.start_time, r.duration);
  r.end_date = end.end_date;
  r.end_time = end.end_time;
  r.set_temp1 = static_cast<std::int16_t>(h.set1_deg * 10);
  r.set_temp2 = static_cast<std::int16_t>(h.set2_deg * 10);
  r.hyst1 = static_cast<std::int16_t>(h.hyst1_deg * 10);
  r.hyst2 = static_cast<std::int16_t>(h.hyst2_deg * 10);
  r.preheating = preheating_on(h) ? 1 : 0;
  r.comment = comment_for_editor(h.comment);
  return r;
}

std::int64_t ms_left(const CycleRecord& r, DateTime now) {
  return to_ms(r.end_date + r.end_time) - to_ms(now);
}

bool starts_at_or_after(const CycleRecord& a, const CycleRecord& b) {
  return to_ms(a.start_date + a.start_time) >= to_ms(b.start_date + b.start_time);
}

// An endless cycle renews itself every day: anything planned after its start would meet it.
bool clashes(const CycleRecord& stored, const CycleRecord& added) {
  return cycles_clash(stored, added) ||
         (is_endless(added.duration) && starts_at_or_after(stored, added)) ||
         (is_endless(stored.duration) && starts_at_or_after(added, stored));
}

}  // namespace

void TFormzyklus::offer_resume(const JournalRecovery& rec) {
  CycleRecord r = interrupted_cycle(rec, schedule.blank_row);
  // In mode 1 the file holds no zone-2 values; the row gets the editor's, as a take-over in
  // that mode gives it.
  if (rec.cycle.operation_mode == 1) {
    r.set_temp2 = editor.set_temp2_setting.internal_tenths;
    r.hyst2 = editor.hyst2_setting.internal_tenths;
  }
  const bool endless = is_endless(r.duration);
  // More than a minute must be left, as for the continuation after a PC-STOP.
  if (!endless && ms_left(r, env.clock.now()) <= kMinuteMs) return;

  const std::string when = format_date(rec.last_sample_at) + " " + format_time(rec.last_sample_at);
  const std::string text =
      endless ? fill_in(added_text(lang_index, AddedText::ContinueInterruptedEndless),
                        {rec.cycle_name, when})
              : fill_in(added_text(lang_index, AddedText::ContinueInterrupted),
                        {rec.cycle_name, when, format_time(from_ms(ms_left(r, env.clock.now())))});
  if (!env.dialogs.confirm({msg(57), text, msg(58), msg(59)})) return;

  // The box may have stood open for a while.
  if (!endless && ms_left(r, env.clock.now()) <= kMinuteMs) {
    env.dialogs.message(msg(20) + r.cycle_name + msg(21));
    return;
  }
  if (cycle_count >= kRowCount) {
    const EditorTexts& t = editor_texts_now();
    editor_message(t.table_full[0] + "\r" + t.table_full[1]);
    return;
  }

  // The numbering on disk may lag behind the run (a failed write keeps the old file): the
  // counter of the interrupted cycle's day goes past its number, so no name comes twice.
  config_realign_days();
  for (DayCounter& d : day_counters) {
    const std::string day_prefix = cycle_name(d.date, 0).substr(0, 7);
    if (rec.cycle_name.rfind(day_prefix, 0) != 0) continue;
    const unsigned long drawn = std::stoul(rec.cycle_name.substr(day_prefix.size()));
    if (d.count <= drawn && drawn < 0xFFFF) d.count = static_cast<std::uint16_t>(drawn + 1);
  }

  const int p = cycle_count + 1;
  CycleRecord& added = schedule.rows[static_cast<std::size_t>(p - 1)];
  added = r;
  build_replacement_row(added);
  for (int e = 1; e < p; ++e) {
    const CycleRecord& stored = schedule.rows[static_cast<std::size_t>(e - 1)];
    if (is_please_start(stored.status_text) && clashes(stored, added)) {
      editor_message(editor_texts_now().overlap);
      clear_row(p);
      // The number drawn stays drawn: no later cycle may take that name.
      config_write();
      return;
    }
  }
  const int at = insert_row(p);
  ++cycle_count;
  table_refresh();
  pick_row(at);
  config_write();
}

}  // namespace oxr
