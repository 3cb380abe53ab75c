// The daily update end to end: vtrega4s in the headless mode, drive C a
// fixture folder; the data files are checked byte for byte and the screens
// through their snapshots. The entry screen's places and colours, the price
// check for every number of funds and its yes/no answer, the correction, the
// saving line and its Enter wait, the roll-over of a full file, the
// minimum-days check after the save, the recovery screens of option 1 and
// prices typed with a decimal comma.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt::testing {
namespace {

// Prices that wander, so that every span of the summary differs.
std::vector<float> wandering(int days, float start, int seed) {
  std::vector<float> p;
  float price = start;
  for (int d = 0; d < days; ++d) {
    price += static_cast<float>(((d * 7 + seed * 3) % 11) - 5) * 0.25f;
    p.push_back(price);
  }
  return p;
}

// The drive question, then option 1 of the main menu.
const std::string kUpdate = "C1<Enter>";

using DailyUpdate = MainHeadlessRun;

TEST_F(DailyUpdate, FirstUpdateOfAnEmptyFileShowsZeroAndSavesDayOne) {
  put("NEWF", "2,0\r\n\"GROWTH FUND\"\r\n\"INDEX\"\r\n");
  EXPECT_EQ(play(kUpdate + "NEWF<Enter><snap entry>12.5<Enter>8<Enter>y<snap saving><Enter>"
                           "<snap notice>"),
            3);
  EXPECT_TRUE(shows("entry", 14, 30, "LAST PRICE:  0.00")) << screen("entry");
  EXPECT_TRUE(shows("entry", 12, 30, "FUND/STOCK:GROWTH FUND"));
  EXPECT_EQ(attr("entry", 14, 41), "f1.");
  EXPECT_TRUE(shows("entry", 20, 33, "RECORD: 1  OF  2 "));
  EXPECT_EQ(file("NEWF"), "2,1\r\n\"GROWTH FUND\"\r\n12.5\r\n\"INDEX\"\r\n8\r\n");
  EXPECT_NE(find_row("saving", "NOW SAVING FILE: NEWF"), 0) << screen("saving");
  EXPECT_TRUE(shows("saving", 23, 10, "PRESS <ENTER> TO CONTINUE..."));
  // One day is too few for the time-saver menu.
  EXPECT_TRUE(shows("notice", 10, 10, "THE FILE, <NEWF> CURRENTLY HAS ONLY  1  DAYS OF DATA."))
      << screen("notice");
}

TEST_F(DailyUpdate, CheckRowCorrectionAndSave) {
  put("F", data_file({{"A", {1, 2}}, {"B", {3, 4}}, {"C", {5, 6}}}, 2));
  EXPECT_EQ(play(kUpdate + "F<Enter>12.5<Enter>8<Enter>101.25<Enter><snap check>"
                           "n2<Enter>9.75<Enter><snap corrected>y<Enter>"),
            3);
  EXPECT_TRUE(shows("check", 3, 1, " 1 .) A- 12.5 ")) << screen("check");
  EXPECT_TRUE(shows("check", 3, 26, " 2 .) B- 8 "));
  EXPECT_TRUE(shows("check", 3, 53, " 3 .) C- 101.25 "));
  EXPECT_TRUE(shows("check", 5, 1, "IS EVERYTHING CORRECT..<Y/N> ?"));
  EXPECT_TRUE(shows("corrected", 3, 26, " 2 .) B- 9.75 ")) << screen("corrected");
  EXPECT_TRUE(shows("corrected", 3, 1, " 1 .) A- 12.5 "));
  EXPECT_EQ(file("F"),
            data_file({{"A", {1, 2, 12.5f}}, {"B", {3, 4, 9.75f}}, {"C", {5, 6, 101.25f}}}, 3));
}

TEST_F(DailyUpdate, XAtTheSecondFundLeavesTheFileAsItWas) {
  const std::string before =
      data_file({{"A", wandering(20, 10, 1)}, {"B", wandering(20, 30, 2)}}, 20);
  put("F", before);
  EXPECT_EQ(play(kUpdate + "F<Enter>12<Enter>x<Enter><snap menu>"), 3);
  EXPECT_EQ(file("F"), before);
  EXPECT_TRUE(shows("menu", 14, 15, " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    "))
      << screen("menu");
}

TEST_F(DailyUpdate, FullFileRollsOverAndTheSummaryMatchesAFreshLoad) {
  const std::vector<float> a = wandering(130, 50, 1);
  const std::vector<float> b = wandering(130, 80, 4);
  put("FULL", data_file({{"A LONG FUND NAME", a}, {"B", b}}, 130));
  // Update, then the time-saver's PRINT / SORT.
  EXPECT_EQ(play(kUpdate + "FULL<Enter>61.5<Enter>77.25<Enter>y<Enter><snap timesaver>"
                           "2<Enter><snap memory>"),
            3);
  std::vector<float> a2(a.begin() + 1, a.end());
  std::vector<float> b2(b.begin() + 1, b.end());
  a2.push_back(61.5f);
  b2.push_back(77.25f);
  EXPECT_EQ(file("FULL"), data_file({{"A LONG FUND NAME", a2}, {"B", b2}}, 130));
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");

  // A fresh run loads the saved file through option 2.
  EXPECT_EQ(play("C2<Enter>FULL<Enter><snap fresh>"), 3);
  ASSERT_TRUE(shows("fresh", 2, 1, "FUND")) << screen("fresh");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row("memory", r), row("fresh", r)) << "row " << r << "\n" << screen("memory");
  }
}

