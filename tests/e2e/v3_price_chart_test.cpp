// The graph run and the price chart end to end: the day range screen and the
// fund question as printed, the labels and legends of a chart over part of
// the file, where each smoothed line begins, and the convergence marks.
#include <gtest/gtest.h>

#include <cmath>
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
  // The first line gives the fund count and the days per fund. Each fund follows as a quoted name
  // and one price per line, oldest first, so GROWTH ends at 29 and BONDS at 41.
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

// The drive, data file and settings file live in fx_, inherited from the base class, and play()
// fills them before it starts the program.
class PriceChartE2e : public vt::testing::HeadlessRun {
 protected:
  // Keys start at the day range screen, because kToRange has already been typed. The returned
  // snapshot is taken after the last key; a test that needs an earlier screen puts its own snap
  // into the keys and loads it from fx_. The data is stored as FUNDS because kToRange types that
  // name.
  e2e::Snapshot play(const charts::Settings& s, const std::string& keys,
                     const std::string& data = funds_file()) {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", data);
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(s));
    auto r = fx_.run("vtrega4s", kToRange + keys + "<snap shot>");
    // Status 3 means the typed keys ran out while the program was still waiting for input, which
    // is the expected end here.
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

TEST_F(PriceChartE2e, DayRangeScreenAsPrinted) {
  // Answering just the starting day leaves both questions on screen. The ending question still
  // offers days from 2, although 4 was chosen as the start.
  auto shot = play(vt::testing::plain_settings(), "4<Enter>");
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

TEST_F(PriceChartE2e, FundQuestionAsPrinted) {
  // The two Enters accept the default range, days 1 to 20, and leave the fund question waiting.
  auto shot = play(vt::testing::plain_settings(), "<Enter><Enter>");
  EXPECT_EQ(shot.text(1, 1, 53), "WOULD YOU LIKE TO GRAPH THE GROWTH FUND? <default=Y> ")
      << shot.screen();
  EXPECT_EQ(shot.fg(1, 1), 11);
  EXPECT_EQ(shot.fg(1, 29), 14);
  EXPECT_EQ(shot.fg(1, 35), 11);
  EXPECT_EQ(shot.text(3, 1, 56), "    <Y>es   <N>o   <Q>uit   <B>ack to previous graph    ");
  EXPECT_EQ(shot.fg(3, 5), 12);
}

TEST_F(PriceChartE2e, LabelsTitleAndLegendsOverPartOfTheFile) {
  charts::Settings s = vt::testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 1;
  s.second_average_days = 5;
  s.trend_line_flag = 1;
  s.lower_trend_factor = .95f;
  s.lower_trend_days = 10;
  s.upper_trend_factor = 1.05f;
  s.upper_trend_days = 10;
  // A ten-day average has no value before day 10, so none falls within days 3 to 9, yet its
  // legends must still be printed.
  auto shot = play(s, "3<Enter>9<Enter>Y");
  EXPECT_EQ(shot.text(23, 1, 25), "GROWTH FUND (DAY 3 - 9 ) ") << shot.screen();
  EXPECT_EQ(shot.fg(23, 1), 14);
  // The first day's digit over the left edge, the last day's left of the
  // trend line legend that follows them.
  EXPECT_EQ(shot.text(2, 8, 1), "3");
  // The legend fills columns 13 to 73 and ends right against the last day's label at column 74.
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

// Two-digit labels begin at columns 8 and 74, just like single digits. The blank expected at
// column 73 holds only while the trend line legend is off.
TEST_F(PriceChartE2e, DayLabelsOfATwoDigitRangeWithoutLegends) {
  auto shot = play(vt::testing::plain_settings(), "11<Enter>20<Enter>Y");
  EXPECT_EQ(shot.text(2, 7, 4), " 11 ") << shot.screen();
  EXPECT_EQ(shot.text(2, 73, 4), " 20 ");
  EXPECT_EQ(shot.text(23, 1, 26), "GROWTH FUND (DAY 11 - 20 )");
}

// Where a smoothed line of the wave begins: columns of the chart (right
// of the frame's left side) holding its colour.
struct LineStart {
  const char* name;
  std::function<void(charts::Settings&)> turn_on;
  int colour;
  bool solid;
  int first_day;
  int last_day;
  // For a line that appears, this is the later of the first day shown and the length of its
  // average.
  int line_day;  // the day the line begins at; 0 when only a starting point shows
};

// The list is built on first call, so its size and names are available when the suite is
// instantiated. The tests take an index into it as their parameter.
const std::vector<LineStart>& line_starts() {
  static const std::vector<LineStart> cases = {
      {"TenDayAverageFromDayOne",
       [](charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 1, 20, 10},
      {"TenDayAverageFromDayFive",
       [](charts::Settings& s) {
         // Days before the chart's range count towards the average: starting at day 5, the line
         // begins at day 10, not day 14.
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 5, 20, 10},
      {"TenDayAverageFromDayTwelveRunsFromTheEdge",
       [](charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 10;
       },
       7, true, 12, 20, 12},
      {"AverageLongerThanTheFile",
       [](charts::Settings& s) {
         s.first_average_flag = 1;
         s.first_average_days = 30;
       },
       7, true, 1, 20, 0},
      {"SecondAverageOfSixDays",
       [](charts::Settings& s) {
         s.second_average_flag = 1;
         s.second_average_days = 6;
       },
       4, true, 1, 20, 6},
      {"LowerTrendLineOfEightDays",
       [](charts::Settings& s) {
         s.trend_line_flag = 1;
         s.lower_trend_factor = .95f;
         s.lower_trend_days = 8;
         s.upper_trend_factor = 1.05f;
         // Thirty days exceed the twenty in the file, so the upper line never gets going and
         // cannot be mistaken for the lower one.
         s.upper_trend_days = 30;
       },
       12, false, 1, 20, 8},
      {"FilterZonesOfTenDays",
       [](charts::Settings& s) {
         s.filter_zone_flag = 1;
         s.filter_days = 10;
         s.filter_percent = 5;
       },
       3, false, 1, 20, 10},
  };
  return cases;
}

class LineStartTable : public PriceChartE2e, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LineStartTable, LineBeginsAtItsDay) {
  const LineStart& c = line_starts()[GetParam()];
  charts::Settings s = vt::testing::plain_settings();
  c.turn_on(s);
  auto shot =
      play(s, std::to_string(c.first_day) + "<Enter>" + std::to_string(c.last_day) + "<Enter>Y",
           wave_file());
  ASSERT_EQ(shot.width, 640) << shot.screen();
  auto coloured = [&](int x) {
    // Starting at 36 skips the legends on text rows 1 and 2, which can share a line's colour, as
    // the second average's legend does with colour 4.
    for (int y = 36; y < 350; ++y) {
      if (shot.pixel(x, y) == c.colour) return true;
    }
    return false;
  };
  // The first day sits at x 60 and the last at x 600, so days 1 to 20 are 540 / 19 = 28.42 pixels
  // apart.
  const float width = 540.0f / static_cast<float>(c.last_day - c.first_day);
  if (c.line_day == 0) {
    for (int x = 61; x <= 600; ++x) EXPECT_FALSE(coloured(x)) << x;
    EXPECT_TRUE(coloured(60)) << "the starting point";
    return;
  }
  // For day 10 of days 1 to 20 this is 60 + 9 * 28.42 = 315.8, rounded to 316. The checks below
  // allow one pixel either way.
  const int start_x =
      static_cast<int>(std::lround(60 + width * static_cast<float>(c.line_day - c.first_day)));
  for (int x = 61; x < start_x - 1; ++x) EXPECT_FALSE(coloured(x)) << x;
  EXPECT_TRUE(coloured(start_x) || coloured(start_x - 1) || coloured(start_x + 1));
  int beyond = 0;
  // A solid line must colour each column up to the right edge; a dotted one needs just some colour
  // past its start.
  for (int x = start_x + 2; x <= 600; ++x) {
    if (coloured(x)) {
      ++beyond;
    } else if (c.solid) {
      ADD_FAILURE() << "gap in a solid line at " << x;
    }
  }
  EXPECT_GT(beyond, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineStartTable,
                         ::testing::Range<std::size_t>(0, line_starts().size()),
                         [](const auto& info) { return line_starts()[info.param].name; });

TEST_F(PriceChartE2e, EqualAveragesPutEveryConvergenceMarkOnTheBottomSide) {
  charts::Settings s = vt::testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 4;
  s.second_average_flag = 1;
  s.second_average_days = 4;
  s.convergence_flag = 1;
  auto shot = play(s, "<Enter><Enter>Y");
  const float width = 540.0f / 19;
  float x = 60;
  for (int day = 2; day <= 20; ++day) {
    // Adding the step repeatedly accumulates float rounding that a single multiplication would
    // not, which can matter when a position lies near half a pixel.
    x = x + width;
    // Marks stand one pixel right of their day: day 2 gives 89.42, so 89, and day 20 gives 601,
    // which is why the scan below runs to 601.
    int mark_x = static_cast<int>(std::lround(x + 1));
    EXPECT_EQ(shot.pixel(mark_x, 290), 14) << day;
  }
  // The scan stops at 300 because the chart title on text row 23, lower down, is also in colour
  // 14.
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
    // INDEX gains 1.5 a day. Integer division drops the half on odd days and the ".5" text puts it
    // back: d = 1 gives 11.5, d = 2 gives 13.
    f += (d % 2 == 0 ? std::to_string(10 + 3 * d / 2) : std::to_string(10 + 3 * d / 2) + ".5");
    f += "\r\n";
  }
  return f;
}

TEST_F(PriceChartE2e, OverboughtLinesMarkTheFundsOwnSpanOnTheWidenedScale) {
  charts::Settings s = vt::testing::plain_settings();
  s.index_flag = 1;
  // The 2 answers a question that comes before the day range; the next two Enters accept the whole
  // range. The final S has no snap of its own because play() adds one.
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
    // The levels lie at 80 % and 20 % of the fund's span of 10 to 20. With price 10 at y 290 and
    // 25 at y 38, level 18 falls at 290 - 8 / 15 * 252 = 155.6. The lines invert the low three
    // colour bits of what is beneath them.
    EXPECT_EQ(once.pixel(x, 156), before.pixel(x, 156) ^ 7) << x;
    EXPECT_EQ(once.pixel(x, 256), before.pixel(x, 256) ^ 7) << x;
  }
  // Inverting the same bits twice restores them, so a second S must bring back the whole picture
  // and a third must match the first.
  EXPECT_EQ(twice.pixels, before.pixels);
  EXPECT_EQ(thrice.pixels, once.pixels);
}

}  // namespace
}  // namespace vt
