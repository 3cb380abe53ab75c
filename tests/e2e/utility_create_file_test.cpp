// Option 1 of the utility program end to end, creating a new file: its prompts, the fund count and
// names asked again, the file written; vtrutils in the headless mode on a key script against a
// small drive C, each screen checked through its snapshot and each file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;

// Each of the three tables here pairs a key script with what must come of it: text and colours on
// a screen, text alone, or the files left on the drive. A table reaches its tests through
// ValuesIn, and the TEST_P body hands each row to the matching expect_ helper. Rows share no
// state, so a script starts at the menu and types its whole way to the point under test. Screen
// scripts end with <snap s>, as the snapshot must be taken while the screen to check is still up.
// File scripts take none and run on through the last answer.
std::vector<ScreenCase> create_file_screens() {
  return {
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
  };
}

// GoogleTest applies an instantiation to every TEST_P of the same fixture class, so each table
// needs a class of its own even though the class adds nothing.
class CreateFileScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CreateFileScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

// The lambda puts the row's name in the test name in place of its index, so names must be unique
// within the table and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CreateFileScreens, ::testing::ValuesIn(create_file_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

// The counts 0, -3 and 11 lie outside the accepted range and 10 is its upper end. After a refused
// count, the blank row 3 shows that no name was asked for. The name prompt is 34 columns wide, so
// 80 - 34 = 46 blanks prove the rest of its row empty, and row 4 must again say number 1. In the
// TRIO script the empty <Enter> after C answers the prompt to continue; without it the 2 would not
// reach the menu.
std::vector<TextScreenCase> create_file_screen_texts() {
  const std::string how = "HOW MANY STOCKS (OR FUNDS) DO YOU WANT TO TRACK? ";
  const std::string what1 = "WHAT IS THE NAME OF FUND NUMBER 1 ";
  return {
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
  };
}

class CreateFileScreenTexts : public ::testing::TestWithParam<TextScreenCase> {};

// No row here gives an attribute, so colours are left to the suite above.
TEST_P(CreateFileScreenTexts, ShowTheirTexts) {
  expect_text_screen(GetParam());
}

// The prefix Cases can be used again because it only has to be unique within one suite.
INSTANTIATE_TEST_SUITE_P(Cases, CreateFileScreenTexts,
                         ::testing::ValuesIn(create_file_screen_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected files open with the fund count and the day count, which is 0 for a new file, then one
// quoted name a line. Names are cut at 13 characters: "SAMPLE GROWTH FUND" is kept as "SAMPLE
// GROWTH". In the refused-name rows GOOD comes after the fund names, since only the filename is
// asked again. The x row expects the same map it starts with, while XRAY shows that only a lone X
// leaves.
std::vector<FileCase> create_file_files() {
  const Files funds = {{"FUNDS", kFunds}};
  return {
      // Option 1: a new file.
      {"CreateTenFunds",
       {},
       "1<Enter>TEN<Enter>10<Enter>F1<Enter>F2<Enter>F3<Enter>F4<Enter>F5<Enter>F6<Enter>"
       "F7<Enter>F8<Enter>F9<Enter>F10<Enter><Enter>",
       {{"TEN", funds_without_days(10)}}},
      {"CreateOverAListedFile",
       funds,
       "1<Enter>FUNDS<Enter>1<Enter>NEW ONE<Enter><Enter>",
       {{"FUNDS", lines({"1,0", "\"NEW ONE\""})}}},
      {"CreateCutsLongNamesTo13",
       {},
       "1<Enter>LONG<Enter>2<Enter>SAMPLE GROWTH FUND<Enter>XYZ<Enter><Enter>",
       {{"LONG", lines({"2,0", "\"SAMPLE GROWTH\"", "\"XYZ\""})}}},
      {"CreateAfterARejectedName",
       {},
       "1<Enter>A*B<Enter>2<Enter>ONE<Enter>TWO<Enter>GOOD<Enter><Enter>",
       {{"GOOD", lines({"2,0", "\"ONE\"", "\"TWO\""})}}},
      // A name whose folder part is missing, is refused like a bad
      // name: the answers are saved under the next one.
      {"CreateAfterAMissingFolder",
       {},
       "1<Enter>NODIR/X<Enter>2<Enter>ONE<Enter>TWO<Enter>GOOD<Enter><Enter>",
       {{"GOOD", lines({"2,0", "\"ONE\"", "\"TWO\""})}}},
      {"CreateAfterABackslashName",
       {},
       "1<Enter>A\\B<Enter>1<Enter>ONE<Enter>GOOD<Enter><Enter>",
       {{"GOOD", lines({"1,0", "\"ONE\""})}}},
      {"CreateXWritesNothing", funds, "1<Enter>x<Enter>", funds},
      {"CreateNameBeginningWithX",
       {},
       "1<Enter>XRAY<Enter>1<Enter>A<Enter><Enter>",
       {{"XRAY", lines({"1,0", "\"A\""})}}},
      {"CreateThreeFunds",
       {},
       "1<Enter>TRIO<Enter>3<Enter>ONE<Enter>TWO<Enter>THREE<Enter><Enter>",
       {{"TRIO", lines({"3,0", "\"ONE\"", "\"TWO\"", "\"THREE\""})}}},
      {"CreateWithTwentyCharacterName",
       {},
       "1<Enter>T<Enter>1<Enter>ABCDEFGHIJKLMNOPQRST<Enter><Enter>",
       {{"T", lines({"1,0", "\"ABCDEFGHIJKLM\""})}}},
  };
}

class CreateFileFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CreateFileFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateFileFiles, ::testing::ValuesIn(create_file_files()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
