// The main program's menus end to end: the main menu (its frame, its bar
// moving with digits and arrows, the option of the last digit, the quit
// question), the time-saver menu, and the minimum-days notice of options 2
// and 3; vtrega4s in the headless mode on a key script against a fixture
// folder, the screens read back from snapshots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::expect_bar_on;
using vt::e2e::Fixture;
using vt::e2e::kMainMenu;
using vt::e2e::kTimeSaver;
using vt::e2e::Snapshot;
using vt::testing::one_fund_file;
using vt::testing::screen_row;

// Each string is padded to 50 characters, the width expect_main_menu reads from column 15, so the
// trailing blanks are checked along with the words.
const std::string kOptions[5] = {
    " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    ",
    " 2.) PRINT / SORT DATA SUMMARY OF STOCKS OR FUNDS ",
    " 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     ",
    " 4.) DATA FILE UTILITIES                          ",
    " 5.) EXIT TO DOS                                  ",
};

// The main menu as it stands after its entry: frame, options, bar on 5.
void expect_main_menu(const Snapshot& s, const std::string& name) {
  // A failed ASSERT in a void helper returns from the helper alone. The calling test carries on
  // with its next line, and name tells which snapshot was at fault.
  ASSERT_TRUE(s.exists) << name;
  // The top edge is one double corner, 32 double bars and the other corner in code page 437, which
  // makes the 34 characters read from column 24.
  EXPECT_EQ(s.text(5, 24, 34), "\xC9" + std::string(32, '\xCD') + "\xBB") << name;
  EXPECT_EQ(s.text(6, 30, 23), "ValtrendEGA (vers.4.2s)") << name;
  EXPECT_EQ(s.fg(6, 30), 9) << name;
  EXPECT_EQ(s.text(7, 30, 21), "\xAE M A I N   M E N U \xAF") << name;
  EXPECT_EQ(s.fg(7, 30), 11) << name;
  // Option i + 1 stands on row 14 + i. The bar is expected at i == 4, which is row 18 and option
  // 5, with foreground 4 on background 7; the other rows have 15 on 1.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.text(14 + i, 15, 50), kOptions[i]) << name << " option " << i + 1;
    const bool bar = i == 4;
    EXPECT_EQ(s.fg(14 + i, 20), bar ? 4 : 15) << name << " option " << i + 1;
    EXPECT_EQ(s.bg(14 + i, 20), bar ? 7 : 1) << name << " option " << i + 1;
  }
  // The bytes 18 and 19 hex are the up and down arrows of code page 437. The blank after the
  // second one also ends the hex escape.
  EXPECT_EQ(s.text(22, 13, 54), " Press \x18\x19 or number to select option, then <ENTER>... ")
      << name;
  EXPECT_EQ(s.bg(22, 13), 4) << name;
  // Row 24 is where the drive question and the quit question appear, so a blank row shows that
  // neither is left behind once the menu is up.
  EXPECT_EQ(s.text(24, 1, 80), std::string(80, ' ')) << name << "\n" << s.screen();
}

TEST(MainMenu, DriveQuestionThenMenu) {
  Fixture fx;
  fx.make_drive('C');
  // E is not among the letters offered, so the question has to stand unchanged in the second
  // snapshot; the lowercase c is then accepted. The script stops with the menu still open, and
  // such scripts expect status 3, while those that answer the quit question with yes expect 0.
  const auto r = fx.run("vtrega4s", "<snap drive>E<snap still>c<snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char* name : {"drive", "still"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(24, 17, 46), "WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)") << name << "\n"
                                                                                    << s.screen();
    EXPECT_EQ(s.fg(24, 17), 14);
    // Rows count from 1, so a result of 0 from find_row means that the text is on no row.
    EXPECT_EQ(s.find_row("M A I N"), 0) << name;
  }
  expect_main_menu(fx.load_snapshot("menu"), "menu");
}

