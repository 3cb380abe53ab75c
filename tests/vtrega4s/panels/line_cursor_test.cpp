// The line cursor: its moves and step keys as numbers, and on a key script
// over a drawn price chart its lines, readout, marks and exits.
#include "vtrega4s/panels/line_cursor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/support/panel_flow.h"
#include "vtrega4s/panels/line_cursor.h"

namespace vt::vtrega4s::panels {
namespace {

using program::PageExit;

common::charts::FundChart range_chart(float first, float last) {
  common::charts::FundChart chart;
  chart.first_day = first;
  chart.last_day = last;
  return chart;
}

TEST(CursorLines, StartFiveDaysBeforeTheLastDayAtTheTop) {
  const CursorLines c = start_cursor_lines(range_chart(1, 11));
  EXPECT_FLOAT_EQ(c.day_width, 54);
  EXPECT_FLOAT_EQ(c.day_step, 270);
  EXPECT_FLOAT_EQ(c.x, 330);
  EXPECT_FLOAT_EQ(c.y, 35);
  EXPECT_FLOAT_EQ(c.day, 6);
}

TEST(CursorLines, StepKeysStayWithinFiftyPixelsAndOneDay) {
  struct Case {
    float span;
    const char* keys;
    float step;
  };
  const Case cases[] = {
      {100, "", 27},
      {100, "++++", 48.6f},
      {100, "++++++++", 48.6f},
      {100, "----", 5.4f},
      {100, "--------", 5.4f},
      {100, "--------++", 16.2f},
      {20, "", 135},
      {20, "+", 135},
      {20, "-", 108},
      {20, "----", 27},
      {20, "--------", 27},
      {20, "-----+", 27},
      // A step of exactly 50 pixels is allowed: ten pixels a day take five
      // days back after one less, five pixels a day reach the ten-day step.
      {54, "-+", 50},
      {108, "+++++", 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.span) + " " + c.keys);
    CursorLines lines = start_cursor_lines(range_chart(1, 1 + c.span));
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '+') widen_step(lines);
      if (*k == '-') narrow_step(lines);
    }
    EXPECT_NEAR(lines.day_step, c.step, 1e-3);
  }
}

TEST(CursorLines, VerticalLineWrapsAtTheEdges) {
  // One day a step (54 pixels) from day 8 at x 330.
  auto one_day_steps = [] {
    CursorLines c = start_cursor_lines(range_chart(3, 13));
    for (int i = 0; i < 5; ++i) narrow_step(c);
    return c;
  };
  CursorLines c = one_day_steps();
  const std::pair<float, float> right[] = {{384, 9},  {438, 10}, {492, 11}, {546, 12},
                                           {600, 13}, {60, 3},   {114, 4}};
  for (const auto& [x, day] : right) {
    move_right(c);
    EXPECT_FLOAT_EQ(c.x, x);
    EXPECT_FLOAT_EQ(c.day, day);
  }
  c = one_day_steps();
  const std::pair<float, float> left[] = {{276, 7}, {222, 6},  {168, 5}, {114, 4},
                                          {60, 3},  {600, 13}, {546, 12}};
  for (const auto& [x, day] : left) {
    move_left(c);
    EXPECT_FLOAT_EQ(c.x, x);
    EXPECT_FLOAT_EQ(c.day, day);
  }
}

TEST(CursorLines, HorizontalLineWrapsBetween35And330) {
  CursorLines c = start_cursor_lines(range_chart(1, 11));
  move_up(c, true);
  EXPECT_FLOAT_EQ(c.y, 330);
  move_down(c, true);
  EXPECT_FLOAT_EQ(c.y, 35);
  move_down(c, true);
  EXPECT_FLOAT_EQ(c.y, 36);
  move_down(c, false);  // one day step of 270
  EXPECT_FLOAT_EQ(c.y, 306);
  move_down(c, false);
  EXPECT_FLOAT_EQ(c.y, 35);
  move_up(c, false);
  EXPECT_FLOAT_EQ(c.y, 330);
  move_up(c, false);
  EXPECT_FLOAT_EQ(c.y, 60);
}

// --- on the screen ---

