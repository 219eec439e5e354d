// The points drawn for a long series: as few as the chart's pixel columns need, tracing each
// column as every point of the series does.
#include "platform/chart_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/drawn_columns.h"

namespace oxr {
namespace {

// A day of samples: a rise, a ripple and a spike now and then, so columns differ inside.
std::vector<ChartPoint> day(int n = 8640) {
  std::vector<ChartPoint> out;
  for (int i = 0; i < n; ++i) {
    const double y = 20 + 160 * (1 - std::exp(-i / 400.0)) + 3 * std::sin(i * 0.7) +
                     (i % 97 == 0 ? 25 : 0) - (i % 131 == 0 ? 30 : 0);
    out.push_back({double(i), y, ""});
  }
  return out;
}

TEST(PointsToDraw, TraceEveryColumnAsTheWholeSeries) {
  struct Case {
    const char* name;
    int points;
    double low, high;
    int columns;
    bool reduced;
  };
  const Case cases[] = {
      {"the full day on a chart's width", 8640, 0, 8639, 600, true},
      {"the full day on a narrow chart", 8640, 0, 8639, 37, true},
      {"a quarter of the day, zoomed in", 8640, 2160, 4320, 600, true},
      {"half the day, both edges inside the series", 8640, 1000.5, 5320.25, 300, true},
      {"scrolled before the first sample", 8640, -864, 7775, 600, true},
      {"scrolled past the last sample", 8640, 864, 9503, 600, true},
      {"a run's first hour", 120, 0, 359, 600, false},
      {"a range beside every point", 100, 200, 300, 600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ChartPoint> model = day(c.points);
    const std::vector<DrawnPoint> drawn = points_to_draw(model, {c.low, c.high, c.columns});
    test::expect_same_columns(model, drawn, c.low, c.high, c.columns);
    EXPECT_LE(drawn.size(), 4u * c.columns + 2);
    // Fewer points than the range and its two neighbours hold, only where there are many.
    std::size_t in_range = 0;
    for (const ChartPoint& p : model) in_range += p.x >= c.low && p.x <= c.high;
    EXPECT_EQ(drawn.size() < in_range, c.reduced) << drawn.size() << " of " << in_range;
    // Points of the model only, x ascending.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const auto x = static_cast<std::size_t>(drawn[i].x);
      ASSERT_EQ(drawn[i], (DrawnPoint{model[x].x, model[x].y}));
      if (i > 0) {
        ASSERT_LT(drawn[i - 1].x, drawn[i].x);
      }
    }
  }
}

TEST(PointsToDraw, KeepsEveryPointWhereThereAreFew) {
  const std::vector<ChartPoint> model{{0, 1, ""}, {1, 5, ""}, {2, 2, ""}, {3, 7, ""}, {4, 3, ""}};
  struct Case {
    const char* name;
    double low, high;
    int columns;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {"all in range", 0, 4, 600, {0, 1, 2, 3, 4}},
      {"the neighbours outside come along", 1.5, 2.5, 600, {1, 2, 3}},
      {"no column to draw on", 0, 4, 0, {0, 1, 2, 3, 4}},
      {"an empty range", 2, 2, 600, {1, 2, 3}},
      {"all before the range", 10, 20, 600, {4}},
      {"one column: first, lowest, highest, last", 0, 4, 1, {0, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> xs;
    for (const DrawnPoint& p : points_to_draw(model, {c.low, c.high, c.columns})) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs);
  }
  EXPECT_TRUE(points_to_draw({}, {0, 10, 600}).empty());
  // Nine points in one column: the first, the lowest, the highest and the last stay.
  std::vector<ChartPoint> nine;
  for (double y : {5, 3, 9, 1, 4, 8, 2, 6, 7}) nine.push_back({double(nine.size()), y, ""});
  std::vector<double> kept;
  for (const DrawnPoint& p : points_to_draw(nine, {0, 8, 1})) kept.push_back(p.y);
  EXPECT_EQ(kept, (std::vector<double>{5, 9, 1, 7}));
}

// The settled line and the tail as one line: the tail begins where the settled line ends.
std::vector<DrawnPoint> joined(const DrawnLine& line) {
  std::vector<DrawnPoint> out = line.settled();
  const auto& tail = line.tail();
  const bool shared = !out.empty() && !tail.empty() && tail.front() == out.back();
  out.insert(out.end(), tail.begin() + (shared ? 1 : 0), tail.end());
  return out;
}

TEST(DrawnLine, GrowsPointByPointAsTheWholeSeriesDraws) {
  struct Case {
    const char* name;
    ColumnGrid grid;
    int drawn_at_first;     // points the series has when it is first drawn
    int points;             // then appended one by one up to this many
    double most_only_tail;  // at least this share of the appends change the tail alone
  };
  const Case cases[] = {
      {"a day's last hour on a chart's width", {0, 8639, 600}, 8280, 8640, 0.9},
      {"a run from its first sample", {0, 8639, 600}, 0, 1500, 0.9},
      {"an hour's axis, fewer samples than columns", {0, 359, 600}, 0, 359, 0},
      {"past the right edge", {0, 359, 600}, 300, 500, 0.2},
      {"a range that begins later", {1000, 2000, 50}, 10, 2100, 0.8},
      {"one column", {0, 8639, 1}, 0, 200, 0.9},
      {"no columns yet (before the first layout)", {0, 8639, 0}, 0, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ChartPoint> all = day(c.points);
    std::vector<ChartPoint> series(all.begin(), all.begin() + c.drawn_at_first);
    DrawnLine line;
    line.draw(series, c.grid);
    ASSERT_EQ(joined(line), points_to_draw(series, c.grid));
    int only_tail = 0;
    for (int i = c.drawn_at_first; i < c.points; ++i) {
      series.push_back(all[std::size_t(i)]);
      const std::vector<DrawnPoint> before_settled = line.settled();
      const DrawnLine::Change change = line.append(series);
      ASSERT_EQ(joined(line), points_to_draw(series, c.grid)) << "after point " << i;
      if (change != DrawnLine::Change::Both) {
        ASSERT_EQ(line.settled(), before_settled) << "after point " << i;
        ++only_tail;
      }
    }
    const int appended = c.points - c.drawn_at_first;
    EXPECT_GE(only_tail, c.most_only_tail * appended) << only_tail << " of " << appended;
  }
}

}  // namespace
}  // namespace oxr
