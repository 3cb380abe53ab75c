// The price chart drawn on the graphics screen, checked pixel by pixel and
// cell by cell where the chart fixes them.
#include "vtrega4s/charts/price_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/charts/price_curve.h"
#include "tests/support/chart_flow.h"

namespace vt::vtrega4s::charts {
namespace {

using testing::ChartFlow;

// Eleven days (a day width of 54): the low 10 on day 3, the high 20 on day 6.
const std::vector<float> kSwings = {14, 12, 10, 13, 16, 20, 18, 17, 15, 19, 18};

class PriceChart : public ChartFlow {
 protected:
  void SetUp() override {
    ChartFlow::SetUp();
    program_.settings = testing::plain_settings();
  }
  common::charts::FundChart draw(int fund, int first, int last,
                                 common::charts::IndexChoice index = {}) {
    common::charts::FundChart chart =
        prepare_fund_chart(program_.table, program_.settings, fund, first, last, index);
    draw_price_chart(machine_.display, program_.table, program_.settings, chart);
    return chart;
  }
  int pixel(int x, int y) const { return display().point(x, y); }
  std::string cells(int row, int col, std::size_t length) const {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      text += static_cast<char>(display().cell(row, col + static_cast<int>(i)).ch);
    }
    return text;
  }
  int count(int colour, int x1, int x2, int y1, int y2) const {
    int n = 0;
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) n += pixel(x, y) == colour;
    }
    return n;
  }
  static common::charts::IndexChoice index_of(const std::vector<float>& prices, int fund) {
    common::charts::IndexChoice choice;
    choice.fund = fund;
    for (std::size_t d = 0; d < prices.size(); ++d) choice.prices[d + 1] = prices[d];
    return choice;
  }
};

TEST_F(PriceChart, FrameCurveStrokesTicksLabelsAndTitle) {
  load_table({kSwings}, {"GROWTH"});
  common::charts::FundChart chart = draw(1, 1, 11);
  EXPECT_EQ(chart.scale_low, 10);
  EXPECT_EQ(chart.scale_high, 20);
  ASSERT_EQ(display().mode(), services::Mode::Graphics);

  // The blue frame: ticks cover the left side where they meet it.
  for (int y = 35; y <= 290; ++y) {
    bool tick = (290 - y) % 28 == 0 && y >= 38;
    bool first_price = y == 189;  // the first day's point, y 189.2
    EXPECT_EQ(pixel(60, y), tick ? 3 : first_price ? 2 : 1) << "left side y " << y;
    EXPECT_EQ(pixel(600, y), 1) << "right side y " << y;
  }
  for (int x = 61; x < 600; ++x) EXPECT_EQ(pixel(x, 35), 1) << "top side x " << x;
  // The lowest price lies on the bottom side, the highest 3 pixels below the top.
  EXPECT_EQ(pixel(168, 290), 2);
  EXPECT_EQ(pixel(330, 38), 2);
  EXPECT_EQ(pixel(330, 37), 0);
  EXPECT_EQ(count(2, 61, 599, 36, 37), 0);
  // One blue stroke per day at x = 60 + 54 (d - 1): at the height of row 280
  // every day but day 3 (price 10, under it) shows its stroke, nothing between.
  std::vector<int> blue;
  for (int x = 61; x < 600; ++x) {
    if (pixel(x, 280) == 1) blue.push_back(x);
  }
  EXPECT_EQ(blue, (std::vector<int>{114, 222, 276, 330, 384, 438, 492, 546}));
  // Ten ticks, 11 pixels long, 28 apart.
  for (int k = 0; k <= 9; ++k) {
    for (int x = 50; x <= 59; ++x) EXPECT_EQ(pixel(x, 290 - 28 * k), 3) << k << " " << x;
    EXPECT_EQ(pixel(49, 290 - 28 * k), 0);
    EXPECT_EQ(pixel(55, 290 - 28 * k - 1), 0);
  }
  // The labels, low at row 21 up to high at row 3.
  EXPECT_EQ(cells(21, 1, 6), "10.00 ");
  EXPECT_EQ(cells(19, 1, 6), "11.11 ");
  EXPECT_EQ(cells(3, 1, 6), "20.00 ");
  EXPECT_EQ(display().cell(21, 1).fg, 15);
  // The day labels: the first digit of day 1 in column 8, day 11 ending in 75.
  EXPECT_EQ(cells(2, 7, 3), " 1 ");
  EXPECT_EQ(cells(2, 73, 4), " 11 ");
  EXPECT_EQ(cells(23, 1, 25), "GROWTH FUND (DAY 1 - 11 )");
  EXPECT_EQ(display().cell(23, 1).fg, 14);
  EXPECT_EQ(cells(1, 1, 33), "<I>ND. SCN. <L>INES <ENTER>=CONT.");
  EXPECT_EQ(display().cell(1, 1).fg, 10);
}

