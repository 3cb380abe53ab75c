// The indicator screen end to end: reached from a fund's price chart in the
// graph run, its bands, lines, curves and labels in the pictures the headless
// mode writes, and its keys back to the chart and on to the next fund.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "common/panels/group_comparison.h"
#include "common/panels/relative_strength.h"
#include "common/panels/williams.h"
#include "common/pricedata/data_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// GROWTH zigzags upwards, BONDS drifts; 11 days (day width 54).
pricedata::PriceTable two_funds() {
  pricedata::PriceTable t =
      testing::table_of({{"GROWTH", {10, 11, 10.5f, 12, 13, 12.5f, 14, 13.5f, 15, 16, 15.5f}},
                         {"BONDS", {20, 20.5f, 21, 20.5f, 21, 21.5f, 21, 21.5f, 22, 21.5f, 22}}});
  pricedata::build_group_sums(t);
  return t;
}

// Nothing drawn on the chart but the price curve; the panels over 3
// (Williams) and 4 days, the oscillator flag as given.
charts::Settings panel_settings(float oscillator_flag) {
  charts::Settings s = testing::plain_settings();
  s.williams_days = 3;
  s.relative_strength_days = 4;
  s.oscillator_flag = oscillator_flag;
  s.group_days = 4;
  return s;
}

// To the price chart of GROWTH over days 1 to 11.
const std::string kGrowthChart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>Y";

class IndicatorHeadless : public vt::testing::HeadlessRun {
 protected:
  void start(float oscillator_flag) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", pricedata::format_data_file(table_, 0));
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(panel_settings(oscillator_flag)));
  }
  static int pixel_at(const e2e::Snapshot& s, float x, float y) {
    return s.pixel(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
  }
  pricedata::PriceTable table_ = two_funds();
};

TEST_F(IndicatorHeadless, BandsPanelsAndLabels) {
  start(1);
  auto r = fx_.run("vtrega4s", kGrowthChart + "<snap chart>I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  const e2e::CellText labels[] = {
      {1, 15, "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...", 7},
      {2, 7, " 1 ", 7},
      {2, 35, "GROWTH", 4},
      {2, 73, " 11 ", 7},
      {3, 1, "  16.00", 11},
      {8, 1, "  10.00", 11},
      {10, 4, "70%", 14},
      {13, 4, "30%", 14},
      {14, 7, " 4 DAY R.S.I.", 7},
      {16, 5, "+", 7},
      {18, 5, "0", 7},
      {19, 7, " 4 DAY K.G.P.C.I", 7},
      {20, 5, "-", 7},
      {22, 2, "0.00", 7},
      {24, 2, "-100", 7},
      {25, 8, "WMS  3  DAY % R", 7},
  };
  e2e::expect_cell_texts(s, labels);
  // The band's frame, and its curve at the scale high on day 10.
  EXPECT_EQ(s.pixel(60, 70), 1);
  EXPECT_EQ(s.pixel(600, 70), 1);
  EXPECT_EQ(s.pixel(300, 35), 1);
  EXPECT_EQ(s.pixel(300, 105), 1);
  EXPECT_EQ(s.pixel(546, 38), 2);
  // Guide and level lines through their masks, left of every curve.
  struct Guide {
    int y, colour;
    unsigned mask;
  };
  const Guide guides[] = {{140, 14, 61936}, {180, 14, 61936}, {160, 4, 13107}, {245, 7, 13107},
                          {300, 9, 21845},  {328, 9, 21845},  {314, 9, 21845}};
  for (const auto& g : guides) {
    for (int i = 0; i < 32; ++i) {
      const bool on = (g.mask >> (15 - i % 16)) & 1;
      EXPECT_EQ(s.pixel(60 + i, g.y), on ? g.colour : 0) << "y " << g.y << " x " << 60 + i;
    }
  }
  // The curves at the points worked out from GROWTH's closes (day d at
  // x = 60 + 54 (d - 1)). R.S.I. of 4 days: the start-up window days 2-5
  // gives g = 3 / 4, l = .5 / 4, then each day smooths them; y = 210 - RSI.
  struct Point {
    int day, x, y;
  };
  const Point strength[] = {{6, 330, 135}, {7, 384, 126},  {8, 438, 138},
                            {9, 492, 128}, {10, 546, 123}, {11, 600, 135}};
  for (const auto& p : strength) EXPECT_EQ(s.pixel(p.x, p.y), 13) << "R.S.I. day " << p.day;
  // Williams of 3 days: R over the last four closes, y = 328 - (1 - R) 28.
  const Point williams[] = {{4, 222, 300}, {5, 276, 300}, {6, 330, 306},  {7, 384, 300},
                            {8, 438, 309}, {9, 492, 300}, {10, 546, 300}, {11, 600, 306}};
  for (const auto& p : williams) EXPECT_EQ(s.pixel(p.x, p.y), 11) << "Williams day " << p.day;
  // Group comparison over 4 days at dampening 1.5 on the scale 10-16:
  // y = 245 - E / 6 * 252 (day 7 lies at 209, over the band, and is left out).
  const Point group[] = {
      {6, 330, 224}, {8, 438, 228}, {9, 492, 221}, {10, 546, 212}, {11, 600, 223}};
  for (const auto& p : group) EXPECT_EQ(s.pixel(p.x, p.y), 10) << "group day " << p.day;
}

TEST_F(IndicatorHeadless, OscillatorFlagZeroKeepsTheGroupLabelsOnly) {
  start(0);
  auto r = fx_.run("vtrega4s", kGrowthChart + "I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  for (int x = 60; x <= 600; ++x) EXPECT_EQ(s.pixel(x, 245), 0) << x;
  EXPECT_EQ(s.text(16, 5, 1), "+");
  EXPECT_EQ(s.text(18, 5, 1), "0");
  EXPECT_EQ(s.text(20, 5, 1), "-");
  EXPECT_EQ(s.text(19, 7, 16), " 4 DAY K.G.P.C.I");
  EXPECT_EQ(s.pixel(62, 160), 4);  // the other panels are there
}

TEST_F(IndicatorHeadless, BackReturnsToTheSameFundsChart) {
  start(1);
  auto r = fx_.run("vtrega4s", kGrowthChart + "<snap chart>IxB<snap back>II<snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto chart = fx_.load_snapshot("chart");
  auto back = fx_.load_snapshot("back");
  auto again = fx_.load_snapshot("again");
  ASSERT_EQ(chart.width, 640) << chart.screen();
  EXPECT_EQ(back.pixels, chart.pixels);
  EXPECT_EQ(back.rows, chart.rows) << back.screen();
  EXPECT_EQ(again.text(2, 35, 6), "GROWTH") << again.screen();
}

TEST_F(IndicatorHeadless, EnterGoesOnWithTheNextFund) {
  start(1);
  auto r = fx_.run("vtrega4s", kGrowthChart + "I<Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto next = fx_.load_snapshot("next");
  EXPECT_NE(next.find_row("BONDS"), 0) << next.screen();
  EXPECT_EQ(next.find_row("GROWTH"), 0) << next.screen();
}

}  // namespace
}  // namespace vt
