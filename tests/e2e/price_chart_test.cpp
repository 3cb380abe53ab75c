// The price chart end to end, as vtrega4s draws it in the headless mode,
// checked cell by cell and pixel by pixel against values worked out here: the
// day range screen and the fund question as printed, the labels, title and
// legends of a chart over part of the file, the top label of a round high,
// where each smoothed line begins, where the lowest and highest prices lie, a
// line carrying the days before the range, the trend line's first points, the
// filter zones, the convergence marks, the overbought and oversold lines, the
// index fund question and the index line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// GROWTH rises from 10 by 1 a day over 20 days; BONDS falls from 60.
std::string funds_file() {
  std::string f = "2,20\r\n\"GROWTH\"\r\n";
  for (int d = 0; d < 20; ++d) f += std::to_string(10 + d) + "\r\n";
  f += "\"BONDS\"\r\n";
  for (int d = 0; d < 20; ++d) f += std::to_string(60 - d) + "\r\n";
  return f;
}

// WAVE repeats 10, 12, 14, 12: every range of four days or more spans 10 to
// 14, and so does every average of it.
std::string wave_file() {
  const int wave[] = {10, 12, 14, 12};
  std::string f = "1,20\r\n\"WAVE\"\r\n";
  for (int d = 0; d < 20; ++d) f += std::to_string(wave[d % 4]) + "\r\n";
  return f;
}

// Drive question, option 3, the file, Enter at the settings screen.
const std::string kToRange = "C3<Enter>FUNDS<Enter><Enter>";

class PriceChartScreens : public testing::HeadlessRun {
 protected:
  e2e::Snapshot play(const common::charts::Settings& s, const std::string& keys,
                     const std::string& data = funds_file()) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", data);
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(s));
    auto r = fx_.run("vtrega4s", kToRange + keys + "<snap shot>");
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

TEST_F(PriceChartScreens, DayRangeScreenAsPrinted) {
  auto shot = play(testing::plain_settings(), "4<Enter>");
  EXPECT_EQ(shot.text(1, 1, 77),
            "CURRENTLY THERE ARE  20  DAYS OF DATA THAT CAN BE GRAPHED. PLEASE DEFINE THE ")
      << shot.screen();
  EXPECT_EQ(shot.fg(1, 1), 11);
  EXPECT_EQ(shot.fg(1, 22), 14);
  EXPECT_EQ(shot.fg(1, 26), 11);
  EXPECT_EQ(shot.text(2, 1, 43), "STARTING AND ENDING DAYS FOR THE GRAPH(S): ");
  EXPECT_EQ(shot.text(5, 1, 47), "SELECT STARTING DAY FOR GRAPH (1- 19 ) < 1 >? 4");
  EXPECT_EQ(shot.fg(5, 1), 11);
  EXPECT_EQ(shot.fg(5, 8), 13) << "the word STARTING";
  EXPECT_EQ(shot.fg(5, 17), 11);
  EXPECT_EQ(shot.text(6, 1, 45), "SELECT ENDING DAY FOR GRAPH (2- 20 ) < 20 >? ");
  EXPECT_EQ(shot.fg(6, 8), 13);
  EXPECT_EQ(shot.fg(6, 15), 11);
}

TEST_F(PriceChartScreens, FundQuestionAsPrinted) {
  auto shot = play(testing::plain_settings(), "<Enter><Enter>");
  EXPECT_EQ(shot.text(1, 1, 53), "WOULD YOU LIKE TO GRAPH THE GROWTH FUND? <default=Y> ")
      << shot.screen();
  EXPECT_EQ(shot.fg(1, 1), 11);
  EXPECT_EQ(shot.fg(1, 29), 14);
  EXPECT_EQ(shot.fg(1, 35), 11);
  EXPECT_EQ(shot.text(3, 1, 56), "    <Y>es   <N>o   <Q>uit   <B>ack to previous graph    ");
  EXPECT_EQ(shot.fg(3, 5), 12);
}

TEST_F(PriceChartScreens, LabelsTitleAndLegendsOverPartOfTheFile) {
  common::charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 1;
  s.second_average_days = 5;
  s.trend_line_flag = 1;
  s.lower_trend_factor = .95f;
  s.lower_trend_days = 10;
  s.upper_trend_factor = 1.05f;
  s.upper_trend_days = 10;
  auto shot = play(s, "3<Enter>9<Enter>Y");
  EXPECT_EQ(shot.text(23, 1, 25), "GROWTH FUND (DAY 3 - 9 ) ") << shot.screen();
  EXPECT_EQ(shot.fg(23, 1), 14);
  // The first day's digit over the left edge, the last day's left of the
  // trend line legend that follows them.
  EXPECT_EQ(shot.text(2, 8, 1), "3");
  EXPECT_EQ(shot.text(2, 13, 61), "DOTTED ZONES = .95 % OF  10  DAY &  1.05 % OF 10 DAY MOV.AVE.");
  EXPECT_EQ(shot.fg(2, 13), 3);
  EXPECT_EQ(shot.text(2, 74, 1), "9");
  EXPECT_EQ(shot.text(1, 40, 18), "MOV AVE = 10  DAYS");
  EXPECT_EQ(shot.fg(1, 40), 15);
  EXPECT_EQ(shot.text(1, 61, 17), "MOV AVE = 5  DAYS");
  EXPECT_EQ(shot.fg(1, 61), 4);
  EXPECT_EQ(shot.text(1, 1, 34), "<I>ND. SCN. <L>INES <ENTER>=CONT. ");
  EXPECT_EQ(shot.fg(1, 1), 10);
  // Prices 12 to 18: labels from 12 up by 6 / 9, the top one 18.
  EXPECT_EQ(shot.text(21, 1, 5), "12.00");
  EXPECT_EQ(shot.text(19, 1, 5), "12.67");
  EXPECT_EQ(shot.text(3, 1, 5), "18.00");
}