TEST_F(PriceChart, PriceBandOfTheIndicatorScreen) {
  load_table({kSwings});
  common::charts::FundChart chart =
      prepare_fund_chart(program_.table, program_.settings, 1, 1, 11, {});
  machine_.display.set_graphics_mode();
  common::charts::draw_frame_and_price_curve(machine_.display, program_.table, chart,
                                             common::charts::ChartGeometry{105, 67});
  for (int y = 35; y <= 105; ++y) EXPECT_NE(pixel(600, y), 0) << y;
  for (int x = 61; x < 600; ++x) {
    EXPECT_EQ(pixel(x, 35), 1) << x;
    EXPECT_NE(pixel(x, 105), 0) << x;
  }
  // The low on the band's base, the high at y 38, nothing below the band
  // and no ticks left of it.
  EXPECT_EQ(pixel(168, 105), 2);
  EXPECT_EQ(pixel(330, 38), 2);
  EXPECT_EQ(count(2, 0, 639, 106, 349) + count(1, 0, 639, 106, 349), 0);
  EXPECT_EQ(count(3, 0, 59, 0, 349), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(cells(r, 1, 80), std::string(80, ' ')) << r;
}

TEST_F(PriceChart, LabelPicturesFollowTheValues) {
  // 99.99 up to 909.99 in steps of 90: "##.##" then "###.#".
  load_table({{99.99f, 909.99f, 500, 700, 800, 900, 300, 200, 150, 120, 110},
              {1000, 1900, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1100, 1000}});
  draw(1, 1, 11);
  EXPECT_EQ(cells(21, 1, 5), "99.99");
  EXPECT_EQ(cells(19, 1, 5), "190.0");
  EXPECT_EQ(cells(3, 1, 5), "910.0");
  draw(2, 1, 11);
  EXPECT_EQ(cells(21, 1, 5), "1000 ");
  EXPECT_EQ(cells(19, 1, 5), "1100 ");
}

TEST_F(PriceChart, TwoDayRangeIsOneSegmentWithOneStroke) {
  load_table({rising(20, 10)});
  draw(1, 4, 5);
  // One green pixel per column from x 60 to x 599, rising to the right.
  int previous = 291;
  for (int x = 60; x < 600; ++x) {
    int found = 0;
    for (int y = 36; y <= 290; ++y) {
      if (pixel(x, y) == 2) {
        ++found;
        EXPECT_LE(y, previous);
        previous = y;
      }
    }
    EXPECT_EQ(found, x == 60 ? 0 : 1) << "column " << x;  // x 60 under the tick
  }
  EXPECT_EQ(count(1, 61, 599, 36, 289), 0);
  for (int y = 38; y <= 290; ++y) EXPECT_EQ(pixel(600, y), 1);
  EXPECT_EQ(cells(23, 1, 19), "A FUND (DAY 4 - 5 )");
}

TEST_F(PriceChart, FlatPricesDrawALevelCurveMidPlot) {
  load_table({std::vector<float>(12, 7)});
  common::charts::FundChart chart = draw(1, 1, 11);
  EXPECT_EQ(chart.scale_low, chart.scale_high);
  // Each day's stroke top is painted over by the next segment.
  for (int x = 61; x < 600; ++x) EXPECT_EQ(pixel(x, 164), 2) << x;
  EXPECT_EQ(pixel(600, 164), 1);
  EXPECT_EQ(pixel(330, 200), 1);
  EXPECT_EQ(pixel(331, 200), 0);
  EXPECT_EQ(count(2, 61, 599, 36, 163), 0);
  EXPECT_EQ(cells(21, 1, 5), " 7.00");
  EXPECT_EQ(cells(3, 1, 5), " 7.00");
}

TEST_F(PriceChart, OverboughtLinesPlacedAndRemovedByExclusiveOr) {
  load_table({kSwings});
  common::charts::FundChart chart =
      prepare_fund_chart(program_.table, program_.settings, 1, 1, 11, {});
  EXPECT_FLOAT_EQ(chart.overbought_level, 18);
  EXPECT_FLOAT_EQ(chart.oversold_level, 12);
  bool drawn = run("SSS<Enter>", [&](program::MainProgram& p) {
    program::GraphPages pages = p.graph_pages();
    EXPECT_EQ(price_chart_page(pages, chart), program::PageExit::NextFund);
  });
  ASSERT_TRUE(drawn);
  const auto& seen = keys_.seen;
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].picture, seen[0].picture);
  EXPECT_EQ(seen[3].picture, seen[1].picture);
  EXPECT_NE(seen[1].picture, seen[0].picture);
  // 18 and 12 on the 10-20 scale: y 88.4 and 239.6.
  for (int x = 60; x <= 600; ++x) {
    EXPECT_EQ(seen[1].pixel(x, 88), seen[0].pixel(x, 88) ^ 7) << x;
    EXPECT_EQ(seen[1].pixel(x, 240), seen[0].pixel(x, 240) ^ 7) << x;
  }
  int changed = 0;
  for (std::size_t i = 0; i < seen[0].picture.size(); ++i) {
    changed += seen[0].picture[i] != seen[1].picture[i];
  }
  EXPECT_EQ(changed, 2 * 541 - 0) << "two lines of 541 pixels and nothing else";
}

