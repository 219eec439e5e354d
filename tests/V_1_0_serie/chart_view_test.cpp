// The chart view: the model's points, axes, switches, hint and ZoomAll button on screen.
#include "V_1_0_serie/chart_view.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>
#include <string>

#include "Tools_oxr/chart_logic.h"
#include "Tools_oxr/data_file.h"
#include "V_1_0_serie/u_zyklus.h"
#include "platform/chart_reduction.h"
#include "tests/V_1_0_serie/qt_support.h"
#include "tests/support/drawn_columns.h"
#include "tests/support/form_fixture.h"

namespace oxr::qt {
namespace {

// Sample i of a run that started at 08:00:00.
std::string time_text(int i) {
  // Seconds since midnight divided by 86400 give the day fraction that file_time_text turns into a
  // clock text. Sample i is 08:00:00 plus 10 s per sample, so i = 6 is 08:01:00 and 8640 samples
  // make a whole day.
  return file_time_text((8 * 3600 + i * 10) / 86400.0);
}

// Points at x = 0..n-1 whose y steps through y, y+1 … y+6 and then starts again (i % 7). Each
// point is labelled with its clock time, so a test can predict both the drawn y and the label of
// any x.
std::vector<ChartPoint> points(int n, double y = 100) {
  std::vector<ChartPoint> out;
  for (int i = 0; i < n; ++i) out.push_back({double(i), y + i % 7, time_text(i)});
  return out;
}

// Fixture holding one chart model, its zoom button and a view built on both. The view is sized and
// shown before any test, so the plot area has a real layout when pixels are measured.
class ChartViewTest : public ::testing::Test {
 protected:
  ChartViewTest() {
    // The Qt application must exist before the first widget is created.
    oxr::test::qt_app();
    set_up_chart(model);
    view = std::make_unique<ChartView>(model, zoom_button, 8000);
    view->resize(800, 400);
    view->show();
    // Runs the pending show and resize events so plotArea() has its final size before the test
    // reads it.
    QCoreApplication::processEvents();
  }
  // Changes only the maximum of the model's time axis and hands the whole axis back. The view then
  // follows the model's range, which, as the zoom test shows, also replaces any range the operator
  // zoomed to.
  void set_time_range(double top) {
    ChartAxis a = model.bottom_axis();
    a.maximum = top;
    model.set_bottom_axis(a);
  }
  // Sends a synthetic mouse event straight to the viewport, where QChartView handles its rubber
  // band and presses. `at` is in viewport coordinates, and the global position is derived from it.
  void mouse(QEvent::Type type, Qt::MouseButton button, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
  }
  // A press, a move to the midpoint, a move to the end and a release. The held button is passed
  // with the moves so the view sees a drag, not a hover.
  void drag(Qt::MouseButton button, QPointF from, QPointF to) {
    mouse(QEvent::MouseButtonPress, button, from, button);
    mouse(QEvent::MouseMove, Qt::NoButton, (from + to) / 2, button);
    mouse(QEvent::MouseMove, Qt::NoButton, to, button);
    mouse(QEvent::MouseButtonRelease, button, to, Qt::NoButton);
  }
  // Maps fractions of the plot area to viewport coordinates: (0, 0) is the plot's top-left corner,
  // (1, 1) its bottom-right and (0.5, 0.5) its centre. plotArea() is in scene coordinates, hence
  // mapFromScene.
  QPointF plot_point(double fx, double fy) const {
    const QRectF p = view->chart()->plotArea();
    return view->mapFromScene(QPointF(p.left() + fx * p.width(), p.top() + fy * p.height()));
  }
  // The visible time range as (min, max) of the bottom axis.
  std::pair<double, double> time_range() const {
    return {view->bottom_axis()->min(), view->bottom_axis()->max()};
  }

