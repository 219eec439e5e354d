/*
 * Reduces an x-sorted series to the points that draw it per pixel column, and keeps the reduction
 * current as live points arrive. points_to_draw hands each column's run of points to put_column.
 * DrawnLine::draw splits the result into a settled part and a tail for the last column, and append
 * recomputes only the tail until a point falls in a later column.
 */
#include "platform/chart_reduction.h"

#include <algorithm>

namespace oxr {

namespace {

using Iter = std::vector<ChartPoint>::const_iterator;

// The points that draw one column, [begin, end) of it, appended to `out` in x order.
void put_column(Iter begin, Iter end, long column, const ColumnGrid& grid,
                std::vector<DrawnPoint>& out) {
  const auto put = [&out](Iter p) { out.push_back({p->x, p->y}); };
  if (column < 0) return put(end - 1);            // beyond the left edge: the nearest point
  if (column >= grid.columns) return put(begin);  // beyond the right edge: likewise
  Iter lowest = begin, highest = begin;
  for (Iter p = begin; p != end; ++p) {
    if (p->y < lowest->y) lowest = p;
    if (p->y > highest->y) highest = p;
  }
  Iter previous = end;
  // Positions never decrease along this list, so equal picks sit next to each other and comparing
  // with the previous one drops every repeat: y values 3,1,5,2 give all four points, y values 1,5
  // give two.
  for (Iter p : {begin, std::min(lowest, highest), std::max(lowest, highest), end - 1}) {
    if (p == previous) continue;  // each point once
    put(p);
    previous = p;
  }
}

}  // namespace

long ColumnGrid::column_of(double x) const {
  if (x < low) return -1;
  if (x > high) return columns;
  // With low 0, high 10 and 4 columns, x 2.5 gives column 1, and x 10 computes 4 and is clamped to
  // 3.
  return std::min(static_cast<long>((x - low) * columns / (high - low)), long{columns} - 1);
}

std::vector<DrawnPoint> points_to_draw(const std::vector<ChartPoint>& points,
                                       const ColumnGrid& grid) {
  std::vector<DrawnPoint> out;
  // [first, last): the points inside the range, widened by one neighbour on each side.
  auto first = std::lower_bound(points.begin(), points.end(), grid.low,
                                [](const ChartPoint& p, double x) { return p.x < x; });
  auto last = std::upper_bound(points.begin(), points.end(), grid.high,
                               [](double x, const ChartPoint& p) { return x < p.x; });
  // Both searches need x ascending; the extra point on each side lets the line reach the edges.
  if (first != points.begin()) --first;
  if (last != points.end()) ++last;
  if (!grid.usable()) {
    for (Iter p = first; p != last; ++p) out.push_back({p->x, p->y});
    return out;
  }
  out.reserve(std::min(static_cast<std::size_t>(last - first),
                       4 * static_cast<std::size_t>(grid.columns) + 2));
  for (Iter begin = first; begin != last;) {
    const long column = grid.column_of(begin->x);
    Iter end = begin;
    while (end != last && grid.column_of(end->x) == column) ++end;
    put_column(begin, end, column, grid, out);
    begin = end;
  }
  return out;
}

double line_width_for(double points_per_column) {
  // For example 4 points a column give width 1.0, 6 give 1.15, and 8 or more give 1.3.
  return 1.0 + 0.3 * std::clamp((points_per_column - 4.0) / 4.0, 0.0, 1.0);
}

void DrawnLine::draw(const std::vector<ChartPoint>& points, const ColumnGrid& grid) {
  grid_ = grid;
  settled_ = points_to_draw(points, grid);
  tail_.clear();
  growing_ = grid.usable() && !settled_.empty();
  if (!growing_) return;
  tail_column_ = grid.column_of(settled_.back().x);
  // partition_point needs column_of to rise with x, which ascending points give; the result is the
  // series index where the tail's column begins.
  tail_begin_ =
      static_cast<std::size_t>(std::partition_point(points.begin(), points.end(),
                                                    [&](const ChartPoint& p) {
                                                      return grid.column_of(p.x) < tail_column_;
                                                    }) -
                               points.begin());
  const auto split = std::find_if(settled_.begin(), settled_.end(), [&](const DrawnPoint& p) {
    return grid.column_of(p.x) == tail_column_;
  });
  // settled_.back() stays in settled_ and is also copied to the tail's front, so the two lines
  // join.
  if (split != settled_.begin()) tail_.push_back(*(split - 1));
  tail_.insert(tail_.end(), split, settled_.end());
  settled_.erase(split, settled_.end());
}

void DrawnLine::draw_tail(const std::vector<ChartPoint>& points) {
  tail_.clear();
  if (!settled_.empty()) tail_.push_back(settled_.back());
  put_column(points.begin() + static_cast<long>(tail_begin_), points.end(), tail_column_, grid_,
             tail_);
}

DrawnLine::Change DrawnLine::append(const std::vector<ChartPoint>& points) {
  // An unusable grid, nothing drawn, or a series no longer than the tail's start (cleared or
  // replaced) is drawn in full.
  if (!growing_ || points.size() <= tail_begin_) {
    draw(points, grid_);
    return Change::Both;
  }
  const long column = grid_.column_of(points.back().x);
  if (column < tail_column_) {  // not in x order: drawn afresh
    draw(points, grid_);
    return Change::Both;
  }
  if (column == tail_column_) {
    // Beyond the right edge the nearest point is drawn already.
    if (column >= grid_.columns) return Change::None;
    draw_tail(points);
    return Change::Tail;
  }
  // The tail's column is finished: it joins the settled line, the new point begins a column.
  settled_.insert(settled_.end(), tail_.begin() + (settled_.empty() ? 0 : 1), tail_.end());
  tail_column_ = column;
  tail_begin_ = points.size() - 1;
  draw_tail(points);
  return Change::Both;
}

}  // namespace oxr
