/*
 * Tests that bind and bind_window tie model controls to real Qt widgets so that each side follows
 * the other. Each test makes a model, puts a widget in the fixture's window, binds the two, then
 * drives one side and checks the other. A model write shows in the widget and fires the model's
 * handler once, with no echo. Operator input (clicks, typed text, keys, focus moves, menu
 * triggers) reaches the model's handlers in the order checked below. Colours, fixed status panels,
 * window visibility and a widget destroyed before its model are covered as well.
 */
#include "V_1_0_serie/qt/bind.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

#include "tests/V_1_0_serie/qt_support.h"

namespace oxr::qt {
namespace {

using oxr::test::click;
using oxr::test::press_key;
using oxr::test::show_active;
using oxr::test::type_text;

class BindTest : public ::testing::Test {
 protected:
  // A visible, active window to put widgets in, so focus and clicks behave as for an operator.
  template <class W>
  W* add() {
    // The widget is parented to the window, so it is deleted with the fixture and no test deletes
    // it.
    auto* w = new W(&window);
    layout->addWidget(w);
    return w;
  }
  QApplication& app = oxr::test::qt_app();  // first: the widgets below need it
  QWidget window;
  // Parented to the window, which owns and deletes it; each added widget stacks below the last.
  QVBoxLayout* layout = new QVBoxLayout(&window);
};

TEST_F(BindTest, ButtonShowsItsModelAndClicksReachIt) {
  Button model("Button1");
  int clicks = 0;
  model.OnClick = [&] { ++clicks; };
  auto* w = add<QPushButton>();
  bind(w, model);
  EXPECT_EQ(w->objectName(), QStringLiteral("Button1"));

  // The model keeps the "\r\n" line end; the bound button shows it as a single "\n".
  model.set_caption("Zyklus\r\nlöschen");
  model.set_hint("Neuer Zyklus");
  model.set_accessible_name("Zyklus löschen");
  EXPECT_EQ(w->text(), QStringLiteral("Zyklus\nlöschen"));
  EXPECT_EQ(w->toolTip(), QStringLiteral("Neuer Zyklus"));
  EXPECT_EQ(w->accessibleName(), QStringLiteral("Zyklus löschen"));

  w->click();
  EXPECT_EQ(clicks, 1);

  // Disabling goes through the model only; the widget's own enabled state follows it.
  model.set_enabled(false);
  EXPECT_FALSE(w->isEnabled());
  w->click();  // a disabled widget takes no clicks
  EXPECT_EQ(clicks, 1);

  model.set_visible(false);
  EXPECT_TRUE(w->isHidden());
  model.set_visible(true);
  EXPECT_FALSE(w->isHidden());
}

TEST_F(BindTest, EditUpdatesFromTheModelFireNoSecondChange) {
  Edit model("Edit_comment");
  int changes = 0;
  model.OnChange = [&] { ++changes; };
  auto* w = add<QLineEdit>();
  bind(w, model);
  show_active(&window);

  // The model fires OnChange for its own write. The text the widget then reports back must not
  // count as a second change.
  model.set_text("abc");
  EXPECT_EQ(w->text(), QStringLiteral("abc"));
  EXPECT_EQ(changes, 1);  // the model's own write, not an echo from the widget

  w->setFocus();
  w->end(false);
  type_text(w, QStringLiteral("de"));
  EXPECT_EQ(model.text(), "abcde");
  // One change from set_text plus one per typed character: 1 + 2 = 3.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(w->cursorPosition(), 5);  // the echo did not reset the field
}

TEST_F(BindTest, ACorrectionMadeInTheChangeHandlerShowsAtOnce) {
  Edit model("Edit_comment");
  // As the comment check does: a forbidden character is taken out again.
  model.OnChange = [&] {
    std::string t = model.text();
    // set_text inside OnChange re-enters the handler once. On that pass the comma is gone, so it
    // stops. Typing "a,b" gives "a," then "a", and then "ab".
    if (auto pos = t.find(','); pos != std::string::npos) model.set_text(t.erase(pos, 1));
  };
  auto* w = add<QLineEdit>();
  bind(w, model);
  show_active(&window);
  w->setFocus();
  type_text(w, QStringLiteral("a,b"));
  EXPECT_EQ(model.text(), "ab");
  EXPECT_EQ(w->text(), QStringLiteral("ab"));
}

TEST_F(BindTest, MaskEditTakesTheMaskAndHandsBackTheToolkitText) {
  MaskEdit model("MEdatum");
  model.set_mask("!90/90/00;1; ");
  model.set_text("  .  .  ");
  auto* w = add<QLineEdit>();
  bind(w, model);
  show_active(&window);
  // The expected strings show the translation: "90/90/00" becomes "09.09.99", with '/' shown as
  // '.' and the two digit letters swapped.
  EXPECT_EQ(w->inputMask(), QStringLiteral("09.09.99"));  // Qt leaves out a blank ' '
  EXPECT_EQ(w->displayText(), QStringLiteral("  .  .  "));

  model.set_text("09.12.26");
  EXPECT_EQ(w->displayText(), QStringLiteral("09.12.26"));

  w->setFocus();
  w->setCursorPosition(0);
  // A masked field overwrites at the cursor rather than inserting, so "09.12.26" becomes
  // "19.12.26".
  type_text(w, QStringLiteral("1"));
  EXPECT_EQ(model.text(), "19.12.26");

  MaskEdit temp("MEtarget1");
  temp.set_mask("999 ;0; ");
  temp.set_text("60");
  auto* t = add<QLineEdit>();
  bind(t, temp);
  t->setFocus();
  t->setCursorPosition(2);
  type_text(t, QStringLiteral("5"));
  // Typing '5' at position 2 of "60" appends it; the model's text holds no mask blanks, so it
  // reads "605".
  EXPECT_EQ(temp.text(), "605");
}

TEST_F(BindTest, FocusMovesAreEnterAndExitButWindowSwitchesAreNot) {
  Edit first("MEstartz");
  Edit second("MEcycled");
  std::vector<std::string> log;
  first.OnEnter = [&] { log.push_back("enter first"); };
  first.OnExit = [&] { log.push_back("exit first"); };
  second.OnEnter = [&] { log.push_back("enter second"); };
  auto* a = add<QLineEdit>();
  auto* b = add<QLineEdit>();
  bind(a, first);
  bind(b, second);
  show_active(&window);

  a->setFocus(Qt::TabFocusReason);
  b->setFocus(Qt::TabFocusReason);
  // Moving focus from a to b gives the first field's exit between the two enters.
  EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));

