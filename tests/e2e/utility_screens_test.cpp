// The screens of the utility program end to end: vtrutils in the headless
// mode on a key script against a small drive C, each screen checked through
// its snapshot, text and colour cell by cell at its row and column: the menu
// and its bar, each operation's prompts, listings and confirmations, and the
// utility error recovery (the message and the prompt the operation resumes
// at).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// Three funds of four days.
const char* const kFunds =
    "3,4\r\n\"ALPHA\"\r\n10\r\n11\r\n12\r\n13\r\n\"BETA FUND\"\r\n20\r\n21\r\n22\r\n23\r\n"
    "\"GAMMA\"\r\n5\r\n5.5\r\n6\r\n6.5\r\n";

// Ten funds without days.
std::string full_file() {
  std::string text = "10,0\r\n";
  for (int f = 1; f <= 10; ++f) text += "\"F" + std::to_string(f) + "\"\r\n";
  return text;
}

std::string times(int count, char c) {
  return std::string(static_cast<std::size_t>(count), c);
}

// `text` (code page 437 bytes) at row, col, every cell of it in fg on bg,
// blinking or not. fg -1 leaves the colours unchecked.
struct Cells {
  int row;
  int col;
  std::string text;
  int fg;
  int bg = 0;
  bool blink = false;
};

void expect_cells(const Snapshot& s, const std::vector<Cells>& cells, const std::string& label) {
  for (const Cells& c : cells) {
    EXPECT_EQ(s.text(c.row, c.col, static_cast<int>(c.text.size())), c.text)
        << label << " row " << c.row << " col " << c.col << "\n"
        << s.screen();
    if (c.fg < 0) continue;
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      const int col = c.col + i;
      EXPECT_EQ(s.fg(c.row, col), c.fg) << label << " row " << c.row << " col " << col;
      EXPECT_EQ(s.bg(c.row, col), c.bg) << label << " row " << c.row << " col " << col;
      EXPECT_EQ(s.blink(c.row, col), c.blink) << label << " row " << c.row << " col " << col;
    }
  }
}

// The file prompt comes on row 8 under the listing of the files of drive C,
// all on one line (frame rows 1-3, the listing rows 4-6, the bottom border row 7).
std::vector<Cells> listing_frame() {
  return {{1, 22, "\xC9" + times(34, '\xCD') + "\xBB", 11},
          {2, 26, "CURRENT  FILES (DRIVE -C-)", 11},
          {7, 1, "\xC0" + times(77, '\xC4') + "\xD9", 11}};
}

std::vector<Cells> with_frame(std::vector<Cells> cells) {
  for (Cells& c : listing_frame()) cells.push_back(std::move(c));
  return cells;
}

struct ScreenCase {
  const char* name;
  const char* script;  // the snapshot "s" is taken at the screen to check
  std::vector<Cells> cells;
};