class LineCursor : public common::panels::testing::PanelFlow {
 protected:
  void SetUp() override {
    PanelFlow::SetUp();
    // Days 1..11 (day width 54); fund 1 ends on 10 + day.
    std::vector<float> prices;
    for (int d = 1; d <= 101; ++d) prices.push_back(10 + static_cast<float>(d) * .25f);
    load({prices});
    use_range(1, 11);
  }
  void use_range(int first, int last) {
    chart_ = chart_of(1, first, last);
    charts::draw_price_chart(machine_.display, program_.table, program_.settings, chart_);
    chart_picture_ = display().picture();
  }
  std::optional<PageExit> cursor(const std::string& script, bool from_indicator = false) {
    keys_.keys.clear();
    keys_.next = 0;
    keys_.seen.clear();
    return run(script, [&](program::MainProgram& p) {
      program::GraphPages pages = p.graph_pages();
      return line_cursor(pages, chart_, from_indicator);
    });
  }
  // The pixels above the readout row that differ from the chart as drawn.
  std::set<std::pair<int, int>> changed(const std::vector<std::uint8_t>& picture) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 336; ++y) {
      for (int x = 0; x < services::kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * services::kWidth + x);
        if (picture[i] != chart_picture_[i]) out.insert({x, y});
      }
    }
    return out;
  }
  // The pixels of the two cursor lines by exclusive-or (the crossing twice).
  static std::set<std::pair<int, int>> cursor_lines_at(int x, int y) {
    std::set<std::pair<int, int>> out;
    for (int v = 35; v <= 330; ++v) out.insert({x, v});
    for (int h = 60; h <= 600; ++h) {
      if (!out.insert({h, y}).second) out.erase({h, y});
    }
    return out;
  }
  std::set<std::pair<int, int>> changed_now() const { return changed(display().picture()); }
  std::set<std::pair<int, int>> changed_at(std::size_t key) const {
    return changed(seen(key).picture);
  }

  common::charts::FundChart chart_;
  std::vector<std::uint8_t> chart_picture_;
};

TEST_F(LineCursor, StartsWithBothLinesByExclusiveOrAndTheReadout) {
  cursor("");
  EXPECT_EQ(changed_now(), cursor_lines_at(330, 35));
  for (int y : {50, 200, 330})
    EXPECT_EQ(display().point(330, y), chart_picture_[y * 640 + 330] ^ 7);
  const auto& s = last_seen();
  EXPECT_TRUE(s.shows(25, 43, "VERT. LINE ON DAY:  6  PRICE: 11.50")) << s.row(25, 1, 80);
  struct Part {
    int from, to, colour;
  };
  for (const Part& p : {Part{43, 60, 14}, Part{61, 63, 7}, Part{64, 71, 9}, Part{72, 77, 7}}) {
    for (int c = p.from; c <= p.to; ++c) {
      EXPECT_EQ(s.cell(25, c).fg, p.colour) << "column " << c;
      EXPECT_EQ(s.cell(25, c).bg, 0) << "column " << c;
    }
  }
}

// Beside the screen the cursor's day shows its date while it moves.
TEST_F(LineCursor, TheCaptionFollowsTheCursorsDay) {
  program_.table.dates[6] = date::sys_days{date::year{2026} / 12 / 21};
  program_.table.dates[11] = date::sys_days{date::year{2026} / 12 / 29};
  const struct {
    const char* script;
    std::string caption;
  } cases[] = {
      {"", "day 6: 2026-12-21"},
      {"<Right>", "day 11: 2026-12-29"},
      {"<Left>", "day 1: date unknown"},
  };
  for (const auto& c : cases) {
    cursor(c.script);
    EXPECT_EQ(display().caption(), c.caption) << c.script;
  }
  program_.table.dates.fill(std::nullopt);
  cursor("<Right>");
  EXPECT_EQ(display().caption(), "");
}

