// The line cursor end to end, on the price chart and on the indicator
// screen, pixel by pixel: the two lines by exclusive-or, the readout, the
// wrap at both edges and every day of the range reached by stepping, the
// start on short ranges, the step keys and their widening, the point, the
// dotted lines from the anchor and through it, the solid lines, where the buy
// and sell markers land and their shapes, the fine mode keys, what the cursor
// keeps from one fund's chart to the next, the other spellings of its keys
// and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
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

using Pixels = std::set<std::pair<int, int>>;

// Whether `s` is `chart` with the marks drawn in colour 14 and the two cursor
// lines placed over it by exclusive-or, the vertical one at x (rows 35 to
// 330), the horizontal one at y (columns 60 to 600); the readout row is left
// aside.
::testing::AssertionResult shows_over(const e2e::Snapshot& chart, const e2e::Snapshot& s,
                                      const Pixels& marks, int x, int y) {
  for (int py = 0; py < 336; ++py) {
    for (int px = 0; px < 640; ++px) {
      int expected = marks.count({px, py}) ? 14 : chart.pixel(px, py);
      if (px == x && py >= 35 && py <= 330) expected ^= 7;
      if (py == y && px >= 60 && px <= 600) expected ^= 7;
      if (s.pixel(px, py) != expected) {
        return ::testing::AssertionFailure()
               << "pixel " << px << "," << py << " is " << s.pixel(px, py) << ", not " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class LineCursorSteps : public testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", growth_file());
    fx_.write_file("VTRSETUP.40",
                   common::charts::format_settings_file(testing::plain_short_panel_settings()));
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
    return shows_over(chart_, s, {}, x, y);
  }
  e2e::Snapshot chart_;
};

TEST_F(LineCursorSteps, ReadoutOfTheDayUnderTheLine) {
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

// PRICES closes at 5.25 on day 1, 650 on day 6 and 1014.96 on day 11.
class LineCursorReadout : public testing::HeadlessRun {};

TEST_F(LineCursorReadout, APriceOfAnyWidthKeepsItsBlankAndLeavesNothingBehind) {
  std::vector<float> prices(11, 100);
  prices[0] = 5.25f;
  prices[5] = 650;
  prices[10] = 1014.96f;
  fx_.make_drive('C');
  fx_.write_file("C/FUNDS", testing::data_file({{"PRICES", prices}}));
  fx_.write_file("VTRSETUP.40",
                 common::charts::format_settings_file(testing::plain_short_panel_settings()));
  // The cursor starts on day 6; each Right goes 5 days on, and past day 11
  // back to day 1.
  auto r =
      fx_.run("vtrega4s", growth_chart(11) + "L<snap six><Right><snap eleven><Right><snap one>");
  ASSERT_EQ(r.status, 3) << r.err;
  const struct {
    const char* snap;
    const char* readout;  // columns 43 to 80
  } cases[] = {
      {"six", "VERT. LINE ON DAY:  6  PRICE: 650.00  "},
      {"eleven", "VERT. LINE ON DAY: 11  PRICE: 1014.96 "},
      {"one", "VERT. LINE ON DAY:  1  PRICE:  5.25   "},
  };
  for (const auto& c : cases) {
    const auto s = fx_.load_snapshot(c.snap);
    EXPECT_EQ(s.text(25, 43, 38), c.readout) << s.screen();
    EXPECT_EQ(s.fg(25, 64), 9) << c.snap;
    for (int col = 73; col <= 79; ++col) EXPECT_EQ(s.fg(25, col), 7) << c.snap << " col " << col;
  }
}

TEST_F(LineCursorSteps, VerticalLineWrapsAtBothEdges) {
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

TEST_F(LineCursorSteps, StepKeysOnWideAndNarrowRanges) {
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

TEST_F(LineCursorSteps, MarkersPlacedTwiceLeaveTheScreenAsItWas) {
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

TEST_F(LineCursorSteps, BuyMarkerNeedsTheLineAbove325) {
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

TEST_F(LineCursorSteps, WaysOutOfTheCursor) {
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

TEST_F(LineCursorSteps, OnTheIndicatorScreenItKeepsFineModeFromTheChart) {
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

class LineCursorMarks : public testing::HeadlessRun {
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
  e2e::Snapshot chart_;
};

TEST_F(LineCursorMarks, MarksStayWhereTheKeysPutThem) {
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

TEST_F(LineCursorMarks, FirstLineAfterTheStartRunsFromTheTopLeftCorner) {
  // No point was marked since the program started: the anchor is (0, 0).
  play("L<Down>D<Up><snap marked>");
  const auto s = fx_.load_snapshot("marked");
  EXPECT_NE(chart_.pixel(0, 0), 14);
  EXPECT_EQ(s.pixel(0, 0), 14);
  EXPECT_EQ(s.pixel(330, 305), 14 ^ 7);  // the far end, under the vertical line
}

TEST_F(LineCursorMarks, MarkersBesideTheCrossing) {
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
    EXPECT_EQ(buy.bottom, c.y + 23);
    const Box sell = changed(fx_.load_snapshot("sell"));
    EXPECT_EQ(sell.left, c.x - 3);
    EXPECT_EQ(sell.right, c.x + 3);
    EXPECT_EQ(sell.top, c.y - 22);
    EXPECT_EQ(sell.bottom, c.y + 1);
  }
}

TEST_F(LineCursorMarks, FineModeKeys) {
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

TEST_F(LineCursorMarks, AnchorAndFineModeCarryOverToTheNextFund) {
  // The point marked and fine mode set on the first fund's chart hold in
  // the cursor on the second fund's: <Down> moves one pixel, and D draws
  // from the point of the first chart. The lines start afresh.
  play("L<Down>P3<Enter>Y<snap second>L<Down>D<Right><snap marked>");
  const auto second = fx_.load_snapshot("second");
  ASSERT_NE(second.find_row("BONDS FUND"), 0) << second.screen();
  EXPECT_TRUE(shows_over(second, fx_.load_snapshot("marked"), dotted(330, 305, 330, 36), 600, 36));
}

TEST_F(LineCursorMarks, FromTheIndicatorScreensCursorBackToAFreshPage) {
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

namespace vt {
namespace {

class LineCursorKeySpellings : public testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS",
                   common::pricedata::format_data_file(
                       testing::table_of({{"GROWTH", testing::prices(21, 10, .5f)}}), 0));
    const common::charts::Settings s = testing::plain_short_panel_settings();
    fx_.write_file("C/LONG", common::pricedata::format_data_file(
                                 testing::table_of({{"LONG", testing::prices(51, 20, .25f)}}), 0));
    fx_.write_file("C/BIG", common::pricedata::format_data_file(
                                testing::table_of({{"BIG", testing::prices(21, 1000, 10)}}), 0));
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(s));
  }
  // The screen after the keys in the cursor on the chart of the file over
  // days 1 to last (FUNDS over 21 days: 27 pixels a day, a first step of 135).
  e2e::Snapshot after(const std::string& keys, const std::string& name,
                      const std::string& file = "FUNDS", int last = 21) {
    auto r =
        fx_.run("vtrega4s", "C3<Enter>" + file + "<Enter><Enter>1<Enter>" + std::to_string(last) +
                                "<Enter>YL" + keys + "<snap " + name + ">");
    EXPECT_EQ(r.status, 3) << r.err;
    auto s = fx_.load_snapshot(name);
    EXPECT_EQ(s.width, 640) << s.screen();
    return s;
  }
};

TEST_F(LineCursorKeySpellings, OtherSpellingsDoTheSame) {
  struct Case {
    const char* keys;
    const char* same_as;
  };
  const Case cases[] = {
      {"6", "<Right>"},
      {"4", "<Left>"},
      {"2", "<Down>"},
      {"8", "<Up>"},
      {"<Down>h", "<Down>H"},
      {"-v", "-V"},
      {"<Down>p", "<Down>P"},
      {"<Down>P-<Left>d", "<Down>P-<Left>D"},
      {"<Down>P-<Left>e", "<Down>P-<Left>E"},
      {"<Down>-<Left>222", "<Down>-<Left><Down><Down><Down>"},
      // Keys the cursor does not know.
      {"<Down>xq1705<Esc><Tab>", "<Down>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto got = after(c.keys, "got");
    auto want = after(c.same_as, "want");
    EXPECT_EQ(got.rows, want.rows) << got.screen();
    EXPECT_EQ(got.pixels, want.pixels);
  }
}

TEST_F(LineCursorKeySpellings, ReadoutAfterTheDigitKeys) {
  // The cursor starts on day 16; "4" goes back one step of 5 days, "6"
  // forward again and once more to day 21, the last.
  struct Case {
    const char* keys;
    const char* readout;
  };
  const Case cases[] = {
      {"4", "VERT. LINE ON DAY: 11  PRICE: 15.00"},
      {"46", "VERT. LINE ON DAY: 16  PRICE: 17.50"},
      {"6", "VERT. LINE ON DAY: 21  PRICE: 20.00"},
      {"66", "VERT. LINE ON DAY:  1  PRICE: 10.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto s = after(c.keys, "readout");
    EXPECT_EQ(s.text(25, 43, static_cast<int>(std::string(c.readout).size())), c.readout)
        << s.screen();
  }
}

TEST_F(LineCursorKeySpellings, ExtendedLineFromTheStartAnchorRunsOffTheScreen) {
  // Before any point is marked the anchor is (0, 0): "E" at the crossing
  // (465, 35) draws from (-465, -35) to (930, 70), mostly off the screen.
  // The part on it is dotted in colour 14 left of the chart too, and the
  // cursor goes on working.
  auto s = after("E", "extended");
  int dots = 0;
  for (int x = 0; x < 58; ++x) {
    const int y = (35 * x + 232) / 465;  // the nearest row of the line
    if (s.pixel(x, y) == 14) ++dots;
  }
  EXPECT_GE(dots, 20);
  EXPECT_LE(dots, 38);
  auto moved = after("E<Left>", "moved");
  EXPECT_EQ(moved.text(25, 43, 35), "VERT. LINE ON DAY: 11  PRICE: 15.00") << moved.screen();
}

TEST_F(LineCursorKeySpellings, StepAlreadyAboveFiftyPixelsOnFiftyDays) {
  // Days 1 to 51: 10.8 pixels a day, so the first step of 5 days is 54
  // pixels, more than 50 already. "+" takes it to 64.8 and back to 54;
  // "-" lowers it to 4 days, and "+" then would make 54 again, too much.
  struct Case {
    const char* keys;
    const char* readout;
  };
  const Case cases[] = {
      {"", "VERT. LINE ON DAY: 46  PRICE: 31.25"},
      {"<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"+<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"++<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"-<Left>", "VERT. LINE ON DAY: 42  PRICE: 30.25"},
      {"-+<Left>", "VERT. LINE ON DAY: 42  PRICE: 30.25"},
      {"--<Left>", "VERT. LINE ON DAY: 43  PRICE: 30.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto s = after(c.keys, "step", "LONG", 51);
    EXPECT_EQ(s.text(25, 43, 35), c.readout) << s.screen();
  }
}

TEST_F(LineCursorKeySpellings, PriceTooWideForTheReadout) {
  // 1150 does not fit "###.##": it takes "####.##", after a blank.
  auto s = after("", "wide", "BIG", 21);
  EXPECT_EQ(s.text(25, 43, 38), "VERT. LINE ON DAY: 16  PRICE: 1150.00 ") << s.screen();
  EXPECT_EQ(s.fg(25, 73), 7);
}

}  // namespace
}  // namespace vt

// The line cursor at the edges of the chart through the real main program:
// every day of the graph range is reached by stepping, a step wraps only
// when it would really leave the chart, and on ranges of two to five days
// the cursor starts on the chart, at the first day.
namespace vt {
namespace {

// TREND closes at 10 + day over 40 days, so the readout's price tells the
// day it was read from.
class LineCursorRangeEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/TREND", testing::data_file({{"TREND", testing::prices(40, 11)}}));
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(testing::plain_settings()));
  }

  // The keys to the cursor on the chart of TREND over days first..last.
  static std::string to_cursor(int first, int last) {
    return "C3<Enter>TREND<Enter><Enter>" + std::to_string(first) + "<Enter>" +
           std::to_string(last) + "<Enter>Y<snap chart>L";
  }

  // The readouts after each of `count` presses of `key`, the cursor started
  // over days first..last and given the keys `before` first.
  std::vector<std::string> readouts(int first, int last, const std::string& before,
                                    const std::string& key, int count) {
    std::string script = to_cursor(first, last) + before;
    for (int i = 0; i < count; ++i) script += key + "<snap k" + std::to_string(i) + ">";
    auto r = fx_.run("vtrega4s", script);
    EXPECT_EQ(r.status, 3) << r.err;
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(fx_.load_snapshot("k" + std::to_string(i)).text(25, 43, 35));
    }
    return out;
  }

  static std::string readout(int day) {
    char text[64];
    std::snprintf(text, sizeof text, "VERT. LINE ON DAY:%3d  PRICE:%6.2f", day, 10.0 + day);
    return text;
  }

  e2e::Fixture fx_;
};

TEST_F(LineCursorRangeEdges, EveryDayIsReachedAndOnlyAStepOffTheChartWraps) {
  // "----" narrows the first step of five days to one day.
  struct Case {
    const char* name;
    int first, last;
    const char* before;
    const char* key;
    std::vector<int> days;  // the day read out after each press
  };
  const std::vector<Case> cases = {
      // Twenty days, one-day steps from day 15: day 20 comes before the wrap.
      {"20 days right", 1, 20, "----", "<Right>", {16, 17, 18, 19, 20, 1, 2}},
      {"20 days left",
       1,
       20,
       "----",
       "<Left>",
       {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 20, 19}},
      // Thirty-six days, the first step of five days from day 31: day 1
      // comes before the wrap to day 36.
      {"36 days left", 1, 36, "", "<Left>", {26, 21, 16, 11, 6, 1, 36, 31}},
      {"36 days right", 1, 36, "", "<Right>", {36, 1, 6}},
      // A range from day 3 to 38 wraps to its own first and last days.
      {"3 to 38 right", 3, 38, "----", "<Right>", {34, 35, 36, 37, 38, 3}},
      {"3 to 38 left", 3, 38, "", "<Left>", {28, 23, 18, 13, 8, 3, 38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = readouts(c.first, c.last, c.before, c.key, static_cast<int>(c.days.size()));
    std::vector<std::string> want;
    for (int day : c.days) want.push_back(readout(day));
    EXPECT_EQ(got, want);
  }
}

TEST_F(LineCursorRangeEdges, ShortRangesStartAtTheFirstDayOnTheLeftEdge) {
  // Five day widths left of the right edge lie off the chart on ranges of
  // two to five days: the cursor starts at the left edge on the first day.
  // From six days on it starts five days before the last, as always.
  struct Case {
    int first, last;
    int day;  // the day read out at the start
    int x;    // where the vertical line stands
  };
  const Case cases[] = {
      {1, 2, 1, 60}, {1, 3, 1, 60}, {7, 10, 7, 60}, {4, 8, 4, 60}, {1, 6, 1, 60}, {1, 7, 2, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
    auto r = fx_.run("vtrega4s", to_cursor(c.first, c.last) + "<snap start>");
    ASSERT_EQ(r.status, 3) << r.err;
    const auto chart = fx_.load_snapshot("chart");
    const auto start = fx_.load_snapshot("start");
    EXPECT_EQ(start.text(25, 43, 35), readout(c.day)) << start.screen();
    // The vertical line is placed by exclusive-or in colour 7 from y 35 to
    // 330; the horizontal line crosses it at y 35.
    for (int y = 36; y <= 330; ++y) {
      ASSERT_EQ(start.pixel(c.x, y), chart.pixel(c.x, y) ^ 7) << "y " << y;
    }
  }
}

}  // namespace
}  // namespace vt

// The buy and sell markers of the line cursor through the real main program,
// as a person sees them: the buy marker is an up arrow over a whole "B", its
// tip at the crossing; the sell marker an "S" over a down arrow ending just
// under the crossing.
namespace vt {
namespace {

// The pixels that changed between two snapshots in the box from (left, top),
// `width` x `height`, one text row per pixel row: '#' changed, '.' not.
std::vector<std::string> changed_box(const e2e::Snapshot& before, const e2e::Snapshot& after,
                                     int left, int top, int width, int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      row += before.pixel(x, y) != after.pixel(x, y) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

class LineCursorMarkerShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", testing::data_file({{"GROWTH", testing::prices(11, 10, .5f)}}));
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(testing::plain_settings()));
  }
  e2e::Fixture fx_;
};

TEST_F(LineCursorMarkerShapes, ArrowOverAWholeLetterAndTheSellMarkerAsBefore) {
  // Days 1 to 11: the cursor starts at x 330 on day 6; one step down puts
  // the horizontal line at y 305. The box starts 3 pixels left of and above
  // the crossing, where the markers are placed, and runs 2 rows past them.
  auto r = fx_.run("vtrega4s",
                   "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>YL<Down><snap before>"
                   "<Alt-B><snap buy><Alt-B><Alt-S><snap sell>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto before = fx_.load_snapshot("before");
  const std::vector<std::string> buy = {
      "...........",  // y 302
      "...........",  //
      "...........",  //
      "...##......",  // y 305, the crossing
      "..####.....",  //
      ".######....",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "######.....",  // y 319
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".#####.....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      "######.....",  // y 328, the bottom bar of the "B"
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(changed_box(before, fx_.load_snapshot("buy"), 327, 302, 11, 29), buy);
  const std::vector<std::string> sell = {
      "...........",  // y 280
      "...........",  //
      "...........",  //
      ".#####.....",  // y 283
      "##...##....",  //
      "##...##....",  //
      ".##........",  //
      "..###......",  //
      "....##.....",  //
      ".....##....",  //
      "##...##....",  //
      "##...##....",  //
      ".#####.....",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...##......",  // y 297
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      ".######....",  //
      "..####.....",  //
      "...##......",  // y 306, just under the crossing
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(changed_box(before, fx_.load_snapshot("sell"), 327, 280, 11, 29), sell);
}

}  // namespace
}  // namespace vt
