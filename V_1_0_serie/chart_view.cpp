/*
 * Shows a chart model with Qt Charts and keeps it in step with the model. Each model series is
 * drawn as two Qt line series of one look: the settled columns and the newest, tail column. Both
 * are fed from a DrawnLine that thins the points per pixel column. The model's on_reset and
 * on_appended handlers call draw_line and append_point. Plot-size and time-range changes recompute
 * the tick steps and draw the lines afresh. apply_model runs through a Binding on every model
 * change. The bottom axis hides Qt's own numbers, and drawForeground paints the points' texts at
 * each tick position instead.
 */
#include "V_1_0_serie/chart_view.h"

#include <QChart>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "V_1_0_serie/qt/bind.h"
#include "platform/chart_reduction.h"

namespace oxr::qt {

namespace {

// Space kept free between two neighbouring time labels; label_step adds it to the label width.
constexpr double kLabelGapPx = 10.0;
constexpr int kButtonMarginPx = 10;
// Room between the plot's bottom edge and the top of a time label: Qt's tick mark and padding.
constexpr double kLabelOffsetPx = 7.0;

// A model colour that does not convert falls back to black.
QColor series_colour(const ChartSeries& s) {
  return to_qcolor(s.color()).value_or(Qt::black);
}

}  // namespace

// Example: span 100 values on 500 px gives 5 px per value; label 50 px plus gap makes 60 needed;
// with increment 5, steps 5 (25 px) and 10 (50 px) are too tight, 15 (75 px) is returned.
double label_step(double span, double plot_px, double label_px, double increment) {
  const double base = increment > 0.0 ? increment : 1.0;
  // An empty range or a plot with no size still gets a positive step, so tick placement never
  // divides by zero.
  if (span <= 0.0 || plot_px <= 0.0) return base;
  const double px_per_value = plot_px / span;
  const double needed = label_px + kLabelGapPx;
  // Multiples that give round times for 10-second samples and an increment of 5.
  static constexpr double kMultiples[] = {1, 2, 3, 6, 12, 18, 36, 72};
  for (double m : kMultiples)
    if (base * m * px_per_value >= needed) return base * m;
  // Past the table the step doubles from 72 × base, and it stops once one step covers the whole
  // span.
  double step = base * kMultiples[std::size(kMultiples) - 1];
  while (step * px_per_value < needed && step < span) step *= 2;
  return step;
}

// Example: span 100 and 5 intervals give raw 20, magnitude 10, and m = 2 returns 20. The 1e-9
// tolerance keeps a raw of exactly 20 from being pushed to 50 by rounding.
double round_step(double span, int max_intervals) {
  if (span <= 0.0 || max_intervals < 1) return 1.0;
  const double raw = span / max_intervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * magnitude >= raw * (1 - 1e-9)) return m * magnitude;
  return 10.0 * magnitude;
}

// The order here matters. The axes exist before the series attach to them, and the handlers are
// set before the first draw. The binding's first apply forces the model's ranges.
ChartView::ChartView(Chart& model, Button& zoom_all_button, int hint_pause_ms, QWidget* parent)
    : QChartView(parent), model_(model), hint_pause_ms_(hint_pause_ms) {
  setObjectName(to_qt(model.name()));
  setRenderHint(QPainter::Antialiasing);
  QChart* c = chart();
  QFont title_font = c->titleFont();
  title_font.setBold(true);
  c->setTitleFont(title_font);
  c->legend()->setAlignment(Qt::AlignTop);

  bottom_ = new QValueAxis(c);
  left_ = new QValueAxis(c);
  // Qt's numbers on the time axis keep their room; the sample times are drawn there instead.
  bottom_->setLabelsColor(Qt::transparent);
  // Dynamic ticks sit at tickAnchor + n × tickInterval, both of which update_ticks sets.
  bottom_->setTickType(QValueAxis::TicksDynamic);
  left_->setTickType(QValueAxis::TicksDynamic);
  left_->setLabelFormat(QStringLiteral("%g"));
  for (QValueAxis* axis : {bottom_, left_}) axis->setMinorGridLineVisible(false);
  c->addAxis(bottom_, Qt::AlignBottom);
  c->addAxis(left_, Qt::AlignLeft);

  // Both series of a line get the same name and pen, so the pair reads as one curve.
  const auto make_series = [&](const ChartSeries& m) {
    auto* s = new QLineSeries(c);
    s->setName(to_qt(m.title()));
    s->setPointsVisible(false);
    s->setPointLabelsVisible(false);
    s->setPen(QPen(series_colour(m), 1.0));
    c->addSeries(s);
    s->attachAxis(bottom_);
    s->attachAxis(left_);
    return s;
  };
  for (ChartSeries* m : {&model_.Series1, &model_.Series2}) {
    // lines_ is a deque, so the references that the handlers below capture stay valid while the
    // second Line is added.
    Line& line = lines_.emplace_back(Line{m, make_series(*m), make_series(*m), {}});
    // The tail is part of the zone's line, not an entry of its own.
    for (QLegendMarker* marker : c->legend()->markers(line.tail)) marker->setVisible(false);
  }

  zoom_all_ = new QPushButton(this);
  bind(zoom_all_, zoom_all_button);

  for (Line& line : lines_) {
    // New points bring their time labels, which are drawn over the chart.
    line.model->on_reset = [this, &line] {
      draw_line(line);
      viewport()->update();
    };
    // The handler gets the index of the newly appended model point.
    line.model->on_appended = [this, &line](int i) { append_point(line, i); };
  }
  draw_all_lines();

  // A new plot size changes the pixel columns and the room for labels, so the ticks and the
  // thinned lines are both redone.
  connect(c, &QChart::plotAreaChanged, this, [this] {
    update_ticks();
    draw_all_lines();
  });
  connect(bottom_, &QValueAxis::rangeChanged, this, [this] {
    update_ticks();
    draw_all_lines();
  });
  // Lines are thinned by time columns only, so a new temperature range needs new ticks but no
  // redraw.
  connect(left_, &QValueAxis::rangeChanged, this, [this] { update_ticks(); });

  auto* binding = new Binding(this, model_, [this] { apply_model(); });
  binding->apply();
  place_zoom_all_button();
}

