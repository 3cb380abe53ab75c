// Option 3 of the utility program end to end, backing up a file: the copy name asked, the copy
// written on the data drive; vtrutils in the headless mode on a key script against a small drive C,
// each screen checked through its snapshot and each file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utility_cases.h"

namespace {

using namespace vt::e2e::utility;
using vt::e2e::Fixture;

std::vector<ScreenCase> backup_screens() {
  return {
      {"BackupFilePrompt", "3<Enter><snap s>",
       with_frame({{8, 1, "ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)", 11},
                   {9, 1, "(OR Enter <X> = EXIT TO MAIN MENU): ", 11}})},
      {"BackupCopyName",
       "3<Enter>FUNDS<Enter><snap s>",
       {{1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): ", 11}, {2, 1, times(80, ' '), -1}}},
  };
}

class BackupScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BackupScreens, ShowTheirTextsAtTheirPlacesAndColours) {
  expect_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupScreens, ::testing::ValuesIn(backup_screens()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<TextScreenCase> backup_screen_texts() {
  return {
      // Back up: an empty name of the copy asks again on a cleared screen.
      {"EmptyCopyNameAsksAgain",
       {{"FUNDS", kFour}},
       "vtrutils",
       "3<Enter>FUNDS<Enter><Enter><snap s>",
       {{1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): " + blanks(39)}, {2, 1, blanks(80)}}},
  };
}

class BackupScreenTexts : public ::testing::TestWithParam<TextScreenCase> {};

TEST_P(BackupScreenTexts, ShowTheirTexts) {
  expect_text_screen(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupScreenTexts, ::testing::ValuesIn(backup_screen_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<FileCase> backup_files() {
  const Files funds = {{"FUNDS", kFunds}};
  return {
      // Option 3: the copy holds what a save of the source holds.
      {"BackupCutsNamesAndKeepsTheSource",
       {{"SRC", lines({"1,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1.5", ".25"})}},
       "3<Enter>SRC<Enter>COPY<Enter>",
       {{"SRC", lines({"1,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1.5", ".25"})},
        {"COPY", lines({"1,2", "\"ABCDEFGHIJKLM\"", "1.5", ".25"})}}},
      {"BackupOverTheSourceRewritesIt",
       {{"SRC", " 2  1 \r\nAAA\r\n1.50\r\n\"B\"\r\n0.5\r\n"}},
       "3<Enter>SRC<Enter>SRC<Enter>",
       {{"SRC", lines({"2,1", "\"AAA\"", "1.5", "\"B\"", ".5"})}}},
      {"BackupReplacesAnExistingCopy",
       {{"FUNDS", kFunds}, {"OLD", lines({"1,0", "\"OLD\""})}},
       "3<Enter>FUNDS<Enter><Enter>OLD<Enter>",
       {{"FUNDS", kFunds}, {"OLD", kFunds}}},
      {"BackupXAtTheCopyName", funds, "3<Enter>FUNDS<Enter>X<Enter>", funds},
      {"BackupOfFourFundsOf25Days",
       {{"SRC", four_by_25()}},
       "3<Enter>SRC<Enter>COPY<Enter>",
       {{"COPY", four_by_25()}, {"SRC", four_by_25()}}},
  };
}

class BackupFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(BackupFiles, HoldWhatTheOperationWrote) {
  expect_files(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupFiles, ::testing::ValuesIn(backup_files()),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy goes to the data drive chosen in the main program.
TEST(BackupDrive, CopyStaysOnTheDataDrive) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/SRC", kFour);
  EXPECT_EQ(fx.run("vtrega4s", "D4<Enter>3<Enter>SRC<Enter>COPY<Enter>").status, 3);
  EXPECT_EQ(fx.read_file("D/COPY"), kFour);
  EXPECT_EQ(fx.read_file("D/SRC"), kFour);
  EXPECT_TRUE(fx.list("C").empty());
}

}  // namespace
