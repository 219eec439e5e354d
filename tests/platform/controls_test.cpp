#include "platform/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart_model.h"
#include "platform/scripted_dialogs.h"

namespace oxr {
namespace {

// OnChange fires only when the text differs: "" to "a" counts, the second "a" does not, and "b"
// counts even though the field is disabled, giving 2. on_model_changed is counted separately and
// ends at 3 after these four calls, one more than OnChange.
TEST(Controls, WritingAnEditFiresChangeOnlyWhenTheTextChanges) {
  Edit e("e");
  int changes = 0;
  int notified = 0;
  e.OnChange = [&] { ++changes; };
  e.on_model_changed = [&] { ++notified; };
  e.set_text("a");
  e.set_text("a");
  e.set_enabled(false);
  e.set_text("b");  // code may write a disabled field; the event still fires
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(notified, 3);
}

// Only the click before set_enabled(false) reaches a handler. After that, click, exit and
// press_key are all dropped, so exits and keys stay at 0.
TEST(Controls, DisabledControlTakesNoEvents) {
  Button b("b");
  int clicks = 0, exits = 0, keys = 0;
  b.OnClick = [&] { ++clicks; };
  b.OnExit = [&] { ++exits; };
  b.OnKeyDown = [&](Key&) { ++keys; };
  b.click();
  b.set_enabled(false);
  b.click();
  b.exit();
  b.press_key(Key::Up);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(keys, 0);
}

// OnKeyDown gets the key by reference, so a handler's rewrite reaches the caller's variable after
// key_down returns: Enter comes back as Other.
TEST(Controls, KeyHandlerCanRewriteTheKey) {
  Edit e("e");
  e.OnKeyDown = [](Key& k) { k = Key::Other; };
  Key k = Key::Enter;
  e.key_down(k);
  EXPECT_EQ(k, Key::Other);
}

// Checking a button fires its OnClick once and unchecks the other members of its RadioGroup. After
// a then b, a is unchecked, while c in its own group stays checked. A repeated check and an
// uncheck fire nothing, so each count stays at 1 until the operator's click on b raises it to 2.
TEST(Controls, CheckingARadioButtonUnchecksItsGroupAndClicksOnce) {
  RadioGroup g;
  RadioButton a("a", g), b("b", g);
  RadioGroup other;
  RadioButton c("c", other);
  int a_clicks = 0, b_clicks = 0;
  a.OnClick = [&] { ++a_clicks; };
  b.OnClick = [&] { ++b_clicks; };
  c.set_checked(true);
  a.set_checked(true);
  b.set_checked(true);
  EXPECT_FALSE(a.checked());
  EXPECT_TRUE(b.checked());
  EXPECT_TRUE(c.checked());  // another group is left alone
  b.set_checked(true);       // already checked: nothing happens
  a.set_checked(false);      // unchecking is silent
  EXPECT_EQ(a_clicks, 1);
  EXPECT_EQ(b_clicks, 1);
  b.operator_click();  // the operator clicks a checked button: the click event still comes
  EXPECT_EQ(b_clicks, 2);
}

// OnClick fires on each actual change of state, in both directions: on (1), on again (no change),
// off (2).
TEST(Controls, CheckBoxClicksWhenItsStateChanges) {
  CheckBox box("box");
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  box.set_checked(true);
  box.set_checked(true);
  box.set_checked(false);
  EXPECT_EQ(clicks, 2);
}

// Both items point at the same group vector, so checking m2 through check_in_group unchecks m1.
TEST(Controls, RadioMenuItemsExcludeEachOther) {
  std::vector<MenuItem*> group;
  MenuItem m1("m1"), m2("m2");
  group = {&m1, &m2};
  m1.set_radio_item(true, 1, &group);
  m2.set_radio_item(true, 1, &group);
  m1.check_in_group();
  m2.check_in_group();
  EXPECT_FALSE(m1.checked());
  EXPECT_TRUE(m2.checked());
}

// A press must see what the field being edited shows: presses that do not move the focus (a
// mnemonic, a menu item, a tool button, assistive technology) run the field's pending exit
// first, exactly once; the exit a focus move runs later is then not repeated.
TEST(Controls, APressRunsThePendingExitOfTheFieldBeingEditedOnce) {
  // The log records the order of events. Each OnExit entry carries the field's text at the moment
  // the exit ran.
  Edit field("MEstartz");
  std::vector<std::string> log;
  field.OnExit = [&] { log.push_back("exit " + field.text()); };
  Button button("But_takeover");
  button.OnClick = [&] { log.push_back("click"); };
  MenuItem save("Speichern1");
  save.OnClick = [&] { log.push_back("save"); };
  MenuItem paste("Einfgen1");
  paste.set_keeps_field(true);
  paste.OnClick = [&] { log.push_back("paste"); };
  SpeedButton spin("SpeButtimeminup");
  spin.OnClick = [&] { log.push_back("spin"); };
  CheckBox box("CheckBox_endlos");
  box.OnClick = [&] { log.push_back("box"); };
  RadioGroup group;
  RadioButton radio("RadioBut_F", group);
  radio.OnClick = [&] { log.push_back("radio"); };

  // enter() gives the field the focus, and the set_text that follows makes its exit pending.
  field.enter();
  field.set_text("20:55");
  // By the expected log, neither the paste item (keeps_field) nor the speed button runs the
  // pending exit. The first button click runs it, with "20:55", before its own click. The second
  // click finds nothing pending.
  paste.click();  // works on the field: it stays being edited
  spin.click();
  button.click();
  button.click();  // nothing pending any more
  EXPECT_FALSE(field.exit_pending());
  EXPECT_EQ(log, (std::vector<std::string>{"paste", "spin", "exit 20:55", "click", "click"}));

  // Typing again makes the exit pending again; the operator's other presses leave it too.
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"save", [&] { save.click(); }},
      {"box", [&] { box.operator_set_checked(!box.checked()); }},
      {"radio", [&] { radio.operator_click(); }}};
  // Each round types "21:0" plus the first letter of the press's name, for example "21:0s" for
  // save. The field's exit must then be logged before the press itself.
  for (const auto& [name, press] : presses) {
    log.clear();
    // operator_set_text returns whether the text was accepted. A refusal stops the test here,
    // because the logs after it would not mean anything.
    ASSERT_TRUE(field.operator_set_text(std::string("21:0") + name[0]));
    press();
    EXPECT_EQ(log, (std::vector<std::string>{"exit 21:0" + std::string(1, name[0]), name}));
  }
}

