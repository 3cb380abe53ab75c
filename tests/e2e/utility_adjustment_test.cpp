// Option 4 of the utility program end to end, adjusting for a dividend or capital gain: the fund,
// day and amount, the adjusted listing, the undo, the file written; vtrutils in the headless mode
// on a key script against a small drive C, each screen checked through its snapshot and each file
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;

// The scripts follow one dialogue forward: each repeats the keys of the row before it and adds the
// next answer, so a change in an early prompt reaches the later rows too. Names, numbers and
// amounts end with <Enter>, while the Y/N questions take a single key.
std::vector<ScreenCase> adjustment_screens() {
  // A prompt is split where its colour changes, and each piece starts at the column after the
  // last: "WHICH " fills columns 1 to 6, "FUND " starts at 7 in colour 14 and the rest at 12. In
  // the listing, day n stands on row n + 1; taking .5 off up to day 3 turns 10, 11 and 12 into
  // 9.50, 10.50 and 11.50, while day 4 stays 13.00.
  return {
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
  };
}

// The fixture is empty because each row brings its own script and expectations; TEST_P and the
// instantiation must both use this same class name.
class AdjustmentScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AdjustmentScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

// GoogleTest accepts only unique names of letters, digits and underscores here, and the lambda
// passes the name field on as it is, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Cases, AdjustmentScreens, ::testing::ValuesIn(adjustment_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

// These rows give their own files and program and leave out the colours, so a prompt drawn in
// several colours can be checked as one string.
std::vector<TextScreenCase> adjustment_screen_texts() {
  // In "yy" the first key accepts the adjustment and the second asks for another fund. With -2 up
  // to day 2, 20 and 21 rise to 22 and 23 while day 3 keeps its 22, so rows 2 and 4 show the same
  // price for different reasons. A file of 0 days offers the range 1 to 0, so the answer 1 is
  // refused and the question stays.
  return {
      {"MoreFundsAfterAnAdjustment",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>1<Enter>1<Enter>yy<snap s>",
       {{3, 1, " 1 .)ALPHA"},
        {23, 1, "WHICH FUND TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):? "}}},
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

class AdjustmentScreenTexts : public ::testing::TestWithParam<TextScreenCase> {};

TEST_P(AdjustmentScreenTexts, ShowTheirTexts) {
  expect_text_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustmentScreenTexts,
                         ::testing::ValuesIn(adjustment_screen_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The file changes only when N answers the more funds question, which is why the scripts that save
// end in "yn": y accepts the prices, n ends the round and writes all adjusted funds at once.
std::vector<FileCase> adjustment_files() {
  // Where this value is both the start and the expected result, the script must leave the file as
  // it was: X at a later day choice drops even an adjustment already accepted with y.
  const Files funds = {{"FUNDS", kFunds}};
  // AdjustUndoneThenAnother takes 3 off all four days, undoes it with n, has the days 0 and 7
  // refused, then takes 1 off days 1 and 2: the result 9, 10, 12, 13 would be lower if the undo
  // had missed a day. Saved prices drop the padding of the screen, so 5.5 less 6 is written as
  // -.5.
  return {
      // Option 4: days 1 up to the chosen day lose the amount.
      {"AdjustEveryDay",
       funds,
       "4<Enter>FUNDS<Enter>2<Enter>4<Enter>1<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "19", "20",
                         "21", "22", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustDayOneByANegativeAmount",
       funds,
       "4<Enter>FUNDS<Enter>3<Enter>1<Enter>-1.25<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "6.25", "5.5", "6", "6.5"})}}},
      {"AdjustBelowZero",
       funds,
       "4<Enter>FUNDS<Enter>3<Enter>2<Enter>6<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "-1", "-.5", "6", "6.5"})}}},
      {"AdjustUndoneThenAnother",
       funds,
       "4<Enter>FUNDS<Enter>1<Enter>4<Enter>3<Enter>n0<Enter>7<Enter>2<Enter>1<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9", "10", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustTwoFundsSavedTogether",
       funds,
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>yy2<Enter>2<Enter>2<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9.5", "10.5", "11.5", "13", "\"BETA FUND\"", "18",
                         "19", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustThenXAtTheDayChoice", funds,
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>yy1<Enter>X<Enter>", funds},
      {"AdjustDayEqualToTheDayCount",
       {{"FUNDS", kFour}},
       "4<Enter>FUNDS<Enter>3<Enter>4<Enter>.5<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "4.5", "5", "5.5", "6"})}}},
      // An amount typed with a comma is asked again; the next entry is used.
      {"DecimalCommaIsAskedAgain",
       {{"F", lines({"1,2", "\"A\"", "10", "11"})}},
       "4<Enter>F<Enter>1<Enter>2<Enter>0,5<Enter>.5<Enter>yn",
       {{"F", lines({"1,2", "\"A\"", "9.5", "10.5"})}}},
  };
}

class AdjustmentFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(AdjustmentFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustmentFiles, ::testing::ValuesIn(adjustment_files()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