  // A message box taking the focus away and giving it back is no exit and no enter.
  log.clear();
  // Focus taken by window activation, as when a dialog opens and closes, must not reach OnEnter or
  // OnExit.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(b, &out);
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(b, &in);
  EXPECT_TRUE(log.empty());
}

TEST_F(BindTest, ArrowKeysReachTheModelAndKeepTheirEffectUnlessSwallowed) {
  Edit model("MEdatum");
  std::vector<Key> seen;
  bool swallow = false;
  // A handler may overwrite the Key it is given; Key::Other tells the binding to drop the key
  // before the field sees it.
  model.OnKeyDown = [&](Key& k) {
    seen.push_back(k);
    if (swallow) k = Key::Other;
  };
  auto* w = add<QLineEdit>();
  bind(w, model);
  model.set_text("abcd");
  show_active(&window);
  w->setFocus();
  w->setCursorPosition(2);

  press_key(w, Qt::Key_Left);
  EXPECT_EQ(w->cursorPosition(), 1);  // the field still moves the cursor
  press_key(w, Qt::Key_Up);
  press_key(w, Qt::Key_Right);
  press_key(w, Qt::Key_Down);
  press_key(w, Qt::Key_Return);
  // Return and the keypad Enter both arrive as Key::Enter.
  press_key(w, Qt::Key_Enter);
  press_key(w, Qt::Key_Home);  // not a key the handlers look at
  EXPECT_EQ(seen, (std::vector<Key>{Key::Left, Key::Up, Key::Right, Key::Down, Key::Enter,
                                    Key::Enter}));

  swallow = true;
  w->setCursorPosition(2);
  press_key(w, Qt::Key_Left);
  // The swallowed Left leaves the cursor at 2 instead of moving it to 1.
  EXPECT_EQ(w->cursorPosition(), 2);
}

