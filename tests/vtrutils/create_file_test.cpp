// Option 1: creating a new data file.
#include <string>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

using CreateFile = UtilityRun;

// The file gets its fund count, a day count of 0 and one quoted name per fund. "SAMPLE GROWTH
// FUND" loses everything after its 13th character. The last Enter answers the wait after saving.
TEST_F(CreateFile, WritesFundCountZeroDaysAndNamesCutTo13) {
  run("1<Enter>NEWFILE<Enter>2<Enter>SAMPLE GROWTH FUND<Enter>XYZ<Enter><Enter>");
  EXPECT_EQ(file("NEWFILE"), "2,0\r\n\"SAMPLE GROWTH\"\r\n\"XYZ\"\r\n");
  // Back at the menu afterwards.
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

TEST_F(CreateFile, FilePromptScreen) {
  put_file("OLD", "1,0\r\n\"A\"\r\n");
  run("1<Enter>");
  const int row = find_row("ENTER A NEW FILENAME TO BE USED:");
  ASSERT_NE(row, 0) << screen();
  EXPECT_EQ(cell(row, 8).fg, 15);  // " NEW "
  // Column 14 lies inside FILENAME, past the highlighted word.
  EXPECT_EQ(cell(row, 14).fg, 11);
  EXPECT_TRUE(shows(row + 1, 1, "(DO NOT USE A FILENAME LISTED ABOVE!!)..."));
  EXPECT_TRUE(shows(row + 2, 1, "(OR Enter <X>=EXIT TO MAIN MENU): "));
}

// The keys stop at the wait, and the file is already complete by then: the Enter asked for only
// leads on, it does not trigger the save.
TEST_F(CreateFile, SavingStepShowsTheNameAndWaitsForEnter) {
  run("1<Enter>NEWFILE<Enter>1<Enter>ONE<Enter>");
  const int row = find_row("NOW SAVING FILE: NEWFILE");
  ASSERT_NE(row, 0) << screen();
  // Column 18 is the first letter of the file name, after the 17 characters of "NOW SAVING FILE:
  // ".
  EXPECT_EQ(cell(row, 18).fg, 10);
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
  EXPECT_EQ(file("NEWFILE"), "1,0\r\n\"ONE\"\r\n");
}

// Fund counts outside 1 to 10 (and counts that are not whole) ask again on a
// cleared screen.
class FundCount : public UtilityRun, public ::testing::WithParamInterface<const char*> {};

// A blank row 3 under the question shows that the refused answer did not stay on the screen. No
// file may exist yet, because saving comes after the names.
TEST_P(FundCount, IsAskedAgainOnAClearedScreen) {
  run(std::string("1<Enter>NEWFILE<Enter>") + GetParam() + "<Enter>");
  EXPECT_TRUE(shows(2, 1, "HOW MANY STOCKS (OR FUNDS) DO YOU WANT TO TRACK? ")) << screen();
  EXPECT_EQ(row_text(3), std::string(80, ' ')) << screen();
  EXPECT_EQ(cell(2, 5).fg, 13);
  EXPECT_FALSE(has_file("NEWFILE"));
}

// 0 and 11 lie just outside the accepted range; the others are negative, empty, not a number and
// not whole.
INSTANTIATE_TEST_SUITE_P(Invalid, FundCount, ::testing::Values("0", "-3", "11", "", "abc", "2.5"));

// Ten is the upper limit. The names are generated as F1 to F10, and the extra Enter answers the
// wait after the save.
TEST_F(CreateFile, TenFundsAreAccepted) {
  std::string keys = "1<Enter>TEN<Enter>10<Enter>";
  for (int n = 1; n <= 10; ++n) keys += "F" + std::to_string(n) + "<Enter>";
  run(keys + "<Enter>");
  EXPECT_EQ(file("TEN"),
            "10,0\r\n\"F1\"\r\n\"F2\"\r\n\"F3\"\r\n\"F4\"\r\n\"F5\"\r\n\"F6\"\r\n\"F7\"\r\n"
            "\"F8\"\r\n\"F9\"\r\n\"F10\"\r\n");
}

// Unlike a refused fund count, an empty name does not clear the screen: the question for fund 1
// appears again one row lower, on row 4.
TEST_F(CreateFile, EmptyFundNameAsksAgainForTheSameFund) {
  run("1<Enter>NEWFILE<Enter>2<Enter><Enter>");
  EXPECT_TRUE(shows(3, 1, "WHAT IS THE NAME OF FUND NUMBER 1 ")) << screen();
  EXPECT_TRUE(shows(4, 1, "WHAT IS THE NAME OF FUND NUMBER 1 ")) << screen();
  // NAME covers columns 13 to 16, so column 17 is the first cell after the highlighted word.
  EXPECT_EQ(cell(3, 13).fg, 13);
  EXPECT_EQ(cell(3, 17).fg, 11);
}

// Three refused counts and an empty answer before each name must leave no trace: the count is 2
// and the names keep their order.
TEST_F(CreateFile, EmptyNamesAndOthersGiveTheRightFile) {
  run("1<Enter>NEWFILE<Enter>0<Enter>-3<Enter>11<Enter>2<Enter><Enter>SAMPLE GROWTH FUND<Enter>"
      "<Enter>XYZ<Enter><Enter>");
  EXPECT_EQ(file("NEWFILE"), "2,0\r\n\"SAMPLE GROWTH\"\r\n\"XYZ\"\r\n");
}

// Both cases of the letter run in one fixture, so the key feed is reset each time, and the final
// check covers both runs.
TEST_F(CreateFile, XLeavesAndWritesNothing) {
  for (const char* way_out : {"x", "X"}) {
    feed_.keys.clear();
    feed_.next = 0;
    run(std::string("1<Enter>") + way_out + "<Enter>");
    EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  }
  EXPECT_TRUE(files().empty());
}

// X leaves only when it is the whole answer, so a longer name starting with it goes on to the fund
// count.
TEST_F(CreateFile, ANameStartingWithXIsAnOrdinaryName) {
  run("1<Enter>XFILE<Enter>1<Enter>A<Enter><Enter>");
  EXPECT_EQ(file("XFILE"), "1,0\r\n\"A\"\r\n");
}

// The absence of "HOW MANY" shows that an empty name does not move on to the next question.
TEST_F(CreateFile, EmptyFileNameShowsTheListingAgain) {
  run("1<Enter><Enter>");
  EXPECT_NE(find_row("ENTER A NEW FILENAME TO BE USED:"), 0) << screen();
  EXPECT_EQ(find_row("HOW MANY"), 0);
}

// The old file had two days of prices; its replacement starts at 0 days with the new name alone.
TEST_F(CreateFile, AnExistingFileIsReplaced) {
  put_file("FUNDS", "1,2\r\n\"OLD\"\r\n1\r\n2\r\n");
  run("1<Enter>FUNDS<Enter>1<Enter>NEW<Enter><Enter>");
  EXPECT_EQ(file("FUNDS"), "1,0\r\n\"NEW\"\r\n");
}

// parse() has to accept a file without any days, and its names start at index 1.
TEST_F(CreateFile, ACreatedFileReadsBack) {
  run("1<Enter>THREE<Enter>3<Enter>GROWTH<Enter>INCOME<Enter>INDEX<Enter><Enter>");
  const auto table = parse(file("THREE"));
  EXPECT_EQ(table.funds(), 3);
  EXPECT_EQ(table.days(), 0);
  EXPECT_EQ(table.names[1], "GROWTH");
  EXPECT_EQ(table.names[2], "INCOME");
  EXPECT_EQ(table.names[3], "INDEX");
}

// Names are stored between double quotes, so a quote inside one would end it early. The refused
// answer is not counted, and AB becomes the name of the same fund.
TEST_F(CreateFile, ANameWithADoubleQuoteIsAskedAgain) {
  run("1<Enter>Q<Enter>1<Enter>A\"B<Enter>AB<Enter><Enter>");
  EXPECT_EQ(file("Q"), "1,0\r\n\"AB\"\r\n");
}

// The name is not refused when typed but when the file is saved, after all fund names are in. The
// program then asks for another name and saves the answers it already holds, so they need not be
// retyped.
TEST_F(CreateFile, ARejectedNameSavesTheSameAnswersUnderANewName) {
  run("1<Enter>BAD*NAME<Enter>2<Enter>FIRST<Enter>SECOND<Enter>GOOD<Enter>");
  EXPECT_EQ(file("GOOD"), "2,0\r\n\"FIRST\"\r\n\"SECOND\"\r\n") << screen();
  const int row = find_row("PLEASE ENTER A VALID FILENAME..? GOOD");
  ASSERT_NE(row, 0) << screen();
  EXPECT_EQ(cell(row, 1).fg, 12);
  EXPECT_TRUE(shows(row + 2, 1, "NOW SAVING FILE: GOOD")) << screen();
  EXPECT_EQ(feed_.bells, 1);
}

// The bell rings once for each refusal: BAD*NAME, ALSO?BAD and the empty answer make 3. None of
// them leaves a file behind.
TEST_F(CreateFile, ANameRejectedAgainIsAskedForAgain) {
  run("1<Enter>BAD*NAME<Enter>1<Enter>KEPT<Enter>ALSO?BAD<Enter><Enter>GOOD<Enter>");
  EXPECT_EQ(file("GOOD"), "1,0\r\n\"KEPT\"\r\n") << screen();
  EXPECT_EQ(feed_.bells, 3);
  EXPECT_EQ(files().size(), 1u);
}

TEST_F(CreateFile, ADriveNotReadyWhileSavingSavesAgainAfterEnter) {
  const std::string before = "1<Enter>NEWFILE<Enter>1<Enter>ONLY";
  // The disk is out when the last name is ended, and back for the Enter
  // that answers the disk message.
  const std::size_t enter = key_count(before);
  // The range covers just the Enter that ends the last name, so the first save fails and the retry
  // after the next Enter finds the disk back.
  disk_out_between(enter, enter + 1);
  run(before + "<Enter><Enter>");
  EXPECT_EQ(file("NEWFILE"), "1,0\r\n\"ONLY\"\r\n") << screen();
  const int row = find_row("PLEASE PLACE THE DATA DISK IN DRIVE -C-");
  ASSERT_NE(row, 0) << screen();
  EXPECT_EQ(cell(row, 1).fg, 12);
  EXPECT_TRUE(shows(row + 1, 1, " THEN PRESS <ENTER> TO CONTINUE...? ")) << screen();
  EXPECT_TRUE(shows(row + 3, 1, "NOW SAVING FILE: NEWFILE")) << screen();
}

// The drive letter in the message comes from the shared state, not from a fixed C. The listing
// needs the drive, so the message appears before any file name is asked for.
TEST_F(CreateFile, ADriveNotReadyAtTheListingShowsTheDiskMessage) {
  machine_.shared.data_drive = "D";
  run("1<Enter>");
  const int row = find_row("PLEASE PLACE THE DATA DISK IN DRIVE -D-");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, " THEN PRESS <ENTER> TO CONTINUE...? ")) << screen();
}

}  // namespace
}  // namespace vt::vtrutils::testing