TEST_F(PriceChart, ChartKeysLeaveToTheIndicatorScreenAndTheLineCursor) {
  load_table({kSwings});
  common::charts::FundChart chart =
      prepare_fund_chart(program_.table, program_.settings, 1, 1, 11, {});
  program::PageExit exit{};
  ASSERT_TRUE(run("xqi", [&](program::MainProgram& p) {
    program::GraphPages pages = p.graph_pages();
    exit = price_chart_page(pages, chart);
  }));
  EXPECT_EQ(exit, program::PageExit::Indicator);
  EXPECT_TRUE(all_keys_read());
}

TEST_F(PriceChart, IndexLineOfTheFundItselfLiesOnThePriceCurve) {
  load_table({kSwings, rising(11, 5)}, {"GROWTH", "INDEX"});
  common::charts::FundChart plain = draw(1, 1, 11);
  std::vector<std::uint8_t> before = display().picture();
  program_.settings.index_flag = 1;
  common::charts::FundChart chart = draw(1, 1, 11, index_of(kSwings, 1));
  EXPECT_EQ(chart.index_fund, 1);
  EXPECT_EQ(chart.scale_low, plain.scale_low);
  EXPECT_EQ(chart.scale_high, plain.scale_high);
  const std::vector<std::uint8_t>& after = display().picture();
  int grey = 0;
  for (int y = 36; y < 290; ++y) {
    for (int x = 61; x < 600; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * services::kWidth + x;
      if (after[i] != before[i]) {
        EXPECT_EQ(after[i], 7) << x << "," << y;
        EXPECT_TRUE(before[i] == 2 || before[i] == 1) << x << "," << y;
        ++grey;
      }
    }
  }
  EXPECT_GT(grey, 100) << "the dashes show";
  EXPECT_EQ(cells(23, 35, 30), "DASHED 'INDEX LINE' COMPARES G");
  EXPECT_EQ(display().cell(23, 35).fg, 7);
  EXPECT_EQ(display().cell(23, 64).fg, 3);
}

