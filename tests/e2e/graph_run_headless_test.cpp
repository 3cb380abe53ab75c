// The graph run end to end: vtrega4s in the headless mode from the main
// menu's option 3, with the settings file in the working folder and the data
// file on drive C.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// The price curve and a five-day average.
charts::Settings usual_settings() {
  // Starts from the plain settings so that a test names only what it changes; the 5 comes back on
  // the chart as "MOV AVE = 5  DAYS".
  charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 5;
  return s;
}

// The drive question, then option 3 of the main menu and the file FUNDS.
const std::string kGraphs = "C3<Enter>FUNDS<Enter>";

// Each test finds a complete, working setup: drive C with a file of two funds, and a settings
// file. A test for a bad setup then spoils just one part of it.
class GraphRunHeadless : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", testing::data_file({{"GROWTH", testing::prices(12, 10, 1)},
                                                  {"BONDS", testing::prices(12, 50, -1)}}));
    // The settings file lies in the working folder itself, not under C/ with the data.
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(usual_settings()));
  }
};

TEST_F(GraphRunHeadless, FromTheFilePromptToTheTimeSaverMenu) {
  // The first three Enters leave the settings screen and take the default at both day questions. Y
  // draws GROWTH, Enter goes on to BONDS, and N there brings up the last-fund notice. The question
  // still takes a Y after it, so BONDS is drawn, and Enter then leads to the review question,
  // where N opens the time-saver menu.
  auto r = fx_.run("vtrega4s", kGraphs +
                                   "<snap settings><Enter><Enter><Enter><snap fund>Y"
                                   "<snap chart><Enter>N<snap last>Y<Enter><snap review>N"
                                   "<snap saver>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto settings = fx_.load_snapshot("settings");
  EXPECT_TRUE(settings.text(2, 25, 31) == "- CURRENT SETTINGS FOR GRAPHS -") << settings.screen();
  EXPECT_EQ(settings.text(5, 72, 5), "<YES>");
  auto fund = fx_.load_snapshot("fund");
  EXPECT_EQ(fund.text(1, 1, 52), "WOULD YOU LIKE TO GRAPH THE GROWTH FUND? <default=Y>")
      << fund.screen();
  auto chart = fx_.load_snapshot("chart");
  EXPECT_EQ(chart.text(23, 1, 25), "GROWTH FUND (DAY 1 - 12 )") << chart.screen();
  EXPECT_EQ(chart.fg(23, 1), 14);
  EXPECT_EQ(chart.text(1, 1, 33), "<I>ND. SCN. <L>INES <ENTER>=CONT.");
  EXPECT_EQ(chart.text(1, 40, 17), "MOV AVE = 5  DAYS");
  EXPECT_EQ(chart.pixel(60, 100), 1);
  EXPECT_EQ(chart.pixel(600, 38), 1);
  auto last = fx_.load_snapshot("last");
  EXPECT_EQ(last.text(12, 26, 28), "-- LAST FUND OF THIS FILE --") << last.screen();
  EXPECT_TRUE(last.blink(12, 26));
  EXPECT_EQ(last.fg(12, 26), 15);
  auto review = fx_.load_snapshot("review");
  EXPECT_EQ(review.text(12, 18, 47), "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?");
  auto saver = fx_.load_snapshot("saver");
  EXPECT_NE(saver.find_row("( For data CURRENTLY loaded)"), 0) << saver.screen();
}

TEST_F(GraphRunHeadless, MissingSettingsFileIsReportedAtTheFilePrompt) {
  // C/FUNDS stays in place, so the "FILE DOES NOT EXIST" below can come only from the settings
  // file.
  std::filesystem::remove(fx_.path("VTRSETUP.40"));
  auto r = fx_.run("vtrega4s", kGraphs + "<snap missing>X<Enter><snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto missing = fx_.load_snapshot("missing");
  int row = missing.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  // find_row gives 0 for a text that is not on the screen; going on would read the rows next to 0
  // and hide the real failure.
  ASSERT_NE(row, 0) << missing.screen();
  EXPECT_EQ(missing.text(row + 1, 1, 21), "ENTER THE FILE TO BE ");
  EXPECT_EQ(missing.text(row + 1, 22, 9), "GRAPHED..");
  EXPECT_EQ(missing.fg(row + 1, 22), 9);
  EXPECT_FALSE(fx_.exists("VTRSETUP.40")) << "the program never makes the file itself";
}

TEST_F(GraphRunHeadless, DamagedSettingsFileIsRefusedNamingItAndLeftAlone) {
  const auto files = testing::damaged_files("settings");
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string& damaged = file.bytes;
    // Replaces the good file from SetUp, and then the damaged one of the round before, as all
    // rounds share one fixture.
    fx_.write_file("VTRSETUP.40", damaged);
    auto r = fx_.run("vtrega4s", kGraphs + "<snap refused>X<Enter>");
    EXPECT_EQ(r.status, 3) << r.err;
    auto refused = fx_.load_snapshot("refused");
    // The refusal has to name the settings file, since the name typed at the prompt was that of
    // the data file, FUNDS.
    int row = refused.find_row("VTRSETUP.40");
    ASSERT_NE(row, 0) << refused.screen();
    EXPECT_EQ(refused.text(row + 1, 1, 21), "ENTER THE FILE TO BE ");
    EXPECT_EQ(fx_.read_file("VTRSETUP.40"), damaged);
  }
}

TEST_F(GraphRunHeadless, DialogWritesTheFileTheNextScreenShows) {
  // Group days 3 refused, 4 taken; the dampening question left empty.
  auto r = fx_.run("vtrega4s", kGraphs + "93<Enter><snap few>x4<Enter><Enter><snap after>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto few = fx_.load_snapshot("few");
  EXPECT_NE(few.find_row("4 DAYS MINIMUM REQUIRED..."), 0) << few.screen();
  EXPECT_EQ(few.fg(few.find_row("4 DAYS MINIMUM REQUIRED..."), 1), 12);
  // The saved file is compared as a whole, so the dialog must change these two values and carry
  // all other settings over unchanged. The 1.5 is what an empty answer to the dampening question
  // leaves.
  charts::Settings expected = usual_settings();
  expected.group_days = 4;
  expected.dampening_factor = 1.5f;
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), charts::format_settings_file(expected));
  auto after = fx_.load_snapshot("after");
  int group = after.find_row("9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):");
  ASSERT_NE(group, 0) << after.screen();
  EXPECT_EQ(after.text(group, 72, 5), "< 4 >");
  EXPECT_EQ(after.text(group + 1, 72, 7), "< 1.5 >");
}

TEST_F(GraphRunHeadless, SorryWithOneAverageLeavesConvergenceOff) {
  // 5 picks the convergence line and Y asks to turn it on. Only the first average was switched on
  // over the plain settings, so the line must stay at <NO> and the file must keep the bytes SetUp
  // gave it.
  auto r = fx_.run("vtrega4s", kGraphs + "5Y<snap after>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto after = fx_.load_snapshot("after");
  int row = after.find_row("5.> DISPLAY CONVERGENCE/DIVERGENCE");
  ASSERT_NE(row, 0) << after.screen();
  EXPECT_EQ(after.text(row, 72, 4), "<NO>");
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), charts::format_settings_file(usual_settings()));
}

}  // namespace
}  // namespace vt
