// The daily update end to end: vtrega4s in the headless mode, drive C a
// fixture folder; the data files are checked byte for byte and the screens
// through their snapshots.
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt::testing {
namespace {

// Prices that wander, so that every span of the summary differs.
std::vector<float> wandering(int days, float start, int seed) {
  std::vector<float> p;
  float price = start;
  for (int d = 0; d < days; ++d) {
    // Each step lies between -1.25 and 1.25, and any 11 steps in a row add up to zero, so prices
    // stay near the start. With start 10 and seed 1, day 0 gives (3 % 11 - 5) * 0.25 = -0.5, so
    // the first price is 9.5. Quarters are exact in a float.
    price += static_cast<float>(((d * 7 + seed * 3) % 11) - 5) * 0.25f;
    p.push_back(price);
  }
  return p;
}

// The drive question, then option 1 of the main menu.
const std::string kUpdate = "C1<Enter>";

using DailyUpdateHeadless = MainHeadlessRun;

TEST_F(DailyUpdateHeadless, FirstUpdateOfAnEmptyFileShowsZeroAndSavesDayOne) {
  put("NEWF", "2,0\r\n\"GROWTH FUND\"\r\n\"INDEX\"\r\n");
  // The y acts without an Enter; the Enter after the saving snapshot ends the wait on that screen.
  EXPECT_EQ(play(kUpdate + "NEWF<Enter><snap entry>12.5<Enter>8<Enter>y<snap saving><Enter>"
                           "<snap notice>"),
            3);
  EXPECT_TRUE(shows("entry", 14, 30, "LAST PRICE:  0.00")) << screen("entry");
  EXPECT_TRUE(shows("entry", 12, 30, "FUND/STOCK:GROWTH FUND"));
  // Column 41 is the first cell after the colon: colour 15 on 1.
  EXPECT_EQ(attr("entry", 14, 41), "f1.");
  EXPECT_TRUE(shows("entry", 20, 33, "RECORD: 1  OF  2 "));
  // Prices are grouped by fund, so each new one goes in after its own fund's name, not at the end
  // of the file.
  EXPECT_EQ(file("NEWF"), "2,1\r\n\"GROWTH FUND\"\r\n12.5\r\n\"INDEX\"\r\n8\r\n");
  // Row 0 means that the text is nowhere on the screen.
  EXPECT_NE(find_row("saving", "NOW SAVING FILE: NEWF"), 0) << screen("saving");
  EXPECT_TRUE(shows("saving", 23, 10, "PRESS <ENTER> TO CONTINUE..."));
  // One day is too few for the time-saver menu.
  EXPECT_TRUE(shows("notice", 10, 10, "THE FILE, <NEWF> CURRENTLY HAS ONLY  1  DAYS OF DATA."))
      << screen("notice");
}

TEST_F(DailyUpdateHeadless, CheckRowCorrectionAndSave) {
  put("F", data_file({{"A", {1, 2}}, {"B", {3, 4}}, {"C", {5, 6}}}, 2));
  // After n come the fund number and its new price, then the question returns and needs its own y
  // before anything is saved.
  EXPECT_EQ(play(kUpdate + "F<Enter>12.5<Enter>8<Enter>101.25<Enter><snap check>"
                           "n2<Enter>9.75<Enter><snap corrected>y<Enter>"),
            3);
  EXPECT_TRUE(shows("check", 3, 1, " 1 .) A- 12.5 ")) << screen("check");
  EXPECT_TRUE(shows("check", 3, 26, " 2 .) B- 8 "));
  EXPECT_TRUE(shows("check", 3, 53, " 3 .) C- 101.25 "));
  EXPECT_TRUE(shows("check", 5, 1, "IS EVERYTHING CORRECT..<Y/N> ?"));
  EXPECT_TRUE(shows("corrected", 3, 26, " 2 .) B- 9.75 ")) << screen("corrected");
  EXPECT_TRUE(shows("corrected", 3, 1, " 1 .) A- 12.5 "));
  // The corrected 9.75 takes the place of the 8, so each fund gains just one day.
  EXPECT_EQ(file("F"),
            data_file({{"A", {1, 2, 12.5f}}, {"B", {3, 4, 9.75f}}, {"C", {5, 6, 101.25f}}}, 3));
}

TEST_F(DailyUpdateHeadless, XAtTheSecondFundLeavesTheFileAsItWas) {
  const std::string before =
      data_file({{"A", wandering(20, 10, 1)}, {"B", wandering(20, 30, 2)}}, 20);
  put("F", before);
  // The price 12 for the first fund has already been accepted when x is typed, so this proves that
  // entries reach the file only after the whole list is confirmed.
  EXPECT_EQ(play(kUpdate + "F<Enter>12<Enter>x<Enter><snap menu>"), 3);
  EXPECT_EQ(file("F"), before);
  EXPECT_TRUE(shows("menu", 14, 15, " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    "))
      << screen("menu");
}

TEST_F(DailyUpdateHeadless, FullFileRollsOverAndTheSummaryMatchesAFreshLoad) {
  const std::vector<float> a = wandering(130, 50, 1);
  const std::vector<float> b = wandering(130, 80, 4);
  put("FULL", data_file({{"A LONG FUND NAME", a}, {"B", b}}, 130));
  // Update, then the time-saver's PRINT / SORT.
  EXPECT_EQ(play(kUpdate + "FULL<Enter>61.5<Enter>77.25<Enter>y<Enter><snap timesaver>"
                           "2<Enter><snap memory>"),
            3);
  // The oldest day drops out and today's price goes on the end, so the day count stays at 130.
  std::vector<float> a2(a.begin() + 1, a.end());
  std::vector<float> b2(b.begin() + 1, b.end());
  a2.push_back(61.5f);
  b2.push_back(77.25f);
  EXPECT_EQ(file("FULL"), data_file({{"A LONG FUND NAME", a2}, {"B", b2}}, 130));
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");

  // A fresh run loads the saved file through option 2.
  EXPECT_EQ(play("C2<Enter>FULL<Enter><snap fresh>"), 3);
  // Stop here if the summary did not come up, as two equal wrong screens would pass the row
  // comparison below.
  ASSERT_TRUE(shows("fresh", 2, 1, "FUND")) << screen("fresh");
  for (int r = 1; r <= 25; ++r) {
    // The memory snapshot is from the first run and has to outlast the second one.
    EXPECT_EQ(row("memory", r), row("fresh", r)) << "row " << r << "\n" << screen("memory");
  }
}

// The time-saver menu needs 10 days: its minimum-days check follows the save.
struct DaysAfter {
  int days_before;
  bool notice;
};
// Lets a failing case print in words instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const DaysAfter& c) {
  return out << c.days_before << " days before";
}

class DaysAfterUpdate : public MainHeadlessRun, public ::testing::WithParamInterface<DaysAfter> {};

TEST_P(DaysAfterUpdate, NoticeOrTimeSaverMenu) {
  const int days = GetParam().days_before;
  put("F", data_file({{"A", wandering(days, 10, 1)}}, days));
  EXPECT_EQ(play(kUpdate + "F<Enter>11<Enter>y<Enter><snap after>"), 3);
  // The 9 in the notice is fixed text that fits only the case of 8 days before; another notice
  // case would need it computed.
  if (GetParam().notice) {
    EXPECT_TRUE(shows("after", 10, 10, "THE FILE, <F> CURRENTLY HAS ONLY  9  DAYS OF DATA."))
        << screen("after");
    EXPECT_TRUE(
        shows("after", 11, 10, "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH."));
  } else {
    EXPECT_TRUE(shows("after", 11, 29, " 1.) GRAPH DATA        ")) << screen("after");
    EXPECT_EQ(attr("after", 11, 29), "f1.");
    EXPECT_TRUE(shows("after", 13, 29, " 2.) PRINT / SORT"));
  }
}

// The two sides of the limit: 8 + 1 = 9 days brings the notice, 9 + 1 = 10 the menu. The new day
// therefore counts.
INSTANTIATE_TEST_SUITE_P(Days, DaysAfterUpdate,
                         ::testing::Values(DaysAfter{8, true}, DaysAfter{9, false}));

TEST_F(DailyUpdateHeadless, RefusedEntriesAreReadAgainWithoutAWord) {
  put("F", data_file({{"A", {5}}, {"B", {6}}}, 1));
  // Zero, letters and a bare Enter are each refused. Had one been taken, the 4 would have gone to
  // fund B instead of A.
  EXPECT_EQ(play(kUpdate + "F<Enter>0<Enter>abc<Enter><Enter><snap again>4<Enter>7<Enter>y<Enter>"),
            3);
  EXPECT_TRUE(shows("again", 20, 33, "RECORD: 1  OF  2 ")) << screen("again");
  // The refused text is wiped from the seven cells of the entry box.
  EXPECT_TRUE(shows("again", 16, 41, "       "));
  EXPECT_EQ(file("F"), data_file({{"A", {5, 4}}, {"B", {6, 7}}}, 2));
}

TEST_F(DailyUpdateHeadless, MissingFileAsksAgainUnderTheListing) {
  put("F", data_file({{"A", {5}}}, 1));
  EXPECT_EQ(play(kUpdate + "NOPE<Enter><snap missing>F<Enter>6<Enter>y<Enter>"), 3);
  const int r = find_row("missing", "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  // With r at 0 the checks below would read rows 2 and 3, which have nothing to do with the
  // message.
  ASSERT_NE(r, 0) << screen("missing");
  EXPECT_TRUE(shows("missing", r + 2, 1, "ENTER FILE TO UPDATE"));
  EXPECT_TRUE(shows("missing", r + 3, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "));
  EXPECT_EQ(file("F"), data_file({{"A", {5, 6}}}, 2));
}

}  // namespace
}  // namespace vt::testing
