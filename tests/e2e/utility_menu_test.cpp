// The utility program end to end: vtrutils (or vtrega4s, option 4) in the
// headless mode on a key script, against a small fixture drive: its menu and
// bar, the way there and back through the main program, and one run of each
// operation checked byte for byte and through its snapshots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/utility_cases.h"

namespace {

// Takes its folder, file and snapshot helpers from HeadlessRun and adds only the choice of program
// and drive. The tests below call play first and look at files and screens afterwards.
class UtilityProgram : public vt::testing::HeadlessRun {
 protected:
  // Runs `program` on the key script, drive C in `drive_c` when given;
  // returns its exit status.
  int play(const std::string& script, const char* program = VT_VTRUTILS,
           const std::string& drive_c = "") {
    std::vector<std::string> extra;
    // Option and value are two separate arguments here. Without a drive_c the list stays empty,
    // and the run gets no drive argument from this class.
    if (!drive_c.empty()) extra = {"--drive", "C=" + drive_c};
    return play_program(program, script, extra);
  }
};

TEST_F(UtilityProgram, MenuScreenAndBar) {
  // One run, three snapshots: the bar starts on option 7, 9 wraps it to option 1, and Up wraps it
  // back. Reading both rows after the 9 shows that option 7 lost the bar's colours when option 1
  // gained them.
  EXPECT_EQ(play("<snap menu>9<snap nine><Up><snap up>"), 3);
  EXPECT_TRUE(shows("menu", 6, 30, "DATA FILE UTILITY MENU")) << screen("menu");
  EXPECT_TRUE(shows("menu", 16, 15, " 7.) RETURN TO MAIN MENU                          "));
  EXPECT_EQ(attr("menu", 16, 15), "47.");
  EXPECT_EQ(attr("menu", 10, 15), "f1.");
  EXPECT_EQ(attr("menu", 20, 13), "f4.");
  EXPECT_EQ(attr("nine", 10, 15), "47.");
  EXPECT_EQ(attr("nine", 16, 15), "f1.");
  EXPECT_EQ(attr("up", 16, 15), "47.");
}

TEST_F(UtilityProgram, CreateAFileWithTwoFunds) {
  // The file name is asked for first, then the count, which has to lie between 1 and 10 here: 0,
  // -3 and 11 are turned down and 2 is accepted. The bare Enter after it is an empty name and does
  // not use up one of the two funds.
  EXPECT_EQ(play("1<Enter>NEWFILE<Enter>0<Enter>-3<Enter>11<Enter>2<Enter><Enter>"
                 "SAMPLE GROWTH FUND<Enter>XYZ<Enter><snap saved><Enter><snap menu>"),
            3);
  // A new file has no days, so the second count is 0 and no price lines follow the names.
  EXPECT_EQ(file("NEWFILE"), "2,0\r\n\"SAMPLE GROWTH\"\r\n\"XYZ\"\r\n");
  EXPECT_NE(find_row("saved", "NOW SAVING FILE: NEWFILE"), 0) << screen("saved");
  EXPECT_TRUE(shows("saved", 23, 10, "PRESS <ENTER> TO CONTINUE..."));
  EXPECT_TRUE(shows("menu", 6, 30, "DATA FILE UTILITY MENU"));
}

TEST_F(UtilityProgram, CorrectDay3OfFund2) {
  put("FUNDS", "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n");
  // The answers are file, fund, day and price. Only the third price of "B" may change, from 22 to
  // 21.5; the 12 at the same place in "A" shows that the fund was respected.
  EXPECT_EQ(play("2<Enter>FUNDS<Enter>2<Enter>3<Enter>21.5<Enter>Y<snap more>N"), 3);
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n21.5\r\n23\r\n");
  EXPECT_TRUE(shows("more", 1, 1, "ANY MORE FUNDS TO CHANGE? <Y/N>")) << screen("more");
}

TEST_F(UtilityProgram, AddTwiceInOneRunAndDelete) {
  put("F7", "1,7\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  put("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // All three operations share one run, which the expected prices depend on. F7 takes 1 to 1.5 and
  // then 1.1, so F3 goes on with 1.2, 1.3 and 1.4; a fresh start of the program would begin at 1
  // again.
  EXPECT_EQ(play("5<Enter>F7<Enter>ALPHA<Enter>Y5<Enter>F3<Enter>BETA<Enter>Y"
                 "6<Enter>F3<Enter>1<Enter>Y"),
            3);
  EXPECT_EQ(file("F7"),
            "2,7\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\"ALPHA\"\r\n1\r\n1.1\r\n1.2\r\n"
            "1.3\r\n1.4\r\n1.5\r\n1.1\r\n");
  // The file had three days before and keeps that count through the addition and the deletion,
  // while the fund count goes from 1 to 2 and back to 1.
  EXPECT_EQ(file("F3"), "1,3\r\n\"BETA\"\r\n1.2\r\n1.3\r\n1.4\r\n");
}

TEST_F(UtilityProgram, MissingFileAndMissingDrive) {
  EXPECT_EQ(play("2<Enter>NOPE<Enter><snap missing>"), 3);
  const int row = find_row("missing", "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  // ASSERT and not EXPECT: with a row of 0 the check below would look at row 1 and report
  // something misleading.
  ASSERT_NE(row, 0) << screen("missing");
  EXPECT_TRUE(shows("missing", row + 1, 1, "ENTER FILE YOU WISH TO EDIT"));

  // A folder that does not exist stands for a drive without a disk. The request for the disk comes
  // as soon as option 5 is chosen, before any file name is typed.
  EXPECT_EQ(play("5<Enter><snap disk>", VT_VTRUTILS, (root_ / "no-such-folder").string()), 3);
  EXPECT_NE(find_row("disk", "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? "),
            0)
      << screen("disk");
}

TEST_F(UtilityProgram, ThroughTheMainProgramAndBack) {
  // Drive question, option 4, a new file, option 7: the main program comes
  // back without asking for the drive again.
  EXPECT_EQ(play("C4<Enter><snap utils>1<Enter>VIA<Enter>1<Enter>ONE<Enter><Enter><Enter>"
                 "<snap back>",
                 VT_VTREGA4S),
            3);
  EXPECT_TRUE(shows("utils", 4, 30, "ValtrendEGA Version 4.2s")) << screen("utils");
  EXPECT_EQ(file("VIA"), "1,0\r\n\"ONE\"\r\n");
  EXPECT_EQ(find_row("back", "WHICH DRIVE"), 0) << screen("back");
  EXPECT_EQ(find_row("back", "DATA FILE UTILITY MENU"), 0) << screen("back");
  EXPECT_NE(find_row("back", "M A I N   M E N U"), 0) << screen("back");
}

using vt::e2e::expect_bar_on;
using vt::e2e::Fixture;
using vt::e2e::kUtilityMenu;

struct BarCase {
  const char* keys;  // typed with the menu on screen
  int option;        // the option under the bar afterwards
};
// gtest uses this to show the keys of a failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BarCase& c) {
  return out << c.keys;
}

class UtilityMenuBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(UtilityMenuBar, DigitsPastTheLastOptionWrapToTheFirst) {
  Fixture fx;
  fx.make_drive('C');
  // The utility menu is reached through the main program, and the keys are played with no Enter
  // after them, so the bar moves but no option starts.
  const auto r = fx.run("vtrega4s", std::string("C4<Enter>") + GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kUtilityMenu, GetParam().option, GetParam().keys);
}

// Each digit moves the bar by itself: "39" goes to option 3 and then wraps to 1, and "50" stays on
// 5 because 0 is ignored. The empty script checks the starting place, option 7. No name function
// is given, so gtest numbers the cases; keys such as <Down> could not be part of a test name.
INSTANTIATE_TEST_SUITE_P(Keys, UtilityMenuBar,
                         ::testing::Values(BarCase{"", 7}, BarCase{"<Down>", 1},
                                           BarCase{"1<Up>", 7}, BarCase{"6", 6}, BarCase{"8", 1},
                                           BarCase{"39", 1}, BarCase{"50", 5}));

std::string lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

const std::string kFour = lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20",
                                 "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"});