// A read-only MaskEdit refuses the operator's text, here an empty string, and keeps what code had
// written into it.
TEST(Controls, TheOperatorsTextIsRefusedByAReadOnlyOrDisabledEditAndMovesTheFocus) {
  MaskEdit cell("MaskEdit11");
  cell.set_text("261209-000");
  cell.set_read_only(true);
  EXPECT_FALSE(cell.operator_set_text(""));
  EXPECT_EQ(cell.text(), "261209-000");

  // A disabled Edit also refuses the operator's text and stays empty. Re-enabling it lets the next
  // attempt through.
  Edit date("MEdatum");
  Edit start("MEstartz");
  int date_exits = 0;
  date.OnExit = [&] { ++date_exits; };
  date.set_enabled(false);
  EXPECT_FALSE(date.operator_set_text("10.12.2026"));
  EXPECT_EQ(date.text(), "");
  date.set_enabled(true);

  // Text set into one field and then another: the first is left as a focus move would.
  EXPECT_TRUE(date.operator_set_text("10.12.2026"));
  // Text accepted from the operator moves the shared focus to that field.
  EXPECT_EQ(Control::focused(), &date);
  // Typing into start takes the focus from date and runs date's pending exit exactly once.
  EXPECT_TRUE(start.operator_set_text("20:55"));
  EXPECT_EQ(date_exits, 1);
  EXPECT_EQ(Control::focused(), &start);
  // A field that is disabled loses the focus and its pending exit with it.
  start.set_enabled(false);
  // Disabling the focused field leaves no control focused.
  EXPECT_EQ(Control::focused(), nullptr);
  EXPECT_FALSE(start.exit_pending());
}

// Lines are split at "\r\n" and joined back with it, so the text round-trips unchanged. An empty
// text gives no lines at all, not one empty line.
TEST(Controls, MemoTextJoinsAndSplitsAtCrLf) {
  Memo m("m");
  m.set_text("Datum\r\nStart");
  EXPECT_EQ(m.lines(), (std::vector<std::string>{"Datum", "Start"}));
  EXPECT_EQ(m.text(), "Datum\r\nStart");
  m.set_text("");
  EXPECT_TRUE(m.lines().empty());
}