  Chart model{"Chart2"};
  Button zoom_button{"BitBtn1"};
  std::unique_ptr<ChartView> view;
};

TEST_F(ChartViewTest, ALiveSampleRedrawsTheNewestColumnAndAFileGoesInAtOnce) {
  // 8639 is the last x of a day of 8640 samples, so the axis spans exactly that day.
  set_time_range(8639);
  int replaced = 0;
  // Counts full replacements of the drawn points, so a redraw of the whole line can be told apart
  // from a cheaper update.
  QObject::connect(view->series1(), &QXYSeries::pointsReplaced, [&] { ++replaced; });
  std::vector<ChartPoint> day = points(8640);
  model.Series1.assign(std::vector<ChartPoint>(day.begin(), day.begin() + 8000));
  // Assigning a block of points replaces the drawn line in a single signal.
  EXPECT_EQ(replaced, 1);
  // A column of the day is 14 or 15 samples: the line's finished part is drawn afresh only
  // when a sample begins a new column.
  for (std::size_t i = 8000; i < 8100; ++i) model.Series1.add(day[i].x, day[i].y, day[i].label);
  // 100 samples at 14 or more per column cross at most 100/14 + 1 = 8 column boundaries (the
  // integer division gives 7). Adding the one replace from assign gives at most 9.
  EXPECT_LE(replaced, 1 + 100 / 14 + 1);
  const QList<QPointF> drawn = view->drawn_points(view->series1());
  ASSERT_FALSE(drawn.empty());
  // The newest sample is drawn even though its column is not finished. Here 8099 % 7 == 0, so it
  // sits at y = 100.
  EXPECT_EQ(drawn.back(), QPointF(8099, 100 + 8099 % 7));

  // transform_y changes every stored point, so the view must redraw from the model: the first
  // point moves from 100 to 101.
  model.Series1.transform_y([](double y) { return y + 1; });  // a unit conversion
  EXPECT_EQ(view->drawn_points(view->series1()).front(), QPointF(0, 101));
  model.Series1.clear();
  EXPECT_TRUE(view->drawn_points(view->series1()).empty());
}

// The model keeps every sample while the view draws a reduced set. Each visible pixel column must
// look the same as the full data after zooming, scrolling, resizing, converting and appending.
TEST_F(ChartViewTest, ADayDrawsAsManyPointsAsThePlotHasColumnsAndLooksTheSame) {
  // Every point stays in the model; the series draws the points that trace each pixel column
  // of the visible range as the whole day does, after each change of range or points.
  std::vector<ChartPoint> day;
  // A curve that rises from 20 toward 180 as 1 - exp(-i/400), with a sine ripple of amplitude 5
  // and a spike of 30 at every 97th sample. The reduction therefore has to keep narrow peaks, not
  // just averages.
  for (int i = 0; i < 8640; ++i)
    day.push_back(
        {double(i),
         20 + 160 * (1 - std::exp(-i / 400.0)) + 5 * std::sin(i * 0.7) + (i % 97 == 0 ? 30 : 0),
         time_text(i)});
  // Checks both series against their model points over the range the view shows now. The column
  // count is the plot width rounded up, so a width of 700.4 px counts as 701 columns.
  const auto expect_drawn_as_model = [&](const char* what) {
    SCOPED_TRACE(what);
    const auto [low, high] = time_range();
    const int columns = static_cast<int>(std::ceil(view->chart()->plotArea().width()));
    for (auto [series, m] :
         {std::pair{view->series1(), &model.Series1}, std::pair{view->series2(), &model.Series2}}) {
      std::vector<DrawnPoint> drawn;
      for (const QPointF& p : view->drawn_points(series)) drawn.push_back({p.x(), p.y()});
      // Compares model and drawn points column by column between low and high.
      test::expect_same_columns(m->points(), drawn, low, high, columns);
      // The reduction may draw at most four points per column plus two; with 700 columns that is
      // 2802 points.
      EXPECT_LE(drawn.size(), 4u * columns + 2);
    }
  };
  set_time_range(8639);
  // Zooming must be allowed, or the left drag below would not zoom.
  model.set_zoom_allowed(true);
  model.Series1.assign(day);
  model.Series2.assign(points(8640));
  expect_drawn_as_model("a full day");
  // Over the whole day fewer than half of the 8640 samples are drawn.
  EXPECT_LT(view->drawn_points(view->series1()).size(), 8640 / 2);
  // The reduced line is drawn as heavy as the overlapping line through every point looked.
  EXPECT_GT(view->series1()->pen().widthF(), 1.0);

  // A rubber band from the top of the plot at half its width to the bottom at 52%. That is 2% of
  // the day, about 173 samples, so the range falls under 300.
  drag(Qt::LeftButton, plot_point(0.5, 0.0), plot_point(0.52, 1.0));
  ASSERT_LT(time_range().second - time_range().first, 300.0);
  expect_drawn_as_model("zoomed in: every point of the range");
  // Once every sample of the range is drawn, the pen goes back to width 1.
  EXPECT_EQ(view->series1()->pen().widthF(), 1.0);
  // After a right drag, the drawn points must still match whatever range is now shown.
  drag(Qt::RightButton, plot_point(0.5, 0.5), plot_point(0.2, 0.5));
  expect_drawn_as_model("scrolled");
  model.zoom_all();
  expect_drawn_as_model("ZoomAll");
  // A narrower plot has fewer columns, so the reduction must be redone for the new width.
  view->resize(500, 300);
  QCoreApplication::processEvents();
  expect_drawn_as_model("narrower");
  // Every y is converted (Celsius to Fahrenheit), and the drawn points must follow the new values.
  model.Series1.transform_y([](double y) { return y * 1.8 + 32; });
  expect_drawn_as_model("converted");
  // Samples past the day's last x, added one at a time as live data arrives.
  model.Series1.add(8640, 999, time_text(8640));
  model.Series2.add(8640, -5, time_text(8640));
  expect_drawn_as_model("a live sample on a full chart");
}

TEST_F(ChartViewTest, SeriesLookAsTheModelSays) {
  EXPECT_EQ(view->series1()->name(), QStringLiteral("Temp. 1"));
  EXPECT_EQ(view->series2()->name(), QStringLiteral("Temp. 2"));
  EXPECT_EQ(view->series1()->pen().color(), QColor(Qt::red));
  EXPECT_EQ(view->series2()->pen().color(), QColor(0, 128, 0));
  // Only the lines are drawn: no markers and no value labels on the points.
  EXPECT_FALSE(view->series1()->pointsVisible());
  EXPECT_FALSE(view->series1()->pointLabelsVisible());
}

TEST_F(ChartViewTest, TitleAndAxesFollowTheModel) {
  EXPECT_EQ(view->chart()->title(), QStringLiteral("Temperaturverlauf"));
  EXPECT_TRUE(view->chart()->titleFont().bold());
  model.set_title("Temperature diagram");
  EXPECT_EQ(view->chart()->title(), QStringLiteral("Temperature diagram"));

  EXPECT_EQ(view->bottom_axis()->titleText(), QStringLiteral("Zeit"));
  EXPECT_EQ(view->bottom_axis()->minorTickCount(), 4);
  EXPECT_EQ(view->left_axis()->titleText(), QStringLiteral("T[°C]"));
  EXPECT_EQ(view->left_axis()->minorTickCount(), 4);
  // The temperature axis starts at the model's maximum.
  EXPECT_EQ(view->left_axis()->max(), 250.0);

  // 359 is the last x of one hour of 10 s samples.
  set_time_range(359);
  EXPECT_EQ(time_range(), std::make_pair(0.0, 359.0));
  // Ticks step in whole multiples of the increment.
  const double step = view->bottom_axis()->tickInterval();
  // A step of 60 passes this check; a step of 62.5 would not.
  EXPECT_EQ(std::fmod(step, 5.0), 0.0) << step;

  ChartAxis left = model.left_axis();
  left.title = "T[°F]";
  left.maximum = 500;
  // Handing back a changed axis updates both its title and its maximum in the view.
  model.set_left_axis(left);
  EXPECT_EQ(view->left_axis()->titleText(), QStringLiteral("T[°F]"));
  EXPECT_EQ(view->left_axis()->max(), 500.0);
}

TEST_F(ChartViewTest, TheOperatorsZoomStaysUntilTheModelSetsARangeOrZoomAll) {
  set_time_range(359);
  model.set_zoom_allowed(true);
  // A rubber band from 10%/10% to 50%/90% of the plot, about x 36 to 180 of 0..359.
  drag(Qt::LeftButton, plot_point(0.1, 0.1), plot_point(0.5, 0.9));
  const auto zoomed = time_range();
  ASSERT_GT(zoomed.first, 10.0);
  ASSERT_LT(zoomed.second, 200.0);

  model.set_show_hint(false);  // a change that is no range
  EXPECT_EQ(time_range(), zoomed);
  // zoom_all restores the model's ranges on both axes, including the temperature maximum.
  model.zoom_all();
  EXPECT_EQ(time_range(), std::make_pair(0.0, 359.0));
  EXPECT_EQ(view->left_axis()->max(), 250.0);

  drag(Qt::LeftButton, plot_point(0.1, 0.1), plot_point(0.5, 0.9));
  // A range set by the model ends the operator's zoom made just before.
  set_time_range(719);
  EXPECT_EQ(time_range(), std::make_pair(0.0, 719.0));
}

TEST_F(ChartViewTest, ZoomAndScrollOnlyWhileTheModelAllowsThem) {
  struct Case {
    bool zoom, panning;
  };
  // All four combinations of the two switches.
  for (const Case c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " panning " << c.panning);
    model.set_zoom_allowed(c.zoom);
    model.set_panning_allowed(c.panning);
    set_time_range(359);
    // Each case starts from the model's full range, because the case before may have zoomed or
    // scrolled.
    model.zoom_all();
    // The rubber band exists only while zooming is allowed.
    EXPECT_EQ(view->rubberBand(),
              c.zoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);

    drag(Qt::LeftButton, plot_point(0.1, 0.1), plot_point(0.5, 0.9));
    const auto after_zoom = time_range();
    // The range changes exactly when zooming is allowed.
    EXPECT_EQ(after_zoom != std::make_pair(0.0, 359.0), c.zoom);

    // A right click alone never zooms out (Qt's rubber band would).
    mouse(QEvent::MouseButtonPress, Qt::RightButton, plot_point(0.5, 0.5), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, plot_point(0.5, 0.5), Qt::NoButton);
    EXPECT_EQ(time_range(), after_zoom);

    // Dragging to the left shows later samples; the temperature axis stays.
    drag(Qt::RightButton, plot_point(0.6, 0.5), plot_point(0.3, 0.2));
    const auto after_scroll = time_range();
    // Scrolling shifts the range but keeps its width.
    if (c.panning) {
      EXPECT_GT(after_scroll.first, after_zoom.first);
      EXPECT_NEAR(after_scroll.second - after_scroll.first, after_zoom.second - after_zoom.first,
                  1e-6);
    } else {
      EXPECT_EQ(after_scroll, after_zoom);
    }
    // The temperature span stays 250 unless the rubber band zoomed it. The right drag moves upward
    // as well, yet it leaves that axis alone.
    EXPECT_EQ(view->left_axis()->max() - view->left_axis()->min() == 250.0, !c.zoom);
  }
}

TEST_F(ChartViewTest, TheTimeAxisShowsThePointsTextsWithoutOverlap) {
  set_time_range(359);
  // 100 points at x 0..99 inside a range of 0..359.
  model.Series1.assign(points(100));
  const auto labels = view->time_labels();
  ASSERT_FALSE(labels.empty());
  // The first label sits on the first point and shows its own text.
  EXPECT_EQ(labels.front().x, 0.0);
  EXPECT_EQ(labels.front().text, QStringLiteral("08:00:00"));
  for (const TimeLabel& l : labels) {
    EXPECT_LT(l.x, 100.0);  // no point, no label
    EXPECT_EQ(std::fmod(l.x, 5.0), 0.0);
    EXPECT_EQ(l.text.toStdString(), time_text(static_cast<int>(l.x)));
  }
  // A new point at a labelled position gets its label.
  const double step = labels.size() > 1 ? labels[1].x - labels[0].x : 0;
  ASSERT_GT(step, 0.0);
  // Adds points up to the next multiple of the label step at or past 100. With a step of 60 that
  // is x = 120, a labelled position that now has a point and so gains exactly one label.
  for (int i = 100; i <= static_cast<int>(std::ceil(100 / step) * step); ++i)
    model.Series1.add(i, 50, time_text(i));
  EXPECT_EQ(view->time_labels().size(), labels.size() + 1);

  // A full day: far fewer labels than samples, and never touching.
  model.Series1.assign(points(8640));
  set_time_range(8639);
  const auto day = view->time_labels();
  ASSERT_GE(day.size(), 3u);
  // Pixels per unit of x over the whole day.
  const double px_per_value = view->chart()->plotArea().width() / 8639;
  const double width = QFontMetricsF(view->bottom_axis()->labelsFont())
                           .horizontalAdvance(QStringLiteral("00:00:00"));
  // Neighbouring labels are farther apart on screen than the width of a full time text, so they
  // never touch.
  EXPECT_GT((day[1].x - day[0].x) * px_per_value, width);
}

TEST(LabelStep, IsTheSmallestRoundMultipleThatFits) {
  struct Case {
    double span, plot_px, label_px, increment, step;
  };
  // Each case gives the span in x units, the plot and label widths in pixels, the increment and
  // the expected step.
  for (const Case& c : {
           Case{1, 600, 50, 5, 5},        // an empty chart
           Case{359, 600, 50, 5, 60},     // 36 values needed: 10 minutes of samples
           Case{719, 600, 50, 5, 90},     // 72 needed
           Case{8639, 600, 50, 5, 1440},  // past 72 × 5 it doubles
           Case{100, 1000, 50, 0, 6},     // no increment counts as 1
           Case{100, 0, 50, 5, 5},        // before the first layout
       }) {
    SCOPED_TRACE(::testing::Message() << c.span << " over " << c.plot_px << " px");
    EXPECT_EQ(label_step(c.span, c.plot_px, c.label_px, c.increment), c.step);
  }
  EXPECT_EQ(round_step(250, 10), 50);  // 25 is no 1-2-5 step
  // 500 over 10 is exactly 50, already a 1-2-5 value.
  EXPECT_EQ(round_step(500, 10), 50);
  // 250 over 4 needs 62.5 per step, and the next 1-2-5 value up is 100.
  EXPECT_EQ(round_step(250, 4), 100);
  EXPECT_DOUBLE_EQ(round_step(1, 10), 0.1);
}

TEST_F(ChartViewTest, TheHintShowsAsATooltipWhileHintsAreOn) {
  // The hint joins its lines with LF CR.
  model.set_hint("Zoom: Press left\n\rScroll: Press right");
  // In the tooltip the LF CR pair becomes one line break.
  EXPECT_EQ(view->toolTip(), QStringLiteral("Zoom: Press left\nScroll: Press right"));
  const QPoint at(200, 150);
  // The ToolTip help event the viewport gets when the mouse rests over it.
  QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), view->toolTip());
  QToolTip::hideText();
  QElapsedTimer waited;  // the tip fades out on a short timer of its own
  waited.start();
  while (QToolTip::isVisible() && waited.elapsed() < 3000) QCoreApplication::processEvents();
  // The first tip must be gone, or the check after hints are turned off would see it.
  ASSERT_FALSE(QToolTip::isVisible());

  model.set_show_hint(false);
  // With hints off the view has no tooltip, so the same help event shows nothing.
  EXPECT_TRUE(view->toolTip().isEmpty());
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ChartViewTest, ZoomAllIsAButtonOnTheChartThatClicksTheModel) {
  int clicks = 0;
  // Counts clicks so the test can see the button's click reach the model's OnClick.
  zoom_button.OnClick = [&] { ++clicks; };
  zoom_button.set_caption("ZoomAll");
  QPushButton* b = view->zoom_all_button();
  // The button is a child of the view, drawn over the chart.
  EXPECT_EQ(b->parentWidget(), view.get());
  // The widget takes the object name of the model's button.
  EXPECT_EQ(b->objectName(), QStringLiteral("BitBtn1"));
  EXPECT_EQ(b->text(), QStringLiteral("ZoomAll"));
  // The button lies wholly inside the view.
  EXPECT_TRUE(view->rect().contains(b->geometry()));
  b->click();
  EXPECT_EQ(clicks, 1);
}