TEST(MainMenu, ToTheUtilitiesAndBackWithoutTheDriveQuestion) {
  Fixture fx;
  fx.make_drive('C');
  // C answers the drive question, 4 and Enter open the utilities, and the next Enter leaves them.
  // The menu then returns with its bar on option 5, so a bare Enter brings up the quit question
  // and y ends the program.
  const auto r =
      fx.run("vtrega4s", "C<snap menu>4<Enter><snap utils><Enter><snap back><Enter><snap quit>y");
  EXPECT_EQ(r.status, 0) << r.err;
  expect_main_menu(fx.load_snapshot("menu"), "menu");
  const Snapshot utils = fx.load_snapshot("utils");
  ASSERT_TRUE(utils.exists);
  EXPECT_EQ(utils.find_row("M A I N   M E N U"), 0) << utils.screen();
  EXPECT_NE(utils.find_row("EGA Version 4.2s"), 0) << utils.screen();
  expect_main_menu(fx.load_snapshot("back"), "back");
  const Snapshot quit = fx.load_snapshot("quit");
  ASSERT_TRUE(quit.exists);
  EXPECT_EQ(quit.text(24, 27, 26), "QUIT: ARE YOU SURE ? <Y/N>") << quit.screen();
  EXPECT_EQ(quit.fg(24, 27), 12);
  // The question starts at column 27, so column 33 is the A of ARE, inside the blinking middle
  // part. Column 48 is the < of <Y/N>, where the steady colour 12 has resumed.
  EXPECT_EQ(quit.fg(24, 33), 15);
  EXPECT_TRUE(quit.blink(24, 33));
  EXPECT_FALSE(quit.blink(24, 27));
  EXPECT_EQ(quit.fg(24, 48), 12);
  // The quit ends with a cleared text screen.
  const Snapshot end = fx.load_snapshot("end");
  if (end.exists) {
    EXPECT_EQ(end.find_row("QUIT"), 0);
  }
}

TEST(MainMenu, NoGraphicsShowsTheAdapterNoticeAndEndsAfterAKey) {
  Fixture fx;
  fx.make_drive('C');
  // The script holds no drive letter because the notice is expected in place of the drive
  // question. The q serves as the any key that ends the program, with status 0.
  const auto r = fx.run("vtrega4s", "<snap notice>q", {"--no-graphics"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot s = fx.load_snapshot("notice");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.row(1), std::string(80, ' '));
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  EXPECT_TRUE(
      s.shows(3, 1, "ValtrendEGA requires the use of an IBM Enhanced Graphics Adapter (EGA) and"));
  EXPECT_TRUE(
      s.shows(4, 1, "display or an equivalent with 640 X 350 pixel GRAPHICS capability (mode 9)."));
  EXPECT_TRUE(s.shows(
      5, 1, "If your system is equipped with an IBM Color Graphics Adapter (CGA), you will"));
  EXPECT_TRUE(s.shows(6, 1, "need to use our CGA version of this program - ValtrendCGA."));
  // The sentence on row 6 is 58 characters long, so columns 59 to 80 are the 22 that must stay
  // blank.
  EXPECT_EQ(s.text(6, 59, 22), std::string(22, ' '));
  EXPECT_EQ(s.text(10, 20, 36), "[ press any key to return to DOS...]");
  EXPECT_EQ(s.fg(3, 1), 7);
  EXPECT_EQ(s.find_row("WHICH DRIVE"), 0);
  EXPECT_EQ(s.find_row("M A I N"), 0);
}

TEST(MainMenu, MenuKeysOnTheWayToAnOption) {
  Fixture fx;
  fx.make_drive('C');
  // The first line gives the number of funds and the number of days, as in prices_file, so this is
  // a file with no funds and no days.
  fx.write_file("C/FUNDS", "0,0\r\n");
  // "3", "5", "1" then Enter starts option 1: its file listing.
  const auto r = fx.run("vtrega4s", "C0689351<snap bar><Enter><snap listing>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot bar = fx.load_snapshot("bar");
  EXPECT_EQ(bar.bg(14, 20), 7) << bar.screen();
  EXPECT_EQ(bar.bg(18, 20), 1);
  const Snapshot listing = fx.load_snapshot("listing");
  EXPECT_EQ(listing.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << listing.screen();
}

TEST(MainMenu, XAtEachFilePromptGoesBackToTheMainMenu) {
  for (const char* option : {"1", "2", "3"}) {
    // A new fixture for each option keeps the files and snapshots of one run out of the next.
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/FUNDS", "0,0\r\n");
    // After x the bar is back on option 5, whichever option was started, so the bare Enter leads
    // to the quit question.
    const auto r = fx.run("vtrega4s", std::string("C") + option + "<Enter><snap prompt>x<Enter>" +
                                          "<snap menu><Enter>y");
    EXPECT_EQ(r.status, 0) << option << r.err;
    const Snapshot prompt = fx.load_snapshot("prompt");
    EXPECT_NE(prompt.find_row("(OR Enter <X>"), 0) << option << "\n" << prompt.screen();
    const Snapshot menu = fx.load_snapshot("menu");
    EXPECT_EQ(menu.find_row("HOLD ON NOW"), 0) << option;
    expect_main_menu(menu, std::string("menu after x at option ") + option);
  }
}

TEST(MainMenu, TimeSaverAfterADailyUpdate) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", vt::testing::one_fund_file(9, "GROWTH", 11));
  // The script updates file F with the price 25, which leads to the time-saver menu. There 3 and
  // Enter go back to the main menu, whose bar stands on 5 again, so Enter and y quit.
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>F<Enter>25<Enter>y<Enter><snap saver>3<Enter>"
                        "<snap menu><Enter>y");
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot saver = fx.load_snapshot("saver");
  EXPECT_TRUE(saver.shows(3, 11, "      T I M E   S A V E R   O P T I O N S    M E N U "))
      << saver.screen();
  EXPECT_EQ(saver.text(11, 29, 23), " 1.) GRAPH DATA        ");
  EXPECT_EQ(saver.bg(11, 29), 1);
  expect_main_menu(fx.load_snapshot("menu"), "menu");
}

struct StartCase {
  const char* keys;  // typed in the main menu before Enter
  int row;           // where the option's prompt shows
  int col;
  const char* prompt;
  bool listing;  // the prompt follows the file listing
};
// GoogleTest prints a parameter through this operator, so a failing case is named by its keys. It
// has to stay in the namespace of StartCase to be found.
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
  return out << c.keys;
}

