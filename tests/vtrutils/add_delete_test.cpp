// Options 5 and 6: adding a fund with placeholder prices, deleting a fund.
#include <filesystem>
#include <string>
#include <vector>

#include "services/drives.h"
#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

// Plays menu scripts against small fund files and compares the files afterwards byte for byte. A
// file starts with its fund count and day count, followed for each fund by a quoted name and one
// price per line, with CR LF line ends. Option 5 adds a fund and option 6 deletes one, and both
// rewrite the file only after a confirmation. Scripts that stop early leave a question on screen
// to be checked, and FailingRename makes the save fail at its last step to show that the old file
// survives.
const char* const kThreeFunds7Days =
    "3,"
    "7\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\"B\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"
    "\"C\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";

using AddFund = UtilityRun;

TEST_F(AddFund, PlaceholderPricesInAFreshRun) {
  put_file("F7", kThreeFunds7Days);
  run("5<Enter>F7<Enter>ALPHA<Enter>Y");
  std::string expected = kThreeFunds7Days;
  // The first three characters are the header "3,7"; only its fund count changes.
  expected.replace(0, 3, "4,7");
  // The series starts at 1, climbs to 1.5 and then goes on from 1.1 and not from 1, as the seventh
  // day shows.
  expected += "\"ALPHA\"\r\n1\r\n1.1\r\n1.2\r\n1.3\r\n1.4\r\n1.5\r\n1.1\r\n";
  EXPECT_EQ(file("F7"), expected);
}

TEST_F(AddFund, ASecondAdditionInTheSameRunContinuesTheSeries) {
  put_file("F7", kThreeFunds7Days);
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // Y needs no Enter and leads back to the menu, so the 5 right after it already chooses the next
  // addition.
  run("5<Enter>F7<Enter>ALPHA<Enter>Y5<Enter>F3<Enter>BETA<Enter>Y");
  // The seven prices of the first addition ended on 1.1, so this fund begins at 1.2: the place in
  // the series belongs to the run and not to the file.
  EXPECT_EQ(file("F3"), "2,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n\"BETA\"\r\n1.2\r\n1.3\r\n1.4\r\n");
}

TEST_F(AddFund, ANewRunStartsTheSeriesAfresh) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  run("5<Enter>F3<Enter>BETA<Enter>Y");
  EXPECT_EQ(file("F3"), "2,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n\"BETA\"\r\n1\r\n1.1\r\n1.2\r\n");
}

TEST_F(AddFund, ScreensOfTheAddition) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  run("5<Enter>");
  const int row = find_row("ENTER FILE YOU WANT TO ADD A FUND (OR STOCK) TO:");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, "(OR Enter <X> = EXIT TO MAIN MENU): "));
}

TEST_F(AddFund, NameQuestionAndConfirmation) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  run("5<Enter>F3<Enter>");
  EXPECT_TRUE(shows(25, 1, "NAME FOR NEW FUND / STOCK (X=CANCEL): ")) << screen();
  EXPECT_NE(find_row("LIST OF FUNDS(OR STOCKS) IN:F3"), 0);
}

TEST_F(AddFund, TheConfirmationListsTheNewName) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // Stops before the answer, when the new name is already in the list but the addition has not
  // been confirmed.
  run("5<Enter>F3<Enter>NEWCOMER<Enter>");
  EXPECT_TRUE(shows(25, 1, "IS EVERYTHING CORRECT <Y/N>?")) << screen();
  EXPECT_NE(find_row("NEWCOMER"), 0);
}

TEST_F(AddFund, NAndAnEmptyNameKeepTheOldFundCount) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // The empty name brings the question again, N rejects BETA and GAMMA is accepted.
  run("5<Enter>F3<Enter><Enter>BETA<Enter>NGAMMA<Enter>Y");
  // The count rises by one and not by two, and the prices start at 1, so the rejected name has
  // used up nothing of the series.
  EXPECT_EQ(file("F3"), "2,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n\"GAMMA\"\r\n1\r\n1.1\r\n1.2\r\n");
}