// The fixture supplies make_form for building the window's form model.
class MainWindowChartTest : public oxr::test::FormFixture {};

TEST_F(MainWindowChartTest, TheMainWindowShowsItsChartWithZoomAllOnIt) {
  oxr::test::qt_app();
  TFormzyklus& f = make_form();
  FormzyklusWindow window(f);
  // The chart view is found under the model's name.
  auto* view = window.findChild<ChartView*>(QStringLiteral("Chart2"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->zoom_all_button()->text(), QStringLiteral("ZoomAll"));
  // The whole window holds exactly one ZoomAll button.
  EXPECT_EQ(window.findChildren<QPushButton*>(QStringLiteral("BitBtn1")).size(), 1);
  f.Chart2.Series1.add(0, 60, "10:00:00");
  // A sample added through the form's model reaches the view's series.
  EXPECT_EQ(view->series1()->count(), 1);
  // The editor group is hidden and shown through its model (the repaint after printing).
  f.GroupBox_Einstellungen.set_visible(false);
  // Hiding the group through the form's model hides its widget.
  EXPECT_TRUE(window.settings_group()->isHidden());
  f.GroupBox_Einstellungen.set_visible(true);
  EXPECT_FALSE(window.settings_group()->isHidden());
  EXPECT_NE(window.findChild<QToolButton*>(QStringLiteral("ToolButton7")), nullptr);
}

}  // namespace
}  // namespace oxr::qt
