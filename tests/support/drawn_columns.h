#pragma once
// What a line draws in each pixel column of a range: where it enters and leaves the column and
// its lowest and highest value there. Two point lists with the same columns draw the same line,
// so the points a chart draws can be checked against every point of its model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace oxr::test {

struct ColumnTrace {
  double first_x, first_y, low, high, last_x, last_y;
  bool operator==(const ColumnTrace&) const = default;
};

// Per column of `columns` over low .. high (and the columns -1 and `columns` for what lies
// beyond either edge): the trace of the points (x, y), given x ascending.
template <class Points>
std::map<long, ColumnTrace> column_traces(const Points& points, double low, double high,
                                          int columns) {
  std::map<long, ColumnTrace> out;
  for (const auto& p : points) {
    // The right edge belongs to the last column.
    const long c = p.x < low    ? -1L
                   : p.x > high ? long{columns}
                                : std::min(static_cast<long>((p.x - low) * columns / (high - low)),
                                           long{columns} - 1);
    auto [it, fresh] = out.try_emplace(c, ColumnTrace{p.x, p.y, p.y, p.y, p.x, p.y});
    if (fresh) continue;
    it->second.low = std::min(it->second.low, p.y);
    it->second.high = std::max(it->second.high, p.y);
    it->second.last_x = p.x;
    it->second.last_y = p.y;
  }
  return out;
}

// The drawn points trace every column of the range as the model's points do, and reach as far
// beyond each edge as the model's nearest points there.
template <class Model, class Drawn>
void expect_same_columns(const Model& model, const Drawn& drawn, double low, double high,
                         int columns) {
  auto want = column_traces(model, low, high, columns);
  const auto got = column_traces(drawn, low, high, columns);
  // Beyond the edges only the nearest point counts: the last one before, the first one after.
  if (auto it = want.find(-1); it != want.end())
    it->second = {it->second.last_x, it->second.last_y, it->second.last_y,
                  it->second.last_y, it->second.last_x, it->second.last_y};
  if (auto it = want.find(columns); it != want.end())
    it->second = {it->second.first_x, it->second.first_y, it->second.first_y,
                  it->second.first_y, it->second.first_x, it->second.first_y};
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [column, trace] : want) {
    SCOPED_TRACE(::testing::Message() << "column " << column);
    ASSERT_EQ(got.count(column), 1u);
    EXPECT_EQ(got.at(column), trace);
  }
}

}  // namespace oxr::test