// The time-saver menu needs 10 days: its minimum-days check follows the
// save. Days below ten end the update with the notice, whose key leads to the
// main menu; ten days give the time-saver menu.
struct DaysAfter {
  int days_before;  // in the file; one more after the update
  bool notice;
};
std::ostream& operator<<(std::ostream& out, const DaysAfter& c) {
  return out << c.days_before << " days before";
}

class DaysAfterUpdate : public MainHeadlessRun, public ::testing::WithParamInterface<DaysAfter> {};

TEST_P(DaysAfterUpdate, NoticeOrTimeSaverMenu) {
  const int days = GetParam().days_before;
  put("FUNDS", data_file({{"A", wandering(days, 10, 1)}}, days));
  EXPECT_EQ(play(kUpdate + "FUNDS<Enter>11<Enter>y<Enter><snap after><Space><snap menu>"), 3);
  const e2e::Snapshot s = fx_.load_snapshot("after");
  ASSERT_TRUE(s.exists);
  if (!GetParam().notice) {
    EXPECT_EQ(s.find_row("A MINIMUM OF 10 DAYS"), 0) << s.screen();
    const std::string title = "      T I M E   S A V E R   O P T I O N S    M E N U ";
    EXPECT_EQ(s.text(3, 11, static_cast<int>(title.size())), title) << s.screen();
    EXPECT_EQ(s.fg(3, 17), 3);
    EXPECT_TRUE(s.shows(11, 29, " 1.) GRAPH DATA        ")) << s.screen();
    EXPECT_EQ(s.attr(11, 29), "f1.");
    EXPECT_TRUE(s.shows(13, 29, " 2.) PRINT / SORT"));
    e2e::expect_bar_on(s, e2e::kTimeSaver, 1, "ten days");
    return;
  }
  const std::string row10 =
      "THE FILE, <FUNDS> CURRENTLY HAS ONLY  " + std::to_string(days + 1) + "  DAYS OF DATA.";
  EXPECT_TRUE(s.shows(10, 10, row10)) << s.screen();
  // File name and day count in colour 12, the words in colour 11.
  EXPECT_EQ(s.fg(10, 10), 11);
  EXPECT_EQ(s.fg(10, 21), 12);
  EXPECT_EQ(s.fg(10, 26), 11);
  EXPECT_EQ(s.fg(10, 47), 12);
  EXPECT_EQ(s.fg(10, 50), 11);
  EXPECT_TRUE(s.shows(11, 10, "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH."));
  EXPECT_TRUE(s.shows(20, 19, "< PRESS A KEY TO RETURN TO MAIN MENU... >"));
  // Any key leads to the main menu.
  e2e::expect_bar_on(fx_.load_snapshot("menu"), e2e::kMainMenu, 5, "after the notice");
}

