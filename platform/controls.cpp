/*
 * Models the toolkit's controls: most setters compare first and call changed(), which tells the Qt
 * layer through on_model_changed. The static focused_ pointer and each control's exit_pending_
 * flag track the field being edited. A press elsewhere runs that pending exit first through
 * leave_focused_field. The operator_ entry points add the enabled check and this leaving to the
 * plain setters.
 */
#include "platform/controls.h"

namespace oxr {

Control* Control::focused_ = nullptr;

Control::~Control() {
  // A destroyed control must not stay focused, or a later press would run exit on it.
  if (focused_ == this) focused_ = nullptr;
}

void Control::changed() {
  if (on_model_changed) on_model_changed();
}

void Control::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // A disabled control loses the focus and takes no exit event.
  if (!on) {
    exit_pending_ = false;
    if (focused_ == this) focused_ = nullptr;
  }
  changed();
}

void Control::set_visible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  // Hiding clears the focus and the pending exit as disabling does.
  if (!on) {
    exit_pending_ = false;
    if (focused_ == this) focused_ = nullptr;
  }
  changed();
}

void Control::set_color(Color c) {
  if (color_ == c) return;
  color_ = c;
  changed();
}

void Control::set_hint(const std::string& h) {
  if (hint_ == h) return;
  hint_ = h;
  changed();
}

void Control::set_accessible_name(const std::string& n) {
  if (accessible_name_ == n) return;
  accessible_name_ = n;
  changed();
}

void Control::set_focus() {
  focus_requested_ = true;
  changed();
}

void Control::leave_focused_field() {
  Control* field = focused_;
  // Only a pending exit runs, and never this control's own, so a press on the field being edited
  // leaves its edit open.
  if (field && field != this && field->exit_pending_) field->exit();
}

void Control::take_focus_for_edit() {
  if (focused_ != this) leave_focused_field();
  focused_ = this;
  exit_pending_ = true;
}

void Control::refocus() {
  if (enabled_ && visible_) focused_ = this;
}

void Control::click() {
  if (!enabled_) return;
  if (!keeps_field_) leave_focused_field();
  // The field's exit may have changed what this press may do.
  if (enabled_ && OnClick) OnClick();
}

void Control::enter() {
  if (!enabled_) return;
  focused_ = this;
  exit_pending_ = true;
  if (OnEnter) OnEnter();
}

void Control::exit() {
  // Flag and focus are cleared before OnExit, so a press made inside the handler does not run this
  // exit again; while disabled, the exit is consumed silently.
  exit_pending_ = false;
  if (focused_ == this) focused_ = nullptr;
  if (enabled_ && OnExit) OnExit();
}

void Control::key_down(Key& key) {
  if (enabled_ && OnKeyDown) OnKeyDown(key);
}

void Control::mouse_down() {
  if (enabled_ && OnMouseDown) OnMouseDown();
}

void Control::mouse_up() {
  if (enabled_ && OnMouseUp) OnMouseUp();
}

void CaptionControl::set_caption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  changed();
}

void Button::set_multi_line(bool on) {
  if (multi_line_ == on) return;
  multi_line_ = on;
  changed();
}

void Edit::set_text(const std::string& t) {
  if (text_ == t) return;
  text_ = t;
  changed();
  // The toolkit fires the change event for every write, also from code and while disabled.
  if (OnChange) OnChange();
}

bool Edit::operator_set_text(const std::string& t) {
  if (!enabled() || read_only_) return false;
  // The focus moves before the write, so the OnChange that set_text fires already sees this edit
  // focused with its exit pending.
  take_focus_for_edit();
  set_text(t);
  return true;
}

void Edit::set_read_only(bool on) {
  if (read_only_ == on) return;
  read_only_ = on;
  changed();
}

void Edit::set_max_length(int n) {
  if (max_length_ == n) return;
  max_length_ = n;
  changed();
}

void Edit::set_tab_stop(bool on) {
  if (tab_stop_ == on) return;
  tab_stop_ = on;
  changed();
}

void MaskEdit::set_mask(const std::string& m) {
  if (mask() == m) return;
  mask_ = m;
  changed();
}

void Memo::set_lines(std::vector<std::string> lines) {
  if (lines_ == lines) return;
  lines_ = std::move(lines);
  changed();
}

std::string Memo::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines_[i];
  }
  return out;
}

void Memo::set_text(const std::string& t) {
  std::vector<std::string> lines;
  // An empty text gives no lines, not one empty line; "a\r\n" gives "a" and an empty line, which
  // text() joins back to "a\r\n".
  if (!t.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t pos = t.find("\r\n", start);
      if (pos == std::string::npos) {
        lines.push_back(t.substr(start));
        break;
      }
      lines.push_back(t.substr(start, pos - start));
      start = pos + 2;
    }
  }
  set_lines(std::move(lines));
}

void CheckBox::set_checked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  changed();
  // Unlike a radio button, unchecking fires OnClick too.
  if (OnClick) OnClick();
}

void CheckBox::operator_set_checked(bool on) {
  if (!enabled()) return;
  leave_focused_field();
  // Checked again: the field's exit may have disabled this box.
  if (enabled()) set_checked(on);
}

RadioButton::RadioButton(std::string name, RadioGroup& group)
    : CaptionControl(std::move(name)), group_(group) {
  group_.add(*this);
}

void RadioButton::set_checked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  // The others are unchecked directly, not through set_checked, so none of them fires OnClick.
  if (on) {
    for (RadioButton* other : group_.members()) {
      if (other != this && other->checked_) {
        other->checked_ = false;
        other->changed();
      }
    }
  }
  changed();
  if (on && OnClick) OnClick();
}

void RadioButton::operator_click() {
  if (!enabled()) return;
  leave_focused_field();
  if (!enabled()) return;
  // Clicking a checked button changes nothing but still fires OnClick.
  if (checked_) {
    if (OnClick) OnClick();
  } else {
    set_checked(true);
  }
}

void MenuItem::set_checked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  changed();
}

void MenuItem::set_radio_item(bool on, int group_index, std::vector<MenuItem*>* group) {
  radio_item_ = on;
  group_index_ = group_index;
  group_ = group;
  changed();
}

void MenuItem::check_in_group() {
  if (radio_item_ && group_) {
    for (MenuItem* other : *group_) {
      // Only items sharing this group index are unchecked; a plain item is simply checked.
      if (other != this && other->group_index_ == group_index_) other->set_checked(false);
    }
  }
  set_checked(true);
}

void Image::set_picture(const std::string& p) {
  if (picture_ == p) return;
  picture_ = p;
  changed();
}

StatusBar::StatusBar(std::string name, std::vector<int> widths) : Control(std::move(name)) {
  // The panel count is fixed here; set_panel uses at(), which throws std::out_of_range for an
  // index outside it.
  for (int w : widths) panels_.push_back(Panel{{}, w});
}

void StatusBar::set_panel(int i, const std::string& text) {
  Panel& p = panels_.at(static_cast<std::size_t>(i));
  if (p.text == text) return;
  p.text = text;
  changed();
}

Form::Form(std::string name, int client_width, int client_height)
    : Control(std::move(name)), client_width_(client_width), client_height_(client_height) {
  // Forms start hidden, so the first show() fires OnShow.
  set_visible(false);
}

void Form::set_caption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  changed();
}

void Form::show() {
  if (visible()) return;
  set_visible(true);
  if (OnShow) OnShow();
}

void Form::hide() { set_visible(false); }

void Form::close() {
  // Without an OnCloseQuery handler, every close is accepted.
  if (OnCloseQuery && !OnCloseQuery()) return;
  set_visible(false);
}

}  // namespace oxr