TEST_F(PriceChart, IndexAboveEveryPriceWidensTheScaleNotTheLevels) {
  // Fund 1 spans 10 to 20; the index starts at 10 too and reaches 25.
  std::vector<float> index = {10, 11, 12, 14, 18, 25, 20, 15, 13, 12, 11};
  load_table({{10, 12, 14, 15, 17, 20, 18, 16, 15, 14, 13}, index});
  program_.settings.index_flag = 1;
  common::charts::FundChart chart = draw(1, 1, 11, index_of(index, 2));
  EXPECT_EQ(chart.scale_low, 10);
  EXPECT_EQ(chart.scale_high, 25);
  EXPECT_FLOAT_EQ(chart.overbought_level, 18);
  EXPECT_FLOAT_EQ(chart.oversold_level, 12);
  // The fund's high (20, day 6 at x 330) now lies at y 122, not at the top.
  EXPECT_EQ(pixel(330, 122), 2);
  EXPECT_EQ(count(2, 61, 599, 36, 121), 0);
  std::vector<std::uint8_t> before = display().picture();
  toggle_overbought_lines(machine_.display, program_.images.horizontal_line, chart);
  // 18 and 12 on the 10-25 scale: y 155.6 and 256.4.
  EXPECT_EQ(pixel(100, 156), before[156 * services::kWidth + 100] ^ 7);
  EXPECT_EQ(pixel(100, 256), before[256 * services::kWidth + 100] ^ 7);
}

TEST_F(PriceChart, OneDayAverageCoversThePriceCurve) {
  load_table({kSwings});
  program_.settings.first_average_flag = 1;
  program_.settings.first_average_days = 1;
  draw(1, 1, 11);
  EXPECT_EQ(count(2, 61, 599, 36, 289), 0);
  EXPECT_GT(count(7, 61, 599, 36, 289), 500);
  EXPECT_EQ(cells(1, 40, 17), "MOV AVE = 1  DAYS");
  EXPECT_EQ(display().cell(1, 40).fg, 15);
}

TEST_F(PriceChart, LegendsAsTheyRead) {
  load_table({rising(30, 10)});
  common::charts::Settings& s = program_.settings;
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 1;
  s.second_average_days = 20;
  s.trend_line_flag = 1;
  s.lower_trend_factor = .95f;
  s.lower_trend_days = 10;
  s.upper_trend_factor = 1.05f;
  s.upper_trend_days = 10;
  draw(1, 1, 30);
  EXPECT_EQ(cells(1, 40, 18), "MOV AVE = 10  DAYS");
  EXPECT_EQ(cells(1, 61, 18), "MOV AVE = 20  DAYS");
  EXPECT_EQ(display().cell(1, 61).fg, 4);
  const std::string trend = "DOTTED ZONES = .95 % OF  10  DAY &  1.05 % OF 10 DAY MOV.AVE.";
  EXPECT_EQ(cells(2, 13, trend.size()), trend);
  EXPECT_EQ(display().cell(2, 13).fg, 3);
  // Lines drawn: grey and red averages, light red and light cyan dots.
  for (int colour : {7, 4, 12, 11}) EXPECT_GT(count(colour, 61, 599, 36, 289), 20) << colour;

  // A flag other than 1 (only a file can hold one) draws without a legend.
  s.first_average_flag = 2;
  s.trend_line_flag = 2;
  draw(1, 1, 30);
  EXPECT_EQ(cells(1, 40, 7), "       ");
  EXPECT_EQ(cells(2, 13, 6), "      ");
  EXPECT_GT(count(7, 61, 599, 36, 289), 20);
}

