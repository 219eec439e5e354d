#pragma once
// The points a line chart needs to draw a long series as the whole series would look: a day
// has 8640 points per zone, the chart a few hundred pixel columns. Per column the first, the
// lowest, the highest and the last point of the column are kept (as oscilloscope views reduce
// their traces): the line then passes through the same pixels in each column and joins the
// columns as the full series does. Every point stays in the model; only drawing is reduced.
#include <cstddef>
#include <vector>

#include "platform/chart_model.h"

namespace oxr {

struct DrawnPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const DrawnPoint&) const = default;
};

// The pixel columns of the visible range low .. high.
struct ColumnGrid {
  double low = 0.0;
  double high = 1.0;
  int columns = 0;

  bool usable() const { return columns >= 1 && high > low; }
  // -1 left of the range, `columns` right of it; the right edge belongs to the last column.
  long column_of(double x) const;
  bool operator==(const ColumnGrid&) const = default;
};

// The points of `points` (x ascending) that draw the grid's range, x ascending: per column
// its first, lowest, highest and last point, and the nearest point outside the range on either
// side, so the line runs on to the edge. Without a usable grid every point of the range and
// the two neighbours.
std::vector<DrawnPoint> points_to_draw(const std::vector<ChartPoint>& points,
                                       const ColumnGrid& grid);

// The pen width that makes a line through the reduced points look as the line through every
// point did: where many points share a pixel column their anti-aliased edges overlap and the
// line looks heavier. Up to four points a column nothing is left out and the width stays 1;
// from eight on the overlap is full (measured against screenshots of a day drawn point by
// point: 1.1 to 1.2 fitted best at 5.4 points a column, 1.3 at 14.4).
double line_width_for(double points_per_column);

// A series drawn as two lines: the finished columns, and the newest column (the tail, which
// begins at the last point of the first line, so the two join). A live point changes the tail
// alone until it begins a new column; then the finished column moves to the first line. Both
// together are always the points `points_to_draw` gives for the whole series.
class DrawnLine {
 public:
  enum class Change { None, Tail, Both };

  void draw(const std::vector<ChartPoint>& points, const ColumnGrid& grid);
  // `points` has one point more at its end than when last drawn or appended.
  Change append(const std::vector<ChartPoint>& points);

  const ColumnGrid& grid() const { return grid_; }
  const std::vector<DrawnPoint>& settled() const { return settled_; }
  const std::vector<DrawnPoint>& tail() const { return tail_; }

 private:
  void draw_tail(const std::vector<ChartPoint>& points);

  ColumnGrid grid_;
  std::vector<DrawnPoint> settled_;
  std::vector<DrawnPoint> tail_;
  bool growing_ = false;  // the grid is usable and something is drawn
  long tail_column_ = 0;
  std::size_t tail_begin_ = 0;  // the series index of the tail column's first point
};

}  // namespace oxr
