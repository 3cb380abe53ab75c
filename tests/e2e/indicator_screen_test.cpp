// The indicator screen end to end, reached from a fund's price chart in the
// graph run: its bands, lines, curves and labels in the pictures the headless
// mode writes, where the relative strength, Williams %R and group comparison
// curves put each day's point (worked out by hand from the prices of the
// data file and the days of the settings file), what a graph range too short
// for a panel leaves on screen, the group sums after a daily update, labels
// with wider numbers, a fund whose price never moves, and its keys (in either
// case) back to the chart and on to the next fund.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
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
#include "tests/support/indicator_labels.h"

namespace vt {
namespace {

// GROWTH zigzags upwards, BONDS drifts; 11 days (day width 54).
common::pricedata::PriceTable two_funds() {
  common::pricedata::PriceTable t =
      testing::table_of({{"GROWTH", {10, 11, 10.5f, 12, 13, 12.5f, 14, 13.5f, 15, 16, 15.5f}},
                         {"BONDS", {20, 20.5f, 21, 20.5f, 21, 21.5f, 21, 21.5f, 22, 21.5f, 22}}});
  common::pricedata::build_group_sums(t);
  return t;
}

// Nothing drawn on the chart but the price curve; the panels over 3
// (Williams) and 4 days, the oscillator flag as given.
common::charts::Settings panel_settings(float oscillator_flag) {
  common::charts::Settings s = testing::plain_settings();
  s.williams_days = 3;
  s.relative_strength_days = 4;
  s.oscillator_flag = oscillator_flag;
  s.group_days = 4;
  return s;
}

// To the price chart of GROWTH over days 1 to 11.
const std::string kGrowthChart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>Y";

class IndicatorScreenPage : public testing::HeadlessRun {
 protected:
  void start(float oscillator_flag) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", common::pricedata::format_data_file(table_, 0));
    fx_.write_file("VTRSETUP.40",
                   common::charts::format_settings_file(panel_settings(oscillator_flag)));
  }
  static int pixel_at(const e2e::Snapshot& s, float x, float y) {
    return s.pixel(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
  }
  common::pricedata::PriceTable table_ = two_funds();
};

TEST_F(IndicatorScreenPage, BandsPanelsAndLabels) {
  start(1);
  auto r = fx_.run("vtrega4s", kGrowthChart + "<snap chart>I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  e2e::expect_cell_texts(s, testing::indicator_labels("GROWTH"));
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

TEST_F(IndicatorScreenPage, OscillatorFlagZeroKeepsTheGroupLabelsOnly) {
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

TEST_F(IndicatorScreenPage, BackReturnsToTheSameFundsChart) {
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

TEST_F(IndicatorScreenPage, EnterGoesOnWithTheNextFund) {
  start(1);
  auto r = fx_.run("vtrega4s", kGrowthChart + "I<Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto next = fx_.load_snapshot("next");
  EXPECT_NE(next.find_row("BONDS"), 0) << next.screen();
  EXPECT_EQ(next.find_row("GROWTH"), 0) << next.screen();
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

struct Fund {
  std::string name;
  std::vector<float> prices;  // day 1 on
};

// The data file of the funds, in the record layout of the data files.
std::string data_file(const std::vector<Fund>& funds) {
  std::vector<testing::Fund> named;
  for (const Fund& f : funds) named.emplace_back(f.name, f.prices);
  return testing::data_file(named);
}

// Rises by 1 a day from 10; falls by 1 a day from 40; zigzags upwards; and
// a fund with rises, falls and days without change. 20 days each.
const Fund kRising{
    "RISING", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}};
const Fund kFalling{
    "FALLING", {40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21}};
const Fund kZigzag{"ZIGZAG", {10,    11, 10.5f, 12, 13,    12.5f, 14, 13.5f, 15, 16,
                              15.5f, 17, 16,    18, 17.5f, 19,    18, 20,    21, 20.5f}};
const Fund kMixed{"MIXED",
                  {10, 12, 11, 11, 13, 13, 9, 10, 10, 8, 8, 9, 12, 11, 11, 10, 12, 12, 13, 12}};

struct Days {
  int williams = 3;
  int relative_strength = 4;
  int oscillator_flag = 0;
  int group = 4;
  const char* dampening = "1.5";
};

// The settings file: every chart overlay off, the panels' days as given.
std::string settings_file(const Days& d) {
  std::ostringstream out;
  out << "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,"
      << "\"LINEFLAGS\",0,0,1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1," << d.williams << ','
      << d.relative_strength << "\r\n"
      << "\"OSCFLAG\"," << d.oscillator_flag << ',' << d.group << ',' << d.dampening << "\r\n";
  return out.str();
}

// From the drive question to the indicator screen of fund `fund` (1 on)
// over days first..last, snapped as "screen".
std::string to_indicator_screen(int fund, int first, int last) {
  return "C3<Enter>FUNDS<Enter><Enter>" + std::to_string(first) + "<Enter>" + std::to_string(last) +
         "<Enter>" + std::string(fund - 1, 'N') + "YI<snap screen>";
}

struct Point {
  int x, y;
};

struct PanelCase {
  const char* what;
  std::vector<Fund> funds;
  int fund;
  int first, last;
  Days days;
  std::vector<Point> points;  // the day points of the curve, first day first
};

class IndicatorPanelPoints : public testing::HeadlessRun {
 protected:
  e2e::Snapshot show(const PanelCase& c) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", data_file(c.funds));
    fx_.write_file("VTRSETUP.40", settings_file(c.days));
    auto r = fx_.run("vtrega4s", to_indicator_screen(c.fund, c.first, c.last));
    EXPECT_EQ(r.status, 3) << r.err;
    auto s = fx_.load_snapshot("screen");
    EXPECT_EQ(s.width, 640) << s.screen();
    return s;
  }
  // Whether any pixel of the rows top..bottom, left of x_end, has the colour.
  static bool any_of_colour(const e2e::Snapshot& s, int colour, int top, int bottom, int x_end) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = 60; x < x_end; ++x) {
        if (s.pixel(x, y) == colour) return true;
      }
    }
    return false;
  }
};

TEST_F(IndicatorPanelPoints, RelativeStrengthPointsOfEachDay) {
  // Index 100 g / (g + l) at y = 210 - index; the start-up window of n
  // days after the first day gets no point.
  const PanelCase cases[] = {
      // Only rises: l starts as a tenth of g, 1 / 1.1 before the first step.
      {"rises only",
       {kRising},
       1,
       1,
       10,
       {3, 4},
       {{360, 117}, {420, 115}, {480, 114}, {540, 113}, {600, 112}}},
      // Only falls: g starts as a tenth of l.
      {"falls only",
       {kFalling},
       1,
       1,
       10,
       {3, 4},
       {{360, 203}, {420, 205}, {480, 206}, {540, 207}, {600, 208}}},
      // Two days from day 3: the window is days 4 and 5, day 6 comes first.
      {"from day 3",
       {kZigzag},
       1,
       3,
       12,
       {3, 2},
       {{240, 143}, {300, 123}, {360, 148}, {420, 124}, {480, 118}, {540, 147}, {600, 123}}},
      // 14 days over 20: days 16 to 20 only.
      {"14 of 20 days",
       {kZigzag},
       1,
       1,
       20,
       {3, 14},
       {{486, 132}, {515, 137}, {543, 134}, {572, 132}, {600, 135}}},
      // 14 days over 15: the window reaches the last day, nothing is drawn.
      {"14 of 15 days", {kZigzag}, 1, 1, 15, {3, 14}, {}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = show(c);
    for (const Point& p : c.points) {
      EXPECT_EQ(s.pixel(p.x, p.y), 13) << p.x << "," << p.y;
    }
    // Nothing of the curve before its first day.
    const int first_x = c.points.empty() ? 601 : c.points.front().x;
    EXPECT_FALSE(any_of_colour(s, 13, 106, 215, first_x));
    EXPECT_FALSE(any_of_colour(s, 7, 106, 181, first_x));
    // The guide lines are there with or without a curve.
    EXPECT_EQ(s.pixel(60, 140), 14);
    EXPECT_EQ(s.pixel(60, 180), 14);
    EXPECT_EQ(s.pixel(62, 160), 4);
    const std::string label = " " + std::to_string(c.days.relative_strength) + " DAY R.S.I.";
    EXPECT_EQ(s.text(14, 7, static_cast<int>(label.size())), label) << s.screen();
  }
}

TEST_F(IndicatorPanelPoints, AOneDayCurveIsASinglePixelInItsFirstColour) {
  // 14 days over days 1 to 16: only day 16, set alone in colour 7.
  const PanelCase c{"one point", {kZigzag}, 1, 1, 16, {3, 14}, {}};
  const auto s = show(c);
  EXPECT_EQ(s.pixel(600, 132), 7);
  EXPECT_FALSE(any_of_colour(s, 13, 106, 215, 601));
}

TEST_F(IndicatorPanelPoints, WilliamsPointsOfEachDay) {
  // R = (highest - close) / (highest - lowest) over the last w + 1
  // closes, at y = 328 - (1 - R) * 28: 300 at the high, 328 at the low.
  const PanelCase cases[] = {
      // One day: a rise on the top line, a fall at the bottom, a day
      // without change where the day before was.
      {"w = 1",
       {kMixed},
       1,
       1,
       7,
       {1, 4},
       {{150, 300}, {240, 328}, {330, 328}, {420, 300}, {510, 300}, {600, 328}}},
      // Day 3 closes at 11 between 10 and 12: the -50 line.
      {"w = 2",
       {kMixed},
       1,
       1,
       11,
       {2, 4},
       {{168, 314},
        {222, 328},
        {276, 300},
        {330, 300},
        {384, 328},
        {438, 321},
        {492, 300},
        {546, 328},
        {600, 328}}},
      // From day 2: the first window is days 2 to 5.
      {"w = 3 from day 2",
       {kZigzag},
       1,
       2,
       12,
       {3, 4},
       {{222, 300},
        {276, 306},
        {330, 300},
        {384, 309},
        {438, 300},
        {492, 300},
        {546, 306},
        {600, 300}}},
      // Five days over days 1 to 5: no point.
      {"w = 5 over 5 days", {kMixed}, 1, 1, 5, {5, 4}, {}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = show(c);
    for (const Point& p : c.points) {
      EXPECT_EQ(s.pixel(p.x, p.y), 11) << p.x << "," << p.y;
    }
    const int first_x = c.points.empty() ? 601 : c.points.front().x;
    EXPECT_FALSE(any_of_colour(s, 11, 295, 333, first_x));
    // The three level lines, dotted from x 60.
    for (int y : {300, 314, 328}) {
      EXPECT_EQ(s.pixel(60, y), 0) << y;
      EXPECT_EQ(s.pixel(61, y), 9) << y;
    }
    EXPECT_EQ(s.text(25, 8, 15), "WMS  " + std::to_string(c.days.williams) + "  DAY % R");
  }
}

TEST_F(IndicatorPanelPoints, GroupComparisonPointsOfEachDay) {
  // The fund's close against the price it would have had moving like the
  // group over k days, divided by the dampening factor, at the price
  // chart's scale: y = 245 - E / (high - low) * 252.
  std::vector<Point> zero_line;
  for (int x : {202, 231, 259, 287, 316, 344, 373, 401, 429, 458, 486, 515, 543, 572, 600}) {
    zero_line.push_back({x, 245});
  }
  const std::vector<Fund> four = {kRising, kFalling, kZigzag, kMixed};
  Fund twice = kZigzag;
  twice.name = "TWICE";
  for (float& p : twice.prices) p = p * 2;
  const PanelCase cases[] = {
      {"one fund is its own group", {kZigzag}, 1, 1, 20, {3, 4, 1, 4}, zero_line},
      {"a fund moving like the group", {kZigzag, twice}, 2, 1, 20, {3, 4, 1, 4}, zero_line},
      {"dampening 1.5",
       four,
       3,
       1,
       20,
       {3, 4, 1, 4, "1.5"},
       {{202, 241},
        {231, 215},
        {259, 231},
        {287, 219},
        {316, 211},
        {344, 222},
        {373, 225},
        {401, 258},
        {429, 243},
        {458, 258},
        {486, 230},
        {515, 254},
        {543, 231},
        {572, 240},
        {600, 238}}},
      // Half the deviation of 1.5.
      {"dampening 3",
       four,
       3,
       1,
       20,
       {3, 4, 1, 4, "3"},
       {{202, 243},
        {231, 230},
        {259, 238},
        {287, 232},
        {316, 228},
        {344, 234},
        {373, 235},
        {401, 252},
        {429, 244},
        {458, 251},
        {486, 237},
        {515, 250},
        {543, 238},
        {572, 242},
        {600, 242}}},
      // Five days from day 3: day 9 comes first; the scale is that of days 3
      // to 20, 12 to 29.
      {"five days from day 3",
       four,
       1,
       3,
       20,
       {3, 4, 1, 5},
       {{251, 210},
        {282, 204},
        {314, 203},
        {346, 214},
        {378, 223},
        {409, 226},
        {441, 225},
        {473, 227},
        {505, 226},
        {536, 227},
        {568, 232},
        {600, 225}}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = show(c);
    for (const Point& p : c.points) {
      EXPECT_EQ(s.pixel(p.x, p.y), 10) << p.x << "," << p.y;
    }
    EXPECT_FALSE(any_of_colour(s, 10, 106, 295, c.points.front().x));
    // The zero line left of the curve, through its mask 13107.
    for (int x = 60; x < 76; ++x) {
      EXPECT_EQ(s.pixel(x, 245), ((13107 >> (15 - (x - 60))) & 1) ? 7 : 0) << x;
    }
  }
  // On the zero line the curve covers it from its first day on.
  const auto s = show(cases[0]);
  for (int x = 202; x <= 600; ++x) EXPECT_EQ(s.pixel(x, 245), 10) << x;
  EXPECT_EQ(s.pixel(201, 245), 0);
}

TEST_F(IndicatorPanelPoints, GroupComparisonTooShortOrSwitchedOff) {
  // Four days over days 1 to 5: the zero line without a curve. With the
  // oscillator flag 0 not even the line, but the labels all the same.
  const PanelCase cases[] = {
      {"too short", {kZigzag, kMixed}, 1, 1, 5, {3, 4, 1, 4}, {}},
      {"flag 0", {kZigzag, kMixed}, 1, 1, 20, {3, 4, 0, 4}, {}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = show(c);
    EXPECT_FALSE(any_of_colour(s, 10, 106, 295, 601));
    EXPECT_EQ(s.pixel(62, 245), c.days.oscillator_flag != 0 ? 7 : 0);
    EXPECT_EQ(s.text(16, 5, 1), "+");
    EXPECT_EQ(s.text(18, 5, 1), "0");
    EXPECT_EQ(s.text(20, 5, 1), "-");
    EXPECT_EQ(s.text(19, 7, 16), " 4 DAY K.G.P.C.I") << s.screen();
  }
}

TEST_F(IndicatorPanelPoints, PriceBandIsTheFrameAndTheCurveOnly) {
  // Every overlay of the price chart switched on; the band of the indicator
  // screen still shows the blue frame, the green curve and its blue strokes
  // only, from 105 (the lowest close, day 1) up to 38 (the highest, day 10),
  // with no ticks beside it.
  fx_.make_drive('C');
  fx_.write_file("C/FUNDS", data_file({kRising, kZigzag}));
  fx_.write_file("VTRSETUP.40",
                 "\"INDEX\",0,\"MOVING AVE\",1,3,1,5,\"OVERBOUGHT/SOLD\",1,.8,.2,"
                 "\"LINEFLAGS\",1,.95,3,1.05,3,\"CVDVFLAG\",1,\"FILTERZONE\",1,3,2,3,4\r\n"
                 "\"OSCFLAG\",1,4,1.5\r\n");
  auto r = fx_.run("vtrega4s",
                   "C3<Enter>FUNDS<Enter><Enter>1<Enter>10<Enter>Y<snap chart>I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto chart = fx_.load_snapshot("chart");
  const auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  // The chart itself has its overlays, as its legends tell.
  EXPECT_EQ(chart.find_row("MOV AVE = 3"), 1) << chart.screen();
  EXPECT_EQ(chart.find_row("DOTTED ZONES"), 2) << chart.screen();
  for (int y = 35; y <= 105; ++y) {
    for (int x = 60; x <= 600; ++x) {
      const int c = s.pixel(x, y);
      ASSERT_TRUE(c == 0 || c == 1 || c == 2) << x << "," << y << " colour " << c;
    }
  }
  for (int y = 0; y < 110; ++y) {
    for (int x = 40; x < 60; ++x) ASSERT_NE(s.pixel(x, y), 3) << x << "," << y;
  }
  // Days 1 to 10 at 60 pixels a day; y = 105 - 67 (p - 10) / 9.
  const Point curve[] = {{60, 105}, {120, 98}, {300, 75}, {480, 53}, {540, 45}};
  for (const Point& p : curve) EXPECT_EQ(s.pixel(p.x, p.y), 2) << p.x << "," << p.y;
  EXPECT_EQ(s.pixel(600, 38), 1);  // the last day's stroke reaches its close
  EXPECT_EQ(s.pixel(599, 38), 2);
  EXPECT_EQ(s.pixel(600, 37), 1);  // the frame's side
  EXPECT_EQ(s.pixel(300, 35), 1);
  EXPECT_EQ(s.pixel(300, 36), 0);
}

TEST_F(IndicatorPanelPoints, GroupComparisonAfterADailyUpdateHasTheNewDay) {
  // Day 21 typed in the daily update (22 and 25), then from the time-saver
  // menu to the indicator screen of the first fund over days 1 to 21: the
  // new day is drawn near the zero line like every other day, not off the
  // screen as it would be without its group sum.
  const Fund bonds{"BONDS", {20, 20.5f, 21, 20.5f, 21,    21.5f, 21,    21.5f, 22, 21.5f,
                             22, 22.5f, 22, 23,    22.5f, 23,    23.5f, 23,    24, 23.5f}};
  fx_.make_drive('C');
  fx_.write_file("C/FUNDS", data_file({kZigzag, bonds}));
  fx_.write_file("VTRSETUP.40", settings_file({3, 4, 1, 4}));
  auto r = fx_.run("vtrega4s",
                   "C1<Enter>FUNDS<Enter>22<Enter>25<Enter>y<Enter>1<Enter><Enter><Enter><Enter>"
                   "YI<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  EXPECT_EQ(s.text(2, 73, 4), " 21 ");
  const Point points[] = {{195, 235}, {222, 227}, {330, 234}, {492, 244}, {573, 234}, {600, 237}};
  for (const Point& p : points) EXPECT_EQ(s.pixel(p.x, p.y), 10) << p.x << "," << p.y;
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

struct PanelDays {
  int relative_strength = 4;
  int williams = 3;
  int group = 4;
  float oscillator_flag = 1;
};

class IndicatorScreenEdges : public testing::HeadlessRun {
 protected:
  // Writes the data file FUNDS on drive C and the settings file.
  void start(const std::vector<testing::Fund>& funds, const PanelDays& d) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", common::pricedata::format_data_file(testing::table_of(funds), 0));
    common::charts::Settings s = testing::plain_settings();
    s.relative_strength_days = d.relative_strength;
    s.williams_days = d.williams;
    s.group_days = d.group;
    s.oscillator_flag = d.oscillator_flag;
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(s));
  }
  // From the drive question to the price chart of the first fund over days
  // first..last.
  static std::string to_chart(int first, int last) {
    return "C3<Enter>FUNDS<Enter><Enter>" + std::to_string(first) + "<Enter>" +
           std::to_string(last) + "<Enter>Y";
  }
};

TEST_F(IndicatorScreenEdges, LabelsWithWiderNumbers) {
  // 1000 rising by 2.5 a day over 120 days, graphed from day 5: the scale
  // runs from 1010 to 1297.5. Each number is printed with a blank in front
  // and one behind, so the captions grow with the digits.
  start({{"BIGFUND", testing::prices(120, 1000, 2.5f)}}, {14, 10, 12, 1});
  auto r = fx_.run("vtrega4s", to_chart(5, 120) + "I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  const e2e::CellText labels[] = {
      {1, 15, "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...", 7},
      {2, 7, " 5 ", 7},
      {2, 35, "BIGFUND", 4},
      {2, 73, " 120 ", 7},
      {3, 1, "1297.50", 11},
      {8, 1, "1010.00", 11},
      {14, 7, " 14 DAY R.S.I.", 7},
      {19, 7, " 12 DAY K.G.P.C.I", 7},
      {25, 8, "WMS  10  DAY % R", 7},
  };
  e2e::expect_cell_texts(s, labels);
  // Nothing of the captions is left over behind them.
  EXPECT_EQ(s.text(14, 21, 5), "     ");
  EXPECT_EQ(s.text(25, 24, 5), "     ");
}

TEST_F(IndicatorScreenEdges, RelativeStrengthClimbsTowardsTheTopWithoutLeavingItsBand) {
  // Fourteen falls of 1 from 40, then 105 rises of 1: the index starts near
  // 9 and climbs every day towards 100, reaching y 110 (99.96) on the last
  // day, but never above the band's top or below its base.
  std::vector<float> p = testing::prices(15, 40, -1);
  for (float v : testing::prices(105, 27, 1)) p.push_back(v);
  start({{"TURN", p}}, {14, 3, 4, 0});
  auto r = fx_.run("vtrega4s", to_chart(1, 120) + "I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  int previous_top = 211;
  int columns = 0;
  for (int x = 60; x <= 600; ++x) {
    int top = -1;
    for (int y = 0; y < 350; ++y) {
      if (s.pixel(x, y) != 13) continue;
      EXPECT_GE(y, 110) << "x " << x;
      EXPECT_LE(y, 210) << "x " << x;
      if (top < 0) top = y;
    }
    if (top < 0) continue;
    ++columns;
    EXPECT_LE(top, previous_top) << "the curve falls back at x " << x;
    previous_top = top;
  }
  EXPECT_GT(columns, 400);  // days 16 to 120: x 128 to 600
  EXPECT_EQ(previous_top, 110);
  EXPECT_EQ(s.pixel(600, 110), 13);
}

TEST_F(IndicatorScreenEdges, AFundThatNeverMovesDoesNotStopTheRun) {
  // No rise, no fall and no change in any window: the screen comes up with
  // all its captions and Enter goes on with the next fund.
  start({{"STEADY", std::vector<float>(20, 20)}, {"GROWTH", testing::prices(20, 10, 1)}},
        {4, 3, 4, 1});
  auto r = fx_.run("vtrega4s", to_chart(1, 20) + "I<snap screen><Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  EXPECT_EQ(s.text(2, 35, 6), "STEADY") << s.screen();
  EXPECT_EQ(s.text(14, 7, 13), " 4 DAY R.S.I.");
  EXPECT_EQ(s.text(19, 7, 16), " 4 DAY K.G.P.C.I");
  EXPECT_EQ(s.text(25, 8, 15), "WMS  3  DAY % R");
  // The guide lines are drawn before the curves.
  EXPECT_EQ(s.pixel(60, 140), 14);
  EXPECT_EQ(s.pixel(60, 245), 0);  // the zero line's mask starts with two gaps
  EXPECT_EQ(s.pixel(62, 245), 7);
  EXPECT_EQ(s.pixel(60, 300), 0);  // one gap, one dot
  EXPECT_EQ(s.pixel(61, 300), 9);
  auto next = fx_.load_snapshot("next");
  EXPECT_NE(next.find_row("GROWTH"), 0) << next.screen();
}

TEST_F(IndicatorScreenEdges, LowerCaseKeysOfTheScreen) {
  // "b", "i" and "l" act like their capitals; any other key is ignored.
  start({{"GROWTH", testing::prices(11, 10, .5f)}, {"BONDS", testing::prices(11, 20, .25f)}}, {});
  struct Case {
    const char* keys;
    const char* same_as;  // the snapshot the screen then equals, or ""
    const char* readout;  // the text at row 25, column 43, or ""
  };
  const Case cases[] = {
      {"b", "chart", ""},
      {"i", "screen", ""},
      {"qz7<Esc>", "screen", ""},
      {"l", "", "VERT. LINE ON DAY:  6  PRICE: 12.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto r = fx_.run("vtrega4s", to_chart(1, 11) + "<snap chart>I<snap screen>" +
                                     std::string(c.keys) + "<snap after>");
    EXPECT_EQ(r.status, 3) << r.err;
    auto after = fx_.load_snapshot("after");
    ASSERT_EQ(after.width, 640) << after.screen();
    if (*c.same_as) {
      auto want = fx_.load_snapshot(c.same_as);
      EXPECT_EQ(after.rows, want.rows) << after.screen();
      EXPECT_EQ(after.pixels, want.pixels);
    }
    if (*c.readout) {
      EXPECT_EQ(after.text(25, 43, 35), c.readout) << after.screen();
      EXPECT_EQ(after.text(2, 35, 6), "GROWTH");
    }
  }
}

TEST_F(IndicatorScreenEdges, GroupCurveFarOffTheScreenDoesNotStopTheRun) {
  // The other fund of the group jumps ten thousand times on the last day:
  // days 6 to 10 lie on the zero line, day 11 millions of pixels below the
  // screen. The rest of the screen is drawn and the run goes on.
  std::vector<float> steady(10, 10);
  steady.push_back(11);
  std::vector<float> rocket(10, 10);
  rocket.push_back(100000);
  start({{"STEADY", steady}, {"ROCKET", rocket}}, {4, 3, 4, 1});
  auto r = fx_.run("vtrega4s", to_chart(1, 11) + "I<snap screen><Enter><snap next>", {}, 60);
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  for (int x = 331; x < 546; ++x) EXPECT_EQ(s.pixel(x, 245), 10) << x;
  EXPECT_EQ(s.pixel(100, 245), 0);  // left of the curve: the dotted zero line
  EXPECT_EQ(s.pixel(102, 245), 7);
  EXPECT_EQ(s.text(25, 8, 15), "WMS  3  DAY % R") << s.screen();
  EXPECT_EQ(s.text(2, 35, 6), "STEADY");
  auto next = fx_.load_snapshot("next");
  EXPECT_NE(next.find_row("ROCKET"), 0) << next.screen();
}

TEST_F(IndicatorScreenEdges, GroupCurveRunsOverTheRelativeStrengthBand) {
  // Both funds stand at 10 for ten days; on day 11 LEADER closes at 11 and
  // OTHER at 9.8. Over 4 days the group implies 10 x 2.08 / 2 = 10.4 for
  // LEADER, 0.6 less than its close: 0.4 at dampening 1.5, on a scale of 1,
  // puts day 11 at y 245 - 100.8 = 144, inside the relative strength band.
  std::vector<float> leader(10, 10);
  leader.push_back(11);
  std::vector<float> other(10, 10);
  other.push_back(9.8f);
  start({{"LEADER", leader}, {"OTHER", other}}, {4, 3, 4, 1});
  auto r = fx_.run("vtrega4s", to_chart(1, 11) + "I<snap screen>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto s = fx_.load_snapshot("screen");
  ASSERT_EQ(s.width, 640) << s.screen();
  EXPECT_EQ(s.pixel(546, 245), 10);  // day 10 on the zero line
  EXPECT_EQ(s.pixel(600, 144), 10);  // day 11
  // On its way up the line crosses the gap below the band (y 220 near
  // x 559) and the band's 30 line (y 180 near x 581).
  for (int y : {220, 180}) {
    bool crossed = false;
    for (int x = 555; x <= 585; ++x) crossed = crossed || s.pixel(x, y) == 10;
    EXPECT_TRUE(crossed) << "y " << y;
  }
}

}  // namespace
}  // namespace vt