INSTANTIATE_TEST_SUITE_P(Days, DaysAfterUpdate,
                         ::testing::Values(DaysAfter{0, true}, DaysAfter{8, true},
                                           DaysAfter{9, false}));

TEST_F(DailyUpdate, RefusedEntriesAreReadAgainWithoutAWord) {
  put("F", data_file({{"A", {5}}, {"B", {6}}}, 1));
  EXPECT_EQ(play(kUpdate + "F<Enter>0<Enter>abc<Enter><Enter><snap again>4<Enter>7<Enter>y<Enter>"),
            3);
  EXPECT_TRUE(shows("again", 20, 33, "RECORD: 1  OF  2 ")) << screen("again");
  EXPECT_TRUE(shows("again", 16, 41, "       "));
  EXPECT_EQ(file("F"), data_file({{"A", {5, 4}}, {"B", {6, 7}}}, 2));
}

// A value beyond single precision is refused as 0 is: at today's price the
// box is cleared and read again, at the correction the name is shown again
// for a new price; the file gets only what was taken.
TEST_F(DailyUpdate, PricesBeyondSinglePrecisionAreAskedAgain) {
  put("F", data_file({{"A", {5}}, {"B", {6}}}, 1));
  EXPECT_EQ(play(kUpdate + "F<Enter>1E+40<Enter><snap today>4<Enter>7<Enter>"
                           "n2<Enter>-1e39<Enter><snap correction>8<Enter>y<Enter>"),
            3);
  EXPECT_TRUE(shows("today", 20, 33, "RECORD: 1  OF  2 ")) << screen("today");
  EXPECT_TRUE(shows("today", 16, 41, "       "));
  const int row = find_row("correction", "ENTER CORRECT PRICE OF:");
  ASSERT_NE(row, 0) << screen("correction");
  EXPECT_TRUE(shows("correction", row + 1, 1, "B? -1e39")) << screen("correction");
  EXPECT_TRUE(shows("correction", row + 2, 1, "B? ")) << screen("correction");
  EXPECT_EQ(file("F"), data_file({{"A", {5, 4}}, {"B", {6, 8}}}, 2));
}