// Option 2 with the digit 4 typed first lands on the correction prompt.
TEST(UtilityMenuKeys, FourThenTwoStartsTheCorrection) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kFour);
  // The digits are not gathered into a number: 4 moves the bar, 2 moves it again, and Enter takes
  // the option it stands on last.
  EXPECT_EQ(fx.run("vtrutils", "42<Enter><snap s>").status, 3);
  const auto s = fx.load_snapshot("s");
  EXPECT_NE(s.find_row("ENTER FILE YOU WISH TO EDIT"), 0) << s.screen();
}

// The main program is back with its menu after option 7 chosen at once.
TEST(UtilityMenuKeys, EnterAtOnceShowsTheMainMenu) {
  Fixture fx;
  fx.make_drive('C');
  // The first snapshot proves that the utility menu was really entered, since the main menu alone
  // would also satisfy the later checks.
  EXPECT_EQ(fx.run("vtrega4s", "C4<Enter><snap u><Enter><snap s>").status, 3);
  EXPECT_NE(fx.load_snapshot("u").find_row("DATA FILE UTILITY MENU"), 0);
  const auto s = fx.load_snapshot("s");
  EXPECT_NE(s.find_row("M A I N   M E N U"), 0) << s.screen();
  EXPECT_EQ(s.find_row("WHICH DRIVE"), 0) << s.screen();
}

