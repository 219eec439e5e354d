// Every widget shows exactly what its control model says, in every window and in the states
// an operator meets: the start page in both languages, the main window while planning, with a
// row picked, while a cycle measures, with a data file opened, in English, in °F. The walk
// visits every bound widget, so a property the binding forgets fails here whichever control
// it belongs to.
//
// Compared: enabled, visible, read-only, in the Tab order or not, text or caption with its
// line breaks, checked, checkable, colour, tooltip (hint), accessible name, a focus request
// taken up, window captions and visibility, status bar panels, pictures, menu titles, the
// chart's title, hint and points; and every visible button, menu item and field can be named
// (a caption, or an accessible name).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "V_1_0_serie/chart_view.h"
#include "V_1_0_serie/qt/bind.h"
#include "V_1_0_serie/qt/input_mask.h"
#include "platform/chart_model.h"
#include "tests/V_1_0_serie/program_fixture.h"

namespace oxr::test {
namespace {

using qt::Binding;

// A model text as lines: CR LF, LF CR, a lone CR and a lone LF each end one line.
QString shown(const std::string& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r|\n"));
  return QString::fromStdString(text).split(breaks).join(QLatin1Char('\n'));
}

// The colour a model colour paints in a palette role.
QColor expected_colour(Color c, const QWidget* w, QPalette::ColorRole role,
                       QPalette::ColorGroup group) {
  const QPalette system = QApplication::palette(w);
  if (c == Color::BtnFace)
    return system.color(group, role == QPalette::Base ? QPalette::Button : role);
  if (c == Color::Window) return system.color(group, QPalette::Base);
  const auto v = static_cast<std::uint32_t>(c);  // 0x00BBGGRR
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

QString accessible_name(QObject* o) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
  return a ? a->text(QAccessible::Name) : QString();
}

void expect_widget_matches(QWidget* w, Control& m) {
  if (auto* form = dynamic_cast<Form*>(&m)) {
    EXPECT_EQ(w->windowTitle().toStdString(), form->caption());
    EXPECT_EQ(w->isVisible(), form->visible());
    return;
  }
  EXPECT_EQ(!w->testAttribute(Qt::WA_Disabled), m.enabled());
  if (auto* bar = qobject_cast<QToolBar*>(w->parentWidget())) {
    QAction* action = nullptr;
    for (QAction* a : bar->actions())
      if (bar->widgetForAction(a) == w) action = a;
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isVisible(), m.visible());
  } else {
    EXPECT_EQ(!w->isHidden(), m.visible());
  }
  EXPECT_EQ(w->accessibleName().toStdString(), m.accessible_name());
  EXPECT_FALSE(m.focus_requested());  // taken up by the widget
  const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;

  if (auto* chart = dynamic_cast<Chart*>(&m)) {
    auto* view = qobject_cast<qt::ChartView*>(w);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(w->toolTip(), chart->show_hint() ? shown(chart->hint()) : QString());
    EXPECT_EQ(view->chart()->title().toStdString(), chart->title());
    // These states hold far fewer points than the plot has pixel columns: every one is drawn.
    EXPECT_EQ(view->drawn_points(view->series1()).size(),
              static_cast<qsizetype>(chart->Series1.points().size()));
    EXPECT_EQ(view->drawn_points(view->series2()).size(),
              static_cast<qsizetype>(chart->Series2.points().size()));
    return;
  }
  EXPECT_EQ(w->toolTip(), shown(m.hint()));