std::vector<ScreenCase> screen_cases() {
  const std::string bar_text = " 7.) RETURN TO MAIN MENU                          ";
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

      {"CreateFilePrompt", "1<Enter><snap s>",
       with_frame({{8, 1, "ENTER A", 11},
                   {8, 8, " NEW ", 15},
                   {8, 13, "FILENAME TO BE USED:", 11},
                   {9, 1, "(DO NOT USE A FILENAME LISTED ABOVE!!)...", 11},
                   {10, 1, "(OR Enter <X>=EXIT TO MAIN MENU): ", 11}})},
      {"CreateFundCount",
       "1<Enter>NEW<Enter><snap s>",
       {{1, 1, times(80, ' '), -1},
        {2, 1, "HOW ", 11},
        {2, 5, "MANY ", 13},
        {2, 10, "STOCKS (OR FUNDS) DO YOU WANT TO TRACK? ", 11}}},
      {"CreateFundNames",
       "1<Enter>NEW<Enter>2<Enter>ONE<Enter><snap s>",
       {{3, 1, "WHAT IS THE ", 11},
        {3, 13, "NAME", 13},
        {3, 17, " OF FUND NUMBER 1 ", 11},
        {3, 35, "ONE", 10},
        {4, 1, "WHAT IS THE NAME OF FUND NUMBER 2 ", -1}}},
      {"CreateSaved",
       "1<Enter>NEW<Enter>2<Enter>ONE<Enter>TWO<Enter><snap s>",
       {{5, 1, times(80, ' '), -1},
        {6, 1, "NOW SAVING FILE: ", 11},
        {6, 18, "NEW", 10},
        {23, 10, "PRESS <ENTER> TO CONTINUE...", 11}}},

      {"CorrectFilePrompt", "2<Enter><snap s>",
       with_frame({{8, 1, "ENTER FILE YOU WISH TO ", 11},
                   {8, 24, "EDIT", 14},
                   {9, 1, "(OR Enter <X>= EXIT TO MAIN MENU): ", 11}})},
      {"CorrectFundChoice",
       "2<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:", 11},
        {1, 29, "FUNDS", 14},
        {3, 1, " 1 .)ALPHA", 11},
        {3, 26, " 2 .)BETA FUND", 11},
        {3, 53, " 3 .)GAMMA", 11},
        {23, 1, "WHICH ", 11},
        {23, 7, "FUND ", 14},
        {23, 12, "DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):? ", 11}}},
      {"CorrectDayChoice",
       "2<Enter>FUNDS<Enter>2<Enter><snap s>",
       {{1, 1, " DAY/PRICE    DAY/ PRICE   DAY/ PRICE   DAY/ PRICE   DAY/ PRICE   DAY / PRICE", 11},
        {2, 1, " 1 / 20.00", 11},
        {5, 1, " 4 / 23.00", 11},
        {6, 1, times(80, ' '), -1},
        {25, 1, "WHICH ", 11},
        {25, 7, "DAY ", 14},
        {25, 11, "DO YOU WISH TO EDIT 1- 4  (X=CANCEL)? ", 11}}},
      {"CorrectPriceEntry",
       "2<Enter>FUNDS<Enter>2<Enter>3<Enter><snap s>",
       {{1, 1, times(80, ' '), -1},
        {2, 1, "FILE          FUND          DAY           FROM:         TO:", 11},
        {3, 1, times(70, '-') + times(10, ' '), 11},
        {4, 1, "FUNDS         BETA FUND      3             22 ", 11},
        {4, 47, "      :? ", 10}}},
      {"CorrectConfirmation",
       "2<Enter>FUNDS<Enter>2<Enter>3<Enter>22.5<Enter><snap s>",
       {{4, 1, " 3 / 22.50", 11}, {25, 1, "IS THIS CORRECT? <Y/N>", 11}}},
      {"CorrectMoreFunds",
       "2<Enter>FUNDS<Enter>2<Enter>3<Enter>22.5<Enter>y<snap s>",
       {{1, 1, "ANY MORE FUNDS TO CHANGE? <Y/N>", 11}, {2, 1, times(80, ' '), -1}}},

      {"BackupFilePrompt", "3<Enter><snap s>",
       with_frame({{8, 1, "ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)", 11},
                   {9, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      {"BackupCopyName",
       "3<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): ", 11}, {2, 1, times(80, ' '), -1}}},

      {"AdjustmentFilePrompt", "4<Enter><snap s>",
       with_frame({{8, 1, "WHICH FILE DO YOU WISH TO ", 11},
                   {8, 27, "EDIT", 14},
                   {9, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      {"AdjustmentFundChoice",
       "4<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:", 11},
        {23, 1, "WHICH ", 11},
        {23, 7, "FUND ", 14},
        {23, 12, "TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):? ", 11}}},
      {"AdjustmentDayChoice",
       "4<Enter>FUNDS<Enter>1<Enter><snap s>",
       {{2, 1, " 1 / 10.00", 11},
        {25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? ", 11}}},
      {"AdjustmentAmount",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter><snap s>",
       {{4, 1, " 3 / 12.00", 11},
        {25, 1, "WHAT IS THE AMOUNT TO SUBTRACT FROM EACH SHARE PRICE:? ", 11}}},
      {"AdjustmentConfirmation",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter><snap s>",
       {{2, 1, " 1 /  9.50", 11},
        {3, 1, " 2 / 10.50", 11},
        {4, 1, " 3 / 11.50", 11},
        {5, 1, " 4 / 13.00", 11},
        {25, 1, "IS THIS CORRECT?  <Y/N>", 11}}},
      {"AdjustmentMoreFunds",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>Y<snap s>",
       {{1, 1, "ANY MORE FUNDS TO CHANGE? <Y/N>", 11}}},

      {"AddFilePrompt", "5<Enter><snap s>",
       with_frame({{8, 1, "ENTER FILE YOU WANT TO ADD A FUND (OR STOCK) TO:", 11},
                   {9, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      // The first list follows the wait message, whose colour 14 is still in
      // force for its heading.
      {"AddName",
       "5<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:FUNDS", 14},
        {3, 53, " 3 .)GAMMA", 11},
        {25, 1, "NAME FOR NEW FUND / STOCK (X=CANCEL): ", 11}}},
      {"AddConfirmation",
       "5<Enter>FUNDS<Enter>DELTA<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:", 11},
        {4, 1, " 4 .)DELTA", 11},
        {25, 1, "IS EVERYTHING CORRECT <Y/N>?", 11}}},
      {"AddToAFullFile",
       "5<Enter>FULL<Enter><snap s>",
       {{1, 1, times(80, ' '), -1},
        {12, 16, "MAXIMUM FUNDS IN THIS FILE...CREATE A NEW FILE!", 11},
        {24, 20, "< PRESS ANY KEY TO RETURN TO MAIN MENU >", 11}}},
      {"AddToAFullFileAnyKeyGoesBack", "5<Enter>FULL<Enter>q<snap s>", {{16, 15, bar_text, 4, 7}}},

      {"DeleteFilePrompt", "6<Enter><snap s>",
       with_frame({{8, 1, "WHICH FILE DO YOU WISH TO ", 11},
                   {8, 27, "EDIT", 14},
                   {9, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      {"DeleteFundChoice",
       "6<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:", 11},
        {23, 1, "WHICH ", 11},
        {23, 7, "FUND ", 14},
        {23, 12, "DO YOU WISH TO DELETE:1,2,3..ETC.(X=CANCEL):? ", 11}}},
      {"DeleteConfirmation",
       "6<Enter>FUNDS<Enter>2<Enter><snap s>",
       {{24, 1, "FILE SELECTED FOR DELETION:", 11},
        {24, 28, "BETA FUND", 12},
        {24, 37, " (ARE YOU SURE ? Y/N)", 13, 0, true}}},
      // Other keys leave the question standing; "N" asks for the fund again.
      {"DeleteQuestionIgnoresOtherKeys",
       "6<Enter>FUNDS<Enter>2<Enter>q<Esc><snap s>",
       {{24, 1, "FILE SELECTED FOR DELETION:BETA FUND (ARE YOU SURE ? Y/N)", -1}}},
      {"DeleteNAsksForTheFundAgain",
       "6<Enter>FUNDS<Enter>2<Enter>n<snap s>",
       {{23, 1, "WHICH FUND DO YOU WISH TO DELETE:1,2,3..ETC.(X=CANCEL):? ", -1},
        {24, 1, times(80, ' '), -1}}},
  };
}

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class UtilityScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UtilityScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kFunds);
  fx.write_file("C/FULL", full_file());
  const auto r = fx.run("vtrutils", GetParam().script);
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  expect_cells(s, GetParam().cells, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Screens, UtilityScreens, ::testing::ValuesIn(screen_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The utility error recovery as the user meets it: the message under the
// listing (a bell's empty line before it) or the disk message, and the
// prompt the operation resumes at.
struct RecoveryCase {
  const char* name;
  bool drive;          // drive C has its folder (else it has no disk)
  const char* script;  // the snapshot "s" is taken where the recovery leaves the user
  std::vector<Cells> cells;
};

std::vector<RecoveryCase> recovery_cases() {
  const std::string blank = times(80, ' ');
  auto missing = [&](const char* message, std::vector<Cells> prompt) {
    std::vector<Cells> cells = {{8, 1, blank, -1}, {9, 1, message, 11}};
    for (Cells& c : prompt) cells.push_back(std::move(c));
    return with_frame(cells);
  };
  const char* edit2 = "ENTER FILE YOU WISH TO EDIT";
  const char* edit46 = "WHICH FILE DO YOU WISH TO EDIT";
  const char* spaced = "FILE DOES NOT EXIST, PLEASE RE-ENTER...";
  const char* tight = "FILE DOES NOT EXIST,PLEASE RE-ENTER...";
  const std::string two_line = "PLEASE PLACE THE DATA DISK IN DRIVE -C-";
  const std::string one_line = "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? ";
  return {
      {"Option2MissingFile", true, "2<Enter>NOPE<Enter><snap s>",
       missing(spaced, {{10, 1, edit2, -1}, {11, 1, "(OR Enter <X>= EXIT TO MAIN MENU): ", 11}})},
      {"Option2RejectedName", true, "2<Enter>A*B<Enter><snap s>",
       missing(spaced, {{10, 1, edit2, -1}})},
      {"Option3MissingFile", true, "3<Enter><Enter><snap s>",
       missing(spaced, {{10, 1, "ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)", 11}})},
      // A copy name the file system rejects leads back to the source.
      {"Option3RejectedCopyName", true, "3<Enter>FUNDS<Enter>A*B<Enter><snap s>",
       missing(spaced, {{10, 1, "ENTER FILE TO BACK-UP", 11}})},
      {"Option4MissingFile", true, "4<Enter>NOPE<Enter><snap s>",
       missing(tight, {{10, 1, edit46, -1}, {11, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      {"Option5MissingFile", true, "5<Enter><Enter><snap s>",
       missing(spaced, {{10, 1, "ENTER FILE YOU WANT TO ADD A FUND (OR STOCK) TO:", 11}})},
      {"Option6MissingFile", true, "6<Enter>NOPE<Enter><snap s>",
       missing(spaced, {{10, 1, edit46, -1}})},
      // The prompt after the message takes the next name as usual.
      {"Option6NextNameLoads",
       true,
       "6<Enter>NOPE<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:", 11}, {1, 29, "FUNDS", 14}}},

      {"Option1NoDisk",
       false,
       "1<Enter><snap s>",
       {{4, 1, blank, -1},
        {5, 1, two_line, 12},
        {6, 1, " THEN PRESS <ENTER> TO CONTINUE...? ", 12}}},
      {"Option2NoDisk",
       false,
       "2<Enter><snap s>",
       {{4, 1, blank, -1},
        {5, 1, two_line, 11},
        {6, 1, "THEN PRESS <ENTER> TO CONTINUE...? ", 11}}},
      {"Option3NoDisk",
       false,
       "3<Enter><snap s>",
       {{5, 1, two_line, 11}, {6, 1, "THEN PRESS <ENTER> TO CONTINUE...? ", 11}}},
      {"Option4NoDisk", false, "4<Enter><snap s>", {{4, 1, blank, -1}, {5, 1, one_line, 11}}},
      {"Option5NoDisk", false, "5<Enter><snap s>", {{5, 1, one_line, 11}}},
      {"Option6NoDisk", false, "6<Enter><snap s>", {{5, 1, one_line, 11}}},
      // Enter starts the option again from its file listing, which meets the
      // empty drive again.
      {"Option6NoDiskAgainAfterEnter",
       false,
       "6<Enter><Enter><snap s>",
       {{2, 26, "CURRENT  FILES (DRIVE -C-)", 11}, {5, 1, one_line, 11}, {6, 1, blank, -1}}},

      // A rejected new name: the same answers are saved under the next name.
      {"Option1RejectedName",
       true,
       "1<Enter>A*B<Enter>1<Enter>ONE<Enter><snap s>",
       {{5, 1, "NOW SAVING FILE: ", 11},
        {5, 18, "A*B", 10},
        {6, 1, blank, -1},
        {7, 1, "PLEASE ENTER A VALID FILENAME..? ", 12}}},
      {"Option1SavedUnderTheNewName",
       true,
       "1<Enter>A*B<Enter>1<Enter>ONE<Enter>NEWF<Enter><snap s>",
       {{7, 1, "PLEASE ENTER A VALID FILENAME..? NEWF", -1},
        {8, 1, blank, -1},
        {9, 1, "NOW SAVING FILE: ", 12},
        {9, 18, "NEWF", 10},
        {23, 10, "PRESS <ENTER> TO CONTINUE...", 11}}},
  };
}

void PrintTo(const RecoveryCase& c, std::ostream* os) {
  *os << c.name;
}

class UtilityRecoveryScreens : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(UtilityRecoveryScreens, ShowTheMessageAndResume) {
  Fixture fx;
  if (GetParam().drive) {
    fx.make_drive('C');
    fx.write_file("C/FUNDS", kFunds);
  }
  const auto r = fx.run("vtrutils", GetParam().script);
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  expect_cells(s, GetParam().cells, GetParam().name);
  if (GetParam().drive) {
    // Nothing but a file saved on purpose is written.
    std::vector<std::string> files = fx.list("C");
    std::erase(files, "NEWF");
    EXPECT_EQ(files, std::vector<std::string>{"FUNDS"});
    EXPECT_EQ(fx.read_file("C/FUNDS"), kFunds);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, UtilityRecoveryScreens, ::testing::ValuesIn(recovery_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using Files = std::map<std::string, std::string>;

std::string lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// One fund named `name` whose price on day d is d, for `days` days.
std::string rising(const std::string& name, int days) {
  std::vector<std::string> items = {"1," + std::to_string(days), "\"" + name + "\""};
  for (int d = 1; d <= days; ++d) items.push_back(std::to_string(d));
  return lines(items);
}

const std::string kFour = lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20",
                                 "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"});

struct Text {
  int row;
  int col;
  std::string text;
  std::string attr = "";  // the attribute of every cell when given
};

struct TextScreenCase {
  const char* name;
  Files before;
  const char* program;
  const char* script;  // the snapshot "s" is the screen to check
  std::vector<Text> texts;
  std::vector<std::string> absent = {};  // texts on no row of "s"
};

void PrintTo(const TextScreenCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kBar = "47.";
const std::string kPlain = "f1.";

std::vector<TextScreenCase> text_screen_cases() {
  const std::string opt1 = " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ";
  const std::string opt7 = " 7.) RETURN TO MAIN MENU                          ";
  const std::string how = "HOW MANY STOCKS (OR FUNDS) DO YOU WANT TO TRACK? ";
  const std::string what1 = "WHAT IS THE NAME OF FUND NUMBER 1 ";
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

      // Create: a fund count out of 1..10 asks again on a cleared screen.
      {"FundCountZeroAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>0<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountNegativeAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>-3<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountElevenAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>11<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountTenAsksForNames",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>10<Enter><snap s>",
       {{2, 1, how + "10"}, {3, 1, what1}}},
      {"EmptyFundNameAsksForTheSameNumber",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>2<Enter><Enter><snap s>",
       {{3, 1, what1 + blanks(80 - 34)}, {4, 1, what1}}},
      // A created file of three funds loads back with its names and no days.
      {"CreatedFileListsItsThreeFunds",
       {},
       "vtrutils",
       "1<Enter>TRIO<Enter>3<Enter>A<Enter>B<Enter>C<Enter><Enter>2<Enter>TRIO<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:TRIO"},
        {3, 1, " 1 .)A"},
        {3, 26, " 2 .)B"},
        {3, 53, " 3 .)C"}}},

      // Correct: an empty file name brings the listing and the prompt back.
      {"CorrectEmptyNameShowsTheListingAgain",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter><Enter><snap s>",
       {{2, 26, "CURRENT  FILES (DRIVE -C-)"},
        {8, 1, "ENTER FILE YOU WISH TO ", "b0."},
        {8, 24, "EDIT", "e0."},
        {9, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "}},
       {"FILE DOES NOT EXIST"}},
      // "Y" at the more funds question goes back to the fund choice of the
      // operation in effect.
      {"MoreFundsAfterACorrection",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>yy<snap s>",
       {{3, 1, " 1 .)ALPHA"},
        {23, 1, "WHICH FUND DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):? "}}},
      {"MoreFundsAfterAnAdjustment",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>1<Enter>1<Enter>yy<snap s>",
       {{3, 1, " 1 .)ALPHA"},
        {23, 1, "WHICH FUND TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):? "}}},
      // The fund answered again after "Y" still holds the correction.
      {"CorrectionKeptForTheNextFundChoice",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>yy1<Enter><snap s>",
       {{2, 1, " 1 /  9.00"}, {3, 1, " 2 / 11.00"}}},

      // Correct: a file without days lists only the headings, and every day
      // answer but X asks again.
      {"CorrectDayQuestionOfAnEmptyFile",
       {{"TRIO", lines({"3,0", "\"A\"", "\"B\"", "\"C\""})}},
       "vtrutils",
       "2<Enter>TRIO<Enter>3<Enter>1<Enter>0<Enter><snap s>",
       {{1, 2, "DAY/PRICE"},
        {1, 15, "DAY/ PRICE"},
        {1, 67, "DAY / PRICE"},
        {2, 1, blanks(80)},
        {25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 0  (X=CANCEL)? "}}},
      // 130 days: 22 to a column in six columns, the last holding 20.
      {"ListingOf130Days",
       {{"BIG", rising("BIG", 130)}},
       "vtrutils",
       "2<Enter>BIG<Enter>1<Enter><snap s>",
       {{2, 1, " 1 /  1.00"},
        {23, 1, " 22 / 22.00"},
        {2, 14, " 23 / 23.00"},
        {2, 53, " 89 / 89.00"},
        {23, 53, " 110 /110.00"},
        {2, 66, " 111 /111.00"},
        {21, 66, " 130 /130.00"},
        {22, 53, " 109 /109.00" + blanks(16)},
        {25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 130  (X=CANCEL)? "}}},

      // Back up: an empty name of the copy asks again on a cleared screen.
      {"EmptyCopyNameAsksAgain",
       {{"FUNDS", kFour}},
       "vtrutils",
       "3<Enter>FUNDS<Enter><Enter><snap s>",
       {{1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): " + blanks(39)}, {2, 1, blanks(80)}}},

      // Adjust: the example 10, 11, 12, 13 less 0.5 up to day 3.
      {"AdjustedListing",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter><snap s>",
       {{2, 1, " 1 /  9.50"},
        {3, 1, " 2 / 10.50"},
        {4, 1, " 3 / 11.50"},
        {5, 1, " 4 / 13.00"},
        {25, 1, "IS THIS CORRECT?  <Y/N>"}}},
      // N restores the prices and asks for the day again.
      {"AdjustmentUndoneByN",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>n<snap s>",
       {{2, 1, " 1 / 10.00"},
        {3, 1, " 2 / 11.00"},
        {4, 1, " 3 / 12.00"},
        {5, 1, " 4 / 13.00"},
        {25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "}}},
      // A price pushed below zero shows its minus sign; a negative amount
      // raises the prices.
      {"AdjustmentBelowZero",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>3<Enter>1<Enter>6<Enter><snap s>",
       {{2, 1, " 1 / -1.00"}, {3, 1, " 2 /  5.50"}}},
      {"AdjustmentByANegativeAmount",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>2<Enter>2<Enter>-2<Enter><snap s>",
       {{2, 1, " 1 / 22.00"}, {3, 1, " 2 / 23.00"}, {4, 1, " 3 / 22.00"}}},
      {"AdjustDayQuestionOfAnEmptyFile",
       {{"TRIO", lines({"3,0", "\"A\"", "\"B\"", "\"C\""})}},
       "vtrutils",
       "4<Enter>TRIO<Enter>2<Enter>1<Enter><snap s>",
       {{1, 2, "DAY/PRICE"},
        {2, 1, blanks(80)},
        {25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 0  (X=CANCEL)? "}}},
  };
}

class UtilityScreenTexts : public ::testing::TestWithParam<TextScreenCase> {};

TEST_P(UtilityScreenTexts, ShowTheirTexts) {
  const TextScreenCase& c = GetParam();
  Fixture fx;
  fx.make_drive('C');
  for (const auto& [name, bytes] : c.before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run(c.program, c.script);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  for (const Text& t : c.texts) {
    EXPECT_EQ(s.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << "row " << t.row << " col " << t.col << "\n"
        << s.screen();
    if (t.attr.empty()) continue;
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i)
      EXPECT_EQ(s.attr(t.row, t.col + i), t.attr) << "row " << t.row << " col " << t.col + i;
  }
  for (const std::string& text : c.absent)
    EXPECT_EQ(s.find_row(text), 0) << text << "\n" << s.screen();
}

INSTANTIATE_TEST_SUITE_P(Cases, UtilityScreenTexts, ::testing::ValuesIn(text_screen_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