// The handlers capture this and references into lines_. They are cleared so that later model
// events reach nothing.
ChartView::~ChartView() {
  for (ChartSeries* s : {&model_.Series1, &model_.Series2}) {
    s->on_reset = nullptr;
    s->on_appended = nullptr;
  }
}

void ChartView::apply_model() {
  setEnabled(model_.enabled());
  // setHidden is called only when the shown state actually differs from the model.
  if (isHidden() == model_.visible()) setHidden(!model_.visible());
  chart()->setTitle(to_qt(model_.title()));

  // The ZoomAll request is a counter; any change since the last apply forces both axes back to the
  // model ranges.
  const bool zoom_all = model_.zoom_all_count() != applied_zoom_all_;
  applied_zoom_all_ = model_.zoom_all_count();
  const bool force = first_apply_ || zoom_all;
  first_apply_ = false;
  apply_axis(bottom_, model_.bottom_axis(), applied_bottom_, force);
  apply_axis(left_, model_.left_axis(), applied_left_, force);

  // The hint explains zooming and scrolling; it shows only while hints are on.
  setToolTip(model_.show_hint() ? display_text(model_.hint()) : QString());
  setAccessibleName(to_qt(model_.accessible_name()));
  setRubberBand(model_.zoom_allowed() ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
  // Withdrawing pan permission also ends a right-drag that is in progress.
  if (!model_.panning_allowed()) panning_ = false;
  update_ticks();
  viewport()->update();
}

// Title and minor ticks follow the model on every call, but the range follows it only when forced
// or when the model's range changed.
void ChartView::apply_axis(QValueAxis* axis, const ChartAxis& m, ChartAxis& applied, bool force) {
  axis->setTitleText(to_qt(m.title));
  axis->setMinorTickCount(m.minor_tick_count);
  // The operator's zoom or scroll stays until the model sets another range or asks for ZoomAll.
  if (force || m.minimum != applied.minimum || m.maximum != applied.maximum) {
    // An empty or inverted range is widened to one unit: minimum 5 and maximum 5 give 5..6.
    const double top = m.maximum > m.minimum ? m.maximum : m.minimum + 1.0;
    // The step for the new range goes first: Qt lays the ticks out as soon as the range
    // changes, and a day of samples at a step of 5 is thousands of tick items.
    const double step = tick_step(axis, top - m.minimum);
    // The interval is only raised before setRange. A smaller step is set later by update_ticks,
    // after the range has shrunk, so the tick count stays small in between.
    if (step > axis->tickInterval()) axis->setTickInterval(step);
    axis->setRange(m.minimum, top);
  }
  // The whole model axis is recorded even when its range was not applied, so the operator's zoom
  // lasts until the model's values change.
  applied = m;
}

int ChartView::plot_columns() const {
  // Counted in device pixels and rounded up, so each physical pixel column gets its own column.
  return static_cast<int>(std::ceil(chart()->plotArea().width() * devicePixelRatioF()));
}

namespace {
// One replace call updates the series once instead of once per point.
void put_points(QLineSeries* series, const std::vector<DrawnPoint>& drawn) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(drawn.size()));
  for (const DrawnPoint& p : drawn) points.append(QPointF(p.x, p.y));
  series->replace(points);
}
}  // namespace