  if (auto* edit = dynamic_cast<Edit*>(&m)) {
    auto* line = qobject_cast<QLineEdit*>(w);
    ASSERT_NE(line, nullptr);
    if (auto* masked = dynamic_cast<MaskEdit*>(&m); masked && !masked->mask().empty()) {
      EXPECT_EQ(
          qt::masked_text(qt::translate_mask(masked->mask()), line->displayText()).toStdString(),
          edit->text());
    } else {
      EXPECT_EQ(line->text().toStdString(), edit->text());
    }
    EXPECT_EQ(line->isReadOnly(), edit->read_only());
    EXPECT_EQ((line->focusPolicy() & Qt::TabFocus) != 0, edit->tab_stop());
    if (edit->max_length() > 0 && line->inputMask().isEmpty()) {
      EXPECT_EQ(line->maxLength(), edit->max_length());
    }
    EXPECT_EQ(line->palette().color(group, QPalette::Base).name(),
              expected_colour(edit->color(), w, QPalette::Base, group).name());
    return;
  }
  if (auto* memo = dynamic_cast<Memo*>(&m)) {
    QStringList lines;
    for (const std::string& l : memo->lines()) lines << shown(l);
    const QString text = lines.join(QLatin1Char('\n'));
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(label->text(), text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      EXPECT_EQ(plain->toPlainText(), text);
    } else {
      ADD_FAILURE() << "a memo shown by " << w->metaObject()->className();
    }
    return;
  }
  if (auto* image = dynamic_cast<Image*>(&m)) {
    auto* label = qobject_cast<QLabel*>(w);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("picture").toString().toStdString(), image->picture());
    if (!image->picture().empty() && label->isVisible()) {
      EXPECT_FALSE(label->pixmap().isNull()) << image->picture();
    }
    return;
  }
  if (auto* bar = dynamic_cast<StatusBar*>(&m)) {
    for (int i = 0; i < bar->panel_count(); ++i) {
      auto* panel = w->findChild<QLabel*>(QString::fromStdString(bar->name()) +
                                          QStringLiteral("_panel%1").arg(i));
      ASSERT_NE(panel, nullptr) << i;
      EXPECT_EQ(panel->text(), shown(bar->panel(i))) << i;
    }
    return;
  }
  auto* captioned = dynamic_cast<CaptionControl*>(&m);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    ASSERT_NE(captioned, nullptr);
    EXPECT_EQ(label->text(), shown(captioned->caption()));
    // A label paints its own background only in a colour of its own.
    EXPECT_EQ(label->autoFillBackground(),
              m.color() != Color::BtnFace && m.color() != Color::Window);
    if (label->autoFillBackground()) {
      EXPECT_EQ(label->palette().color(group, QPalette::Window).name(),
                expected_colour(m.color(), w, QPalette::Window, group).name());
    }
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    ASSERT_NE(captioned, nullptr);
    EXPECT_EQ(button->text(), shown(captioned->caption()));
    if (auto* box = dynamic_cast<CheckBox*>(&m)) {
      EXPECT_EQ(button->isChecked(), box->checked());
    }
    if (auto* radio = dynamic_cast<RadioButton*>(&m)) {
      EXPECT_EQ(button->isChecked(), radio->checked());
    }
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
      EXPECT_EQ(button->palette().color(group, QPalette::Button).name(),
                expected_colour(m.color(), w, QPalette::Button, group).name());
    }
    return;
  }
}

void expect_action_matches(QAction* a, MenuItem& m) {
  EXPECT_EQ(a->text(), shown(m.caption()));
  EXPECT_EQ(a->isEnabled(), m.enabled());
  EXPECT_EQ(a->isVisible(), m.visible());
  EXPECT_EQ(a->isChecked(), m.checked());
  EXPECT_EQ(a->isCheckable(), m.radio_item() || m.checked());
  if (!m.hint().empty()) {
    EXPECT_EQ(a->toolTip(), shown(m.hint()));
  }
}

void expect_menu_matches(QMenu* menu, MenuItem& m) {
  EXPECT_EQ(menu->title(), shown(m.caption()));
  EXPECT_EQ(menu->menuAction()->isEnabled(), m.enabled());
  EXPECT_EQ(menu->menuAction()->isVisible(), m.visible());
}

// Compares every bound widget, action and menu of the window with its model; returns how many.
int walk(QWidget* window) {
  SCOPED_TRACE(window->objectName().toStdString());
  int compared = 0;
  QList<QObject*> objects = window->findChildren<QObject*>();
  objects.prepend(window);
  for (QObject* o : objects) {
    Binding* binding = Binding::of(o);
    if (!binding) continue;
    Control& m = binding->model();
    SCOPED_TRACE(m.name());
    EXPECT_EQ(o->objectName().toStdString(), m.name());
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      auto* item = dynamic_cast<MenuItem*>(&m);
      EXPECT_NE(item, nullptr);
      if (item) expect_menu_matches(menu, *item);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
      auto* item = dynamic_cast<MenuItem*>(&m);
      EXPECT_NE(item, nullptr);
      if (item) expect_action_matches(action, *item);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
      expect_widget_matches(w, m);
    }
    ++compared;
  }
  // Whatever the operator can see and use can be named: buttons and fields by their text or
  // accessible name, menu items by their caption.
  if (!window->isVisible()) return compared;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (b->isVisible() && !b->objectName().startsWith(QStringLiteral("qt_"))) {
      EXPECT_FALSE(b->text().isEmpty() && accessible_name(b).isEmpty())
          << b->objectName().toStdString();
    }
  }
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    if (e->isVisible() && !e->objectName().startsWith(QStringLiteral("qt_"))) {
      EXPECT_FALSE(accessible_name(e).isEmpty()) << e->objectName().toStdString();
    }
  }
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator() && a->isVisible()) {
        EXPECT_FALSE(a->text().isEmpty()) << menu->objectName().toStdString();
      }
    }
  }
  return compared;
}