// Each expected text has its row, its column and its colours, text colour first and then the
// background where one is given. The frame pieces are single bytes of code page 437, one byte for
// each screen column.
std::vector<vt::e2e::utility::ScreenCase> menu_screens() {
  using namespace vt::e2e::utility;
  // Padded with blanks to the 50 columns of the other options, so the check covers the bar's full
  // width, columns 15 to 64.
  const std::string bar_text = " 7.) RETURN TO MAIN MENU                          ";
  // The frame pieces fit together by their widths. The title frame starts at column 24 and is 1 +
  // 32 + 1 = 34 wide, so its right edge is column 57; the menu frame starts at 10 and is 61 wide,
  // so it ends at column 70, which is also 65 plus the five blanks on row 13.
  return {
      {"Menu",
       "<snap s>",
       {{4, 30, "ValtrendEGA Version 4.2s", 7},
        {5, 24, "\xC9" + times(32, '\xCD') + "\xBB", 15},
        {6, 24, "\xBA", 15},
        {6, 57, "\xBA", 15},
        {6, 30, "DATA FILE UTILITY MENU", 10},
        {7, 24, "\xC8" + times(32, '\xCD') + "\xBC", 15},
        {9, 10, "\xC9" + times(59, '\xCD') + "\xBB", 15, 1},
        {10, 10, "\xBA" + times(4, ' '), 15, 1},
        {13, 65, times(5, ' ') + "\xBA", 15, 1},
        {10, 15, " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ", 15, 1},
        {11, 15, " 2.) CORRECT THE PRICE OF A STOCK OR FUND         ", 15, 1},
        {12, 15, " 3.) BACKUP A FILE OF STOCKS OR FUNDS             ", 15, 1},
        {13, 15, " 4.) MAKE ADJUSTMENT FOR DIVIDEND OR CAPITAL GAIN ", 15, 1},
        {14, 15, " 5.) ADD FUNDS OR STOCKS TO AN EXISTING FILE      ", 15, 1},
        {15, 15, " 6.) DELETE FUNDS OR STOCKS FROM AN EXISTING FILE ", 15, 1},
        {16, 15, bar_text, 4, 7},
        {17, 10, "\xC8" + times(59, '\xCD') + "\xBC", 15, 1},
        {20, 13, " Press \x18\x19 or number to select option, then <ENTER>... ", 15, 4}}},
      // Every operation left with "X" at its file prompt redraws the menu
      // with the bar on option 7.
      {"MenuAfterXAtEveryFilePrompt",
       "1<Enter>X<Enter>2<Enter>x<Enter>3<Enter>X<Enter>4<Enter>x<Enter>5<Enter>X<Enter>"
       "6<Enter>x<Enter><snap s>",
       {{16, 15, bar_text, 4, 7},
        {10, 15, " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ", 15, 1},
        {15, 15, " 6.) DELETE FUNDS OR STOCKS FROM AN EXISTING FILE ", 15, 1}}},
  };
}

class UtilityMenuScreens : public ::testing::TestWithParam<vt::e2e::utility::ScreenCase> {};

TEST_P(UtilityMenuScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  vt::e2e::utility::expect_screen(GetParam());
}

// The case's name ends the test's name, so it has to be unique within this list and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UtilityMenuScreens, ::testing::ValuesIn(menu_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<vt::e2e::utility::TextScreenCase> menu_screentexts() {
  using namespace vt::e2e::utility;
  // Rows 10 and 16 are the two ends of the menu, where wrapping shows, so these two lines serve
  // all the cases below.
  const std::string opt1 = " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ";
  const std::string opt7 = " 7.) RETURN TO MAIN MENU                          ";
  // Each case checks one option with the bar and one without it, so a bar that was drawn in its
  // new place but not removed from the old one fails. In "0QxZ" all four keys are ignored and the
  // bar stays on option 7, where it started.
  return {
      // The bar: digits 8 and 9 wrap to option 1; 0 and letters do nothing;
      // the arrows wrap at both ends.
      {"EightPutsTheBarOnOption1",
       {},
       "vtrutils",
       "8<snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},
      {"NinePutsTheBarOnOption1",
       {},
       "vtrutils",
       "9<snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},
      {"ZeroAndLettersDoNothing",
       {},
       "vtrutils",
       "0QxZ<snap s>",
       {{16, 15, opt7, kBar}, {10, 15, opt1, kPlain}}},
      {"UpFromOption1GoesToOption7",
       {},
       "vtrutils",
       "1<Up><snap s>",
       {{16, 15, opt7, kBar}, {10, 15, opt1, kPlain}}},
      {"DownFromOption7GoesToOption1",
       {},
       "vtrutils",
       "<Down><snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},
  };
}

class UtilityMenuScreenTexts : public ::testing::TestWithParam<vt::e2e::utility::TextScreenCase> {};

TEST_P(UtilityMenuScreenTexts, ShowTheirTexts) {
  vt::e2e::utility::expect_text_screen(GetParam());
}

// ValuesIn copies the cases out of the returned vector, so that vector need not outlive this call.
INSTANTIATE_TEST_SUITE_P(Cases, UtilityMenuScreenTexts, ::testing::ValuesIn(menu_screentexts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