TEST_F(PriceChart, ConvergenceMarksOnTheBottomSideForEqualAverages) {
  load_table({kSwings});
  common::charts::Settings& s = program_.settings;
  s.first_average_flag = 1;
  s.first_average_days = 5;
  s.second_average_flag = 1;
  s.second_average_days = 5;
  s.convergence_flag = 1;
  draw(1, 1, 11);
  for (int d = 2; d <= 11; ++d) EXPECT_EQ(pixel(60 + 54 * (d - 1) + 1, 290), 14) << d;
  EXPECT_EQ(count(14, 0, 639, 0, 289), 0);

  // With the second line turned off since, no marks at all.
  s.second_average_flag = 0;
  draw(1, 1, 11);
  EXPECT_EQ(count(14, 0, 639, 0, 300), 0);
}

TEST_F(PriceChart, FilterZonesAboveAndBelowTheAverage) {
  load_table({std::vector<float>(11, 100)});
  common::charts::Settings& s = program_.settings;
  s.filter_zone_flag = 1;
  s.filter_days = 1;
  s.filter_percent = 5;
  // A flat fund on a flat scale: widen it with an index so the zones show.
  s.index_flag = 1;
  std::vector<float> index = {100, 110, 90, 100, 100, 100, 100, 100, 100, 100, 100};
  load_table({std::vector<float>(11, 100), index});
  draw(1, 1, 11, index_of(index, 2));
  // The scale runs from 90 to 110 over 252 pixels from y 290: 105 at
  // 290 - 15 / 20 * 252 = 101, 95 at 290 - 5 / 20 * 252 = 227.
  const int upper = 101;
  const int lower = 227;
  EXPECT_GT(count(3, 61, 599, upper, upper), 100);
  EXPECT_GT(count(3, 61, 599, lower, lower), 100);
  EXPECT_LT(count(3, 61, 599, upper, upper), 539) << "dotted, not solid";
}

// The calendar on the chart: the caption beside it always, the dates on
// the page in place of the day numbers only when asked (charts --dates).
TEST_F(PriceChart, TheCalendarInTheCaptionAndOnAskingInPlaceOfTheDayNumbers) {
  load_table({kSwings}, {"GROWTH"});
  auto& dates = program_.table.dates;
  dates[1] = date::sys_days{date::year{2026} / 12 / 14};
  dates[11] = date::sys_days{date::year{2026} / 12 / 29};
  const struct {
    int first;
    bool on_page;
    std::string left, right, title, caption;
  } cases[] = {
      {1, false, "  1 ", "  11 ", "GROWTH FUND (DAY 1 - 11 )", "2026-12-14 to 2026-12-29"},
      {1, true, " 2026-12-14", "2026-12-29", "GROWTH FUND (2026-12-14 - 2026-12-29)",
       "2026-12-14 to 2026-12-29"},
      // Day 2 has no date: its number stays, and so does the title's range.
      {2, true, "  2 ", "2026-12-29", "GROWTH FUND (DAY 2 - 11 )", "unknown to 2026-12-29"},
  };
  for (const auto& c : cases) {
    common::charts::FundChart chart =
        prepare_fund_chart(program_.table, program_.settings, 1, c.first, 11, {});
    draw_price_chart(machine_.display, program_.table, program_.settings, chart, c.on_page);
    EXPECT_EQ(cells(2, 6, c.left.size()), c.left) << c.on_page;
    EXPECT_EQ(cells(2, c.on_page ? 70 : 72, c.right.size()), c.right) << c.on_page;
    EXPECT_EQ(cells(23, 1, c.title.size()), c.title) << c.on_page;
    EXPECT_EQ(display().caption(), c.caption);
  }
  // Without a calendar there is no caption.
  program_.table.dates.fill(std::nullopt);
  draw(1, 1, 11);
  EXPECT_EQ(display().caption(), "");
}

}  // namespace
}  // namespace vt::vtrega4s::charts
