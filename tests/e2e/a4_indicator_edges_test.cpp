// The indicator screen through the real main program at its edges: labels
// with numbers of two and three digits and a price scale above 1000, a
// relative strength index that climbs for a hundred days without leaving its
// band, a fund whose price never moves, and the lower-case keys of the
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

struct PanelDays {
  int relative_strength = 4;
  int williams = 3;
  int group = 4;
  float oscillator_flag = 1;
};

class A4Indicator : public vt::testing::HeadlessRun {
 protected:
  // Writes the data file FUNDS on drive C and the settings file.
  void start(const std::vector<testing::Fund>& funds, const PanelDays& d) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", pricedata::format_data_file(testing::table_of(funds), 0));
    charts::Settings s = testing::plain_settings();
    s.relative_strength_days = d.relative_strength;
    s.williams_days = d.williams;
    s.group_days = d.group;
    s.oscillator_flag = d.oscillator_flag;
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(s));
  }
  // From the drive question to the price chart of the first fund over days
  // first..last.
  static std::string to_chart(int first, int last) {
    return "C3<Enter>FUNDS<Enter><Enter>" + std::to_string(first) + "<Enter>" +
           std::to_string(last) + "<Enter>Y";
  }
};

TEST_F(A4Indicator, LabelsWithWiderNumbers) {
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

TEST_F(A4Indicator, RelativeStrengthClimbsTowardsTheTopWithoutLeavingItsBand) {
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

TEST_F(A4Indicator, AFundThatNeverMovesDoesNotStopTheRun) {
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

TEST_F(A4Indicator, LowerCaseKeysOfTheScreen) {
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

TEST_F(A4Indicator, GroupCurveFarOffTheScreenDoesNotStopTheRun) {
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

TEST_F(A4Indicator, GroupCurveRunsOverTheRelativeStrengthBand) {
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