TEST_F(AddFund, XAtTheNameWritesNothing) {
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  run("5<Enter>F3<Enter>X<Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  EXPECT_EQ(file("F3"), "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
}

// One day per fund, with the fund number as its price, which makes each entry easy to recognise.
std::string funds_file(int funds) {
  std::string text = std::to_string(funds) + ",1\r\n";
  for (int f = 1; f <= funds; ++f)
    text += "\"F" + std::to_string(f) + "\"\r\n" + std::to_string(f) + "\r\n";
  return text;
}

TEST_F(AddFund, AFullFileTakesNoFurtherFund) {
  // Ten funds are the limit, so the notice comes before any name is asked for.
  put_file("TEN", funds_file(10));
  run("5<Enter>TEN<Enter>");
  EXPECT_TRUE(shows(12, 16, "MAXIMUM FUNDS IN THIS FILE...CREATE A NEW FILE!")) << screen();
  EXPECT_TRUE(shows(24, 20, "< PRESS ANY KEY TO RETURN TO MAIN MENU >"));
  EXPECT_EQ(feed_.bells, 1);
  EXPECT_EQ(file("TEN"), funds_file(10));
}

TEST_F(AddFund, AFullFileGoesBackToTheMenuOnAnyKey) {
  put_file("TEN", funds_file(10));
  run("5<Enter>TEN<Enter>q");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  EXPECT_EQ(file("TEN"), funds_file(10));
}

TEST_F(AddFund, NineFundsTakeATenth) {
  put_file("NINE", funds_file(9));
  run("5<Enter>NINE<Enter>F10<Enter>Y");
  std::string expected = funds_file(10);
  // The text ends in "10" and CR LF, four characters, which give way to the first price of the
  // series.
  expected.replace(expected.size() - 4, 4, "1\r\n");  // the placeholder, not 10
  EXPECT_EQ(file("NINE"), expected);
}

TEST_F(AddFund, AFileWithoutFundsGetsFund1) {
  put_file("NONE", "0,3\r\n");
  run("5<Enter>NONE<Enter>ALPHA<Enter>Y");
  EXPECT_EQ(file("NONE"), "1,3\r\n\"ALPHA\"\r\n1\r\n1.1\r\n1.2\r\n");
}

TEST_F(AddFund, AFileWithoutDaysGetsNoPrices) {
  put_file("NEW", "1,0\r\n\"A\"\r\n");
  run("5<Enter>NEW<Enter>B<Enter>Y");
  // With no days the fund consists of its name alone, and the count still rises.
  EXPECT_EQ(file("NEW"), "2,0\r\n\"A\"\r\n\"B\"\r\n");
}

using DeleteFund = UtilityRun;

// Each fund has its own prices, its number and that number plus a half, so a fund left with the
// wrong prices would be noticed.
const char* const kFourFunds =
    "4,2\r\n\"ONE\"\r\n1\r\n1.5\r\n\"TWO\"\r\n2\r\n2.5\r\n\"THREE\"\r\n3\r\n3.5\r\n"
    "\"FOUR\"\r\n4\r\n4.5\r\n";

TEST_F(DeleteFund, Fund2Of4) {
  put_file("F4", kFourFunds);
  // The funds are chosen by number, counted from 1; those after the deleted one move up with their
  // prices.
  run("6<Enter>F4<Enter>2<Enter>Y");
  EXPECT_EQ(file("F4"),
            "3,2\r\n\"ONE\"\r\n1\r\n1.5\r\n\"THREE\"\r\n3\r\n3.5\r\n\"FOUR\"\r\n4\r\n4.5\r\n");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

TEST_F(DeleteFund, TheOnlyFund) {
  put_file("ONE", "1,3\r\n\"SOLO\"\r\n1\r\n2\r\n3\r\n");
  run("6<Enter>ONE<Enter>1<Enter>Y");
  // The day count stays at 3 even with no funds left.
  EXPECT_EQ(file("ONE"), "0,3\r\n");
}

TEST_F(DeleteFund, AFileWithoutFundsStillLoadsEverywhere) {
  put_file("NONE", "0,3\r\n");
  // In a file without funds even 1 is out of range, so the question comes back and nothing is
  // written.
  run("6<Enter>NONE<Enter>1<Enter>");
  EXPECT_TRUE(shows(23, 1, "WHICH FUND DO YOU WISH TO DELETE:1,2,3..ETC.(X=CANCEL):? "))
      << screen();
  EXPECT_EQ(file("NONE"), "0,3\r\n");
}

TEST_F(DeleteFund, NamesAreWrittenWhole) {
  put_file("LONG", "2,1\r\n\"A NAME OF TWENTY CHR\"\r\n1\r\n\"B\"\r\n2\r\n");
  run("6<Enter>LONG<Enter>2<Enter>y");
  EXPECT_EQ(file("LONG"), "1,1\r\n\"A NAME OF TWENTY CHR\"\r\n1\r\n");
}

TEST_F(DeleteFund, ConfirmationScreen) {
  put_file("F4", kFourFunds);
  run("6<Enter>F4<Enter>3<Enter>");
  EXPECT_TRUE(shows(24, 1, "FILE SELECTED FOR DELETION:THREE (ARE YOU SURE ? Y/N)")) << screen();
  // The fixed text fills columns 1 to 27, so the name THREE stands in 28 to 32 and column 33
  // begins the question in another colour.
  EXPECT_EQ(cell(24, 28).fg, 12);
  EXPECT_EQ(cell(24, 33).fg, 29);
}

TEST_F(DeleteFund, NAtTheQuestionAsksForTheFundAgain) {
  put_file("F4", kFourFunds);
  run("6<Enter>F4<Enter>2<Enter>N");
  EXPECT_TRUE(shows(23, 1, "WHICH FUND DO YOU WISH TO DELETE:")) << screen();
  // The confirmation line is cleared before the fund is asked for again.
  EXPECT_EQ(row_text(24), std::string(80, ' '));
  EXPECT_EQ(file("F4"), kFourFunds);
}

TEST_F(DeleteFund, OutOfRangeAndXWriteNothing) {
  put_file("F4", kFourFunds);
  // 0 and 5 lie just outside the four funds; after each the question returns, until X leaves.
  run("6<Enter>F4<Enter>0<Enter>5<Enter>X<Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  EXPECT_EQ(file("F4"), kFourFunds);
}

// A file layer whose rename fails: the replacement never lands.
class FailingRename : public services::FileLayer {
 public:
  // This and the other calls go through to the real file layer, so the new content is really
  // written to disk before the rename fails.
  int open_new(const std::filesystem::path& p) override { return host().open_new(p); }
  bool write(int fd, const void* data, std::size_t size) override {
    return host().write(fd, data, size);
  }
  bool sync(int fd) override { return host().sync(fd); }
  bool close(int fd) override { return host().close(fd); }
  bool rename(const std::filesystem::path&, const std::filesystem::path&) override {
    // Sets an error code as a failing system call would, for callers that read errno.
    errno = EIO;
    return false;
  }
  void sync_folder(const std::filesystem::path& folder) override { host().sync_folder(folder); }
  void remove(const std::filesystem::path& p) override { host().remove(p); }

 private:
  static services::FileLayer& host() { return services::host_files(); }
};

TEST_F(DeleteFund, AnInterruptedDeleteLeavesTheOldFileWhole) {
  FailingRename layer;
  machine_.drives.set_file_layer(&layer);
  put_file("F4", kFourFunds);
  run("6<Enter>F4<Enter>2<Enter>Y");
  // The layer is a local object while the machine belongs to the fixture, so the pointer must be
  // taken back before the test ends.
  machine_.drives.set_file_layer(nullptr);
  EXPECT_EQ(file("F4"), kFourFunds);
  EXPECT_EQ(files().size(), 1u);  // no temporary file left behind
  // A failed save waits at this prompt instead of going straight back to the menu.
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen();
}

TEST_F(AddFund, AFailedSaveLeavesTheOldFileWholeAndGoesBackToTheMenu) {
  FailingRename layer;
  machine_.drives.set_file_layer(&layer);
  put_file("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // The extra Enter at the end answers the prompt that follows the failed save.
  run("5<Enter>F3<Enter>BETA<Enter>Y<Enter>");
  machine_.drives.set_file_layer(nullptr);
  EXPECT_EQ(file("F3"), "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

}  // namespace
}  // namespace vt::vtrutils::testing