void ChartView::draw_line(Line& line) {
  // The columns span exactly the visible time range.
  const ColumnGrid grid{bottom_->min(), bottom_->max(), plot_columns()};
  line.drawn.draw(line.model->points(), grid);
  // As heavy as the line through every point looked (chart_reduction.h).
  const std::vector<ChartPoint>& points = line.model->points();
  // Two binary searches count the points with x in [low, high], which needs points sorted by
  // ascending x. Example: 8640 points over 600 columns gives a density of 14.4 for line_width_for.
  const auto in_range = std::upper_bound(points.begin(), points.end(), grid.high,
                                         [](double x, const ChartPoint& p) { return x < p.x; }) -
                        std::lower_bound(points.begin(), points.end(), grid.low,
                                         [](const ChartPoint& p, double x) { return p.x < x; });
  const double width =
      grid.usable() ? line_width_for(static_cast<double>(in_range) / grid.columns) : 1.0;
  // The pen changes only when the width differs, and settled and tail always share it.
  if (line.settled->pen().widthF() != width) {
    QPen pen = line.settled->pen();
    pen.setWidthF(width);
    line.settled->setPen(pen);
    line.tail->setPen(pen);
  }
  put_points(line.settled, line.drawn.settled());
  put_points(line.tail, line.drawn.tail());
}

void ChartView::draw_all_lines() {
  for (Line& line : lines_) draw_line(line);
}

void ChartView::append_point(Line& line, int index) {
  // Mostly only the newest column changes: its few points are all that is drawn afresh.
  switch (line.drawn.append(line.model->points())) {
    case DrawnLine::Change::None:
      break;
    case DrawnLine::Change::Both:
      put_points(line.settled, line.drawn.settled());
      [[fallthrough]];
    case DrawnLine::Change::Tail:
      put_points(line.tail, line.drawn.tail());
      break;
  }
  // A new point at a labelled position brings its time label with it.
  const ChartPoint& p = line.model->points()[static_cast<std::size_t>(index)];
  // Label positions are anchor + k × time_step_, the same grid that time_labels walks. Example:
  // anchor 0 and step 15 put x = 30 at k = 2, which repaints if visible.
  const double anchor = model_.bottom_axis().minimum;
  const double k = (p.x - anchor) / time_step_;
  if (std::abs(k - std::round(k)) < 1e-9 && p.x >= bottom_->min() && p.x <= bottom_->max())
    viewport()->update();
}

// The Line is found by its settled series. The tail starts with the settled series' last point
// when they join, and that duplicate is dropped once. An unknown series gives an empty list.
QList<QPointF> ChartView::drawn_points(const QLineSeries* series) const {
  for (const Line& line : lines_) {
    if (line.settled != series) continue;
    QList<QPointF> out = line.settled->points();
    const QList<QPointF> tail = line.tail->points();
    const bool shared = !out.empty() && !tail.empty() && tail.front() == out.back();
    out.append(tail.mid(shared ? 1 : 0));
    return out;
  }
  return {};
}

double ChartView::label_width() const {
  // Every time label is sized by this one sample text.
  return QFontMetricsF(bottom_->labelsFont()).horizontalAdvance(QStringLiteral("00:00:00"));
}

double ChartView::tick_step(const QValueAxis* axis, double span) const {
  const QRectF plot = chart()->plotArea();
  if (axis == bottom_)
    return label_step(span, plot.width(), label_width(), model_.bottom_axis().increment);
  // On the temperature axis a label needs one text line of height.
  const double line = QFontMetricsF(left_->labelsFont()).height();
  if (model_.left_axis().increment > 0.0)
    return label_step(span, plot.height(), line, model_.left_axis().increment);
  // Without an increment, each interval gets about two line heights and 2 to 10 intervals are
  // allowed. Example: 300 px with 15 px lines gives 10.
  return round_step(span, std::clamp(static_cast<int>(plot.height() / (2 * line)), 2, 10));
}

void ChartView::update_ticks() {
  const double step = tick_step(bottom_, bottom_->max() - bottom_->min());
  // The step is also reapplied when Qt's interval differs, for example after apply_axis raised it,
  // so the axis and time_step_ agree.
  if (step != time_step_ || bottom_->tickInterval() != step) {
    time_step_ = step;
    // The anchor is the model minimum, not the visible minimum, so labels stay on the same samples
    // while scrolling.
    bottom_->setTickAnchor(model_.bottom_axis().minimum);
    bottom_->setTickInterval(step);
    viewport()->update();
  }
  const double left_step = tick_step(left_, left_->max() - left_->min());
  if (left_->tickInterval() != left_step) {
    left_->setTickAnchor(model_.left_axis().minimum);
    left_->setTickInterval(left_step);
  }
}

