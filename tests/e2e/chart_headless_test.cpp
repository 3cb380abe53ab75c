// The price chart end to end: the pictures the headless mode writes, pixel by
// pixel, for a two-day range, the overbought and oversold lines and the
// index line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// GROWTH rises from 10 by 1 a day, BONDS falls from 50 by 1 a day.
std::string two_funds() {
  return testing::data_file(
      {{"GROWTH", testing::prices(12, 10, 1)}, {"BONDS", testing::prices(12, 50, -1)}});
}

// Nothing drawn but the price curve; the oscillator flag off.
charts::Settings no_lines() {
  charts::Settings s = testing::plain_settings();
  s.oscillator_flag = 0;
  return s;
}

const std::string kGraphs = "C3<Enter>FUNDS<Enter><Enter>";

class ChartHeadless : public vt::testing::HeadlessRun {
 protected:
  void start(const charts::Settings& s) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", two_funds());
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(s));
  }
};

TEST_F(ChartHeadless, TwoDayRangeAndTheOverboughtLinesPressedTwice) {
  start(no_lines());
  auto r = fx_.run("vtrega4s", kGraphs + "1<Enter>2<Enter>Y<snap two>S<snap once>S<snap twice>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto two = fx_.load_snapshot("two");
  ASSERT_EQ(two.width, 640) << two.screen();
  // One segment from (60, 290) to (600, 38): one green pixel in every column
  // between, and the only blue stroke at x 600.
  for (int x = 61; x < 600; ++x) {
    int green = 0;
    int blue = 0;
    for (int y = 36; y <= 290; ++y) {
      green += two.pixel(x, y) == 2;
      blue += y < 290 && two.pixel(x, y) == 1;
    }
    EXPECT_EQ(green, 1) << x;
    EXPECT_EQ(blue, 0) << x;
    float line_y = 290 - 252 * (static_cast<float>(x - 60) / 540);
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy) {
      near = near || two.pixel(x, static_cast<int>(std::lround(line_y)) + dy) == 2;
    }
    EXPECT_TRUE(near) << x;
  }
  EXPECT_EQ(two.text(23, 1, 24), "GROWTH FUND (DAY 1 - 2 )");
  EXPECT_EQ(two.text(21, 1, 5), "10.00");
  EXPECT_EQ(two.text(3, 1, 5), "11.00");
  auto once = fx_.load_snapshot("once");
  auto twice = fx_.load_snapshot("twice");
  EXPECT_EQ(twice.pixels, two.pixels);
  // The levels 10.8 and 10.2 on the 10-11 scale: y 88.4 and 239.6.
  for (int x = 60; x <= 600; ++x) {
    EXPECT_EQ(once.pixel(x, 88), two.pixel(x, 88) ^ 7) << x;
    EXPECT_EQ(once.pixel(x, 240), two.pixel(x, 240) ^ 7) << x;
  }
  EXPECT_EQ(once.pixel(59, 88), two.pixel(59, 88));
  EXPECT_EQ(once.pixel(601, 88), two.pixel(601, 88));
}

TEST_F(ChartHeadless, IndexLineOfTheFundItselfFollowsItsCurve) {
  charts::Settings s = no_lines();
  s.index_flag = 1;
  start(s);
  auto r = fx_.run("vtrega4s", kGraphs + "<snap choice>1<Enter><Enter><Enter>Y<snap self>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto choice = fx_.load_snapshot("choice");
  EXPECT_EQ(choice.text(23, 1, 66),
            "WHICH FUND DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ? ")
      << choice.screen();
  EXPECT_EQ(choice.fg(23, 7), 14);
  auto self = fx_.load_snapshot("self");
  EXPECT_EQ(self.text(23, 35, 35), "DASHED 'INDEX LINE' COMPARES GROWTH") << self.screen();
  EXPECT_EQ(self.fg(23, 35), 7);
  EXPECT_EQ(self.fg(23, 64), 3);
  // The dashes lie on the straight price curve of the rising fund.
  int grey = 0;
  for (int x = 61; x < 600; ++x) {
    float line_y = 290 - 252 * (static_cast<float>(x - 60) / 540);
    for (int y = 36; y < 290; ++y) {
      if (self.pixel(x, y) == 7) {
        ++grey;
        EXPECT_LE(std::abs(static_cast<float>(y) - line_y), 1.5f) << x << "," << y;
      }
    }
  }
  EXPECT_GT(grey, 150);
}

TEST_F(ChartHeadless, IndexBelowEveryPriceWidensTheScaleNotTheLevels) {
  charts::Settings s = no_lines();
  s.index_flag = 1;
  start(s);
  // GROWTH against BONDS: the index line runs from 10 down to 10 * 39 / 50.
  auto r = fx_.run("vtrega4s", kGraphs + "2<Enter><Enter><Enter>Y<snap wide>S<snap lines>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto wide = fx_.load_snapshot("wide");
  EXPECT_EQ(wide.text(21, 1, 5), " 7.80") << wide.screen();
  EXPECT_EQ(wide.text(3, 1, 5), "21.00");
  EXPECT_EQ(wide.text(23, 35, 34), "DASHED 'INDEX LINE' COMPARES BONDS");
  // The fund's lowest price, 10 on day 1, now lies above the bottom side.
  const float low = 10.0f * (39.0f / 50.0f);
  const float y10 = 290 - ((10 - low) / (21 - low)) * 252;
  EXPECT_NE(wide.pixel(60, static_cast<int>(std::lround(y10))), 0);
  int bottom_green = 0;
  for (int x = 61; x < 600; ++x) {
    for (int y = static_cast<int>(std::lround(y10)) + 2; y <= 290; ++y) {
      bottom_green += wide.pixel(x, y) == 2;
    }
  }
  EXPECT_EQ(bottom_green, 0);
  // The lines still mark 80 % and 20 % of the fund's own span, 10 to 21.
  auto lines = fx_.load_snapshot("lines");
  for (float level : {10 + 11 * .8f, 10 + 11 * .2f}) {
    int y = static_cast<int>(std::lround(290 - ((level - low) / (21 - low)) * 252));
    EXPECT_EQ(lines.pixel(300, y), wide.pixel(300, y) ^ 7) << level;
  }
}

}  // namespace
}  // namespace vt