TEST_F(BindTest, MouseOnAnEditIsDownUpAndClick) {
  MaskEdit cell("MaskEdit11");
  std::vector<std::string> log;
  cell.OnMouseDown = [&] { log.push_back("down"); };
  cell.OnMouseUp = [&] { log.push_back("up"); };
  cell.OnClick = [&] { log.push_back("click"); };
  auto* w = add<QLineEdit>();
  bind(w, cell);
  show_active(&window);
  // One click reaches the model as three events in this fixed order.
  click(w);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

// QRadioButtons with the same parent are auto-exclusive by default. Here all four share the
// window, so the model's RadioGroup must decide which buttons exclude each other.
TEST_F(BindTest, RadioGroupsSharingAParentStayApart) {
  RadioGroup unit;
  RadioButton c("RadioBut_C", unit);
  RadioButton f("RadioBut_F", unit);
  RadioGroup preheat;
  RadioButton off("RadioBut_prea_off", preheat);
  RadioButton on("RadioBut_prea_on", preheat);
  int f_clicks = 0;
  f.OnClick = [&] { ++f_clicks; };
  QRadioButton* w[4];
  RadioButton* models[4] = {&c, &f, &off, &on};
  for (int i = 0; i < 4; ++i) {
    w[i] = add<QRadioButton>();
    bind(w[i], *models[i]);
  }
  c.set_checked(true);
  off.set_checked(true);
  EXPECT_TRUE(w[0]->isChecked());
  EXPECT_TRUE(w[2]->isChecked());

  w[1]->click();  // the operator picks °F
  EXPECT_TRUE(f.checked());
  EXPECT_FALSE(c.checked());
  EXPECT_EQ(f_clicks, 1);
  EXPECT_TRUE(w[1]->isChecked());
  EXPECT_FALSE(w[0]->isChecked());
  EXPECT_TRUE(w[2]->isChecked());  // the other group is untouched

  // A checked radio button stays checked when clicked, yet the model still gets OnClick.
  w[1]->click();  // clicking the checked one keeps it checked and clicks again
  EXPECT_TRUE(w[1]->isChecked());
  EXPECT_EQ(f_clicks, 2);
}

TEST_F(BindTest, CheckBoxClickIsTheModelsStateChange) {
  CheckBox model("CheckBox_endlos");
  int clicks = 0;
  model.OnClick = [&] { ++clicks; };
  auto* w = add<QCheckBox>();
  bind(w, model);
  w->click();
  EXPECT_TRUE(model.checked());
  EXPECT_EQ(clicks, 1);
  model.set_checked(false);
  EXPECT_FALSE(w->isChecked());
  // set_checked from the model fires OnClick itself, counted once, unlike a widget click that
  // already did.
  EXPECT_EQ(clicks, 2);  // the model's own change, no echo
}

TEST_F(BindTest, RadioMenuItemsShowTheModelEvenWhenTheHandlerRefuses) {
  std::vector<MenuItem*> group;
  MenuItem com1("Com12");
  MenuItem com2("Com22");
  group = {&com1, &com2};
  for (MenuItem* m : group) m->set_radio_item(true, 1, &group);
  com1.check_in_group();
  bool usable = false;
  com2.OnClick = [&] {
    if (usable) com2.check_in_group();
  };
  QMenu menu;
  QActionGroup actions(&menu);
  // ExclusiveOptional lets the binding set an action's check state back to what the model holds
  // without the group forcing one on.
  actions.setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  auto* a1 = new QAction(&menu);
  auto* a2 = new QAction(&menu);
  bind(a1, com1);
  bind(a2, com2);
  actions.addAction(a1);
  actions.addAction(a2);
  EXPECT_TRUE(a1->isChecked());

  a2->trigger();  // Qt checks it at once; the port is not usable, so the model says no
  // The binding shows the model's state: com2's handler did not check it, so a1 stays checked.
  EXPECT_TRUE(a1->isChecked());
  EXPECT_FALSE(a2->isChecked());

  usable = true;
  // Now the handler calls check_in_group, and the actions follow the model's new choice.
  a2->trigger();
  EXPECT_FALSE(a1->isChecked());
  EXPECT_TRUE(a2->isChecked());
}

TEST_F(BindTest, ColoursPaintTheFieldAndSystemColoursAreTheirSystemsOwn) {
  MaskEdit model("MaskEdit12");
  auto* w = add<QLineEdit>();
  bind(w, model);
  const QPalette system = QApplication::palette(w);
  ASSERT_NE(system.color(QPalette::Active, QPalette::Base),
            system.color(QPalette::Active, QPalette::Button));  // the cases tell them apart
  // The table's disabled columns 2..6 still show the row colour.
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    // Each colour is checked in the palette group that matches the field's enabled state.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    model.set_enabled(enabled);
    const struct {
      Color colour;
      QColor expected;
    } cases[] = {{Color::Aqua, QColor(0, 255, 255)},
                 {Color::Red, QColor(255, 0, 0)},
                 {Color::Lime, QColor(0, 255, 0)},
                 {Color::White, QColor(255, 255, 255)},
                 {Color::BtnFace, system.color(group, QPalette::Button)},
                 {Color::Window, system.color(group, QPalette::Base)}};
    for (const auto& c : cases) {
      // Fixed colours map to their RGB values. BtnFace and Window map to the system palette's
      // Button and Base of the same colour group.
      model.set_color(c.colour);
      EXPECT_EQ(w->palette().color(group, QPalette::Base).name().toStdString(),
                c.expected.name().toStdString())
          << std::hex << static_cast<std::uint32_t>(c.colour);
    }
  }
}

