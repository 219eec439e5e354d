// The main window without a mouse: Tab visits the editor fields and the buttons in order and
// never a table cell, every mnemonic answers its Alt key, and a cycle is planned, taken over,
// started and stopped from the keyboard alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "Tools_oxr/date_time.h"
#include "V_1_0_serie/qt/bind.h"
#include "tests/V_1_0_serie/program_fixture.h"

namespace oxr::test {
namespace {

using qt::Binding;

class Keyboard : public ProgramFixture {
 protected:
  static QWidget* focus() { return QApplication::focusWidget(); }
  static std::string focus_name() {
    return focus() ? focus()->objectName().toStdString() : std::string("(none)");
  }
  static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focus(), static_cast<Qt::Key>(k), m);
  }
  // Tab until the focus is on `name`; false when it goes round without getting there.
  static bool tab_to(const char* name) {
    for (int i = 0; i < 40; ++i) {
      if (focus_name() == name) return true;
      key(Qt::Key_Tab);
    }
    return false;
  }
  // The letter after the '&' of a caption (0 when it has none).
  static QChar mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
  }
};

TEST_F(Keyboard, TabVisitsTheFieldsAndButtonsInOrderAndNeverACell) {
  for (const std::uint8_t mode : {4, 1}) {
    SCOPED_TRACE(mode);
    open_program('1', mode);
    // Zone 2 is only editable in mode 4; START is there, STOP is not yet.
    std::vector<std::string> expected = {
        "MEdatum",      "MEstartz",     "MEcycled", "CheckBox_endlos",   "MEtarget1",
        "MEtarget2",    "MEhyst1",      "MEhyst2",  "RadioBut_prea_off", "RadioBut_prea_on",
        "Edit_comment", "But_takeover", "But_new",  "But_open",          "But_save",
        "But_print",    "But_start",    "Button1",  "BitBtn1",           "RadioBut_C",
        "RadioBut_F"};
    if (mode != 4) std::erase_if(expected, [](const std::string& n) { return n.back() == '2'; });
    std::vector<std::string> visited{focus_name()};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      key(Qt::Key_Tab);
      visited.push_back(focus_name());
    }
    expected.push_back("MEdatum");  // round again
    EXPECT_EQ(visited, expected);
    // And back the same way.
    std::vector<std::string> back{focus_name()};
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
      key(Qt::Key_Backtab, Qt::ShiftModifier);
      back.push_back(focus_name());
    }
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(back, reversed);
    EXPECT_TRUE(dialogs.texts().empty());
    program.reset();
  }
}

// Each top menu opens with its Alt key and each of its items answers its letter there; each
// button with a mnemonic answers its Alt key. Checked in both languages, so a letter taken
// twice (an ambiguous shortcut, which Qt answers with nothing) fails.
TEST_F(Keyboard, EveryMnemonicAnswersItsKey) {
  for (const char lang : {'1', '0'}) {
    SCOPED_TRACE(lang);
    open_program(lang);
    int buttons = 0;
    for (QAbstractButton* b : main_window()->findChildren<QAbstractButton*>()) {
      const QChar letter = mnemonic(b->text());
      if (letter.isNull() || !b->isVisible() || !b->isEnabled()) continue;
      SCOPED_TRACE(b->objectName().toStdString());
      Binding* binding = Binding::of(b);
      ASSERT_NE(binding, nullptr);
      Control& model = binding->model();
      int clicks = 0;
      const auto inner = model.OnClick;
      model.OnClick = [&clicks] { ++clicks; };
      field("MEstartz")->setFocus(Qt::TabFocusReason);
      key(letter.unicode(), Qt::AltModifier);
      settle_until([&clicks] { return clicks > 0; });  // an animated click
      settle(10);
      model.OnClick = inner;
      EXPECT_EQ(clicks, 1);
      ++buttons;
    }
    EXPECT_GE(buttons, 5);  // New, Open, Save, Print page, take-over

    int items = 0;
    for (QAction* top : main_window()->findChild<QMenuBar*>()->actions()) {
      QMenu* menu = top->menu();
      const QChar letter = mnemonic(top->text());
      ASSERT_FALSE(letter.isNull()) << top->text().toStdString();
      for (QAction* item : menu->actions()) {
        const QChar item_letter = mnemonic(item->text());
        if (item_letter.isNull() || item->menu() || !item->isEnabled()) continue;
        SCOPED_TRACE(item->text().toStdString());
        Binding* binding = Binding::of(item);
        ASSERT_NE(binding, nullptr);
        Control& model = binding->model();
        int clicks = 0;
        const auto inner = model.OnClick;
        model.OnClick = [&clicks] { ++clicks; };
        // Offscreen, a closed menu hands the activation to no window of ours; a window
        // system gives it back to the main window.
        show_active(main_window());
        field("MEstartz")->setFocus(Qt::TabFocusReason);
        key(letter.unicode(), Qt::AltModifier);
        ASSERT_TRUE(menu->isVisible());
        QTest::keyClick(menu, static_cast<Qt::Key>(item_letter.unicode()));
        settle_until([&clicks] { return clicks > 0; });
        model.OnClick = inner;
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(menu->isVisible());
        ++items;
      }
    }
    EXPECT_GE(items, 8);
    program.reset();
  }
}

