#pragma once
// The temperature chart `Chart2` drawn with Qt Charts: title, the two zone series, the fixed
// time and temperature axes, the hint and the "ZoomAll" button on the chart.
//
// - The line series draw what the visible time range needs, not every point: a day holds
//   8640 points per zone on a few hundred pixel columns. Per column they keep the points that
//   give the line its shape there (chart_reduction.h); a zoom, a scroll or a new size draws
//   them afresh from the model, which keeps every point.
// - A live sample is one append to its line series while the series draws every point; a
//   reset of the model series (a loaded file, a unit conversion, a cleared chart) replaces the
//   drawn points at once.
// - The axes take the model's ranges when the model changes them or asks for ZoomAll; between
//   those the operator's zoom and scroll stay.
// - Left mouse drags a zoom rectangle while the model allows zooming; right mouse drags
//   scroll the time axis while it allows panning. Nothing else zooms (no zoom-out on a right
//   click, as Qt's rubber band would do).
// - The time axis is labelled with the points' texts (sample times), thinned to whole
//   multiples of the axis increment so that no two labels touch.
#include <QChartView>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/chart_model.h"
#include "platform/chart_reduction.h"
#include "platform/controls.h"

class QLineSeries;
class QPushButton;
class QValueAxis;

namespace oxr::qt {

struct TimeLabel {
  double x = 0.0;
  QString text;
};

// The step between two labelled positions: the smallest of increment × 1, 2, 3, 6, 12, 18,
// 36, 72, then doubling, that leaves `label_px` plus a gap between labels on `plot_px` pixels
// for a range of `span` values. An increment of 0 counts as 1.
double label_step(double span, double plot_px, double label_px, double increment);

// A round step (1, 2 or 5 × 10^n) that divides `span` into at most `max_intervals` parts.
double round_step(double span, int max_intervals);

class ChartView : public QChartView {
  Q_OBJECT
 public:
  // `hint_pause_ms`: how long the hint stays up once shown (negative: Qt's own time).
  ChartView(Chart& model, Button& zoom_all_button, int hint_pause_ms = -1,
            QWidget* parent = nullptr);
  ~ChartView() override;

  QLineSeries* series1() const { return lines_[0].settled; }
  QLineSeries* series2() const { return lines_[1].settled; }
  // The points the line of `series` draws: its own and those of its tail.
  QList<QPointF> drawn_points(const QLineSeries* series) const;
  QValueAxis* bottom_axis() const { return bottom_; }
  QValueAxis* left_axis() const { return left_; }
  QPushButton* zoom_all_button() const { return zoom_all_; }
  bool panning() const { return panning_; }

  // The time-axis labels for the visible range and the present width.
  std::vector<TimeLabel> time_labels() const;

 protected:
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void apply_model();
  void apply_axis(QValueAxis* axis, const ChartAxis& model, ChartAxis& applied, bool force);
  // A model series on screen: two line series of one look, the finished columns and the
  // newest one, so that a live sample redraws only a few points (chart_reduction.h).
  struct Line {
    ChartSeries* model;
    QLineSeries* settled;  // the one the legend shows
    QLineSeries* tail;
    DrawnLine drawn;
  };
  // Draws the line afresh for the visible time range.
  void draw_line(Line& line);
  void draw_all_lines();
  void append_point(Line& line, int index);
  // Pixel columns of the plot area.
  int plot_columns() const;
  // The tick step of `axis` for a range of `span` values at the present plot size.
  double tick_step(const QValueAxis* axis, double span) const;
  void update_ticks();
  void place_zoom_all_button();
  double label_width() const;
  const ChartPoint* labelled_point(double x) const;

  Chart& model_;
  int hint_pause_ms_;
  std::deque<Line> lines_;  // zone 1, zone 2; their handlers hold references to them
  QValueAxis* bottom_ = nullptr;
  QValueAxis* left_ = nullptr;
  QPushButton* zoom_all_ = nullptr;
  // The model ranges last put on the axes, and the ZoomAll request last seen.
  ChartAxis applied_bottom_;
  ChartAxis applied_left_;
  std::uint64_t applied_zoom_all_ = 0;
  bool first_apply_ = true;
  bool panning_ = false;
  QPointF pan_from_;
  double time_step_ = 1.0;
};

}  // namespace oxr::qt