class WidgetsMatchModels : public ProgramFixture {
 protected:
  // Every window of the program; the count keeps the walk honest.
  void walk_all(const char* state) {
    SCOPED_TRACE(state);
    int compared = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{
             program->start.get(), program->main.get(), program->about.get(),
             program->question.get(), program->help.get(), program->stop.get(),
             program->com_names.get()})
      compared += walk(window);
    EXPECT_GE(compared, 170);  // the walk found the windows' controls
  }
  // A cycle of the editor's values starting at `start` today, for `duration`.
  void plan(const char* start, const char* duration) {
    f().But_new.click();
    f().MEstartz.operator_set_text(start);
    f().MEcycled.operator_set_text(duration);
    f().But_takeover.click();
  }
};

TEST_F(WidgetsMatchModels, StartPageInBothLanguages) {
  write_bytes(file("oxrconf.dat"), config_bytes(46365.0, {}, '1'));
  sim.attach(0);
  program =
      std::make_unique<qt::ProgramWindows>(FormEnv{clock, hub, dialogs, sim, services, dir.path()});
  program->show_start_page();
  show_active(program->start.get());
  walk_all("start page, German");
  click(program->start->findChild<QPushButton*>(QStringLiteral("But_Englisch")));
  walk_all("start page, English");
}

TEST_F(WidgetsMatchModels, MainWindowWhilePlanningWithItsDialogs) {
  open_program('1', 1);
  walk_all("planning, mode 1");
  // The dialogs of the main window, each while it is up.
  f().Hilfe1.click();
  f().ComName1.click();
  walk_all("help window and port names up");
  QTimer::singleShot(0, [this] {
    walk(program->about.get());
    program->about_logic->OKButton.click();
  });
  f().Info1.click();  // modal until the OK above
  EXPECT_FALSE(program->about->isVisible());
}

TEST_F(WidgetsMatchModels, ARowPicked) {
  open_program('1', 4);
  plan("11:00", "00:30");
  plan("12:00", "01:30");
  f().Button1.click();  // the picked row 2 goes
  plan("13:00", "00:10");
  f().But_new.click();
  click(field("MaskEdit11"));
  ASSERT_EQ(f().row_selected[0], 1);
  walk_all("row 1 picked");
  // The last cycle endless and preheated: the box checked, the duration locked.
  f().But_new.click();
  f().MEstartz.operator_set_text("20:00");
  f().CheckBox_endlos.operator_set_checked(true);
  f().RadioBut_prea_on.operator_click();
  dialogs.answer_confirm(true);  // an endless cycle removes the ones after it: none here
  f().But_takeover.click();
  f().But_new.click();
  click(field("MaskEdit31"));
  ASSERT_TRUE(f().CheckBox_endlos.checked());
  ASSERT_TRUE(f().RadioBut_prea_on.checked());
  walk_all("an endless row picked");
  // A finished row is shown but cannot be changed: the editor is locked for it.
  f().schedule.rows[1].status_text = "beendet";
  f().cell(2, 6).set_text("beendet");
  click(field("MaskEdit21"));
  ASSERT_FALSE(f().MEdatum.enabled());
  walk_all("a finished row picked");
}

TEST_F(WidgetsMatchModels, ACycleMeasuring) {
  open_program('1', 4);
  plan("10:02", "00:10");
  f().But_start.click();
  walk_all("armed");
  const auto charted = [this] { return f().Chart2.Series1.points().size(); };
  for (int s = 0; s < 300 && charted() < 2; ++s) advance_ms(1000);
  ASSERT_GE(charted(), 2u);
  ASSERT_TRUE(program->stop->isVisible());
  walk_all("measuring");
}

TEST_F(WidgetsMatchModels, ADataFileOpened) {
  open_program('1', 4);
  const std::filesystem::path copy = file("260315-001.oxr");
  std::filesystem::copy_file(std::filesystem::path(OXR_TEST_DATA) / "measurement_de.oxr", copy);
  dialogs.answer_open(copy.string());
  f().ffnen1.click();
  ASSERT_EQ(f().file_opened, 1);
  walk_all("measurement file shown");
}

TEST_F(WidgetsMatchModels, EnglishAndFahrenheit) {
  open_program('0', 4);
  ASSERT_TRUE(f().RadioBut_F.checked());
  plan("11:00", "00:30");
  walk_all("English, °F");
  program.reset();
  open_program('1', 4);
  click(widget<QRadioButton>("RadioBut_F"));
  ASSERT_EQ(f().unit_celsius, 0);
  walk_all("German, °F");
}

}  // namespace
}  // namespace oxr::test