// A click on a name cell picks its row; keys typed there change nothing, so the row keeps
// its name and can still be deleted.
TEST_F(Keyboard, APickedNameCellTakesNoTyping) {
  open_program();
  f().But_takeover.click();
  const std::string name = f().cell(1, 1).text();
  f().But_new.click();
  click(field("MaskEdit11"));
  ASSERT_EQ(f().row_selected[0], 1);
  ASSERT_EQ(focus_name(), "MaskEdit11");
  key(Qt::Key_End);
  key(Qt::Key_Backspace);
  QTest::keyClicks(focus(), QStringLiteral("XYZ"));
  EXPECT_EQ(f().cell(1, 1).text(), name);
  EXPECT_EQ(field("MaskEdit11")->text().toStdString(), name);
  key(Qt::Key_Tab);  // on to the next field of the Tab order, not into the row
  EXPECT_EQ(focus_name().rfind("MaskEdit", 0), std::string::npos) << focus_name();
  f().Button1.click();
  EXPECT_EQ(f().cycle_count, 0);
  EXPECT_TRUE(f().row_is_blank(1));
}

TEST_F(Keyboard, ACycleIsPlannedTakenOverStartedAndStoppedWithoutTheMouse) {
  open_program();
  ASSERT_EQ(focus_name(), "MEdatum");
  key(Qt::Key_Tab);
  ASSERT_EQ(focus_name(), "MEstartz");
  QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus(), QStringLiteral("10:03"));
  key(Qt::Key_Tab);
  QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus(), QStringLiteral("00:05"));
  key(Qt::Key_W, Qt::AltModifier);  // take over without leaving the duration
  settle();
  EXPECT_EQ(f().cell(1, 3).text(), "10:03");
  EXPECT_EQ(f().cell(1, 5).text(), "10:08");

  ASSERT_TRUE(tab_to("But_start"));
  key(Qt::Key_Space);
  EXPECT_EQ(f().cell(1, 6).text(), "wartet");
  advance_ms(4 * 60 * 1000);
  EXPECT_EQ(f().cell(1, 6).text(), "läuft");
  EXPECT_TRUE(f().TImcresponse.enabled());

  // The editor and START are locked, so the focus is somewhere else: Tab reaches STOP.
  ASSERT_TRUE(tab_to("But_stop"));
  dialogs.answer_confirm(false);  // no continuation with the rest of the time
  key(Qt::Key_Space);
  EXPECT_EQ(f().cell(1, 6).text(), "PC-Stop");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_TRUE(f().But_start.enabled());
}

}  // namespace
}  // namespace oxr::test