const ChartPoint* ChartView::labelled_point(double x) const {
  // Labels come from Series1, or from Series2 when Series1 has no points.
  const ChartSeries& s = model_.Series1.count() > 0 ? model_.Series1 : model_.Series2;
  const std::vector<ChartPoint>& points = s.points();
  // x is the point's position as long as no point is missing; else search (x ascends).
  const long i = std::lround(x);
  if (i >= 0 && i < static_cast<long>(points.size()) && points[static_cast<std::size_t>(i)].x == x)
    return &points[static_cast<std::size_t>(i)];
  const auto it = std::lower_bound(points.begin(), points.end(), x,
                                   [](const ChartPoint& p, double v) { return p.x < v; });
  // Only an exact x match counts; otherwise there is no label there.
  return it != points.end() && it->x == x ? &*it : nullptr;
}

std::vector<TimeLabel> ChartView::time_labels() const {
  std::vector<TimeLabel> out;
  const double anchor = model_.bottom_axis().minimum;
  const double lo = bottom_->min();
  const double hi = bottom_->max();
  if (time_step_ <= 0.0 || hi <= lo) return out;
  // Starts at the first multiple not left of lo; the -1e-9 keeps a position equal to lo after
  // rounding. Example: anchor 0, step 15, lo 20 gives k = 2, x = 30.
  for (double k = std::ceil((lo - anchor) / time_step_ - 1e-9);; ++k) {
    const double x = anchor + k * time_step_;
    if (x > hi + 1e-9) break;
    // A position without a point or with an empty text is skipped, and no other label moves into
    // its place.
    if (const ChartPoint* p = labelled_point(x); p && !p->label.empty())
      out.push_back(TimeLabel{x, to_qt(p->label)});
  }
  return out;
}

void ChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  const QRectF plot = chart()->plotArea();
  const double span = bottom_->max() - bottom_->min();
  // With no range or no plot width there is no mapping to pixels.
  if (span <= 0.0 || plot.width() <= 0.0) return;
  painter->save();
  painter->setFont(bottom_->labelsFont());
  // The left axis colour is used because the bottom axis labels are transparent.
  painter->setPen(left_->labelsColor());
  const QFontMetricsF metrics(bottom_->labelsFont());
  for (const TimeLabel& label : time_labels()) {
    // x is mapped linearly into the plot and the text is centred on it. Its top sits
    // kLabelOffsetPx below the plot, so the baseline adds the ascent.
    const double px = plot.left() + (label.x - bottom_->min()) / span * plot.width();
    const double w = metrics.horizontalAdvance(label.text);
    painter->drawText(QPointF(px - w / 2, plot.bottom() + kLabelOffsetPx + metrics.ascent()),
                      label.text);
  }
  painter->restore();
}

bool ChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The hint stays up for the time the window's hint handler asks for the chart.
    auto* help = static_cast<QHelpEvent*>(event);
    // With no hint, any tip shown is hidden. Returning true in both branches keeps the base class
    // from handling the event too.
    if (toolTip().isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), toolTip(), viewport(), QRect(), hint_pause_ms_);
    }
    return true;
  }
  return QChartView::viewportEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  // The right button is consumed here even when panning is off, so Qt's rubber band never zooms
  // out on it.
  if (event->button() == Qt::RightButton) {
    if (model_.panning_allowed()) {
      panning_ = true;
      pan_from_ = event->position();
    }
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  if (panning_) {
    const double dx = event->position().x() - pan_from_.x();
    pan_from_ = event->position();
    // The curve follows the pointer: dragging right shows earlier samples.
    if (dx != 0.0) chart()->scroll(-dx, 0);
    event->accept();
    return;
  }
  QChartView::mouseMoveEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    panning_ = false;
    event->accept();
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  // The base class resizes first, so width() is already the new one.
  place_zoom_all_button();
}

void ChartView::place_zoom_all_button() {
  zoom_all_->resize(zoom_all_->sizeHint());
  // The button sits in the top-right corner inside the margin, and raise keeps it above the chart
  // drawing.
  zoom_all_->move(width() - zoom_all_->width() - kButtonMarginPx, kButtonMarginPx);
  zoom_all_->raise();
}

}  // namespace oxr::qt
