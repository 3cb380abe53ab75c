// The line cursor's marks through the real main program, pixel by pixel:
// the point, the dotted lines from the anchor and through it, the solid
// lines, where the buy and sell markers land, the fine mode keys, what the
// cursor keeps from one fund's chart to the next, and the way back from the
// cursor on the indicator screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"

namespace vt {
namespace {

// ZIGZAG over 20 days, BONDS flat; every chart here is days 1 to 11 (54
// pixels a day, the cursor starting at x 330 on day 6 with a step of 270).
std::string funds_file() {
  const char* const zigzag[] = {"10",   "11", "10.5", "12",   "13", "12.5", "14",
                                "13.5", "15", "16",   "15.5", "17", "16",   "18",
                                "17.5", "19", "18",   "20",   "21", "20.5"};
  std::string f = "2,20\r\n\"ZIGZAG\"\r\n";
  for (const char* p : zigzag) f += std::string(p) + "\r\n";
  f += "\"BONDS\"\r\n";
  for (int d = 0; d < 20; ++d) f += "30\r\n";
  return f;
}

const char kSettings[] =
    "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,3,4\r\n\"OSCFLAG\",1,4,1.5\r\n";

const std::string kChart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>Y<snap chart>";

using Pixels = std::set<std::pair<int, int>>;

// The pixels of a dotted line (mask 43690) from (x1, y1) to (x2, y2) along
// a row or a column: every second pixel counted from the first end, that
// end included.
Pixels dotted(int x1, int y1, int x2, int y2) {
  Pixels p;
  const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  for (int i = 0;; ++i) {
    const int x = x1 + i * dx;
    const int y = y1 + i * dy;
    if (i % 2 == 0) p.insert({x, y});
    if (x == x2 && y == y2) break;
  }
  return p;
}

class V4Cursor : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", funds_file());
    fx_.write_file("VTRSETUP.40", kSettings);
  }
  void play(const std::string& keys) {
    auto r = fx_.run("vtrega4s", kChart + keys);
    EXPECT_EQ(r.status, 3) << r.err;
    chart_ = fx_.load_snapshot("chart");
    ASSERT_EQ(chart_.width, 640) << chart_.screen();
  }
  // Whether the snapshot is the chart with the marks drawn in colour 14 and
  // the two cursor lines placed over it by exclusive-or at (x, y); the
  // readout row is left aside.
  ::testing::AssertionResult shows(const e2e::Snapshot& s, const Pixels& marks, int x,
                                   int y) const {
    return shows_over(chart_, s, marks, x, y);
  }
  static ::testing::AssertionResult shows_over(const e2e::Snapshot& chart, const e2e::Snapshot& s,
                                               const Pixels& marks, int x, int y) {
    for (int py = 0; py < 336; ++py) {
      for (int px = 0; px < 640; ++px) {
        int expected = marks.count({px, py}) ? 14 : chart.pixel(px, py);
        if (px == x && py >= 35 && py <= 330) expected ^= 7;
        if (py == y && px >= 60 && px <= 600) expected ^= 7;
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

TEST_F(V4Cursor, MarksStayWhereTheKeysPutThem) {
  // <Down> takes the horizontal line to 305; "-----" makes the step one
  // day, so each <Left> then goes back 54 pixels and <Up> 54 pixels.
  Pixels row;
  for (int x = 60; x <= 600; ++x) row.insert({x, 305});
  Pixels column;
  for (int y = 35; y <= 330; ++y) column.insert({276, y});
  const Pixels point = {{330, 305}};
  auto with = [](Pixels a, const Pixels& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* keys;
    Pixels marks;
    int x, y;  // the cursor lines at the end
  };
  const Case cases[] = {
      {"<Down>H<Up>", row, 330, 35},
      {"-----<Left>V<Right>", column, 330, 35},
      {"<Down>P<Up>", point, 330, 35},
      // From the point to the crossing, dotted from the point on.
      {"<Down>P-----<Left><Left>D<Up>", with(point, dotted(330, 305, 222, 305)), 222, 251},
      // D moves the anchor: the second line starts where the first ended.
      {"<Down>P-----<Left>D<Up>D",
       with(with(point, dotted(330, 305, 276, 305)), dotted(276, 305, 276, 251)), 276, 251},
      // Through the point and the crossing, as long again at both ends.
      {"<Down>P-----<Left>E<Up>", with(point, dotted(384, 305, 222, 305)), 276, 251},
      // E leaves the anchor at the point.
      {"<Down>P-----<Left>E<Right><Up>D",
       with(with(point, dotted(384, 305, 222, 305)), dotted(330, 305, 330, 251)), 330, 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    play(std::string("L") + c.keys + "<snap marked>");
    EXPECT_TRUE(shows(fx_.load_snapshot("marked"), c.marks, c.x, c.y));
  }
}

TEST_F(V4Cursor, FirstLineAfterTheStartRunsFromTheTopLeftCorner) {
  // No point was marked since the program started: the anchor is (0, 0).
  play("L<Down>D<Up><snap marked>");
  const auto s = fx_.load_snapshot("marked");
  EXPECT_NE(chart_.pixel(0, 0), 14);
  EXPECT_EQ(s.pixel(0, 0), 14);
  EXPECT_EQ(s.pixel(330, 305), 14 ^ 7);  // the far end, under the vertical line
}

TEST_F(V4Cursor, MarkersBesideTheCrossing) {
  // The buy marker's arrow points up from the crossing with the "B" below
  // it; the sell marker's arrow ends just under the crossing, the "S" above.
  // Both start 3 pixels left of the vertical line.
  struct Case {
    const char* keys;
    int x, y;
  };
  const Case cases[] = {{"<Down>", 330, 305}, {"-----<Left><Down><Down>", 276, 143}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    play(std::string("L") + c.keys + "<snap before><Alt-B><snap buy><Alt-B><Alt-S><snap sell>");
    const auto before = fx_.load_snapshot("before");
    struct Box {
      int left = 640, right = -1, top = 350, bottom = -1;
    };
    auto changed = [&](const e2e::Snapshot& s) {
      Box b;
      for (int y = 0; y < 336; ++y) {
        for (int x = 0; x < 640; ++x) {
          if (s.pixel(x, y) == before.pixel(x, y)) continue;
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
      }
      return b;
    };
    const Box buy = changed(fx_.load_snapshot("buy"));
    EXPECT_EQ(buy.left, c.x - 3);
    EXPECT_EQ(buy.right, c.x + 3);
    EXPECT_EQ(buy.top, c.y);
    EXPECT_EQ(buy.bottom, c.y + 22);
    const Box sell = changed(fx_.load_snapshot("sell"));
    EXPECT_EQ(sell.left, c.x - 3);
    EXPECT_EQ(sell.right, c.x + 3);
    EXPECT_EQ(sell.top, c.y - 22);
    EXPECT_EQ(sell.bottom, c.y + 1);
  }
}

TEST_F(V4Cursor, FineModeKeys) {
  // PgDn or "3" moves the horizontal line by one pixel, PgUp or "9" by the
  // step again; in fine mode it wraps from 35 to 330 and back.
  struct Case {
    const char* keys;
    int y;
  };
  const Case cases[] = {
      {"<PgDn><Down><Down>", 37},
      {"<PgDn><Up>", 330},
      {"<PgDn><Up><Down>", 35},
      {"3<PgUp><Down>", 305},
      {"<PgDn>9<Down>", 305},
      {"3<Down>9<Down>", 306},
      {"<PgDn><Down><PgUp><Down><PgDn><Down>", 307},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    play(std::string("L") + c.keys + "<snap moved>");
    EXPECT_TRUE(shows(fx_.load_snapshot("moved"), {}, 330, c.y));
  }
}

TEST_F(V4Cursor, AnchorAndFineModeCarryOverToTheNextFund) {
  // The point marked and fine mode set on the first fund's chart hold in
  // the cursor on the second fund's: <Down> moves one pixel, and D draws
  // from the point of the first chart. The lines start afresh.
  play("L<Down>P3<Enter>Y<snap second>L<Down>D<Right><snap marked>");
  const auto second = fx_.load_snapshot("second");
  ASSERT_NE(second.find_row("BONDS FUND"), 0) << second.screen();
  EXPECT_TRUE(shows_over(second, fx_.load_snapshot("marked"), dotted(330, 305, 330, 36), 600, 36));
}

TEST_F(V4Cursor, FromTheIndicatorScreensCursorBackToAFreshPage) {
  // "I" in the cursor draws the indicator screen again without the marks;
  // "B" there goes to the same fund's chart as it was first drawn.
  play("I<snap screen>L<Down>H<Alt-S>I<snap again>L<Right>VB<snap back>");
  const auto screen = fx_.load_snapshot("screen");
  const auto again = fx_.load_snapshot("again");
  const auto back = fx_.load_snapshot("back");
  ASSERT_EQ(screen.width, 640) << screen.screen();
  EXPECT_EQ(again.pixels, screen.pixels);
  EXPECT_EQ(again.rows, screen.rows) << again.screen();
  EXPECT_EQ(back.pixels, chart_.pixels);
  EXPECT_EQ(back.rows, chart_.rows) << back.screen();
}

}  // namespace
}  // namespace vt
