// The indicator screen on a key script: its bands, lines, curves and labels
// at their pixels and cells, and where its keys lead.
#include "vtrega4s/panels/indicator_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/panels/group_comparison.h"
#include "common/panels/relative_strength.h"
#include "common/panels/williams.h"
#include "tests/support/indicator_labels.h"
#include "tests/support/panel_flow.h"
#include "vtrega4s/charts/graph_run.h"
#include "vtrega4s/panels/indicator_screen.h"
#include "vtrega4s/panels/line_cursor.h"

namespace vt::vtrega4s::panels {
namespace {

using program::PageExit;

// Two funds over 11 days (day width 54 for the whole range): fund 1 zigzags
// upwards, fund 2 drifts, so every panel has a curve.
const std::vector<std::vector<float>> kFunds = {
    {10, 11, 10.5f, 12, 13, 12.5f, 14, 13.5f, 15, 16, 15.5f},
    {20, 20.5f, 21, 20.5f, 21, 21.5f, 21, 21.5f, 22, 21.5f, 22},
};

class IndicatorScreen : public common::panels::testing::PanelFlow {
 protected:
  void SetUp() override {
    PanelFlow::SetUp();
    load(kFunds);
    chart_ = chart_of(1, 1, 11);
  }
  std::optional<PageExit> show(const std::string& script) {
    return run(script, [&](program::MainProgram& p) {
      program::GraphPages pages = p.graph_pages();
      return indicator_screen(pages, chart_);
    });
  }
  // Runs the graph pages of the fund from this screen on, as the graph run
  // does; true when a page left for the next fund before the keys ran out.
  bool pages_from_here(const std::string& script) {
    keys_.add(script);
    try {
      program::GraphPages pages = program_.graph_pages();
      charts::show_fund_pages(pages, chart_, PageExit::Indicator);
      return true;
    } catch (const services::SessionEnd&) {
      return false;
    }
  }
  static int pixel_at(const testing::Seen& s, float x, float y) {
    return s.pixel(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
  }
  bool all_of_picture_is(int colour) const {
    for (auto p : display().picture()) {
      if (p != colour) return false;
    }
    return true;
  }
  common::charts::FundChart chart_;
};

TEST_F(IndicatorScreen, LabelsInTheirCellsAndColours) {
  show("");
  const auto& s = last_seen();
  for (const auto& l : testing::indicator_labels("FUND A")) {
    SCOPED_TRACE(l.text);
    EXPECT_TRUE(s.shows(l.row, l.col, l.text)) << s.row(l.row, 1, 80);
    const int len = static_cast<int>(l.text.size());
    for (int c = l.col; c < l.col + len; ++c) {
      EXPECT_EQ(s.cell(l.row, c).fg, l.colour) << "column " << c;
      EXPECT_EQ(s.cell(l.row, c).bg, 0) << "column " << c;
    }
  }
}

TEST_F(IndicatorScreen, PriceBandFrameAndGuideLinesWithTheirMasks) {
  show("");
  const auto& s = last_seen();
  // The blue frame of the band: sides at x 60 and 600, top 35, base 105.
  for (int y : {40, 70, 104}) {
    EXPECT_EQ(s.pixel(60, y), 1);
    EXPECT_EQ(s.pixel(600, y), 1);
  }
  EXPECT_EQ(s.pixel(300, 35), 1);
  EXPECT_EQ(s.pixel(300, 105), 1);
  // The price curve of the band reaches the top of its scale on day 10.
  EXPECT_EQ(s.pixel(546, 38), 2);
  // Guide lines before the curve begins (x 60 .. 329): each row's first
  // 16 pixels against its mask, bit 15 at x 60.
  struct Guide {
    int y;
    int colour;
    unsigned mask;
  };
  const Guide guides[] = {
      {140, 14, 61936}, {180, 14, 61936}, {160, 4, 13107}, {245, 7, 13107},
      {300, 9, 21845},  {328, 9, 21845},  {314, 9, 21845},
  };
  for (const auto& g : guides) {
    SCOPED_TRACE(g.y);
    for (int i = 0; i < 16; ++i) {
      const bool on = (g.mask >> (15 - i)) & 1;
      EXPECT_EQ(s.pixel(60 + i, g.y), on ? g.colour : 0) << "x " << 60 + i;
      EXPECT_EQ(s.pixel(60 + 16 + i, g.y), on ? g.colour : 0) << "x " << 76 + i;
    }
  }
  // Nothing between the panels' lines where no curve passes.
  EXPECT_EQ(s.pixel(100, 120), 0);
  EXPECT_EQ(s.pixel(100, 270), 0);
}

TEST_F(IndicatorScreen, CurvesAtThePixelsOfTheirSeries) {
  show("");
  const auto& s = last_seen();
  const auto& t = program_.table;
  const common::panels::Curve rsi = common::panels::relative_strength_curve(t, 1, 1, 11, 4);
  const common::panels::Curve williams = common::panels::williams_curve(t, 1, 1, 11, 3);
  const common::panels::Curve group = common::panels::group_comparison_curve(
      t, 1, 1, 11, {4, 1.5f, chart_.scale_low, chart_.scale_high});
  ASSERT_EQ(rsi.size(), 6u);       // days 6 .. 11
  ASSERT_EQ(williams.size(), 8u);  // days 4 .. 11
  ASSERT_EQ(group.size(), 6u);     // days 6 .. 11
  // Later points are joined in the line colour (over the first point too).
  for (const auto& p : rsi) EXPECT_EQ(pixel_at(s, p.x, p.y), 13) << "day " << p.day;
  for (const auto& p : williams) EXPECT_EQ(pixel_at(s, p.x, p.y), 11) << "day " << p.day;
  for (const auto& p : group) {
    if (p.y > 212 && p.y < 298) {
      EXPECT_EQ(pixel_at(s, p.x, p.y), 10) << "day " << p.day;
    }
  }
  // The first points of the curves sit on the x of their days.
  EXPECT_FLOAT_EQ(rsi.front().x, 330);
  EXPECT_FLOAT_EQ(williams.front().x, 222);
  EXPECT_FLOAT_EQ(group.front().x, 330);
}

TEST_F(IndicatorScreen, CurvesStartWithASinglePixelInTheirFirstColour) {
  // A range where each panel plots exactly one day: day 6 for R.S.I. and
  // group comparison (4 days), and with 5 Williams days day 6 too.
  program_.settings.williams_days = 5;
  chart_ = chart_of(1, 1, 6);
  show("");
  const auto& s = last_seen();
  const auto& t = program_.table;
  const common::panels::Curve rsi = common::panels::relative_strength_curve(t, 1, 1, 6, 4);
  const common::panels::Curve williams = common::panels::williams_curve(t, 1, 1, 6, 5);
  const common::panels::Curve group = common::panels::group_comparison_curve(
      t, 1, 1, 6, {4, 1.5f, chart_.scale_low, chart_.scale_high});
  ASSERT_EQ(rsi.size(), 1u);
  ASSERT_EQ(williams.size(), 1u);
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(pixel_at(s, rsi[0].x, rsi[0].y), 7);
  EXPECT_EQ(pixel_at(s, williams[0].x, williams[0].y), 11);
  EXPECT_EQ(pixel_at(s, group[0].x, group[0].y), 10);
  EXPECT_EQ(pixel_at(s, rsi[0].x - 1, rsi[0].y), 0);
}

TEST_F(IndicatorScreen, OscillatorFlagZeroLeavesOutTheGroupPanelButNotItsLabels) {
  program_.settings.oscillator_flag = 0;
  show("");
  const auto& s = last_seen();
  for (int x = 60; x <= 600; ++x) ASSERT_EQ(s.pixel(x, 245), 0) << "x " << x;
  for (int y = 215; y <= 295; ++y) {
    for (int x = 60; x <= 600; ++x) ASSERT_NE(s.pixel(x, y), 10) << x << "," << y;
  }
  EXPECT_TRUE(s.shows(16, 5, "+"));
  EXPECT_TRUE(s.shows(18, 5, "0"));
  EXPECT_TRUE(s.shows(20, 5, "-"));
  EXPECT_TRUE(s.shows(19, 7, " 4 DAY K.G.P.C.I"));
}

TEST_F(IndicatorScreen, ShortRangeShowsGuideLinesAndLabelsWithoutCurves) {
  chart_ = chart_of(1, 1, 4);  // shorter than the R.S.I. and group days
  program_.settings.williams_days = 5;
  show("");
  const auto& s = last_seen();
  for (int y = 106; y < 336; ++y) {
    for (int x = 60; x <= 600; ++x) {
      const int c = s.pixel(x, y);
      ASSERT_TRUE(c != 13 && c != 10 && c != 11) << x << "," << y << " colour " << c;
    }
  }
  EXPECT_EQ(s.pixel(60, 140), 14);
  EXPECT_TRUE(s.shows(25, 8, "WMS  5  DAY % R"));
}

TEST_F(IndicatorScreen, FlatPricesDrawWithoutFailing) {
  load({std::vector<float>(11, 12), std::vector<float>(11, 30)});
  chart_ = chart_of(1, 1, 11);
  show("");
  const auto& s = last_seen();
  EXPECT_EQ(s.pixel(330, 160), 13);  // the R.S.I. of a flat fund reads 50
  EXPECT_EQ(s.pixel(600, 300), 11);  // Williams stays on its top line
}

TEST_F(IndicatorScreen, GroupCurveBeyondTheScreenIsCutAtItsEdge) {
  // A fund that barely moves (a scale of 0.01) while the other one
  // triples on the last day: that day's deviation is many screens deep,
  // and the line to it leaves through the bottom of the screen.
  load({{10, 10.01f, 10, 10.01f, 10, 10.01f, 10, 10.01f, 10, 10.01f, 10},
        {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 30}});
  chart_ = chart_of(1, 1, 11);
  show("");
  const auto& s = last_seen();
  const common::panels::Curve group = common::panels::group_comparison_curve(
      program_.table, 1, 1, 11, {4, 1.5f, chart_.scale_low, chart_.scale_high});
  ASSERT_EQ(group.size(), 6u);
  ASSERT_GT(group.back().y, 10000);
  int at_edge = 0;
  for (int x = 546; x <= 600; ++x) at_edge += s.pixel(x, services::kHeight - 1) == 10;
  EXPECT_EQ(at_edge, 1);
  EXPECT_TRUE(s.shows(25, 8, "WMS  3  DAY % R"));
}

TEST_F(IndicatorScreen, SettingsOutOfTheirRangesDrawNoCurveAndDoNotFail) {
  struct Case {
    const char* name;
    float days;
    float dampening;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"all zero", 0, 0},
      {"huge", 1e30f, 1e30f},
      {"negative", -5, -1.5f},
      {"not numbers", nan, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    program_.settings.relative_strength_days = c.days;
    program_.settings.williams_days = c.days;
    program_.settings.group_days = c.days;
    program_.settings.dampening_factor = c.dampening;
    keys_.keys.clear();
    keys_.next = 0;
    keys_.seen.clear();
    show("");
    const auto& s = last_seen();
    for (int y = 106; y < 336; ++y) {
      for (int x = 60; x <= 600; ++x) {
        const int colour = s.pixel(x, y);
        ASSERT_TRUE(colour != 13 && colour != 10 && colour != 11) << x << "," << y;
      }
    }
    EXPECT_TRUE(s.shows(1, 15, "Press <L> LINE cursor"));
  }
}

TEST_F(IndicatorScreen, KeysLeaveAsTheScreenSays) {
  struct Case {
    const char* script;
    PageExit exit;
    bool cleared;
  };
  const Case cases[] = {
      {"b", PageExit::Chart, false},
      {"B", PageExit::Chart, false},
      {"<Enter>", PageExit::NextFund, true},
      {"xq<Down>B", PageExit::Chart, false},  // keys without meaning are ignored
      {"L", PageExit::Cursor, false},
      {"l", PageExit::Cursor, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    keys_.keys.clear();
    keys_.next = 0;
    keys_.seen.clear();
    const auto exit = show(c.script);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(*exit, c.exit);
    EXPECT_EQ(keys_.next, keys_.keys.size());
    bool blank = true;
    for (auto p : display().picture()) blank = blank && p == 0;
    EXPECT_EQ(blank, c.cleared);
  }
}

TEST_F(IndicatorScreen, TheCursorOverItLeavesAsTheScreenSays) {
  // Enter in the cursor clears the screen and ends this screen too; "B"
  // there goes back to the price chart of the same fund.
  EXPECT_TRUE(pages_from_here("L<Enter>"));
  EXPECT_TRUE(all_of_picture_is(0));
  keys_.keys.clear();
  keys_.next = 0;
  keys_.seen.clear();
  EXPECT_FALSE(pages_from_here("lB"));
  EXPECT_TRUE(last_seen().shows(1, 1, "<I>ND. SCN. <L>INES <ENTER>=CONT.")) << "the price chart";
}

TEST_F(IndicatorScreen, IAndTheCursorsIDrawTheScreenAgain) {
  // Key 0 "I" redraws; key 1 "L" starts the cursor; key 2 "I" leaves it
  // and the screen is drawn again without the cursor lines; key 3 "B" goes
  // back to the price chart.
  EXPECT_FALSE(pages_from_here("ILIB"));
  EXPECT_TRUE(last_seen().shows(1, 1, "<I>ND. SCN. <L>INES <ENTER>=CONT."));
  EXPECT_EQ(seen(1).picture, seen(0).picture);
  EXPECT_NE(seen(2).picture, seen(0).picture);  // the cursor lines
  EXPECT_TRUE(seen(2).shows(25, 43, "VERT. LINE ON DAY:"));
  EXPECT_EQ(seen(3).picture, seen(0).picture);
  EXPECT_EQ(seen(3).cells, seen(0).cells);
}

}  // namespace
}  // namespace vt::vtrega4s::panels