class MainMenuOptions : public ::testing::TestWithParam<StartCase> {};

// Only the last digit before Enter counts.
TEST_P(MainMenuOptions, TheOptionOfTheLastDigit) {
  Fixture fx;
  fx.make_drive('C');
  // In the last case, 3 and two Downs bring the bar to 5 and the 0 leaves it there, so Enter asks
  // the quit question on row 24. In the case 52, the 2 replaces the 5 and option 2 starts.
  const auto r = fx.run("vtrega4s", std::string("C") + GetParam().keys + "<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  const std::string prompt = GetParam().prompt;
  // The length comes from the prompt itself, so a trailing blank, as in the option 2 prompt, is
  // compared too.
  EXPECT_EQ(s.text(GetParam().row, GetParam().col, static_cast<int>(prompt.size())), prompt)
      << s.screen();
  if (GetParam().listing) {
    EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << s.screen();
  }
}

// An empty drive C: the listing's free-space line is row 5, its border
// row 6, so the prompts follow from row 7 on.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuOptions,
    ::testing::Values(StartCase{"3", 7, 1, "ENTER THE FILE TO BE GRAPHED..", true},
                      StartCase{"351", 8, 1, "ENTER FILE TO UPDATE", true},
                      StartCase{"13", 7, 1, "ENTER THE FILE TO BE GRAPHED..", true},
                      StartCase{"52", 8, 1, "ENTER FILE TO PRINTOUT ", true},
                      StartCase{"3<Down><Down>0", 24, 27, "QUIT: ARE YOU SURE ? <Y/N>", false}));

class MinimumDaysNotice : public ::testing::TestWithParam<const char*> {};

