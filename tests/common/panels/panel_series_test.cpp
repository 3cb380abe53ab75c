// The series of the three indicator panels on small price tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/panels/group_comparison.h"
#include "common/panels/relative_strength.h"
#include "common/panels/williams.h"
#include "tests/support/panel_flow.h"

namespace vt::common::panels {
namespace {

using testing::run_of;
using testing::table_of;

std::vector<int> days_of(const Curve& curve) {
  std::vector<int> days;
  // Reduces a curve to its day numbers, so a test can check which days are plotted apart from
  // where they lie.
  for (const auto& p : curve) days.push_back(p.day);
  return days;
}

// --- relative strength ---

struct StartCase {
  const char* name;
  std::vector<float> prices;
  // The number of daily changes that are averaged.
  int n;
  float gain;
  float loss;
  // NaN marks a case that has no ratio to check.
  float ratio;  // g / (g + l) before the first smoothing step
};

TEST(RelativeStrengthStart, TenthRuleForASideThatNeverMoved) {
  // Rises and falls are each summed and divided by n. In the first case the gain is 4 / 4 = 1 and
  // the loss would be 0, so it becomes a tenth of the gain. With both sides moving the rule is not
  // applied: 10, 12, 11 gives 2 / 2 and 1 / 2. With no move at all both stay 0.
  const StartCase cases[] = {
      {"only rises", {10, 11, 12, 13, 14}, 4, 1, .1f, 1 / 1.1f},
      {"only falls", {14, 13, 12, 11, 10}, 4, .1f, 1, .1f / 1.1f},
      {"rise and fall", {10, 12, 11}, 2, 1, .5f, 1 / 1.5f},
      {"nothing moved", {10, 10, 10}, 2, 0, 0, std::nanf("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto table = table_of({c.prices});
    const Averages a = start_up_averages(table, 1, 1, c.n);
    EXPECT_FLOAT_EQ(a.gain, c.gain);
    EXPECT_FLOAT_EQ(a.loss, c.loss);
    if (!std::isnan(c.ratio)) {
      EXPECT_FLOAT_EQ(a.gain / (a.gain + a.loss), c.ratio);
    }
  }
}

TEST(RelativeStrengthStart, WindowStartsAfterTheFirstDayOfTheRange) {
  // From day 3 the window is days 4 and 5: one rise of 2, one fall of 1.
  const auto table = table_of({{50, 1, 10, 12, 11}});
  // The jump from 1 to 10 leads into day 3 and so lies before the window. Counting it would add 9
  // to the rises.
  const Averages a = start_up_averages(table, 1, 3, 2);
  EXPECT_FLOAT_EQ(a.gain, 1);
  EXPECT_FLOAT_EQ(a.loss, .5f);
}

TEST(RelativeStrengthCurve, PlotsOnlyTheDaysAfterTheStartUpWindow) {
  const auto table = table_of({run_of(20, 10, .5f)});
  // The 14 changes of the start-up window end on days 2 to 15, so the first plotted day is first +
  // n + 1 = 16. A range that ends on day 15 gives an empty curve.
  EXPECT_EQ(days_of(relative_strength_curve(table, 1, 1, 20, 14)),
            (std::vector<int>{16, 17, 18, 19, 20}));
  EXPECT_TRUE(relative_strength_curve(table, 1, 1, 15, 14).empty());
  EXPECT_EQ(days_of(relative_strength_curve(table, 1, 1, 16, 14)), (std::vector<int>{16}));
}

TEST(RelativeStrengthCurve, SmoothsEachDayAndPlacesItAtTheDaysX) {
  // n = 2 over days 1..5: start-up g = 1, l = .1.
  // Day 4 rises by 1: g = (1 + 1) / 2 = 1, l = .05 -> 100 / 1.05.
  // Day 5 falls by 2: l = (.05 + 2) / 2 = 1.025, g = .5 -> 50 / 1.525.
  const auto table = table_of({{10, 11, 12, 13, 11}});
  const Curve curve = relative_strength_curve(table, 1, 1, 5, 2);
  ASSERT_EQ(curve.size(), 2u);
  // The panel's bottom is at y = 210 and one unit of strength is one pixel, so a strength of about
  // 95.2 lies near y = 114.8 and one of about 32.8 near y = 177.2.
  EXPECT_NEAR(curve[0].y, 210 - 100 / 1.05f, 1e-3);
  EXPECT_NEAR(curve[1].y, 210 - 50 / 1.525f, 1e-3);
  // Day width 135: day 4 at 60 + 3 * 135, day 5 at the right edge.
  EXPECT_FLOAT_EQ(curve[0].x, 465);
  EXPECT_FLOAT_EQ(curve[1].x, 600);
}

TEST(RelativeStrengthCurve, StaysWithinItsPanel) {
  const auto rising = table_of({run_of(60, 10, 1)});
  float last_y = 210;
  for (const auto& p : relative_strength_curve(rising, 1, 1, 60, 9)) {
    EXPECT_GE(p.y, 110);
    EXPECT_LE(p.y, 210);
    // y grows downwards, so a strength that climbs towards 100 must give a y that never increases.
    EXPECT_LE(p.y, last_y);  // towards 100
    last_y = p.y;
  }
  EXPECT_NEAR(last_y, 110, 10);
}

TEST(RelativeStrengthCurve, FlatPricesReadFiftyWithoutFailing) {
  const auto table = table_of({run_of(12, 20, 0)});
  const Curve curve = relative_strength_curve(table, 1, 1, 12, 4);
  // Days 6 to 12 are plotted. Gain and loss are both 0 and their ratio would be 0 / 0, so the
  // curve takes 50 instead: 210 - 50 = 160.
  ASSERT_EQ(curve.size(), 7u);
  for (const auto& p : curve) EXPECT_FLOAT_EQ(p.y, 160);
}

// --- Williams %R ---

TEST(WilliamsCurve, OneDayWindowPutsRisesOnTopAndFallsAtTheBottom) {
  // Rise, fall, no change (repeats the fall), rise.
  const auto table = table_of({{10, 11, 10.5f, 10.5f, 12}});
  // A window of 1 covers a day and the day before it. A close at the window's high lies at y =
  // 300, one at its low at y = 328. Days 3 and 4 have the same price and thus no span to divide
  // by, which is why day 4 repeats day 3.
  const Curve curve = williams_curve(table, 1, 1, 5, 1);
  ASSERT_EQ(days_of(curve), (std::vector<int>{2, 3, 4, 5}));
  const float expected_y[] = {300, 328, 328, 300};
  for (std::size_t i = 0; i < curve.size(); ++i) EXPECT_FLOAT_EQ(curve[i].y, expected_y[i]);
  EXPECT_FLOAT_EQ(curve[0].x, 195);  // day 2, day width 135
}

TEST(WilliamsCurve, CloseHalfwayInItsWindowLiesOnTheMiddleLine) {
  struct Case {
    const char* name;
    std::vector<float> prices;
    int w;
  };
  // The window reaches w days back and so holds w + 1 prices. In the second case the 14 of day 1
  // must count: the close of 12 is then midway between 10 and 14. Without it 12 would be the high
  // and lie at 300.
  const Case cases[] = {
      {"two days back", {10, 12, 11}, 2},
      {"high first", {14, 10, 12, 12}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto table = table_of({c.prices});
    const int last = static_cast<int>(c.prices.size());
    const Curve curve = williams_curve(table, 1, 1, last, c.w);
    ASSERT_FALSE(curve.empty());
    EXPECT_FLOAT_EQ(curve.back().y, 314);
  }
}

TEST(WilliamsCurve, FlatFirstWindowStartsOnTheTopLine) {
  const auto table = table_of({{10, 10, 10, 9, 9}});
  const Curve curve = williams_curve(table, 1, 1, 5, 2);
  ASSERT_EQ(curve.size(), 3u);
  // A flat window normally repeats the day before, but the first plotted day has none, so it
  // starts at the top.
  EXPECT_FLOAT_EQ(curve[0].y, 300);  // days 1..3 flat
  EXPECT_FLOAT_EQ(curve[1].y, 328);  // day 4 at its window's low
  EXPECT_FLOAT_EQ(curve[2].y, 328);  // day 5 equals the low
}

TEST(WilliamsCurve, NothingWhenTheWindowReachesPastTheRange) {
  const auto table = table_of({run_of(10, 10, 1)});
  // The first plotted day is first + w, here 3 + 4 = 7. That is one day sooner than for relative
  // strength, which needs a day more.
  EXPECT_TRUE(williams_curve(table, 1, 3, 6, 4).empty());
  EXPECT_EQ(days_of(williams_curve(table, 1, 3, 7, 4)), (std::vector<int>{7}));
}

// --- group comparison ---

GroupInputs inputs(int k, float dampening, float low, float high) {
  // Low and high are the ends of the price scale the curve is drawn to.
  return {k, dampening, low, high};
}

TEST(GroupComparisonCurve, FundsThatMoveLikeTheGroupLieOnTheZeroLine) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> funds;
  };
  const Case cases[] = {
      {"one fund", {{10, 12, 9, 14, 13, 17, 11, 15, 16, 18}}},
      {"two funds in step",
       {{10, 12, 9, 14, 13, 17, 11, 15, 16, 18}, {20, 24, 18, 28, 26, 34, 22, 30, 32, 36}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each fund counts in the group relative to its day-1 price, so the second fund, at twice the
    // price, moves exactly like the first. The group is then a fixed multiple of the fund, and the
    // deviation is zero.
    const auto table = table_of(c.funds);
    const Curve curve = group_comparison_curve(table, 1, 1, 10, inputs(4, 1.5f, 9, 18));
    // With k = 4 and a range from day 1, the first plotted day is first + k + 1 = 6.
    ASSERT_EQ(days_of(curve), (std::vector<int>{6, 7, 8, 9, 10}));
    for (const auto& p : curve) EXPECT_NEAR(p.y, 245, 1e-3);
  }
}

TEST(GroupComparisonCurve, FundAheadOfTheGroupRisesAboveTheZeroLine) {
  // Fund 1 doubles from day 2 on while fund 2 stands still: k = 4, day 6.
  // a = (10 + 10 + 20) / 3, Z = 1 + P / 10, b = (2 + 2 + 3) / 3, Z(6) = 3.
  // D = a * 3 / b = 40 / 3 * 3 * 3 / 7, E = (20 - D) / 1.5.
  const auto table = table_of({{10, 10, 20, 20, 20, 20}, {5, 5, 5, 5, 5, 5}});
  const Curve curve = group_comparison_curve(table, 1, 1, 6, inputs(4, 1.5f, 10, 20));
  ASSERT_EQ(curve.size(), 1u);
  const float d = 40.0f / 3 * 3 * 3 / 7;
  // d is 120 / 7, about 17.14. The deviation of 20 / 7 divided by 1.5 is 40 / 21, and on a scale
  // 10 wide over 252 pixels that makes 48 pixels, so y is 197.
  EXPECT_NEAR(curve[0].y, 245 - (20 - d) / 1.5f / 10 * 252, 1e-3);
  EXPECT_LT(curve[0].y, 245);
  EXPECT_FLOAT_EQ(curve[0].x, 600);
}

TEST(GroupComparisonCurve, DampeningThreeDrawsHalfTheDeviationOfOneAndAHalf) {
  const auto table = table_of(
      {{10, 11, 13, 12, 15, 14, 17, 18, 16, 19}, {10, 10, 11, 10, 10, 11, 10, 11, 10, 10}});
  const Curve weak = group_comparison_curve(table, 1, 1, 10, inputs(4, 3, 10, 19));
  const Curve strong = group_comparison_curve(table, 1, 1, 10, inputs(4, 1.5f, 10, 19));
  ASSERT_EQ(weak.size(), strong.size());
  ASSERT_FALSE(weak.empty());
  for (std::size_t i = 0; i < weak.size(); ++i) {
    // If the curve lay on the zero line, the halving below would hold for any dampening, so each
    // point must first be off it.
    EXPECT_NE(strong[i].y, 245);
    EXPECT_NEAR(weak[i].y - 245, (strong[i].y - 245) / 2, 1e-3);
  }
}

TEST(GroupComparisonCurve, NothingWhenTheDaysReachPastTheRange) {
  const auto table = table_of({run_of(10, 10, 1)});
  // The first possible day is 3 + 4 + 1 = 8, one past this range.
  EXPECT_TRUE(group_comparison_curve(table, 1, 3, 7, inputs(4, 1.5f, 10, 19)).empty());
  EXPECT_EQ(days_of(group_comparison_curve(table, 1, 3, 8, inputs(4, 1.5f, 10, 19))),
            (std::vector<int>{8}));
}

TEST(GroupComparisonCurve, FundWithoutADayOnePriceGivesNoAbsurdPoints) {
  // Fund 2 has no day-1 price: it adds nothing to the group sums, and its
  // own points have no scale to stand on.
  const auto table = table_of({{10, 11, 12, 13, 14, 15, 16}, {0, 5, 6, 7, 8, 9, 10}});
  // Dividing fund 2's prices by its day-1 price of 0 would give infinity or NaN, which the group
  // sums would carry into the points of fund 1 checked here.
  for (const auto& p : group_comparison_curve(table, 1, 1, 7, inputs(4, 1.5f, 10, 16))) {
    EXPECT_TRUE(std::isfinite(p.y));
  }
}

// --- drawing a curve ---

TEST(DrawCurve, FirstPointAloneThenJoinedLines) {
  services::Display d;
  ASSERT_TRUE(d.set_graphics_mode());
  // The first colour is for the lone starting point and the second for the lines.
  draw_curve(d, {{1, 100, 50}, {2, 110, 50}, {3, 110, 60}}, 7, 13);
  EXPECT_EQ(d.point(100, 50), 13);  // the line from it passes over it
  EXPECT_EQ(d.point(105, 50), 13);
  EXPECT_EQ(d.point(110, 55), 13);
  services::Display single;
  ASSERT_TRUE(single.set_graphics_mode());
  draw_curve(single, {{1, 100, 50}}, 7, 13);
  // With no second point there is no line to cover the start, so it keeps the first colour and its
  // neighbour stays blank.
  EXPECT_EQ(single.point(100, 50), 7);
  EXPECT_EQ(single.point(101, 50), 0);
}

TEST(DrawCurve, LeavesOutPointsThatAreNotNumbersAndCutsHugeOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  services::Display d;
  ASSERT_TRUE(d.set_graphics_mode());
  // A NaN or infinite y breaks the curve, and nothing is drawn across the gap. Days 3 and 5 each
  // start anew as a single pixel, but in the line colour, as the first colour is kept for the very
  // first point.
  draw_curve(d, {{1, 100, 50}, {2, 110, nan}, {3, 120, 60}, {4, 130, inf}, {5, 140, 70}}, 7, 10);
  EXPECT_EQ(d.point(100, 50), 7);
  EXPECT_EQ(d.point(120, 60), 10);  // a single pixel again after the gap
  EXPECT_EQ(d.point(121, 60), 0);
  EXPECT_EQ(d.point(140, 70), 10);
  services::Display far;
  ASSERT_TRUE(far.set_graphics_mode());
  // A vertical run far above the picture still shows its part on screen.
  draw_curve(far, {{1, 200, 300}, {2, 200, -1e30f}, {3, 300, 1e30f}}, 10, 10);
  EXPECT_EQ(far.point(200, 0), 10);
  EXPECT_EQ(far.point(200, 150), 10);
}

TEST(CutToHeights, KeepsTheSlope) {
  float x1 = 0, y1 = -100, x2 = 100, y2 = 100;
  // The ends are changed in place. The line climbs 2 in y for each 1 in x, so it meets y = 0 at x
  // = 50 and y = 50 at x = 75; moving y alone would bend it.
  ASSERT_TRUE(cut_to_heights(x1, y1, x2, y2, 0, 50));
  EXPECT_FLOAT_EQ(x1, 50);
  EXPECT_FLOAT_EQ(y1, 0);
  EXPECT_FLOAT_EQ(x2, 75);
  EXPECT_FLOAT_EQ(y2, 50);
  float a = 0, b = -10, c = 5, e = -20;
  // Both ends lie above the band, at -10 and -20, so no part is left to draw and the result is
  // false.
  EXPECT_FALSE(cut_to_heights(a, b, c, e, 0, 50));
}

}  // namespace
}  // namespace vt::common::panels
