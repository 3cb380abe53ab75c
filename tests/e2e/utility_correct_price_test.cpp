// Option 2 of the utility program end to end, correcting a price: the fund and day choices, the
// price entry and confirmation, more funds, the listing of a long file, the file written; vtrutils
// in the headless mode on a key script against a small drive C, each screen checked through its
// snapshot and each file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;

std::vector<ScreenCase> correct_price_screens() {
  return {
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
  };
}

class CorrectPriceScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CorrectPriceScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrectPriceScreens, ::testing::ValuesIn(correct_price_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<TextScreenCase> correct_price_screen_texts() {
  return {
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
  };
}

class CorrectPriceScreenTexts : public ::testing::TestWithParam<TextScreenCase> {};

TEST_P(CorrectPriceScreenTexts, ShowTheirTexts) {
  expect_text_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrectPriceScreenTexts,
                         ::testing::ValuesIn(correct_price_screen_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<FileCase> correct_price_files() {
  const Files funds = {{"FUNDS", kFunds}};
  return {
      // Option 2: corrections, saved once by "N" at the more funds question.
      {"CorrectThreePricesOfTwoFunds",
       funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>n2<Enter>10.75<Enter>y"
       "y3<Enter>4<Enter>7<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9.25", "10.75", "12", "13", "\"BETA FUND\"", "20",
                         "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "7"})}}},
      {"CorrectThenXAtTheFundChoice", funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>yyX<Enter>", funds},
      {"CorrectThenXAtTheDayChoice", funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>yy2<Enter>x<Enter>", funds},
      {"CorrectOutOfRangeAnswersAskAgain",
       funds,
       "2<Enter>FUNDS<Enter>0<Enter>4<Enter>ONE<Enter>2<Enter>0<Enter>5<Enter>4<Enter>"
       "30<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "30", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      // A correction changes one price; the names come out cut to 13.
      {"CorrectCutsNamesAndChangesOnePrice",
       {{"L", lines({"2,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1", "2", "\"SHORT\"", "3", "4"})}},
       "2<Enter>L<Enter>2<Enter>1<Enter>3.5<Enter>yn",
       {{"L", lines({"2,2", "\"ABCDEFGHIJKLM\"", "1", "2", "\"SHORT\"", "3.5", "4"})}}},
      // A price typed with a comma is asked again; the next entry is saved.
      {"DecimalCommaIsAskedAgain",
       {{"F", lines({"1,2", "\"A\"", "10", "11"})}},
       "2<Enter>F<Enter>1<Enter>1<Enter>32,95<Enter>32.95<Enter>yn",
       {{"F", lines({"1,2", "\"A\"", "32.95", "11"})}}},
  };
}

class CorrectPriceFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CorrectPriceFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrectPriceFiles, ::testing::ValuesIn(correct_price_files()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
