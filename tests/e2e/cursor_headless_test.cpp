// The line cursor end to end, on the price chart and on the indicator
// screen: the two lines by exclusive-or, the readout, the wrap at both
// edges, the step keys, the buy and sell markers and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// GROWTH closes at 10 + day / 4 over 101 days; BONDS stands at 30.
std::string growth_file() {
  return testing::data_file(
      {{"GROWTH", testing::prices(101, 10.25f, .25f)}, {"BONDS", std::vector<float>(101, 30)}});
}

// To the price chart of GROWTH over days 1 to `last`.
std::string growth_chart(int last) {
  return "C3<Enter>FUNDS<Enter><Enter>1<Enter>" + std::to_string(last) + "<Enter>Y";
}

class CursorHeadless : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", growth_file());
    fx_.write_file("VTRSETUP.40",
                   charts::format_settings_file(testing::plain_short_panel_settings()));
  }
  // Plays the keys after the chart of days 1..last, the chart itself
  // snapped as "chart".
  void play(int last, const std::string& keys) {
    auto r = fx_.run("vtrega4s", growth_chart(last) + "<snap chart>" + keys);
    EXPECT_EQ(r.status, 3) << r.err;
    chart_ = fx_.load_snapshot("chart");
    ASSERT_EQ(chart_.width, 640) << chart_.screen();
  }
  // Whether the snapshot is the chart with the vertical line at x and the
  // horizontal line at y placed over it by exclusive-or (readout row aside).
  ::testing::AssertionResult lines_at(const e2e::Snapshot& s, int x, int y) const {
    for (int py = 0; py < 336; ++py) {
      for (int px = 0; px < 640; ++px) {
        const bool vertical = px == x && py >= 35 && py <= 330;
        const bool horizontal = py == y && px >= 60 && px <= 600;
        const int expected = chart_.pixel(px, py) ^ ((vertical != horizontal) ? 7 : 0);
        if (s.pixel(px, py) != expected) {
          return ::testing::AssertionFailure() << "pixel " << px << "," << py << " is "
                                               << s.pixel(px, py) << ", not " << expected;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  e2e::Snapshot chart_;
};

TEST_F(CursorHeadless, ReadoutOfTheDayUnderTheLine) {
  play(11, "L<snap cursor>");
  auto s = fx_.load_snapshot("cursor");
  EXPECT_EQ(s.text(25, 43, 35), "VERT. LINE ON DAY:  6  PRICE: 11.50") << s.screen();
  EXPECT_EQ(s.fg(25, 43), 14);
  EXPECT_EQ(s.bg(25, 43), 0);
  EXPECT_EQ(s.fg(25, 61), 7);
  EXPECT_EQ(s.fg(25, 64), 9);
  EXPECT_EQ(s.fg(25, 72), 7);
  EXPECT_TRUE(lines_at(s, 330, 35));
}

TEST_F(CursorHeadless, VerticalLineWrapsAtBothEdges) {
  struct Case {
    const char* keys;
    int x;
    const char* readout;
  };
  const Case cases[] = {
      {"<Right>", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"<Right><Right>", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"<Left>", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"<Left><Left>", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"-----66666", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"-----666666", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    play(11, std::string("L") + c.keys + "<snap moved>");
    auto s = fx_.load_snapshot("moved");
    EXPECT_EQ(s.text(25, 43, 35), c.readout);
    EXPECT_TRUE(lines_at(s, c.x, 35));
  }
}

TEST_F(CursorHeadless, StepKeysOnWideAndNarrowRanges) {
  struct Case {
    int last;
    const char* keys;
    int x;
    const char* day;
  };
  // 100 days: 5.4 pixels a day, start at day 96; at most 9 days a step.
  // 20 days: 27 pixels a day, start at day 16; 135 pixels stays 135.
  const Case cases[] = {
      {101, "++++++++<Left>", 524, " 87"},  {101, "----------<Left>", 568, " 95"},
      {21, "+<Left>", 330, " 11"},          {21, "---<Left>", 411, " 14"},
      {21, "----------<Left>", 438, " 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    play(c.last, std::string("L") + c.keys + "<snap moved>");
    auto s = fx_.load_snapshot("moved");
    EXPECT_EQ(s.text(25, 61, 3), c.day) << s.screen();
    EXPECT_TRUE(lines_at(s, c.x, 35));
  }
}

TEST_F(CursorHeadless, MarkersPlacedTwiceLeaveTheScreenAsItWas) {
  play(11,
       "L<Down><snap before><Alt-B><snap buy><Alt-B><snap buy2><Alt-S><snap sell>"
       "<Alt-S><snap sell2>");
  auto before = fx_.load_snapshot("before");
  EXPECT_TRUE(lines_at(before, 330, 305));
  EXPECT_NE(fx_.load_snapshot("buy").pixels, before.pixels);
  EXPECT_EQ(fx_.load_snapshot("buy2").pixels, before.pixels);
  EXPECT_NE(fx_.load_snapshot("sell").pixels, before.pixels);
  EXPECT_EQ(fx_.load_snapshot("sell2").pixels, before.pixels);
}

TEST_F(CursorHeadless, BuyMarkerNeedsTheLineAbove325) {
  // Up from the top wraps to 330; in fine mode five more reach 325, six 324.
  play(11,
       "L3<Up><snap at330><Alt-B><snap b330><Up><Up><Up><Up><Up><snap at325><Alt-B>"
       "<snap b325><Up><snap at324><Alt-B><snap b324>");
  auto at330 = fx_.load_snapshot("at330");
  auto at325 = fx_.load_snapshot("at325");
  auto at324 = fx_.load_snapshot("at324");
  EXPECT_TRUE(lines_at(at330, 330, 330));
  EXPECT_TRUE(lines_at(at325, 330, 325));
  EXPECT_EQ(fx_.load_snapshot("b330").pixels, at330.pixels);
  EXPECT_EQ(fx_.load_snapshot("b325").pixels, at325.pixels);
  EXPECT_NE(fx_.load_snapshot("b324").pixels, at324.pixels);
}

TEST_F(CursorHeadless, WaysOutOfTheCursor) {
  // B draws the chart again; I shows the indicator screen; there L and
  // Enter end the indicator screen too and the next fund is offered.
  play(11, "L<Right>B<snap chart2>L<Left>I<snap screen>L<Enter><snap next>");
  auto chart2 = fx_.load_snapshot("chart2");
  EXPECT_EQ(chart2.pixels, chart_.pixels);
  auto screen = fx_.load_snapshot("screen");
  EXPECT_EQ(screen.text(1, 15, 9), "Press <L>") << screen.screen();
  EXPECT_EQ(screen.text(2, 35, 6), "GROWTH");
  auto next = fx_.load_snapshot("next");
  EXPECT_NE(next.find_row("BONDS"), 0) << next.screen();
}

TEST_F(CursorHeadless, OnTheIndicatorScreenItKeepsFineModeFromTheChart) {
  // Fine mode set on the chart's cursor holds in the indicator screen's.
  play(11, "L3I<snap screen>L<Down><snap cursor>");
  auto screen = fx_.load_snapshot("screen");
  auto cursor = fx_.load_snapshot("cursor");
  EXPECT_EQ(cursor.text(25, 43, 35), "VERT. LINE ON DAY:  6  PRICE: 11.50") << cursor.screen();
  for (int x = 61; x <= 600; ++x) {
    if (x == 330) continue;
    EXPECT_EQ(cursor.pixel(x, 36), screen.pixel(x, 36) ^ 7) << x;
    EXPECT_EQ(cursor.pixel(x, 35), screen.pixel(x, 35)) << x;
  }
}

}  // namespace
}  // namespace vt
