// The line cursor at the edges of the chart through the real main program:
// every day of the graph range is reached by stepping, a step wraps only
// when it would really leave the chart, and on ranges of two to five days
// the cursor starts on the chart, at the first day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// TREND closes at 10 + day over 40 days, so the readout's price tells the
// day it was read from.
class LineCursorEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/TREND", testing::data_file({{"TREND", testing::prices(40, 11)}}));
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(testing::plain_settings()));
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

TEST_F(LineCursorEdges, EveryDayIsReachedAndOnlyAStepOffTheChartWraps) {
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

TEST_F(LineCursorEdges, ShortRangesStartAtTheFirstDayOnTheLeftEdge) {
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
