/*
 * Checks the arithmetic that turns fund prices into chart coordinates and price labels, without a
 * display. A price table yields a scale and series indexed by day from 1; the plotting functions
 * then turn these into points and lines whose heights come from value_y. Many expected values are
 * rebuilt here in float and compared exactly, so the tests must repeat the same order of
 * operations, including the step-by-step addition that moves x across the chart.
 */
#include "common/charts/chart_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/flow.h"

namespace vt::common::charts {
namespace {

// The base line is at y 290 and the plot is 252 pixels high, so the highest value lands at 290 -
// 252 = 38.
constexpr ChartGeometry kChart{290, 252};

// A file of three funds over 40 days: fund 1 rises by 1 a day from 10,
// fund 2 falls from 50, fund 3 is flat at 7.
pricedata::PriceTable three_funds() {
  // Over the 40 days fund 1 runs from 10 to 49 and fund 2 from 50 down to 30.5; the scales and
  // ratios expected below rest on these ends.
  return testing::table_of({{"GROWTH", testing::prices(40, 10, 1)},
                            {"BONDS", testing::prices(40, 50, -0.5f)},
                            {"CASH", std::vector<float>(40, 7)}});
}

// Height is linear in the value: 15 on a scale of 10 to 20 is half of 252, giving 290 - 126 = 164.
// The second geometry has an odd height to show that half pixels are kept: 105 - 33.5 = 71.5.
TEST(ChartMapping, LowestOnTheBaseHighestThreePixelsBelowTheTop) {
  EXPECT_EQ(value_y(10, 10, 20, kChart), 290);
  EXPECT_EQ(value_y(20, 10, 20, kChart), 38);
  EXPECT_EQ(value_y(15, 10, 20, kChart), 164);
  EXPECT_EQ(value_y(15, 10, 20, ChartGeometry{105, 67}), 105 - 33.5f);
  // A flat scale has no span to divide by: every value sits mid-plot.
  EXPECT_EQ(value_y(7, 7, 7, kChart), 164);
  EXPECT_EQ(value_y(9, 7, 7, ChartGeometry{105, 67}), 105 - 33.5f);
}

// The 540 pixels are divided among the gaps between days, not the days themselves: 30 to 40 has
// ten gaps, so 540 / 10 = 54.
TEST(ChartMapping, DayWidth) {
  EXPECT_EQ(day_width(1, 2), 540);
  EXPECT_EQ(day_width(1, 61), 9);
  EXPECT_EQ(day_width(30, 40), 54);
}

TEST(PriceScale, OwnPricesOverTheRangeAndWidenedByTheIndexLine) {
  pricedata::PriceTable t = three_funds();
  PriceScale own = fund_scale(t, 1, 1, 11);
  EXPECT_EQ(own.low, 10);
  EXPECT_EQ(own.high, 20);
  // For a falling fund the high comes from the first day and the low from the last: 50 - 4 * 0.5 =
  // 48 on day 5 and 50 - 8 * 0.5 = 46 on day 9.
  PriceScale falling = fund_scale(t, 2, 5, 9);
  EXPECT_EQ(falling.high, 48);
  EXPECT_EQ(falling.low, 46);

  // Each level is a fraction of the span added to the low: 10 + .8 * 10 = 18 and 10 + .2 * 10 =
  // 12.
  Levels levels = overbought_levels(own, .8f, .2f);
  EXPECT_FLOAT_EQ(levels.overbought, 18);
  EXPECT_FLOAT_EQ(levels.oversold, 12);

  // The index starts as a copy of the fund's own prices, so only the change on day 6 can widen the
  // scale.
  DaySeries index{};
  for (int d = 1; d <= 11; ++d) index[d] = t.at(d, 1);
  index[6] = 25;
  PriceScale wide = widen_scale(own, index, 1, 11);
  EXPECT_EQ(wide.low, 10);
  EXPECT_EQ(wide.high, 25);
  // The index value of the first day is not tested; the fund's own price
  // already set the scale there.
  index[6] = t.at(6, 1);
  index[1] = 2;
  EXPECT_EQ(widen_scale(own, index, 1, 11).low, 10);
}

// The picture must fit the rounded value and its minus sign. 999.96 would round to 1000.0 with one
// decimal, so it moves on to "####"; -49.33 needs "###.#" although 99.99 still fits "##.##".
TEST(PriceLabels, PicturesByValue) {
  const struct {
    float v;
    const char* picture;
  } cases[] = {{5, "##.##"},
               {99.99f, "##.##"},
               {100, "###.#"},
               {250, "###.#"},
               {999.9f, "###.#"},
               {1000, "####"},
               {12345, "####"},
               {-3, "##.##"},
               // Values that round out of their range's picture.
               {999.96f, "####"},
               {-9.99f, "##.##"},
               {-10, "###.#"},
               {-49.33f, "###.#"},
               {-99.96f, "####"},
               {-999, "####"},
               {-1500, "#####"},
               {-10000, "######"},
               {99999.6f, "######"},
               {123456, "######"}};
  for (const auto& c : cases) {
    EXPECT_EQ(label_picture(c.v), c.picture) << c.v;
  }
}

TEST(PriceLabels, TenValuesFromLowToHigh) {
  // Ten labels span nine equal steps, here (19 - 10) / 9 = 1.
  std::vector<float> v = label_values(10, 19);
  ASSERT_EQ(v.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(v[k], 10 + static_cast<float>(k));
  std::vector<float> flat = label_values(7, 7);
  for (float x : flat) EXPECT_EQ(x, 7);
}

TEST(ExponentialSeries, StartsAtDayOneAndSmoothsInSinglePrecision) {
  pricedata::PriceTable t = three_funds();
  // With one day the weight 2 / (1 + 1) is 1 and nothing carries over from the day before, so the
  // series equals the prices exactly.
  DaySeries one = exponential_series(t, 1, 1, 1, 40);
  for (int d = 1; d <= 40; ++d) EXPECT_EQ(one[d], t.at(d, 1)) << d;

  DaySeries ten = exponential_series(t, 1, 10, 1, 40);
  float k = 2.0f / 11.0f;
  float s = 10;
  EXPECT_EQ(ten[1], s);
  for (int d = 2; d <= 40; ++d) {
    // The weight is 2 / (10 + 1). Day 2 gives 11 * 2/11 + 10 * 9/11, about 10.18; regrouping the
    // terms could change the last bit and fail the exact comparison.
    s = t.at(d, 1) * k + (1 - k) * s;
    EXPECT_EQ(ten[d], s) << d;
  }
  EXPECT_EQ(ten[41], 0);

  // A trend line scales every price after the first.
  DaySeries lower = exponential_series(t, 3, 5, .95f, 40);
  // Day 1 keeps the unscaled 7. The series then closes in on 7 * .95 = 6.65 from above, with day 2
  // at 6.65 / 3 + 7 * 2 / 3, about 6.88.
  EXPECT_EQ(lower[1], 7);
  EXPECT_LT(lower[2], 7);
  EXPECT_GT(lower[40], 7 * .95f - 0.001f);
  EXPECT_LT(lower[40], 7 * .95f + 0.01f);
}

std::vector<int> point_days(const std::vector<PlotStep>& steps, float first, float width) {
  std::vector<int> days;
  for (const PlotStep& s : steps) {
    if (s.kind == PlotStep::Point) {
      // Inverts the day-to-x mapping, which starts at x 60; rounding absorbs the float error that
      // x gathers over many additions.
      days.push_back(static_cast<int>(std::lround((s.x - 60) / width + first)));
    }
  }
  return days;
}

TEST(SeriesPlot, OneDayLineLiesOnThePriceCurve) {
  pricedata::PriceTable t = three_funds();
  DaySeries s = exponential_series(t, 1, 1, 1, 40);
  PriceScale scale = fund_scale(t, 1, 1, 40);
  std::vector<PlotStep> steps = series_plot(s, t.at(1, 1), 1, 1, 40, scale, kChart);
  ASSERT_EQ(steps.size(), 40u);
  EXPECT_EQ(steps[0], (PlotStep{PlotStep::Point, 60, 290}));
  float x = 60;
  float w = 540.0f / 39;
  for (int d = 2; d <= 40; ++d) {
    // Computing 60 + (d - 1) * w instead would round differently from the repeated addition.
    x = x + w;
    EXPECT_EQ(steps[d - 1], (PlotStep{PlotStep::LineTo, x, value_y(t.at(d, 1), 10, 49, kChart)}))
        << d;
  }
}

TEST(SeriesPlot, TenDayLineFromDayOne) {
  pricedata::PriceTable t = three_funds();
  DaySeries s = exponential_series(t, 1, 10, 1, 20);
  std::vector<PlotStep> steps = series_plot(s, t.at(1, 1), 10, 1, 20, {10, 29}, kChart);
  // A point at day 1, none for days 2 to 9, a point at day 10, lines from day 11.
  ASSERT_EQ(steps.size(), 12u);
  EXPECT_EQ(steps[0], (PlotStep{PlotStep::Point, 60, 290}));
  float w = 540.0f / 19;
  float x = 60;
  for (int d = 2; d <= 10; ++d) x = x + w;
  EXPECT_EQ(steps[1], (PlotStep{PlotStep::Point, x, value_y(s[10], 10, 29, kChart)}));
  for (int d = 11; d <= 20; ++d) {
    x = x + w;
    // The two single points take indexes 0 and 1, so day 11 is at index 2 and day 20 at index 11.
    EXPECT_EQ(steps[d - 9], (PlotStep{PlotStep::LineTo, x, value_y(s[d], 10, 29, kChart)})) << d;
  }
}

// For a 10-day line over days 5 to 20 the points fall on days 5 and 10, then ten lines run to days
// 11 through 20. When the line's days exceed the last day, only the point at the left edge
// remains.
TEST(SeriesPlot, StartingPointsByRangeAndDays) {
  pricedata::PriceTable t = three_funds();
  const struct {
    const char* what;
    float days;
    int first, last;
    std::vector<int> points;  // days that get a single point
    std::size_t lines;
  } cases[] = {
      {"range after the line's day: unbroken from the left edge", 10, 30, 40, {30}, 10},
      {"range before the line's day", 10, 5, 20, {5, 10}, 10},
      {"more days than the range holds", 50, 1, 40, {1}, 0},
      {"more days than the range holds, late start", 50, 30, 40, {30}, 0},
      {"fractional days start at the next whole day", 10.5f, 1, 20, {1, 11}, 9},
      {"days below one count as one", 0, 1, 5, {1}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DaySeries s = exponential_series(t, 1, c.days, 1, c.last);
    std::vector<PlotStep> steps =
        series_plot(s, t.at(1, 1), c.days, c.first, c.last, {1, 60}, kChart);
    float w = day_width(static_cast<float>(c.first), static_cast<float>(c.last));
    EXPECT_EQ(point_days(steps, static_cast<float>(c.first), w), c.points);
    std::size_t lines = 0;
    for (const PlotStep& st : steps) lines += st.kind == PlotStep::LineTo;
    EXPECT_EQ(lines, c.lines);
    for (const PlotStep& st : steps) EXPECT_TRUE(std::isfinite(st.y));
  }
}

// The starting price is passed separately because the series holds the unscaled 7 on day 1.
// Passing 3.5 starts the line at y 164; taking the series value would start it at 38.
TEST(SeriesPlot, TrendLineStartsAtTheScaledFirstPrice) {
  pricedata::PriceTable t = three_funds();
  DaySeries s = exponential_series(t, 3, 1, .5f, 10);
  std::vector<PlotStep> steps = series_plot(s, .5f * 7, 1, 1, 10, {0, 7}, kChart);
  EXPECT_EQ(steps[0].y, value_y(3.5f, 0, 7, kChart));
}

TEST(IndexLine, OwnFundLiesOnItsPricesAndOthersStartAtTheFundPrice) {
  pricedata::PriceTable t = three_funds();
  DaySeries own{}, other{};
  for (int d = 1; d <= 40; ++d) {
    own[d] = t.at(d, 1);
    other[d] = t.at(d, 2);
  }
  DaySeries values{};
  ASSERT_TRUE(index_line_values(own, t, 1, 5, 30, values));
  for (int d = 5; d <= 30; ++d) EXPECT_EQ(values[d], t.at(d, 1)) << d;
  EXPECT_EQ(values[4], 0);
  EXPECT_EQ(values[31], 0);

  ASSERT_TRUE(index_line_values(other, t, 3, 1, 40, values));
  EXPECT_FLOAT_EQ(values[1], 7);
  // Index values are rescaled to start at the fund's price: 7 * (30.5 / 50) = 4.27 on day 40.
  EXPECT_FLOAT_EQ(values[40], 7 * (t.at(40, 2) / 50));

  DaySeries empty{};
  // An index without prices, or a fund whose first price is zero, gives no line, which the caller
  // learns from the false result.
  EXPECT_FALSE(index_line_values(empty, t, 1, 1, 40, values));
  pricedata::PriceTable damaged = t;
  damaged.at(1, 1) = 0;
  EXPECT_FALSE(index_line_values(own, damaged, 1, 1, 40, values));
}

TEST(ConvergenceMarks, ShorterAverageMinusLongerOnTheBottomSide) {
  pricedata::PriceTable t = three_funds();
  DaySeries slow = exponential_series(t, 1, 20, 1, 30);
  DaySeries fast = exponential_series(t, 1, 5, 1, 30);
  PriceScale scale{10, 39};
  // First average 20 days, second 5: the exchange makes the 5-day one first.
  std::vector<PlotStep> marks = convergence_marks(slow, 20, fast, 5, 1, 30, scale, kChart);
  ASSERT_EQ(marks.size(), 29u);
  float x = 60;
  float w = 540.0f / 29;
  for (int d = 2; d <= 30; ++d) {
    x = x + w;
    EXPECT_EQ(marks[d - 2].x, x + 1);
    // The difference is added to the scale's low so that zero lies on the base line. On day 2 the
    // averages are about 10.333 and 10.095, so the mark stands about 2 pixels above it.
    EXPECT_EQ(marks[d - 2].y, value_y((fast[d] - slow[d]) + 10, 10, 39, kChart)) << d;
    EXPECT_LT(marks[d - 2].y, 290) << "a rising fund's faster average is above";
  }
  // The same settings the other way round give the same marks.
  EXPECT_EQ(convergence_marks(fast, 5, slow, 20, 1, 30, scale, kChart), marks);
  // Equal days: every mark on the bottom side.
  for (const PlotStep& m : convergence_marks(fast, 5, fast, 5, 1, 30, scale, kChart)) {
    EXPECT_EQ(m.y, 290);
  }
}

}  // namespace
}  // namespace vt::common::charts
