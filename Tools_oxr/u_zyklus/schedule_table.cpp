// The five-row schedule table: records and their six cells change together.
#include <algorithm>

#include "Tools_oxr/date_time.h"
#include "Tools_oxr/schedule.h"
#include "Tools_oxr/u_zyklus/tformzyklus.h"

namespace oxr {

namespace {

// The six columns of a row, in the order show_row_cells fills them: name, start date, start time,
// end date, end time and status text.
constexpr int kColumnCount = 6;
// An emptied name cell holds these ten blanks; row_is_blank still counts it as blank because every
// character is a space.
const std::string kBlankName(10, ' ');

// Rows are 1-based, 1..kRowCount; every row routine here returns early, or reports blank, outside
// that range.
bool valid_row(int k) {
  return k >= 1 && k <= kRowCount;
}

}  // namespace

void TFormzyklus::design_table_cells() {
  // A row counts as blank by its name cell's text, so nothing typed may ever stand there.
  for (int k = 1; k <= kRowCount; ++k) {
    for (int c = 1; c <= kColumnCount; ++c) {
      MaskEdit& e = cell(k, c);
      e.set_read_only(true);
      e.set_tab_stop(false);
      e.set_color(Color::BtnFace);
      // Only column 1 stays enabled, so a click on a row can only land on its name cell.
      e.set_enabled(c == 1);
    }
  }
}

bool TFormzyklus::row_is_blank(int k) const {
  // An out-of-range row counts as blank, so callers scanning for free rows never pick one.
  if (!valid_row(k)) return true;
  const std::string& name = cells_[static_cast<std::size_t>(k - 1)][0]->text();
  // std::all_of is true on an empty string too, so both an empty name and ten blanks mean blank.
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

void TFormzyklus::show_row_cells(int k) {
  if (!valid_row(k)) return;
  const CycleRecord& r = schedule.rows[static_cast<std::size_t>(k - 1)];
  cell(k, 1).set_text(r.cycle_name);
  cell(k, 2).set_text(format_date(r.start_date));
  cell(k, 3).set_text(format_time_hm(r.start_time));
  cell(k, 4).set_text(format_date(r.end_date));
  cell(k, 5).set_text(format_time_hm(r.end_time));
  cell(k, 6).set_text(r.status_text);
}

void TFormzyklus::empty_row_cells(int k) {
  if (!valid_row(k)) return;
  cell(k, 1).set_text(kBlankName);
  for (int c = 2; c <= kColumnCount; ++c) cell(k, c).set_text("");
}

void TFormzyklus::table_refresh() {
  // The filled rows, and the row just written behind them before it is counted.
  int n = std::clamp<int>(cycle_count, 0, kRowCount);
  // For example, cycle_count 2 with rows[2] already named gives n = 3, and rows 1..3 are shown;
  // rows past n are left as they stand.
  if (n < kRowCount && !schedule.rows[static_cast<std::size_t>(n)].cycle_name.empty()) ++n;
  for (int k = 1; k <= n; ++k) show_row_cells(k);
}

void TFormzyklus::clear_row(int k) {
  if (!valid_row(k)) return;
  // The record and its cells are reset together, so the table never shows a record it no longer
  // holds.
  schedule.rows[static_cast<std::size_t>(k - 1)] = schedule.blank_row;
  empty_row_cells(k);
}

void TFormzyklus::move_row(int k) {
  // k runs only to kRowCount - 1 because row k+1 is read; row k+1 itself is left unchanged.
  if (k < 1 || k >= kRowCount) return;
  schedule.rows[static_cast<std::size_t>(k - 1)] = schedule.rows[static_cast<std::size_t>(k)];
  // Cell texts are copied as shown rather than formatted again from the moved record.
  for (int c = 1; c <= kColumnCount; ++c) cell(k, c).set_text(cell(k + 1, c).text());
}

void TFormzyklus::select_row(int k) {
  if (!valid_row(k)) return;
  for (int row = 1; row <= kRowCount; ++row) {
    // Exactly one row_selected entry ends up 1; every other row is reset to 0 and to the
    // button-face colour.
    row_selected[static_cast<std::size_t>(row - 1)] = row == k ? 1 : 0;
    const Color colour = row == k ? Color::Aqua : Color::BtnFace;
    for (int c = 1; c <= kColumnCount; ++c) cell(row, c).set_color(colour);
  }
  load_row_into_editor(k);
}

std::uint16_t TFormzyklus::draw_cycle_number(DateTime date, std::uint16_t previous) {
  // Today comes from env.clock, so the number depends on the clock's date and not only on the
  // given date.
  return oxr::draw_cycle_number(day_counters, date, date_of(env.clock.now()), previous);
}

std::string TFormzyklus::cycle_name_for(DateTime date, unsigned n) const {
  return cycle_name(date, n);
}

}  // namespace oxr