// A file FUNDS with 7 days at options 2 and 3 (which reads its settings
// file first).
TEST_P(MinimumDaysNotice, SevenDaysNotice) {
  Fixture fx;
  fx.make_drive('C');
  // The settings file goes in the fixture's top folder, while the data file goes in the folder of
  // drive C.
  fx.write_file("VTRSETUP.40",
                vt::common::charts::format_settings_file(vt::testing::plain_settings()));
  fx.write_file("C/FUNDS", one_fund_file(7));
  const auto r = fx.run(
      "vtrega4s", std::string("C") + GetParam() + "<Enter>FUNDS<Enter><snap notice>q<snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("notice");
  // The sentence is 54 characters long. With 9 blanks before it and 71 - 54 = 17 after it, the
  // expected row is exactly 80 wide.
  const std::string row10 = "THE FILE, <FUNDS> CURRENTLY HAS ONLY  7  DAYS OF DATA.";
  EXPECT_EQ(s.text(10, 1, 80), std::string(9, ' ') + row10 + std::string(71 - row10.size(), ' '))
      << s.screen();
  // The sentence starts at column 10, so column 21 is the F of FUNDS and column 26 the closing >.
  // The name is in colour 12 and its brackets are not. The 7 is at column 48, and the blank before
  // it at 47 already has colour 12; by column 50 the colour is 11 again.
  EXPECT_EQ(s.fg(10, 10), 11);
  EXPECT_EQ(s.fg(10, 21), 12);
  EXPECT_EQ(s.fg(10, 26), 11);
  EXPECT_EQ(s.fg(10, 46), 11);
  EXPECT_EQ(s.fg(10, 47), 12);
  EXPECT_EQ(s.fg(10, 48), 12);
  EXPECT_EQ(s.fg(10, 50), 11);
  EXPECT_EQ(s.text(11, 10, 59), "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH.");
  EXPECT_EQ(s.text(20, 19, 41), "< PRESS A KEY TO RETURN TO MAIN MENU... >");
  const Snapshot menu = fx.load_snapshot("menu");
  EXPECT_EQ(menu.text(18, 15, 50), " 5.) EXIT TO DOS                                  ")
      << menu.screen();
  EXPECT_EQ(menu.bg(18, 15), 7);
}

INSTANTIATE_TEST_SUITE_P(Options, MinimumDaysNotice, ::testing::Values("2", "3"));

// The time-saver menu comes back with option 1 under the bar after the
// summary it started.
TEST(TimeSaverMenu, StartsOnOptionOne) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund_file(12));
  const auto r =
      fx.run("vtrega4s", "C2<Enter>F<Enter>q<snap first>2<Enter><snap sum>q<snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot sum = fx.load_snapshot("sum");
  EXPECT_EQ(sum.find_row("T I M E"), 0) << sum.screen();
  for (const char* name : {"first", "again"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(11, 29, 23), " 1.) GRAPH DATA        ") << name << "\n" << s.screen();
    // The first two characters are the foreground and background in hex: f1 is 15 on 1 for the
    // option under the bar, and b0 is 11 on 0 for the others.
    EXPECT_EQ(s.attr(11, 29), "f1.") << name;
    EXPECT_EQ(s.attr(13, 29), "b0.") << name;
    EXPECT_EQ(s.attr(15, 29), "b0.") << name;
  }
}

// A file of `funds` funds A, B, ... with `days` days of prices 10, 11, ...
std::string prices_file(int funds, int days) {
  std::string bytes = std::to_string(funds) + "," + std::to_string(days) + "\r\n";
  for (int f = 0; f < funds; ++f) {
    bytes += "\"" + std::string(1, static_cast<char>('A' + f)) + "\"\r\n";
    for (int d = 0; d < days; ++d) bytes += std::to_string(10 + f + d) + "\r\n";
  }
  return bytes;
}

struct BarCase {
  const char* keys;  // typed with the menu on screen
  int option;        // the option under the bar afterwards
};
std::ostream& operator<<(std::ostream& out, const BarCase& c) {
  return out << c.keys;
}

class MainMenuBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(MainMenuBar, MovesWithDigitsAndArrowsAndWraps) {
  Fixture fx;
  fx.make_drive('C');
  // No Enter follows the keys, so the menu is still open when the snapshot is taken.
  const auto r = fx.run("vtrega4s", std::string("C") + GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kMainMenu, GetParam().option, GetParam().keys);
}