TEST_F(DailyUpdate, MissingFileAsksAgainUnderTheListing) {
  put("F", data_file({{"A", {5}}}, 1));
  EXPECT_EQ(play(kUpdate + "NOPE<Enter><snap missing>F<Enter>6<Enter>y<Enter>"), 3);
  const int r = find_row("missing", "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_NE(r, 0) << screen("missing");
  EXPECT_TRUE(shows("missing", r + 2, 1, "ENTER FILE TO UPDATE"));
  EXPECT_TRUE(shows("missing", r + 3, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "));
  EXPECT_EQ(file("F"), data_file({{"A", {5, 6}}}, 2));
}

}  // namespace
}  // namespace vt::testing

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// `funds` funds named A, B, ... with `days` days; fund f's price on day d
// is 10 f + d.
std::string prices_file(int funds, int days) {
  std::string bytes = std::to_string(funds) + "," + std::to_string(days) + "\r\n";
  for (int f = 1; f <= funds; ++f) {
    bytes += "\"" + std::string(1, static_cast<char>('A' + f - 1)) + "\"\r\n";
    for (int d = 1; d <= days; ++d) bytes += std::to_string(10 * f + d) + "\r\n";
  }
  return bytes;
}

const std::string kUpdate = "C1<Enter>";

TEST(DailyUpdateScreens, EntryScreenPlacesAndColours) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(3, 2));
  const auto r = fx.run("vtrega4s", kUpdate + "F<Enter>5<Enter><snap second>7.5");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("second");
  ASSERT_TRUE(s.exists);
  // The title box and its line.
  EXPECT_EQ(s.text(2, 18, 46), "\xC9" + std::string(44, '\xCD') + "\xBB") << s.screen();
  EXPECT_EQ(s.text(3, 18, 1), "\xBA");
  EXPECT_EQ(s.text(3, 63, 1), "\xBA");
  EXPECT_EQ(s.text(4, 18, 46), "\xC8" + std::string(44, '\xCD') + "\xBC");
  EXPECT_EQ(s.fg(2, 18), 15);
  EXPECT_EQ(s.text(3, 20, 40), "ENTER THE CLOSING PRICE FOR EACH FUND...");
  EXPECT_EQ(s.fg(3, 20), 11);
  EXPECT_EQ(s.fg(3, 30), 14);
  EXPECT_EQ(s.fg(3, 42), 14);
  EXPECT_EQ(s.fg(3, 43), 11);
  EXPECT_EQ(s.text(6, 17, 48), "( Enter <X> to abandon and return to MAIN MENU )");
  EXPECT_EQ(s.fg(6, 17), 10);
  // The file, then the second fund with its last price.
  EXPECT_EQ(s.text(10, 23, 19), "CURRENT DATA FILE:F");
  EXPECT_EQ(s.fg(10, 23), 14);
  EXPECT_EQ(s.fg(10, 41), 15);
  EXPECT_EQ(s.bg(10, 41), 1);
  EXPECT_EQ(s.text(12, 30, 12), "FUND/STOCK:B");
  EXPECT_EQ(s.fg(12, 30), 14);
  EXPECT_EQ(s.bg(12, 41), 1);
  EXPECT_EQ(s.text(12, 42, 37), std::string(37, ' '));
  EXPECT_EQ(s.bg(12, 42), 0);
  EXPECT_EQ(s.text(14, 30, 17), "LAST PRICE: 22.00");
  EXPECT_EQ(s.fg(14, 41), 15);
  EXPECT_EQ(s.bg(14, 46), 1);
  EXPECT_EQ(s.text(20, 33, 17), "RECORD: 2  OF  3 ");
  EXPECT_EQ(s.fg(20, 33), 11);
  EXPECT_EQ(s.fg(20, 41), 13);
  EXPECT_EQ(s.fg(20, 44), 11);
  EXPECT_EQ(s.fg(20, 47), 13);
  // The entry box: seven cells of colour 1 on 15, the typing from column 42.
  EXPECT_EQ(s.text(16, 27, 14), "TODAY'S PRICE:");
  EXPECT_EQ(s.fg(16, 27), 11);
  for (int col = 41; col <= 47; ++col) {
    EXPECT_EQ(s.bg(16, col), 15) << col;
    EXPECT_EQ(s.fg(16, col), 1) << col;
  }
  EXPECT_EQ(s.bg(16, 48), 0);
  EXPECT_EQ(s.text(16, 41, 7), "       ");
  const Snapshot typed = fx.load_snapshot("end");
  EXPECT_EQ(typed.text(16, 41, 7), " 7.5   ") << typed.screen();
}

// The rows of the price check: three funds to a row in columns 1, 26 and 53
// and the question on the row that follows the list.
struct CheckCase {
  int funds;
  int question_row;
};
std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
  return out << c.funds << " funds";
}

