// Option 6 of the utility program end to end, deleting a fund: the fund choice and question, the
// file written; vtrutils in the headless mode on a key script against a small drive C, each screen
// checked through its snapshot and each file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;

std::vector<ScreenCase> delete_fund_screens() {
  return {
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

class DeleteFundScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DeleteFundScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFundScreens, ::testing::ValuesIn(delete_fund_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<FileCase> delete_fund_files() {
  const Files funds = {{"FUNDS", kFunds}};
  const std::string four =
      lines({"4,2", "\"W\"", "1", "2", "\"X\"", "3", "4", "\"Y\"", "5", "6", "\"Z\"", "7", "8"});
  return {
      // Option 6: the funds after the deleted one move up.
      {"DeleteTheLastFund",
       funds,
       "6<Enter>FUNDS<Enter>3<Enter>y",
       {{"FUNDS", lines({"2,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23"})}}},
      {"DeleteKeepsLongNamesWhole",
       {{"LONG", lines({"2,1", "\"ABCDEFGHIJKLMNOPQRST\"", "1", "\"B\"", "2"})}},
       "6<Enter>LONG<Enter>2<Enter>y",
       {{"LONG", lines({"1,1", "\"ABCDEFGHIJKLMNOPQRST\"", "1"})}}},
      {"DeleteTheOnlyFund",
       {{"ONE", lines({"1,2", "\"A\"", "4", "5"})}},
       "6<Enter>ONE<Enter>1<Enter>Y",
       {{"ONE", lines({"0,2"})}}},
      {"DeleteNThenX", funds, "6<Enter>FUNDS<Enter>2<Enter>nX<Enter>", funds},
      {"DeleteOutOfRangeThenFirst",
       funds,
       "6<Enter>FUNDS<Enter>4<Enter>0<Enter>1<Enter>y",
       {{"FUNDS", lines({"2,4", "\"BETA FUND\"", "20", "21", "22", "23", "\"GAMMA\"", "5", "5.5",
                         "6", "6.5"})}}},
      {"DeleteFundTwoOfFour",
       {{"Q", four}},
       "6<Enter>Q<Enter>2<Enter>y",
       {{"Q", lines({"3,2", "\"W\"", "1", "2", "\"Y\"", "5", "6", "\"Z\"", "7", "8"})}}},
      // N at the question asks for the fund again.
      {"DeleteNWritesNothing", {{"Q", four}}, "6<Enter>Q<Enter>2<Enter>n", {{"Q", four}}, false},
  };
}

class DeleteFundFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(DeleteFundFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFundFiles, ::testing::ValuesIn(delete_fund_files()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