// The bar starts on 5, so no key gives 5, Up gives 4 and Down wraps to 1. From 1, Up wraps back to
// 5, and five Ups go full circle. In 206789 the digits after the 2 name no option, and the bar
// stays on 2. The long case checks that other keys do not move it.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuBar,
    ::testing::Values(BarCase{"", 5}, BarCase{"<Down>", 1}, BarCase{"<Down><Down>", 2},
                      BarCase{"1<Up>", 5}, BarCase{"<Up>", 4}, BarCase{"2", 2}, BarCase{"4", 4},
                      BarCase{"3513", 3}, BarCase{"206789", 2},
                      BarCase{"1<Left><Right><PgUp><Home><F1><Esc>x<Space>", 1},
                      BarCase{"<Up><Up><Up><Up><Up>", 5}));

class TimeSaverBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(TimeSaverBar, MovesWithDigitsAndArrowsAndWraps) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(1, 9));
  // The menu is reached through a one-day update of F. The file has 9 days, so the new price makes
  // 10, the minimum that the notice of options 2 and 3 names.
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>20<Enter>y<Enter>") +
                                        GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kTimeSaver, GetParam().option, GetParam().keys);
}

// This menu has three options and starts on 1, so Up wraps to 3, and Down from 3 wraps to 1. The
// digits 4 and 5, valid in the main menu, name nothing here, so 20459 leaves the bar on 2.
INSTANTIATE_TEST_SUITE_P(Keys, TimeSaverBar,
                         ::testing::Values(BarCase{"", 1}, BarCase{"<Up>", 3},
                                           BarCase{"3<Down>", 1}, BarCase{"<Down><Down>", 3},
                                           BarCase{"2", 2}, BarCase{"3<Up>", 2},
                                           BarCase{"20459", 2}, BarCase{"2<F1><Left>x", 2}));

TEST(QuitQuestion, ColoursRefusalAndYes) {
  Fixture fx;
  fx.make_drive('C');
  // Neither q nor Esc answers the question, so it must look the same in the second snapshot. Then
  // n takes it away, Enter asks again, and a capital Y is accepted like the small y used
  // elsewhere.
  const auto r = fx.run("vtrega4s",
                        "C<Enter><snap asked>q<Esc><snap still>n<snap erased><Enter>"
                        "<snap again>Y<snap never>");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* name : {"asked", "still", "again"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(24, 27, 26), "QUIT: ARE YOU SURE ? <Y/N>") << name << "\n" << s.screen();
    EXPECT_EQ(s.fg(24, 27), 12) << name;
    EXPECT_FALSE(s.blink(24, 27)) << name;
    // The blinking part runs from the blank before ARE at column 32 to the question mark at column
    // 46. Columns 27 and 47 lie outside it and stay steady in colour 12.
    EXPECT_EQ(s.fg(24, 32), 15) << name;
    EXPECT_TRUE(s.blink(24, 32)) << name;
    EXPECT_TRUE(s.blink(24, 46)) << name;
    EXPECT_EQ(s.fg(24, 47), 12) << name;
    EXPECT_FALSE(s.blink(24, 47)) << name;
    EXPECT_EQ(s.bg(24, 27), 0) << name;
  }
  const Snapshot erased = fx.load_snapshot("erased");
  EXPECT_EQ(erased.row(24), std::string(80, ' ')) << erased.screen();
  // A blank cell can still carry the blink attribute, so the attribute is checked apart from the
  // text.
  EXPECT_FALSE(erased.blink(24, 32));
  expect_bar_on(erased, kMainMenu, 5, "after n");
  // "Y" clears the screen and ends the program.
  const Snapshot ended = fx.load_snapshot("never");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ended.row(row), std::string(80, ' ')) << row;
}