// A table cell only shows; disabled (columns 2..6, or every cell while a run is armed) its
// text stays as readable on the row's aqua, red or lime as an enabled cell's.
TEST_F(BindTest, AReadOnlyFieldKeepsItsTextReadableWhenDisabled) {
  MaskEdit cell("MaskEdit12");
  cell.set_read_only(true);
  cell.set_enabled(false);
  auto* w = add<QLineEdit>();
  bind(w, cell);
  cell.set_color(Color::Aqua);
  const QPalette p = w->palette();
  // For a read-only cell, disabled text keeps the active text colour, so disabling does not grey
  // it.
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text).name().toStdString(),
            p.color(QPalette::Active, QPalette::Text).name().toStdString());
  // An editor field shows that it is locked.
  MaskEdit field("MEstartz");
  field.set_enabled(false);
  auto* f = add<QLineEdit>();
  bind(f, field);
  // Without read-only set, the disabled text colour stays distinct from the active one.
  EXPECT_NE(f->palette().color(QPalette::Disabled, QPalette::Text),
            f->palette().color(QPalette::Active, QPalette::Text));
}

TEST_F(BindTest, StatusBarHasFixedWidthPanelsNamedAfterIt) {
  // One fixed width per panel; the count of widths decides how many panels are made.
  StatusBar model("StatusBar1", {300, 100, 120, 130, 130});
  auto* w = add<QStatusBar>();
  bind(w, model);
  model.set_panel(1, "Pumpe: --");
  const int widths[] = {300, 100, 120, 130, 130};
  for (int i = 0; i < 5; ++i) {
    // Panels are QLabels named after the status bar with their zero-based index.
    auto* panel = w->findChild<QLabel*>(QStringLiteral("StatusBar1_panel%1").arg(i));
    ASSERT_NE(panel, nullptr) << i;
    EXPECT_EQ(panel->minimumWidth(), widths[i]);
    // Minimum and maximum are equal, so a panel neither grows nor shrinks with its text.
    EXPECT_EQ(panel->maximumWidth(), widths[i]);
  }
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("StatusBar1_panel1"))->text(),
            QStringLiteral("Pumpe: --"));
}

TEST_F(BindTest, MemoLinesBreakAtLineEnds) {
  Memo memo("Memo2");
  auto* label = add<QLabel>();
  bind(label, memo);
  // The memo's "\r\n" shows as a Qt line break in the label.
  memo.set_text("Datum\r\nStart");
  EXPECT_EQ(label->text(), QStringLiteral("Datum\nStart"));
}

TEST_F(BindTest, FocusRequestMovesTheFocusOnce) {
  Edit a("MEdatum");
  Edit b("MEstartz");
  int entered = 0;
  b.OnEnter = [&] { ++entered; };
  auto* wa = add<QLineEdit>();
  auto* wb = add<QLineEdit>();
  bind(wa, a);
  bind(wb, b);
  show_active(&window);
  wa->setFocus();
  // set_focus on the model moves the widget focus through the binding. The request is then cleared
  // and OnEnter fires once.
  b.set_focus();
  EXPECT_TRUE(wb->hasFocus());
  EXPECT_FALSE(b.focus_requested());
  EXPECT_EQ(entered, 1);
}

TEST_F(BindTest, WindowFollowsCaptionAndVisibility) {
  Form form("Formzyklus", 1016, 700);
  QWidget top;
  bind_window(&top, form);
  // Binding a window does not show it; only form.show() does.
  EXPECT_FALSE(top.isVisible());  // forms are created hidden
  form.set_caption("OXR - Pump Control");
  EXPECT_EQ(top.windowTitle(), QStringLiteral("OXR - Pump Control"));
  form.show();
  EXPECT_TRUE(top.isVisible());
  // close() on the form hides the bound widget.
  form.close();
  EXPECT_FALSE(top.isVisible());
}

TEST_F(BindTest, AWidgetThatIsGoneIsNoLongerUpdated) {
  Label model("Lab_tact1");
  {
    QLabel w;
    // The label lives only inside this block, so the binding must drop it when the label is
    // destroyed.
    bind(&w, model);
    model.set_caption("60");
    EXPECT_EQ(w.text(), QStringLiteral("60"));
  }
  model.set_caption("61");  // must not touch the destroyed label
  EXPECT_EQ(model.caption(), "61");
}

}  // namespace
}  // namespace oxr::qt