TEST_F(PriceChartScreens, DayLabelsOfATwoDigitRangeWithoutLegends) {
  auto shot = play(testing::plain_settings(), "11<Enter>20<Enter>Y");
  EXPECT_EQ(shot.text(2, 7, 4), " 11 ") << shot.screen();
  EXPECT_EQ(shot.text(2, 73, 4), " 20 ");
  EXPECT_EQ(shot.text(23, 1, 26), "GROWTH FUND (DAY 11 - 20 )");
}

// Where a smoothed line of the wave begins: columns of the chart (right
// of the frame's left side) holding its colour.
struct LineStart {
  const char* name;
  std::function<void(common::charts::Settings&)> turn_on;
  int colour;
  bool solid;
  int first_day;
  int last_day;
  int line_day;  // the day the line begins at; 0 when only a starting point shows
};

const std::vector<LineStart>& line_starts() {
  static const std::vector<LineStart> cases = {
      {"TenDayAverageFromDayOne",
       [](common::charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 1, 20, 10},
      {"TenDayAverageFromDayFive",
       [](common::charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 5, 20, 10},
      {"TenDayAverageFromDayTwelveRunsFromTheEdge",
       [](common::charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 12, 20, 12},
      {"AverageLongerThanTheFile",
       [](common::charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 30;
       },
       7, true, 1, 20, 0},
      {"SecondAverageOfSixDays",
       [](common::charts::Settings& s) {
         s.second_average_flag = 1;
         s.second_average_days = 6;
       },
       4, true, 1, 20, 6},
      {"LowerTrendLineOfEightDays",
       [](common::charts::Settings& s) {
         s.trend_line_flag = 1;
         s.lower_trend_factor = .95f;
         s.lower_trend_days = 8;
         s.upper_trend_factor = 1.05f;
         s.upper_trend_days = 30;
       },
       12, false, 1, 20, 8},
      {"FilterZonesOfTenDays",
       [](common::charts::Settings& s) {
         s.filter_zone_flag = 1;
         s.filter_days = 10;
         s.filter_percent = 5;
       },
       3, false, 1, 20, 10},
  };
  return cases;
}

class PriceChartLineStarts : public PriceChartScreens,
                             public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PriceChartLineStarts, LineBeginsAtItsDay) {
  const LineStart& c = line_starts()[GetParam()];
  common::charts::Settings s = testing::plain_settings();
  c.turn_on(s);
  auto shot =
      play(s, std::to_string(c.first_day) + "<Enter>" + std::to_string(c.last_day) + "<Enter>Y",
           wave_file());
  ASSERT_EQ(shot.width, 640) << shot.screen();
  auto coloured = [&](int x) {
    for (int y = 36; y < 350; ++y) {
      if (shot.pixel(x, y) == c.colour) return true;
    }
    return false;
  };
  const float width = 540.0f / static_cast<float>(c.last_day - c.first_day);
  if (c.line_day == 0) {
    for (int x = 61; x <= 600; ++x) EXPECT_FALSE(coloured(x)) << x;
    EXPECT_TRUE(coloured(60)) << "the starting point";
    return;
  }
  const int start_x =
      static_cast<int>(std::lround(60 + width * static_cast<float>(c.line_day - c.first_day)));
  for (int x = 61; x < start_x - 1; ++x) EXPECT_FALSE(coloured(x)) << x;
  EXPECT_TRUE(coloured(start_x) || coloured(start_x - 1) || coloured(start_x + 1));
  int beyond = 0;
  for (int x = start_x + 2; x <= 600; ++x) {
    if (coloured(x)) {
      ++beyond;
    } else if (c.solid) {
      ADD_FAILURE() << "gap in a solid line at " << x;
    }
  }
  EXPECT_GT(beyond, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, PriceChartLineStarts,
                         ::testing::Range<std::size_t>(0, line_starts().size()),
                         [](const auto& info) { return line_starts()[info.param].name; });

TEST_F(PriceChartScreens, EqualAveragesPutEveryConvergenceMarkOnTheBottomSide) {
  common::charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 4;
  s.second_average_flag = 1;
  s.second_average_days = 4;
  s.convergence_flag = 1;
  auto shot = play(s, "<Enter><Enter>Y");
  const float width = 540.0f / 19;
  float x = 60;
  for (int day = 2; day <= 20; ++day) {
    x = x + width;
    int mark_x = static_cast<int>(std::lround(x + 1));
    EXPECT_EQ(shot.pixel(mark_x, 290), 14) << day;
  }
  for (int y = 36; y <= 300; ++y) {
    if (y == 290) continue;
    for (int px = 61; px <= 601; ++px) EXPECT_NE(shot.pixel(px, y), 14) << px << "," << y;
  }
}

// FUND spans 10 to 20 over eleven days; INDEX rises from 10 to 25.
std::string index_file() {
  std::string f = "2,11\r\n\"FUND\"\r\n";
  for (int d = 0; d < 11; ++d) f += std::to_string(10 + d) + "\r\n";
  f += "\"INDEX\"\r\n";
  for (int d = 0; d < 11; ++d) {
    f += (d % 2 == 0 ? std::to_string(10 + 3 * d / 2) : std::to_string(10 + 3 * d / 2) + ".5");
    f += "\r\n";
  }
  return f;
}

TEST_F(PriceChartScreens, OverboughtLinesMarkTheFundsOwnSpanOnTheWidenedScale) {
  common::charts::Settings s = testing::plain_settings();
  s.index_flag = 1;
  auto base = play(s, "2<Enter><Enter><Enter>Y<snap base>S<snap once>S<snap twice>S", index_file());
  auto once = fx_.load_snapshot("once");
  auto twice = fx_.load_snapshot("twice");
  auto thrice = fx_.load_snapshot("shot");
  auto before = fx_.load_snapshot("base");
  ASSERT_EQ(before.width, 640) << before.screen();
  EXPECT_EQ(before.text(21, 1, 5), "10.00") << before.screen();
  EXPECT_EQ(before.text(3, 1, 5), "25.00");
  // Levels 18 and 12 on the scale 10 to 25: rows 155.6 and 256.4.
  for (int x = 60; x <= 600; ++x) {
    EXPECT_EQ(once.pixel(x, 156), before.pixel(x, 156) ^ 7) << x;
    EXPECT_EQ(once.pixel(x, 256), before.pixel(x, 256) ^ 7) << x;
  }
  EXPECT_EQ(twice.pixels, before.pixels);
  EXPECT_EQ(thrice.pixels, once.pixels);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A data file of the funds, each with the same number of prices.
std::string data_file(const std::vector<testing::FundLines>& funds) {
  return testing::data_file_lines(funds);
}

// The settings file: line one from its moving average group on, as written
// after "INDEX",<index flag>; the oscillator flag off.
std::string settings(int index_flag, const std::string& from_averages) {
  return "\"INDEX\"," + std::to_string(index_flag) + "," + from_averages +
         "\r\n\"OSCFLAG\",0,9,1.5\r\n";
}

// Nothing but the price curve.
const std::string kPlain =
    "\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,\"CVDVFLAG\",0,"
    "\"FILTERZONE\",0,1,1,14,9";

// y of a value on the price chart.
float y_of(float v, float low, float high) {
  return 290.0f - 252.0f * ((v - low) / (high - low));
}

int round_px(float v) {
  return static_cast<int>(std::lround(v));
}

// An exponential average of `days` days with factor `factor` over the
// prices, from day 1: index 0 is day 1.
std::vector<float> series(const std::vector<float>& p, float days, float factor) {
  const float k = 2.0f / (days + 1.0f);
  std::vector<float> s(p.size());
  s[0] = p[0];
  for (std::size_t d = 1; d < p.size(); ++d) {
    s[d] = factor == 1.0f ? p[d] * k + (1.0f - k) * s[d - 1]
                          : (p[d] * factor) * k + (1.0f - k) * s[d - 1];
  }
  return s;
}

// x of each day of the range, added up day by day from the left edge.
std::vector<float> xs(int first, int last) {
  const float width = 540.0f / static_cast<float>(last - first);
  std::vector<float> x{60.0f};
  for (int d = first + 1; d <= last; ++d) x.push_back(x.back() + width);
  return x;
}

std::vector<std::string> texts(const std::vector<float>& p) {
  std::vector<std::string> t;
  for (float v : p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    t.emplace_back(buf);
  }
  return t;
}

class PriceChartDrawing : public testing::HeadlessRun {
 protected:
  // Option 3 with the file FUNDS, Enter at the settings screen, then `keys`.
  e2e::Snapshot play(const std::string& file, const std::string& setup, const std::string& keys) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", file);
    fx_.write_file("VTRSETUP.40", setup);
    auto r = fx_.run("vtrega4s", "C3<Enter>FUNDS<Enter><Enter>" + keys + "<snap shot>");
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

// WIDE spans 100 to 1000, EDGE 99.99 to 108.99.
std::string label_file() {
  return data_file(
      {{"WIDE",
        {"500", "600", "700", "100", "500", "500", "1000", "500", "500", "500", "500", "500"}},
       {"EDGE",
        {"99.99", "100", "101", "102", "108.99", "103", "104", "105", "104", "103", "102",
         "101"}}});
}

TEST_F(PriceChartDrawing, LabelPicturesByValue) {
  struct Label {
    int row;
    std::string text;
  };
  // WIDE: 100, 200, ... 1000 up the scale; EDGE: 99.99 then 100.99.
  auto wide = play(label_file(), settings(0, kPlain), "<Enter><Enter>Y");
  ASSERT_EQ(wide.width, 640) << wide.screen();
  const Label wide_labels[] = {
      {21, "100.0"}, {19, "200.0"}, {13, "500.0"}, {5, "900.0"}, {3, "1000 "}};
  for (const Label& l : wide_labels) {
    EXPECT_EQ(wide.text(l.row, 1, 5), l.text) << l.row << "\n" << wide.screen();
  }
  auto edge = play(label_file(), settings(0, kPlain), "<Enter><Enter>N<snap edge>Y");
  EXPECT_EQ(edge.text(23, 1, 4), "EDGE") << edge.screen();
  EXPECT_EQ(edge.text(21, 1, 5), "99.99");
  EXPECT_EQ(edge.text(19, 1, 5), "101.0");
  EXPECT_EQ(edge.text(3, 1, 5), "109.0");
}

TEST_F(PriceChartDrawing, LabelsTakeThePictureOfTheValueTheyShow) {
  // When the scale's high is a round number the top label is the high
  // itself, printed through the picture meant for it; a label that rounds out
  // of its range's picture takes the one that holds it. None reaches column
  // 7, where the ticks begin.
  struct Case {
    const char* name;
    std::vector<float> prices;
    std::vector<std::string> labels;  // rows 21, 19, ..., 3, eight columns each
  };
  const Case cases[] = {
      // 500 to 1000 in steps of 55.56: the top is 1000 through "####".
      {"high 1000",
       {500, 600, 700, 800, 900, 1000, 950, 900, 850, 800},
       {"500.0   ", "555.6   ", "611.1   ", "666.7   ", "722.2   ", "777.8   ", "833.3   ",
        "888.9   ", "944.4   ", "1000    "}},
      // 2 to 99.99: the top is 99.99 through "##.##", not 100.0.
      {"high 99.99",
       {2, 10, 20, 30, 40, 50, 60, 70, 80, 99.99f},
       {" 2.00   ", "12.89   ", "23.78   ", "34.66   ", "45.55   ", "56.44   ", "67.33   ",
        "78.21   ", "89.10   ", "99.99   "}},
      // 999.96 up by 1: the lowest label is 1000, not 1000.0.
      {"low 999.96",
       {999.96f, 1003, 1008.96f, 1001, 1002, 1004, 1005, 1006, 1007, 1000},
       {"1000    ", "1001    ", "1002    ", "1003    ", "1004    ", "1005    ", "1006    ",
        "1007    ", "1008    ", "1009    "}},
      // -50 up by 10: one decimal from -10 down, two from -9.99 up.
      {"negative to 40",
       {-50, 40, -20, 0, 10, 20, 30, -10, -30, -40},
       {"-50.0   ", "-40.0   ", "-30.0   ", "-20.0   ", "-10.0   ", " 0.00   ", "10.00   ",
        "20.00   ", "30.00   ", "40.00   "}},
      // -1500 up by 200: whole numbers from -100 down.
      {"negative thousands",
       {-1500, 300, -900, -700, -500, -300, -100, 100, -1300, -1100},
       {"-1500   ", "-1300   ", "-1100   ", "-900    ", "-700    ", "-500    ", "-300    ",
        "-100    ", "100.0   ", "300.0   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s =
        play(testing::data_file({{"ROUND", c.prices}}),
             common::charts::format_settings_file(testing::plain_settings()), "<Enter><Enter>Y");
    std::vector<std::string> labels;
    for (int k = 0; k <= 9; ++k) labels.push_back(s.text(21 - 2 * k, 1, 8));
    EXPECT_EQ(labels, c.labels) << s.screen();
    // Every tick whole: 11 pixels from x 50 in colour 3, 28 pixels apart,
    // the top one at y 38 reaching into the frame's side at x 60.
    for (int k = 0; k <= 9; ++k) {
      for (int x = 50; x < 60; ++x) EXPECT_EQ(s.pixel(x, 290 - 28 * k), 3) << "tick " << k;
    }
    EXPECT_EQ(s.pixel(60, 38), 3);
  }
}

TEST_F(PriceChartDrawing, LowestOnTheBottomSideHighestThreePixelsBelowTheTop) {
  auto shot = play(label_file(), settings(0, kPlain), "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  const auto x = xs(1, 12);
  EXPECT_EQ(shot.pixel(round_px(x[3]), 290), 2) << "day 4, the lowest price";
  EXPECT_EQ(shot.pixel(round_px(x[6]), 38), 2) << "day 7, the highest price";
  for (int px = 61; px < 600; ++px) {
    for (int y = 0; y < 38; ++y) EXPECT_NE(shot.pixel(px, y), 2) << px << "," << y;
    for (int y = 291; y < 350; ++y) EXPECT_NE(shot.pixel(px, y), 2) << px << "," << y;
  }
}

TEST_F(PriceChartDrawing, OneDayAverageCoversTheWholeCurve) {
  auto shot = play(label_file(),
                   settings(0,
                            "\"MOVING AVE\",1,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
                            "1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9"),
                   "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  int grey = 0;
  for (int px = 60; px <= 600; ++px) {
    for (int y = 36; y <= 290; ++y) {
      EXPECT_NE(shot.pixel(px, y), 2) << px << "," << y;
      grey += shot.pixel(px, y) == 7;
    }
  }
  EXPECT_GT(grey, 540);
}

// LONG: 30 for days 1 to 29, then 20, 22, ... 40 on days 30 to 40.
std::vector<float> long_prices() {
  std::vector<float> p(29, 30.0f);
  p.push_back(20.0f);
  for (int d = 31; d <= 40; ++d) p.push_back(20.0f + 2.0f * static_cast<float>(d - 30));
  return p;
}

TEST_F(PriceChartDrawing, AverageOverALateRangeCarriesTheDaysBefore) {
  const auto p = long_prices();
  auto shot = play(data_file({{"LONG", texts(p)}}),
                   settings(0,
                            "\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
                            "1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9"),
                   "30<Enter>40<Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  const auto s = series(p, 10, 1);
  // Day 30's average, 20 * 2/11 + 30 * 9/11, well above its price 20.
  const int y30 = round_px(y_of(s[29], 20, 40));
  ASSERT_LT(y30, 280);
  EXPECT_EQ(shot.pixel(60, y30), 7) << "the line begins at the left edge at " << y30;
  for (int px = 60; px <= 600; ++px) {
    bool grey = false;
    for (int y = 36; y <= 290; ++y) grey = grey || shot.pixel(px, y) == 7;
    EXPECT_TRUE(grey) << "gap at " << px;
  }
}

// TREND: prices rising from 20 to 42 by 2 a day.
std::vector<float> trend_prices() {
  std::vector<float> p;
  for (int d = 0; d < 12; ++d) p.push_back(20.0f + 2.0f * static_cast<float>(d));
  return p;
}

TEST_F(PriceChartDrawing, LowerTrendLineStartsFromTheScaledFirstPriceAndUnscaledSeries) {
  const auto p = trend_prices();
  auto shot =
      play(data_file({{"TREND", texts(p)}}),
           settings(0,
                    "\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",1,.95,"
                    "3,1.05,30,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9"),
           "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  const auto x = xs(1, 12);
  // The starting point, 95 % of the first price, lies below the bottom side
  // and is held off by the frame.
  const int start = round_px(y_of(.95f * 20, 20, 42));
  EXPECT_GT(start, 290);
  EXPECT_EQ(shot.pixel(60, start), 0);
  // Day 3, where the line begins: the series from the unscaled 20.
  const auto s = series(p, 3, .95f);
  const float y3 = y_of(s[2], 20, 42);
  EXPECT_EQ(shot.pixel(round_px(x[2]), round_px(y3)), 12) << y3;
  EXPECT_GT(s[2], .95f * series(p, 3, 1)[2]) << "above the scaled average";
  EXPECT_LT(s[2], p[2]);
  // Nothing of it on day 2, none of the upper line of 30 days but its point.
  for (int y = 36; y < 350; ++y) EXPECT_NE(shot.pixel(round_px(x[1]), y), 12) << y;
  for (int px = 61; px <= 600; ++px) {
    for (int y = 36; y < 350; ++y) EXPECT_NE(shot.pixel(px, y), 11) << px << "," << y;
  }
  EXPECT_EQ(shot.pixel(60, round_px(y_of(1.05f * 20, 20, 42))), 11);
}

TEST_F(PriceChartDrawing, TrendLegendLeavesBothDayLabelsWhole) {
  // Row 2 holds the first day's label from column 7, the legend and the last
  // day's label from column 73.
  struct Case {
    const char* name;
    const char* lines;  // the trend line settings: flag, factor, days, factor, days
    const char* range;  // keys at the day range screen
    std::string row;    // row 2, columns 1 to 78
  };
  const Case cases[] = {
      // 63 characters: moved left to column 11, so that it ends at 73, just
      // before the digits of 100.
      {"moved left", "1,.955,54,1.055,54", "1<Enter>100<Enter>",
       "       1  DOTTED ZONES = .955 % OF  54  DAY &  1.055 % OF 54 DAY MOV.AVE.100  "},
      // 61 characters fit from column 13, as ever.
      {"in place", "1,.95,10,1.05,10", "1<Enter>100<Enter>",
       "       1    DOTTED ZONES = .95 % OF  10  DAY &  1.05 % OF 10 DAY MOV.AVE.100  "},
      // 65 characters between the labels of 100 and 130: cut after the blank
      // that follows the first label, a blank kept before the last one.
      {"cut", "1,.955,120,1.055,125", "100<Enter>130<Enter>",
       "       100 DOTTED ZONES = .955 % OF  120  DAY &  1.055 % OF 125 DAY MOV. 130  "},
  };
  std::vector<float> prices;
  for (int d = 0; d < 130; ++d) prices.push_back(10.0f + .25f * static_cast<float>(d));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shot =
        play(data_file({{"LONG", texts(prices)}}),
             settings(0, std::string("\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,"
                                     ".2,\"LINEFLAGS\",") +
                             c.lines + ",\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9"),
             std::string(c.range) + "Y");
    EXPECT_EQ(shot.text(2, 1, 78), c.row) << shot.screen();
  }
}

// HIGH closes at 100 for 124 days, then between 50 and 55 on days 125 to
// 130: on that range the averages of 20 days and the lines of 2 days start
// far above the frame (those of 2 days come down into it), and the gap
// between the two averages runs far below it.
std::string high_then_low() {
  std::vector<float> p(124, 100.0f);
  for (float v : {50.0f, 52.0f, 51.0f, 54.0f, 53.0f, 55.0f}) p.push_back(v);
  return data_file({{"HIGH", texts(p)}});
}

TEST_F(PriceChartDrawing, OverlaysStayBetweenTheFramesTopAndBottomSides) {
  // Flags of 2 draw the lines without their legends, so above and below the
  // frame the chart with every overlay must be the chart without any.
  const std::string all =
      "\"MOVING AVE\",2,2,2,20,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",2,.95,2,1.05,2,"
      "\"CVDVFLAG\",2,\"FILTERZONE\",2,2,5,14,9";
  const auto with = play(high_then_low(), settings(0, all), "125<Enter>130<Enter>Y");
  const auto without = play(high_then_low(), settings(0, kPlain), "125<Enter>130<Enter>Y");
  ASSERT_EQ(with.width, 640) << with.screen();
  int inside = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (y >= 35 && y <= 290) {
        inside += with.pixel(x, y) != without.pixel(x, y);
      } else {
        ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inside, 100) << "the overlays are drawn inside the frame";
  // The 2-day average comes down into the frame on the right.
  int grey = 0;
  for (int y = 35; y <= 290; ++y) grey += with.pixel(600, y) == 7 || with.pixel(599, y) == 7;
  EXPECT_GT(grey, 0);
}

// GROWTH over 60 days, rising from 10 by .5 a day.
std::string sixty_days() {
  std::vector<float> p;
  for (int d = 0; d < 60; ++d) p.push_back(10.0f + .5f * static_cast<float>(d));
  return data_file({{"GROWTH", texts(p)}});
}

TEST_F(PriceChartDrawing, SixtyDaysAsked) {
  auto range = play(sixty_days(), settings(0, kPlain), "<Enter>");
  EXPECT_EQ(range.text(1, 1, 77),
            "CURRENTLY THERE ARE  60  DAYS OF DATA THAT CAN BE GRAPHED. PLEASE DEFINE THE ")
      << range.screen();
  EXPECT_EQ(range.text(5, 1, 47), "SELECT STARTING DAY FOR GRAPH (1- 59 ) < 1 >?  ");
  EXPECT_EQ(range.text(6, 1, 46), "SELECT ENDING DAY FOR GRAPH (2- 60 ) < 60 >?  ");
  EXPECT_EQ(range.fg(6, 7), 13);
  EXPECT_EQ(range.fg(6, 15), 11);
}

TEST_F(PriceChartDrawing, SixtyDaysTitleAndDayLabels) {
  auto shot = play(sixty_days(), settings(0, kPlain), "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  EXPECT_EQ(shot.text(23, 1, 26), "GROWTH FUND (DAY 1 - 60 ) ") << shot.screen();
  EXPECT_EQ(shot.fg(23, 1), 14);
  EXPECT_EQ(shot.text(2, 7, 3), " 1 ");
  EXPECT_EQ(shot.text(2, 73, 4), " 60 ");
  // Labels from 10 to 39.5 in steps of 29.5 / 9.
  EXPECT_EQ(shot.text(21, 1, 5), "10.00");
  EXPECT_EQ(shot.text(19, 1, 5), "13.28");
  EXPECT_EQ(shot.text(3, 1, 5), "39.50");
}

TEST_F(PriceChartDrawing, TenDayAverageFromDayOnePointsAndLine) {
  const auto p = trend_prices();
  auto shot = play(data_file({{"TREND", texts(p)}}),
                   settings(0,
                            "\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
                            "1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9"),
                   "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  const auto x = xs(1, 12);
  const auto s = series(p, 10, 1);
  EXPECT_EQ(shot.pixel(60, round_px(y_of(p[0], 20, 42))), 7) << "the day-1 price";
  for (int px = 61; px < round_px(x[9]); ++px) {
    for (int y = 36; y <= 300; ++y) EXPECT_NE(shot.pixel(px, y), 7) << px << "," << y;
  }
  EXPECT_EQ(shot.pixel(round_px(x[9]), round_px(y_of(s[9], 20, 42))), 7) << "day 10";
  EXPECT_EQ(shot.pixel(round_px(x[10]), round_px(y_of(s[10], 20, 42))), 7) << "day 11";
  EXPECT_EQ(shot.pixel(round_px(x[11]), round_px(y_of(s[11], 20, 42))), 7) << "day 12";
  // Solid between day 10 and day 12.
  for (int px = round_px(x[9]); px <= 600; ++px) {
    bool grey = false;
    for (int y = 36; y <= 290; ++y) grey = grey || shot.pixel(px, y) == 7;
    EXPECT_TRUE(grey) << px;
  }
}

TEST_F(PriceChartDrawing, FlagOfTwoDrawsTheLineWithoutLegendAndShowsNo) {
  const auto p = trend_prices();
  const std::string setup =
      settings(0,
               "\"MOVING AVE\",2,3,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
               "1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9");
  // The chart, then Enter to the review question and "Y" to the settings.
  auto screen =
      play(data_file({{"TREND", texts(p)}}), setup, "<Enter><Enter>Y<snap chart><Enter>Y");
  auto shot = fx_.load_snapshot("chart");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  EXPECT_EQ(screen.text(5, 72, 5), "<NO> ") << screen.screen();
  EXPECT_EQ(screen.text(6, 1, 39), "    DISPLAY SECOND MOVING AVERAGE LINE:");
  const auto x = xs(1, 12);
  const auto s = series(p, 3, 1);
  EXPECT_EQ(shot.pixel(round_px(x[2]), round_px(y_of(s[2], 20, 42))), 7) << "day 3";
  EXPECT_EQ(shot.text(1, 40, 9), "         ") << shot.screen();
}

TEST_F(PriceChartDrawing, FilterZonesFivePercentAroundATenDayAverage) {
  const auto p = trend_prices();
  auto shot = play(data_file({{"TREND", texts(p)}}),
                   settings(0,
                            "\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
                            "1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",1,10,5,14,9"),
                   "<Enter><Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  const auto x = xs(1, 12);
  const auto lower = series(p, 10, (100.0f - 5) / 100);
  const auto upper = series(p, 10, (100.0f + 5) / 100);
  const auto middle = series(p, 10, 1);
  EXPECT_NEAR(upper[9] - middle[9], middle[9] - lower[9], .01f);
  // Day 10, where both zones begin.
  EXPECT_EQ(shot.pixel(round_px(x[9]), round_px(y_of(lower[9], 20, 42))), 3);
  EXPECT_EQ(shot.pixel(round_px(x[9]), round_px(y_of(upper[9], 20, 42))), 3);
  // Nothing of them from day 2 to day 9 (the ticks end at the left side).
  for (int px = 61; px < round_px(x[9]) - 1; ++px) {
    for (int y = 0; y < 350; ++y) EXPECT_NE(shot.pixel(px, y), 3) << px << "," << y;
  }
  // Dotted: some cyan right of day 10, but gaps between.
  int cyan = 0;
  int columns = 0;
  for (int px = round_px(x[9]) + 1; px <= 600; ++px) {
    bool any = false;
    for (int y = 36; y < 350; ++y) {
      if (shot.pixel(px, y) == 3) {
        ++cyan;
        any = true;
      }
    }
    columns += any;
  }
  EXPECT_GT(cyan, 0);
  EXPECT_LT(columns, 600 - round_px(x[9]));
}

TEST_F(PriceChartDrawing, ConvergenceMarksShowTheShortAverageMinusTheLong) {
  const auto p = trend_prices();
  const auto fast = series(p, 5, 1);
  const auto slow = series(p, 20, 1);
  const auto x = xs(1, 12);
  struct Averages {
    const char* items;  // the moving average group of the settings file
    bool marks;         // both averages on
  };
  // The long average first and the short one second, then the other way;
  // with either line off there is nothing to compare and no mark at all.
  const Averages cases[] = {
      {"1,20,1,5", true}, {"1,5,1,20", true}, {"1,5,0,20", false}, {"0,20,1,5", false}};
  for (const Averages& c : cases) {
    const char* averages = c.items;
    SCOPED_TRACE(averages);
    auto shot = play(data_file({{"TREND", texts(p)}}),
                     settings(0, std::string("\"MOVING AVE\",") + averages +
                                     ",\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
                                     "\"CVDVFLAG\",1,\"FILTERZONE\",0,1,1,14,9"),
                     "<Enter><Enter>Y");
    ASSERT_EQ(shot.width, 640) << shot.screen();
    if (!c.marks) {
      // Nothing yellow inside the frame nor under it down to the title row.
      for (int px = 61; px <= 602; ++px) {
        for (int y = 36; y < 308; ++y) EXPECT_NE(shot.pixel(px, y), 14) << px << "," << y;
      }
      continue;
    }
    for (int d = 2; d <= 12; ++d) {
      const float v = (fast[d - 1] - slow[d - 1]) + 20;
      const float y = y_of(v, 20, 42);
      ASSERT_LT(y, 289.0f) << "the rising fund's short average lies above the long one";
      const int mx = round_px(x[d - 1] + 1);
      const int my = round_px(y);
      bool mark = false;
      for (int dy = -1; dy <= 1; ++dy) mark = mark || shot.pixel(mx, my + dy) == 14;
      EXPECT_TRUE(mark) << "day " << d << " at " << mx << "," << my;
    }
    // None on or below the bottom side (down to the title row).
    for (int px = 61; px <= 602; ++px) {
      for (int y = 290; y < 308; ++y) EXPECT_NE(shot.pixel(px, y), 14) << px << "," << y;
    }
  }
}

// GROWTH rises from 10 by 1 a day, BONDS falls from 50 by 1 a day.
TEST_F(PriceChartDrawing, IndexLineStartsAtTheFundsPriceOnTheFirstDay) {
  std::vector<float> growth;
  std::vector<float> bonds;
  for (int d = 0; d < 12; ++d) {
    growth.push_back(10.0f + static_cast<float>(d));
    bonds.push_back(50.0f - static_cast<float>(d));
  }
  auto shot = play(data_file({{"GROWTH", texts(growth)}, {"BONDS", texts(bonds)}}),
                   settings(1, kPlain), "2<Enter>3<Enter>12<Enter>Y");
  ASSERT_EQ(shot.width, 640) << shot.screen();
  EXPECT_EQ(shot.text(23, 1, 25), "GROWTH FUND (DAY 3 - 12 )") << shot.screen();
  EXPECT_EQ(shot.text(23, 35, 34), "DASHED 'INDEX LINE' COMPARES BONDS");
  // BONDS 48 ... 39 over days 3 to 12, divided by 48 / 12: 12 down to 9.75,
  // which lowers the scale to 9.75 - 21.
  const float ratio = bonds[2] / growth[2];
  const float low = bonds[11] / ratio;
  EXPECT_EQ(shot.text(21, 1, 5), " 9.75");
  EXPECT_EQ(shot.text(3, 1, 5), "21.00");
  EXPECT_EQ(shot.pixel(60, round_px(y_of(bonds[2] / ratio, low, 21))), 7);
  // The fund's own lowest price, 12 on day 3, lies above the bottom side now;
  // no part of its curve below it.
  const int lowest = round_px(y_of(12, low, 21));
  for (int px = 61; px < 600; ++px) {
    for (int y = lowest + 2; y <= 290; ++y) EXPECT_NE(shot.pixel(px, y), 2) << px << "," << y;
  }
}

TEST_F(PriceChartDrawing, IndexFundOutsideTheFileIsAskedAgain) {
  const std::string file =
      data_file({{"TREND", texts(trend_prices())}, {"OTHER", texts(trend_prices())}});
  const std::string prompt = "WHICH FUND DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ? ";
  for (const char* refused : {"0", "3", "-1"}) {
    SCOPED_TRACE(refused);
    auto shot = play(file, settings(1, kPlain), std::string(refused) + "<Enter>");
    EXPECT_EQ(shot.text(23, 1, static_cast<int>(prompt.size()) + 1), prompt + " ") << shot.screen();
    EXPECT_EQ(shot.fg(23, 7), 14) << "the word FUND";
    EXPECT_EQ(shot.find_row("CURRENTLY THERE ARE"), 0);
  }
  auto taken = play(file, settings(1, kPlain), "3<Enter>2<Enter>");
  EXPECT_TRUE(taken.shows(1, 1, "CURRENTLY THERE ARE  12  DAYS")) << taken.screen();
  auto chart = play(file, settings(1, kPlain), "2<Enter><Enter><Enter>Y");
  EXPECT_EQ(chart.text(23, 35, 34), "DASHED 'INDEX LINE' COMPARES OTHER") << chart.screen();
  EXPECT_EQ(chart.fg(23, 35), 7);
  EXPECT_EQ(chart.fg(23, 64), 3);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// GROWTH rises from 10 by 1 a day, BONDS falls from 50 by 1 a day.
std::string two_funds() {
  return testing::data_file(
      {{"GROWTH", testing::prices(12, 10, 1)}, {"BONDS", testing::prices(12, 50, -1)}});
}

// Nothing drawn but the price curve; the oscillator flag off.
common::charts::Settings no_lines() {
  common::charts::Settings s = testing::plain_settings();
  s.oscillator_flag = 0;
  return s;
}

const std::string kGraphs = "C3<Enter>FUNDS<Enter><Enter>";

class PriceChartLines : public testing::HeadlessRun {
 protected:
  void start(const common::charts::Settings& s) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", two_funds());
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(s));
  }
};

TEST_F(PriceChartLines, TwoDayRangeAndTheOverboughtLinesPressedTwice) {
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

TEST_F(PriceChartLines, IndexLineOfTheFundItselfFollowsItsCurve) {
  common::charts::Settings s = no_lines();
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

TEST_F(PriceChartLines, IndexBelowEveryPriceWidensTheScaleNotTheLevels) {
  common::charts::Settings s = no_lines();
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
