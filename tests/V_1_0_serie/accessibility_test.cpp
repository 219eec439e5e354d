// Values entered the ways the operator's tools enter them: keys into the focused field, a
// button pressed by mouse or by its mnemonic while the field still has the focus, and text set
// and buttons pressed through the accessibility interface (what screen readers, voice control
// and desktop automation use). Every way makes the same row, and what a field shows is what
// the logic holds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "Tools_oxr/data_file.h"
#include "Tools_oxr/date_time.h"
#include "tests/V_1_0_serie/program_fixture.h"

namespace oxr::test {
namespace {

QAccessibleInterface* accessible(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  EXPECT_NE(a, nullptr) << w->objectName().toStdString();
  return a;
}

// Replaces the whole text, as assistive technology sets a field's contents.
void set_accessible_text(QWidget* w, const QString& text) {
  QAccessibleInterface* a = accessible(w);
  ASSERT_NE(a->editableTextInterface(), nullptr) << w->objectName().toStdString();
  const int length = a->textInterface() ? a->textInterface()->characterCount() : 0;
  a->editableTextInterface()->replaceText(0, length, text);
}

void do_accessible_action(QWidget* w, const QString& action) {
  QAccessibleInterface* a = accessible(w);
  ASSERT_NE(a->actionInterface(), nullptr) << w->objectName().toStdString();
  ASSERT_TRUE(a->actionInterface()->actionNames().contains(action))
      << w->objectName().toStdString() << " " << action.toStdString();
  a->actionInterface()->doAction(action);
}

// How the values reach the fields and how "Werte übernehmen" is pressed. The duration is
// entered last and its field is never left before the press.
enum class Way { TypedAndClicked, TypedAndMnemonic, Accessible };

struct WayCase {
  Way way;
  const char* name;
};

class EnteredValues : public ProgramFixture, public ::testing::WithParamInterface<WayCase> {
 protected:
  void enter(const char* name, const QString& text) {
    QLineEdit* w = field(name);
    if (GetParam().way == Way::Accessible) {
      set_accessible_text(w, text);
      return;
    }
    w->setFocus(Qt::TabFocusReason);
    w->selectAll();
    type_text(w, text);
  }
  void press_takeover() {
    auto* button = widget<QPushButton>("But_takeover");
    switch (GetParam().way) {
      case Way::TypedAndClicked:
        click(button);
        break;
      case Way::TypedAndMnemonic:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        break;
      case Way::Accessible:
        do_accessible_action(button, QAccessibleActionInterface::pressAction());
        break;
    }
    // A mnemonic or an accessible press clicks after a moment.
    settle_until([this] { return !f().row_is_blank(1); });
  }
};

TEST_P(EnteredValues, MakeTheRowTheFieldsShow) {
  open_program();
  enter("Edit_comment", QStringLiteral("probe run"));
  enter("MEstartz", QStringLiteral("20:55"));
  enter("MEcycled", QStringLiteral("01:30"));
  press_takeover();

  EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
  const CycleRecord& r = f().schedule.rows[0];
  EXPECT_EQ(r.cycle_name, "261209-000");
  EXPECT_EQ(format_time(r.start_time), "20:55:00");
  EXPECT_EQ(format_time(r.duration), "01:30:00");
  EXPECT_EQ(format_time(r.end_time), "22:25:00");
  EXPECT_EQ(r.comment, "probe run");
  const char* cells[] = {"261209-000", "09.12.2026", "20:55",
                         "09.12.2026", "22:25",      "bitte starten"};
  for (int col = 1; col <= 6; ++col) EXPECT_EQ(f().cell(1, col).text(), cells[col - 1]) << col;
  EXPECT_EQ(quit_and_read_stored_cycle(),
            "261209-000,09.12.2026,20:55:00,01:30:00,09.12.2026,22:25:00,600,600,11,11,0,"
            "probe run,");
}

INSTANTIATE_TEST_SUITE_P(Ways, EnteredValues,
                         ::testing::Values(WayCase{Way::TypedAndClicked, "TypedAndClicked"},
                                           WayCase{Way::TypedAndMnemonic, "TypedAndMnemonic"},
                                           WayCase{Way::Accessible, "Accessible"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Accessibility : public ProgramFixture {};

// Save from the tool bar or the menu presses nothing that takes the focus: the file still
// gets the start time the field shows.
TEST_F(Accessibility, SaveTakesTheValueOfTheFieldStillBeingEdited) {
  int n = 0;
  for (const char* press : {"ToolButton4", "Speichern1"}) {
    SCOPED_TRACE(press);
    open_program();
    const std::string saved = file("cycle" + std::to_string(n++) + ".oxr").string();
    dialogs.answer_save(saved);
    QLineEdit* start = field("MEstartz");
    start->setFocus(Qt::TabFocusReason);
    start->selectAll();
    type_text(start, QStringLiteral("21:10"));
    if (auto* item = main_window()->findChild<QAction*>(press))
      item->trigger();
    else
      widget<QToolButton>(press)->click();
    DataFileHeader header;
    auto samples = std::make_unique<SampleBuffer>();
    ASSERT_TRUE(read_data_file(read_bytes(saved), header, *samples).ok());
    EXPECT_EQ(format_time(header.start_time).substr(0, 5), "21:10");
    program.reset();
  }
}

// Every check box and radio button reaches the logic whichever way it changes, exactly once.
TEST_F(Accessibility, CheckBoxesAndRadioButtonsReachTheLogicOnceByEveryWay) {
  open_program();
  TFormzyklus& w = f();
  // Each box, and how the logic puts it back off before the next way turns it on.
  const struct {
    const char* name;
    CaptionControl& model;
    std::function<bool()> checked;
    std::function<void()> reset;
  } boxes[] = {
      {"CheckBox_endlos", w.CheckBox_endlos, [&w] { return w.CheckBox_endlos.checked(); },
       [&w] { w.CheckBox_endlos.set_checked(false); }},
      {"RadioBut_F", w.RadioBut_F, [&w] { return w.RadioBut_F.checked(); },
       [&w] { w.RadioBut_C.set_checked(true); }},
      {"RadioBut_prea_on", w.RadioBut_prea_on, [&w] { return w.RadioBut_prea_on.checked(); },
       [&w] { w.RadioBut_prea_off.set_checked(true); }},
  };
  const struct {
    const char* name;
    std::function<void(QAbstractButton*)> press;
  } ways[] = {
      {"mouse", [](QAbstractButton* b) { click(b); }},
      {"space",
       [](QAbstractButton* b) {
         b->setFocus(Qt::TabFocusReason);
         QTest::keyClick(b, Qt::Key_Space);
       }},
      {"accessible toggle",
       [](QAbstractButton* b) {
         do_accessible_action(b, QAccessibleActionInterface::toggleAction());
       }},
      {"accessible press",
       [](QAbstractButton* b) {
         accessible(b)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         Accessibility::settle_until([b] { return b->isChecked(); });
         Accessibility::settle(10);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    for (const auto& box : boxes) {
      SCOPED_TRACE(box.name);
      auto* b = widget<QAbstractButton>(box.name);
      ASSERT_NE(b, nullptr);
      box.reset();
      ASSERT_FALSE(box.checked());
      ASSERT_FALSE(b->isChecked());
      int clicks = 0;
      const auto inner = box.model.OnClick;
      box.model.OnClick = [&clicks, inner] {
        ++clicks;
        if (inner) inner();
      };
      way.press(b);
      box.model.OnClick = inner;
      EXPECT_EQ(clicks, 1);
      EXPECT_TRUE(box.checked());
      EXPECT_TRUE(b->isChecked());
    }
    // Each click did its work: endless duration with its field locked, the °F look.
    EXPECT_EQ(w.editor.edit_duration, 1.0);
    EXPECT_EQ(w.MEcycled.text(), "24:00");
    EXPECT_FALSE(field("MEcycled")->isEnabled());
    EXPECT_EQ(field("MEtarget1")->text().trimmed().toStdString(), "140");
  }
}

// What only shows the schedule cannot be written through the accessibility interface either,
// nor can a field the run has locked.
TEST_F(Accessibility, TextSetOnAReadOnlyOrDisabledFieldIsRefused) {
  open_program();
  f().But_takeover.click();  // a cycle with the editor's defaults
  const std::string name = f().cell(1, 1).text();
  set_accessible_text(field("MaskEdit11"), QString());
  set_accessible_text(field("MaskEdit16"), QStringLiteral("bitte startXYZen"));
  EXPECT_EQ(f().cell(1, 1).text(), name);
  EXPECT_EQ(field("MaskEdit11")->text().toStdString(), name);
  EXPECT_EQ(f().cell(1, 6).text(), "bitte starten");
  EXPECT_EQ(field("MaskEdit16")->text().toStdString(), "bitte starten");

  f().lock_for_run();
  const std::string start = f().MEstartz.text();
  set_accessible_text(field("MEstartz"), QStringLiteral("23:00"));
  EXPECT_EQ(f().MEstartz.text(), start);
  EXPECT_EQ(field("MEstartz")->text().toStdString(), start);
}

}  // namespace
}  // namespace oxr::test
