// Option 5 of the utility program end to end, adding a fund: the name and confirmation, a full
// file, the file written; vtrutils in the headless mode on a key script against a small drive C,
// each screen checked through its snapshot and each file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;

std::vector<ScreenCase> add_fund_screens() {
  const std::string bar_text = " 7.) RETURN TO MAIN MENU                          ";
  return {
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
  };
}

class AddFundScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AddFundScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddFundScreens, ::testing::ValuesIn(add_fund_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<FileCase> add_fund_files() {
  const Files funds = {{"FUNDS", kFunds}};
  const std::string seven =
      lines({"3,7", "\"A\"", "1", "2", "3",     "4", "5", "6", "7", "\"B\"", "2", "3", "4",
             "5",   "6",     "7", "8", "\"C\"", "3", "4", "5", "6", "7",     "8", "9"});
  return {
      // Option 5: the new fund gets placeholder prices.
      {"AddToAFileWithoutFunds",
       {{"EMPTY", lines({"0,3"})}},
       "5<Enter>EMPTY<Enter>NEW<Enter>y",
       {{"EMPTY", lines({"1,3", "\"NEW\"", "1", "1.1", "1.2"})}}},
      {"AddAfterNAndAnEmptyName",
       {{"ONE", lines({"1,2", "\"A\"", "4", "5"})}},
       "5<Enter>ONE<Enter>WRONG<Enter>n<Enter>RIGHT<Enter>y",
       {{"ONE", lines({"2,2", "\"A\"", "4", "5", "\"RIGHT\"", "1", "1.1"})}}},
      {"AddATenthFund",
       {{"NINE", funds_without_days(9)}},
       "5<Enter>NINE<Enter>F10<Enter>y",
       {{"NINE", funds_without_days(10)}}},
      {"AddToAFullFileWritesNothing",
       {{"FULL", funds_without_days(10)}},
       "5<Enter>FULL<Enter><Enter>",
       {{"FULL", funds_without_days(10)}}},
      {"AddXAtTheName", funds, "5<Enter>FUNDS<Enter>x<Enter>", funds},
      // A double quote would end the name's quoted line early: the name is
      // asked again.
      {"AddANameWithADoubleQuoteIsAskedAgain",
       {{"ONE", lines({"1,2", "\"A\"", "4", "5"})}},
       "5<Enter>ONE<Enter>SAY \"HI\"<Enter>HI<Enter>y",
       {{"ONE", lines({"2,2", "\"A\"", "4", "5", "\"HI\"", "1", "1.1"})}}},
      // The series runs on across the additions of one run: 1 to 1.5, then
      // 1.1 to 1.5 over and over.
      {"AddThreeTimesInOneRun",
       {{"A", lines({"0,13"})}, {"B", lines({"0,3"})}, {"C", lines({"0,4"})}},
       "5<Enter>A<Enter>P<Enter>y5<Enter>B<Enter>Q<Enter>y5<Enter>C<Enter>R<Enter>y",
       {{"A", lines({"1,13", "\"P\"", "1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.1", "1.2", "1.3",
                     "1.4", "1.5", "1.1", "1.2"})},
        {"B", lines({"1,3", "\"Q\"", "1.3", "1.4", "1.5"})},
        {"C", lines({"1,4", "\"R\"", "1.1", "1.2", "1.3", "1.4"})}}},
      {"AddAlphaToThreeFundsOfSevenDays",
       {{"S", seven}},
       "5<Enter>S<Enter>ALPHA<Enter>y",
       {{"S", lines({"4,7",   "\"A\"", "1",   "2",   "3",   "4",  "5", "6",         "7",
                     "\"B\"", "2",     "3",   "4",   "5",   "6",  "7", "8",         "\"C\"",
                     "3",     "4",     "5",   "6",   "7",   "8",  "9", "\"ALPHA\"", "1",
                     "1.1",   "1.2",   "1.3", "1.4", "1.5", "1.1"})}}},
      {"AddAfterAnEmptyNameAndNIsTheNextFund",
       {{"S", lines({"1,1", "\"A\"", "9"})}},
       "5<Enter>S<Enter><Enter>NO<Enter>nYES<Enter>y",
       {{"S", lines({"2,1", "\"A\"", "9", "\"YES\"", "1"})}}},
  };
}

class AddFundFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(AddFundFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddFundFiles, ::testing::ValuesIn(add_fund_files()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