class PriceCheckRows : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PriceCheckRows, ThreeToARowAndTheQuestionBelow) {
  const int funds = GetParam().funds;
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(funds, 1));
  std::string keys = kUpdate + "F<Enter>";
  for (int f = 1; f <= funds; ++f) keys += std::to_string(f) + ".5<Enter>";
  const auto r = fx.run("vtrega4s", keys + "<snap check>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.text(1, 1, 48), "PLEASE CHECK THE PRICES YOU HAVE JUST ENTERED...") << s.screen();
  EXPECT_EQ(s.fg(1, 1), 14);
  EXPECT_EQ(s.fg(1, 8), 11);
  const int columns[3] = {1, 26, 53};
  for (int f = 1; f <= funds; ++f) {
    const std::string number = " " + std::to_string(f) + " ";
    const std::string entry = number + ".) " + std::string(1, static_cast<char>('A' + f - 1)) +
                              "- " + std::to_string(f) + ".5 ";
    const int row = 3 + (f - 1) / 3;
    EXPECT_EQ(s.text(row, columns[(f - 1) % 3], static_cast<int>(entry.size())), entry)
        << "fund " << f << "\n"
        << s.screen();
  }
  EXPECT_EQ(s.find_row("IS EVERYTHING CORRECT..<Y/N> ?"), GetParam().question_row) << s.screen();
  EXPECT_EQ(s.text(GetParam().question_row, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?");
  EXPECT_EQ(s.fg(GetParam().question_row, 1), 11);
}

// Two funds: the second entry keeps the cursor on its row, so the question
// comes right under the list, as with one fund.
INSTANTIATE_TEST_SUITE_P(Funds, PriceCheckRows,
                         ::testing::Values(CheckCase{1, 4}, CheckCase{2, 4}, CheckCase{3, 5},
                                           CheckCase{4, 5}, CheckCase{5, 6}, CheckCase{6, 6},
                                           CheckCase{9, 7}, CheckCase{10, 7}));

TEST(DailyUpdateScreens, CorrectionPromptsAndARefusedFundNumber) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(2, 1));
  const auto r = fx.run("vtrega4s", kUpdate +
                                        "F<Enter>1<Enter>2<Enter>n<snap asked>15<Enter>"
                                        "<snap refused>2<Enter><snap price>-4<Enter>"
                                        "<snap again>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string prompt = "ENTER THE FUND TO BE CHANGED (1,2,3,...ETC.)? ";
  const Snapshot asked = fx.load_snapshot("asked");
  EXPECT_EQ(asked.row(22), vt::testing::screen_row(prompt)) << asked.screen();
  EXPECT_EQ(asked.fg(22, 1), 11);
  // The prompt is printed again over the refused number's line.
  const Snapshot refused = fx.load_snapshot("refused");
  EXPECT_EQ(refused.text(22, 1, 48), prompt + "15") << refused.screen();
  EXPECT_EQ(refused.find_row("ENTER CORRECT PRICE OF:"), 0);
  const Snapshot price = fx.load_snapshot("price");
  EXPECT_EQ(price.text(22, 1, 48), prompt + "25") << price.screen();
  EXPECT_EQ(price.text(23, 1, 24), "ENTER CORRECT PRICE OF: ");
  EXPECT_EQ(price.fg(23, 1), 11);
  EXPECT_EQ(price.text(24, 1, 3), "B? ");
  EXPECT_EQ(price.fg(24, 1), 14);
  const Snapshot again = fx.load_snapshot("again");
  EXPECT_EQ(again.text(3, 26, 11), " 2 .) B--4 ") << again.screen();
  EXPECT_EQ(fx.read_file("C/F"), "2,2\r\n\"A\"\r\n11\r\n1\r\n\"B\"\r\n21\r\n-4\r\n");
}

TEST(DailyUpdateScreens, SavingLineUnderTheQuestion) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/SMALL.DAT", prices_file(1, 3));
  const auto r = fx.run("vtrega4s", kUpdate + "SMALL.DAT<Enter>9<Enter>y<snap saving>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("saving");
  EXPECT_EQ(s.text(5, 1, 26), "NOW SAVING FILE: SMALL.DAT") << s.screen();
  EXPECT_EQ(s.fg(5, 1), 11);
  EXPECT_EQ(s.fg(5, 18), 10);
  EXPECT_EQ(s.row(23), "         PRESS <ENTER> TO CONTINUE..." + std::string(43, ' '));
  EXPECT_EQ(fx.read_file("C/SMALL.DAT"), "1,4\r\n\"A\"\r\n11\r\n12\r\n13\r\n9\r\n");
}

// A missing file: the listing, the bell line, the message and the prompt
// again, all in colour 12 until the name is typed in colour 10.
TEST(DailyUpdateScreens, MissingFileMessageAndPromptInRed) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(1, 1));
  const auto r = fx.run("vtrega4s", kUpdate + "NOPE<Enter><snap missing>F<snap typed>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("missing");
  const int row = s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_NE(row, 0) << s.screen();
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)");
  EXPECT_EQ(s.row(row - 1), std::string(80, ' '));
  EXPECT_EQ(s.fg(row, 1), 12);
  EXPECT_EQ(s.row(row + 1), std::string(80, ' '));
  EXPECT_EQ(s.text(row + 2, 1, 20), "ENTER FILE TO UPDATE");
  EXPECT_EQ(s.fg(row + 2, 1), 12);
  EXPECT_EQ(s.text(row + 3, 1, 35), "(OR Enter <X>= EXIT TO MAIN MENU): ");
  EXPECT_EQ(s.fg(row + 3, 1), 12);
  const Snapshot typed = fx.load_snapshot("typed");
  EXPECT_EQ(typed.text(row + 3, 36, 1), "F") << typed.screen();
  EXPECT_EQ(typed.fg(row + 3, 36), 10);
}