TEST_F(LineCursor, ReadoutFollowsTheVerticalLineAndWrapsAtTheEdges) {
  struct Case {
    const char* script;
    int x;
    const char* readout;
  };
  // Five days a step from day 6 at x 330; with "-" pressed five times,
  // one day.
  const Case cases[] = {
      {"<Right>", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"6", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"<Right><Right>", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"<Right><Right><Right>", 330, "VERT. LINE ON DAY:  6  PRICE: 11.50"},
      {"<Left>", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"4<Left>", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"-----<Right><Right><Right><Right>", 546, "VERT. LINE ON DAY: 10  PRICE: 12.50"},
      {"-----66666", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
      {"-----666666", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"-----<Left><Left><Left><Left><Left>", 60, "VERT. LINE ON DAY:  1  PRICE: 10.25"},
      {"-----444444", 600, "VERT. LINE ON DAY: 11  PRICE: 12.75"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    use_range(1, 11);
    cursor(c.script);
    EXPECT_TRUE(last_seen().shows(25, 43, c.readout)) << last_seen().row(25, 1, 80);
    EXPECT_EQ(changed_now(), cursor_lines_at(c.x, 35));
  }
}

TEST_F(LineCursor, StepKeysOnWideAndNarrowRanges) {
  struct Case {
    int last;
    const char* script;
    const char* day;  // after the moves
  };
  const Case cases[] = {
      {101, "++++++<Left>", " 87"},      // at most 9 days of 5.4 pixels
      {101, "----------<Left>", " 95"},  // down to one day
      {21, "+<Left>", " 11"},            // 135 pixels stays 135
      {21, "---<Left>", " 14"},          // 54 pixels: two days
      {21, "----------<Left>", " 15"},   // down to one day of 27
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    use_range(1, c.last);
    cursor(c.script);
    EXPECT_TRUE(last_seen().shows(25, 61, c.day)) << last_seen().row(25, 1, 80);
  }
}

TEST_F(LineCursor, HorizontalLineMovesByTheStepOrOnePixelInFineMode) {
  struct Case {
    const char* script;
    int y;
  };
  const Case cases[] = {
      {"<Down>", 305},       {"2", 305},       {"<Up>", 330},      {"<Up><Up>", 60},
      {"3<Down><Down>", 37}, {"<PgDn>8", 330}, {"3<Up><Up>", 329}, {"39<Down>", 305},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    program_.cursor = {};
    use_range(1, 11);
    cursor(c.script);
    EXPECT_EQ(changed_now(), cursor_lines_at(330, c.y));
  }
}

TEST_F(LineCursor, MarkersPlacedTwiceLeaveTheScreenAsItWas) {
  const char* const scripts[] = {"<Alt-B><Alt-B>", "<Alt-S><Alt-S>", "<Down><Alt-S><Alt-S>"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    use_range(1, 11);
    cursor(script);
    const auto before = seen(keys_.keys.size() - 2).picture;
    EXPECT_NE(seen(keys_.keys.size() - 1).picture, before);
    EXPECT_EQ(last_seen().picture, before);
  }
}

TEST_F(LineCursor, BuyMarkerGoesUnderTheCrossingAndSellAboveIt) {
  // Line at y 305 (one step down), x 330.
  cursor("<Down><Alt-B>");
  const auto lines = changed_at(1);
  // The pixels changed beyond the two lines lie in columns 327 to 337 and
  // rows top to bottom, and there are some.
  auto expect_marker_within = [&](int top, int bottom) {
    std::set<std::pair<int, int>> marker;
    for (const auto& p : changed_now()) {
      if (!lines.count(p)) marker.insert(p);
    }
    ASSERT_FALSE(marker.empty());
    for (const auto& [x, y] : marker) {
      EXPECT_GE(x, 327);
      EXPECT_LE(x, 337);
      EXPECT_GE(y, top);
      EXPECT_LE(y, bottom);
    }
  };
  {
    SCOPED_TRACE("buy");
    expect_marker_within(302, 328);
  }
  use_range(1, 11);
  cursor("<Down><Alt-S>");
  {
    SCOPED_TRACE("sell");
    expect_marker_within(280, 311);
  }
}

TEST_F(LineCursor, BuyMarkerDoesNothingAt325OrBelow) {
  const char* const scripts[] = {"<Up><Alt-B>", "3<Up><Up><Up><Up><Up><Up><Alt-B>"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    program_.cursor = {};
    use_range(1, 11);
    cursor(script);
    EXPECT_EQ(last_seen().picture, seen(keys_.keys.size() - 1).picture);
  }
  // One pixel higher, at 324, it is placed.
  program_.cursor = {};
  use_range(1, 11);
  cursor("3<Up><Up><Up><Up><Up><Up><Up><Alt-B>");
  EXPECT_NE(last_seen().picture, seen(keys_.keys.size() - 1).picture);
}

TEST_F(LineCursor, SolidHorizontalAndVerticalMarks) {
  cursor("<Down>H");
  for (int x : {61, 200, 599}) EXPECT_EQ(display().point(x, 305), 14 ^ 7) << x;
  EXPECT_EQ(display().point(330, 305), 14);  // both cursor lines cross there
  use_range(1, 11);
  cursor("-----<Left>V<Right>");
  for (int y : {36, 200, 329}) EXPECT_EQ(display().point(276, y), 14) << y;
}

TEST_F(LineCursor, PointThenDottedLineFromTheAnchor) {
  // P at (330, 305), then one day a step to (222, 305): D draws the
  // dotted line between.
  cursor("<Down>P-----<Left><Left>D<Up><Up>");
  EXPECT_FLOAT_EQ(program_.cursor.anchor_x, 222);
  EXPECT_FLOAT_EQ(program_.cursor.anchor_y, 305);
  EXPECT_EQ(display().point(330, 305), 14);  // the point
  int dotted = 0;
  for (int x = 223; x < 330; ++x) dotted += display().point(x, 305) == 14;
  EXPECT_GT(dotted, 40);
  EXPECT_LT(dotted, 70);
}

TEST_F(LineCursor, ExtendedLineRunsBeyondBothEnds) {
  // A = (330, 305), C = (330 - 54, 305): the line runs from x 384 to 222.
  cursor("<Down>P-----<Left>E<Up><Up>");
  EXPECT_FLOAT_EQ(program_.cursor.anchor_x, 330);  // E keeps the anchor
  int beyond_a = 0;
  int beyond_c = 0;
  for (int x = 331; x <= 384; ++x) beyond_a += display().point(x, 305) == 14;
  for (int x = 222; x < 276; ++x) beyond_c += display().point(x, 305) == 14;
  EXPECT_GT(beyond_a, 20);
  EXPECT_GT(beyond_c, 20);
  EXPECT_NE(display().point(390, 305), 14);
  EXPECT_NE(display().point(216, 305), 14);
}

TEST_F(LineCursor, AnchorAndFineModeCarryOverToTheNextUse) {
  // Program start: D draws from (0, 0).
  cursor("<Down>D<Enter>");
  EXPECT_EQ(display().point(0, 0), 14);
  // Fine mode and the anchor set in one use hold in the next.
  use_range(1, 11);
  cursor("3<Down>P<Enter>");
  EXPECT_TRUE(program_.cursor.fine_mode);
  EXPECT_FLOAT_EQ(program_.cursor.anchor_y, 36);
  use_range(1, 11);
  cursor("<Down>");  // one pixel, and the lines start afresh at y 35
  EXPECT_EQ(changed_now(), cursor_lines_at(330, 36));
}

TEST_F(LineCursor, ExitsByKey) {
  struct Case {
    const char* script;
    bool from_indicator;
    PageExit exit;
    bool cleared;
  };
  const Case cases[] = {
      {"b", false, PageExit::Chart, false},        {"I", false, PageExit::Indicator, false},
      {"i", true, PageExit::Indicator, false},     {"<Enter>", false, PageExit::NextFund, false},
      {"<Enter>", true, PageExit::NextFund, true}, {"xz<F1>B", true, PageExit::Chart, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    use_range(1, 11);
    const auto exit = cursor(c.script, c.from_indicator);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(*exit, c.exit);
    bool blank = true;
    for (auto p : display().picture()) blank = blank && p == 0;
    EXPECT_EQ(blank, c.cleared);
  }
}

}  // namespace
}  // namespace vt::vtrega4s::panels