// There is one panel per width passed to the constructor, so five here, with indices 0 to 4. Index
// 5 throws std::out_of_range instead of adding a panel.
TEST(Controls, StatusBarKeepsItsPanelWidths) {
  StatusBar bar("bar", {300, 100, 120, 130, 130});
  ASSERT_EQ(bar.panel_count(), 5);
  EXPECT_EQ(bar.panel_width(0), 300);
  EXPECT_EQ(bar.panel_width(4), 130);
  bar.set_panel(2, "COM1 : Pumpe");
  EXPECT_EQ(bar.panel(2), "COM1 : Pumpe");
  EXPECT_THROW(bar.set_panel(5, "x"), std::out_of_range);
}

// OnShow fires only when the form becomes visible, so the second show() is silent. close() asks
// OnCloseQuery first, and a false answer keeps the form visible.
TEST(Controls, FormShowFiresOnceAndCloseCanBeRefused) {
  Form f("f", 100, 100);
  int shows = 0;
  bool allow = false;
  f.OnShow = [&] { ++shows; };
  f.OnCloseQuery = [&] { return allow; };
  EXPECT_FALSE(f.visible());
  f.show();
  f.show();
  EXPECT_EQ(shows, 1);
  f.close();
  EXPECT_TRUE(f.visible());
  allow = true;
  f.close();
  EXPECT_FALSE(f.visible());
}

// add() announces each new index (0, then 1). transform_y and assign each announce a reset
// instead, giving 2 resets and no further indices. The transform maps 60.5 to 20.0 and 61.0 to
// 20.5. Series1's title and Series2's colour come from the Chart itself.
TEST(ChartModel, AppendsAreAnnouncedOneByOneAndBulkChangesAsAReset) {
  Chart chart("Chart2");
  std::vector<int> appended;
  int resets = 0;
  chart.Series1.on_appended = [&](int i) { appended.push_back(i); };
  chart.Series1.on_reset = [&] { ++resets; };
  chart.Series1.add(0, 60.5, "10:00:00");
  chart.Series1.add(1, 61.0, "10:00:10");
  chart.Series1.transform_y([](double y) { return y - 40.5; });
  EXPECT_EQ(chart.Series1.points()[0].y, 20.0);
  EXPECT_EQ(chart.Series1.points()[1].y, 20.5);
  chart.Series1.assign({{0, 1, "a"}, {1, 2, "b"}, {2, 3, "c"}});
  EXPECT_EQ(appended, (std::vector<int>{0, 1}));
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(chart.Series1.count(), 3);
  EXPECT_EQ(chart.Series1.points()[2].label, "c");
  EXPECT_EQ(chart.Series1.title(), "Temp. 1");
  EXPECT_EQ(chart.Series2.color(), Color::Green);
}

// Answers are queued before the boxes appear and used in order. texts() records every box: the
// message, the confirm text and the file dialog's title. messages() holds only the plain messages.
// pending() is 0 once both queued answers have been used.
TEST(ScriptedDialogs, RecordsBoxesAndAnswersInOrder) {
  ScriptedDialogs d;
  d.answer_confirm(true);
  d.answer_open(std::string("a.oxr"));
  d.message("one");
  FileDialogRequest open;
  open.title = "Öffnen";
  EXPECT_TRUE(d.confirm({"cap", "sure?", "Ja", "Nein"}));
  EXPECT_EQ(d.open_file(open), std::optional<std::string>("a.oxr"));
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"one", "sure?", "Öffnen"}));
  EXPECT_EQ(d.messages(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(d.pending(), 0u);
}

// A confirm with no queued answer throws UnexpectedDialog. So does a save dialog when the answer
// waiting at the front of the queue is one for printing.
TEST(ScriptedDialogs, UnexpectedOrMismatchedBoxThrows) {
  ScriptedDialogs d;
  EXPECT_THROW(d.confirm({"c", "t", "y", "n"}), UnexpectedDialog);
  d.answer_print(true);
  EXPECT_THROW(d.save_file({}), UnexpectedDialog);
}

}  // namespace
}  // namespace oxr