// No disk in the data drive at option 1: the message in colour 12 with its
// leading blank, and after the entry the update starts again with the
// listing of the drive.
TEST(DailyUpdateScreens, NoDiskAsksForItAndListsAgain) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "B1<Enter><snap disk>ok<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("disk");
  const int row = s.find_row("PLEASE PLACE THE DATA DISK IN DRIVE -B-");
  ASSERT_NE(row, 0) << s.screen();
  EXPECT_EQ(s.text(row, 1, 39), "PLEASE PLACE THE DATA DISK IN DRIVE -B-");
  EXPECT_EQ(s.fg(row, 1), 12);
  EXPECT_EQ(s.text(row + 1, 1, 36), " THEN PRESS <ENTER> TO CONTINUE...? ");
  EXPECT_EQ(s.fg(row + 1, 2), 12);
  const Snapshot again = fx.load_snapshot("again");
  EXPECT_EQ(again.text(2, 26, 26), "CURRENT  FILES (DRIVE -B-)") << again.screen();
  EXPECT_NE(again.find_row("PLEASE PLACE THE DATA DISK IN DRIVE -B-"), 0);
}

// A full file: the roll-over save writes 130 days from the former day 2 and
// keeps long names whole; the next ordinary save cuts them to 13.
TEST(DailyUpdateScreens, PriceCheckCutsLongNamesSoEveryPriceStaysWhole) {
  // Each entry keeps to its place: 25 columns from column 1, 27 from 26 and
  // from 53; a name is cut where its price would run into the next place.
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/LONG", vt::testing::data_file({{"THIRTEEN CHRS", {1}},
                                                  {"A NAME OF TWENTY CHR", {2}},
                                                  {"ANOTHER OF 13", {3}},
                                                  {"SHORT", {4}}},
                                                 1));
  const auto r = fx.run("vtrega4s", kUpdate +
                                        "LONG<Enter>101.25<Enter>8<Enter>101.25<Enter>"
                                        "1234.5<Enter><snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.text(3, 1, 80),
            " 1 .) THIRTEEN CH- 101.25"
            " 2 .) A NAME OF TWENTY C- 8"
            " 3 .) ANOTHER OF 13- 101.25 ")
      << s.screen();
  EXPECT_EQ(s.text(4, 1, 26), " 4 .) SHORT- 1234.5       ");
  EXPECT_EQ(s.find_row("IS EVERYTHING CORRECT..<Y/N> ?"), 5) << s.screen();
  // The cut is the screen's alone: the save writes the name whole.
  EXPECT_NE(fx.read_file("C/LONG").find("\"THIRTEEN CHRS\""), std::string::npos);
}

TEST(DailyUpdateScreens, RollOverKeepsWholeNamesAndTheOrdinarySaveCutsThem) {
  Fixture fx;
  fx.make_drive('C');
  const std::string name = "A NAME OF TWENTY CHR";
  fx.write_file("C/FULL", vt::testing::one_fund_file(130, name, 1));
  const auto r = fx.run("vtrega4s", kUpdate + "FULL<Enter>.5<Enter>y<Enter>3<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  std::string rolled = "1,130\r\n\"" + name + "\"\r\n";
  for (int d = 2; d <= 130; ++d) rolled += std::to_string(d) + "\r\n";
  rolled += ".5\r\n";
  EXPECT_EQ(fx.read_file("C/FULL"), rolled);

  fx.write_file("C/SHORT", "1,1\r\n\"" + name + "\"\r\n3\r\n");
  fx.run("vtrega4s", kUpdate + "SHORT<Enter>4<Enter>y<Enter>");
  EXPECT_EQ(fx.read_file("C/SHORT"), "1,2\r\n\"A NAME OF TWE\"\r\n3\r\n4\r\n");
}

// Only exactly "X" or "x" leaves the file prompt; anything else is a file
// name, here one that does not exist.
class FileNameEntry : public ::testing::TestWithParam<const char*> {};

TEST_P(FileNameEntry, IsTakenAsAFileName) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", kUpdate + GetParam() + "<Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("next");
  EXPECT_NE(s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER..."), 0) << "'" << GetParam() << "'\n"
                                                                      << s.screen();
  EXPECT_EQ(s.find_row("M A I N"), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, FileNameEntry,
                         ::testing::Values("xx", "XX", "X<Space>", "<Space>x"));

// The Enter wait after a save: only Enter goes on.
TEST(SavingWait, OnlyEnterGoesOn) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", vt::testing::one_fund_file(9));
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>F<Enter>20<Enter>y<snap wait><Esc>q<Space>x<F1><Up>"
                        "<snap still><Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char* name : {"wait", "still"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(23, 1, 37), "         PRESS <ENTER> TO CONTINUE...") << name << "\n"
                                                                          << s.screen();
    EXPECT_EQ(s.find_row("T I M E"), 0) << name;
  }
  EXPECT_EQ(fx.load_snapshot("still").row(24), fx.load_snapshot("wait").row(24));
  const Snapshot next = fx.load_snapshot("next");
  EXPECT_NE(next.find_row("T I M E   S A V E R"), 0) << next.screen();
}