// Option 2 of the time-saver menu goes straight to the summary of the data
// in memory: no listing, no file prompt, no wait message.
TEST(TimeSaverMenu, PrintSortSummarisesTheFileJustUpdated) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(2, 10));
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>30<Enter>40<Enter>y<Enter>2<Enter><snap sum>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("sum");
  // The checks that follow look for text that must be absent, which a missing snapshot could also
  // satisfy, so its existence is settled first.
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.find_row("CURRENT  FILES"), 0) << s.screen();
  EXPECT_EQ(s.find_row("ENTER FILE TO PRINTOUT"), 0) << s.screen();
  EXPECT_EQ(s.find_row("HOLD ON NOW"), 0) << s.screen();
  EXPECT_EQ(s.find_row("T I M E"), 0) << s.screen();
  // The six characters are the whole first line with its CR LF. The day count went from 10 to 11,
  // so the update was written to the file before the summary came up.
  EXPECT_EQ(fx.read_file("C/F").substr(0, 6), "2,11\r\n");
}

TEST(TimeSaverMenu, WholeScreen) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund_file(9));
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>20<Enter>y<Enter><snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("menu");
  EXPECT_EQ(s.row(1), std::string(80, ' ')) << s.screen();
  EXPECT_EQ(s.row(2), screen_row(std::string(77, '-')));
  EXPECT_EQ(s.row(3), screen_row(std::string(10, ' ') +
                                 "      T I M E   S A V E R   O P T I O N S    M E N U "));
  EXPECT_EQ(s.row(4), screen_row(std::string(77, '-')));
  EXPECT_EQ(s.row(5), std::string(80, ' '));
  EXPECT_EQ(s.row(6), screen_row(std::string(25, ' ') + "( For data CURRENTLY loaded)"));
  // Columns 1 and 77 are the two ends of the dashed lines.
  for (int col : {1, 77}) {
    EXPECT_EQ(s.fg(2, col), 3);
    EXPECT_EQ(s.fg(4, col), 3);
  }
  // Row 3 has 10 + 6 blanks before its first letter, which puts the T at column 17. Row 6 has 25,
  // which puts the bracket at column 26.
  EXPECT_EQ(s.fg(3, 17), 3);
  EXPECT_EQ(s.fg(6, 26), 14);
  const std::string inner(25, '\xCD');
  const std::string line(25, '\xC4');
  // The box is 1 + 25 + 1 = 27 wide and covers columns 27 to 53. The corners and sides are double
  // lines, and the bytes C7 and B6 join the single dividing lines to those sides.
  EXPECT_EQ(s.text(10, 27, 27), "\xC9" + inner + "\xBB");
  EXPECT_EQ(s.text(11, 27, 27), "\xBA  1.) GRAPH DATA         \xBA");
  EXPECT_EQ(s.text(12, 27, 27), "\xC7" + line + "\xB6");
  EXPECT_EQ(s.text(13, 27, 27), "\xBA  2.) PRINT / SORT       \xBA");
  EXPECT_EQ(s.text(14, 27, 27), "\xC7" + line + "\xB6");
  EXPECT_EQ(s.text(15, 27, 27), "\xBA  3.) EXIT TO MAIN MENU  \xBA");
  EXPECT_EQ(s.text(16, 27, 27), "\xC8" + inner + "\xBC");
  for (int row = 10; row <= 16; ++row) {
    EXPECT_EQ(s.fg(row, 27), 15) << row;
    EXPECT_EQ(s.fg(row, 53), 15) << row;
  }
  // The bar is 23 columns wide, from 29 to 51, so its two ends are tested. One blank column
  // separates it from the box on either side.
  for (int col : {29, 51}) {
    EXPECT_EQ(s.attr(11, col), "f1.") << col;
    EXPECT_EQ(s.attr(13, col), "b0.") << col;
    EXPECT_EQ(s.attr(15, col), "b0.") << col;
  }
  EXPECT_EQ(s.row(23), screen_row(std::string(12, ' ') +
                                  " Press \x18\x19 or number to select option, then <ENTER>... "));
  // The help line is 54 characters wide and starts at column 13, so it ends at column 66; both
  // ends must have its colours.
  EXPECT_EQ(s.attr(23, 13), "f4.");
  EXPECT_EQ(s.attr(23, 66), "f4.");
}

}  // namespace