struct AnswerCase {
  const char* keys;  // typed at IS EVERYTHING CORRECT
  bool saved;
};
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
  return out << c.keys;
}

class PriceCheckAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PriceCheckAnswer, YesInEitherCaseOtherKeysWait) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", vt::testing::one_fund_file(2));
  const auto r =
      fx.run("vtrega4s", std::string("C1<Enter>F<Enter>20<Enter>") + GetParam().keys + "<snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  EXPECT_EQ(s.text(4, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?") << s.screen();
  if (GetParam().saved) {
    EXPECT_EQ(fx.read_file("C/F"), "1,3\r\n\"A\"\r\n10\r\n11\r\n20\r\n");
    EXPECT_EQ(s.text(5, 1, 18), "NOW SAVING FILE: F") << s.screen();
    EXPECT_EQ(s.fg(5, 1), 11);
    EXPECT_EQ(s.fg(5, 18), 10);
  } else {
    EXPECT_EQ(fx.read_file("C/F"), vt::testing::one_fund_file(2));
    EXPECT_EQ(s.find_row("NOW SAVING"), 0) << s.screen();
    EXPECT_EQ(s.text(4, 31, 50), std::string(50, ' ')) << "no key echoed";
    EXPECT_EQ(s.text(3, 1, 14), " 1 .) A- 20   ");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, PriceCheckAnswer,
                         ::testing::Values(AnswerCase{"y", true}, AnswerCase{"Y", true},
                                           AnswerCase{"Q", false},
                                           AnswerCase{"Q<Esc>1<Enter>", false},
                                           AnswerCase{"Qy", true}, AnswerCase{"<Space>Y", true}));

// A price typed with a comma ("32,95", "4,512.30") would be cut short at it:
// the entry is asked again (the saved price is in the typed-price tables of
// the data-file tests).
TEST(DecimalCommaEntries, TodaysPriceBoxIsClearedForTheNextEntry) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"A\"\r\n10\r\n");
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>32,95<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  EXPECT_EQ(s.text(16, 27, 14), "TODAY'S PRICE:") << s.screen();
  EXPECT_EQ(s.text(16, 41, 40), std::string(40, ' ')) << s.screen();
  EXPECT_EQ(s.attr(16, 41), "1f.");
  EXPECT_EQ(s.attr(16, 47), "1f.");
  EXPECT_EQ(s.text(20, 33, 16), "RECORD: 1  OF  1");
}

TEST(DecimalCommaEntries, TheCorrectPriceIsAskedAgainUnderTheName) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"GROWTH\"\r\n10\r\n");
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>5<Enter>n1<Enter>4,512.30<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  const int row = s.find_row("ENTER CORRECT PRICE OF:");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.text(row + 1, 1, 16), "GROWTH? 4,512.30");
  EXPECT_EQ(s.text(row + 2, 1, 8), "GROWTH? ") << s.screen();
  EXPECT_EQ(s.fg(row + 2, 1), 14);
}

}  // namespace
