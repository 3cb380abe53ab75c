// The main program's error recovery end to end: missing files and disks,
// damaged files, and the program going on working afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// The listing's border is found by these raw bytes, and the message rows are counted from it
// rather than from the top of the screen.
const std::string kBorderStart = "\xC0\xC4\xC4\xC4";

TEST(RecoveryMainHeadless, MissingFileAtOptionOnePromptsAgain) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "0,0\r\n");
  // The snapshot is taken at the prompt after the wrong name; x and Enter then leave it for the
  // main menu. Scripts here that stop before quitting at that menu expect status 3, those ending
  // there in Enter and y expect 0.
  const auto r = fx.run("vtrega4s", "C1<Enter>NOPE<Enter><snap again>x<Enter><snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << s.screen();
  const int border = s.find_row(kBorderStart);
  // find_row gives 0 for text that is not on the screen, so a missing border has to end the test
  // before rows are counted from it.
  ASSERT_GT(border, 0) << s.screen();
  EXPECT_EQ(s.row(border + 1), std::string(80, ' '));  // the bell's line
  EXPECT_EQ(s.text(border + 2, 1, 39), "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  EXPECT_EQ(s.fg(border + 2, 1), 12);
  // The daily update's prompt under it, in the colour the recovery left.
  EXPECT_NE(s.find_row("ENTER FILE TO UPDATE"), 0) << s.screen();
  EXPECT_GT(s.find_row("ENTER FILE TO UPDATE"), border + 2);
  EXPECT_EQ(s.fg(s.find_row("ENTER FILE TO UPDATE"), 1), 12);
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
}

TEST(RecoveryMainHeadless, EmptyFileNameIsAnsweredAsAMissingFile) {
  Fixture fx;
  fx.make_drive('C');
  // The second Enter answers the file prompt with nothing typed, and has to lead to the same
  // message as an unknown name.
  const auto r = fx.run("vtrega4s", "C1<Enter><Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  EXPECT_NE(s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER..."), 0) << s.screen();
}

TEST(RecoveryMainHeadless, MissingDiskAtOptionTwoAsksForItAgainAndAgain) {
  for (const char drive : {'C', 'D'}) {
    Fixture fx;
    // When D is asked for, drive C is there, so only the chosen drive is missing; in the pass for
    // C no drive is made.
    if (drive != 'C') fx.make_drive('C');
    // The Enter between the snapshots answers the prompt while the drive is still missing, so both
    // must show the same two lines.
    const auto r =
        fx.run("vtrega4s", std::string(1, drive) + "2<Enter><snap disk><Enter><snap again>");
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string message = std::string("PLEASE PLACE THE DATA DISK IN DRIVE -") + drive + "-";
    for (const char* name : {"disk", "again"}) {
      const Snapshot s = fx.load_snapshot(name);
      const int row = s.find_row(message);
      ASSERT_GT(row, 0) << name << "\n" << s.screen();
      EXPECT_EQ(s.text(row, 1, 39), message);
      EXPECT_EQ(s.fg(row, 1), 11);
      EXPECT_EQ(s.text(row + 1, 1, 35), "THEN PRESS <ENTER> TO CONTINUE...? ");
      EXPECT_EQ(s.row(row - 1), std::string(80, ' '));  // the bell's line
    }
  }
}

TEST(RecoveryMainHeadless, ADriveWithItsFolderIsListedAtOnce) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/FUNDS", "0,0\r\n");
  // The drive is there: option 2 shows its listing straight away.
  const auto r = fx.run("vtrega4s", "D2<Enter><snap listing>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("listing");
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -D-)") << s.screen();
  EXPECT_NE(s.find_row("FUNDS"), 0);
}

TEST(RecoveryMainHeadless, DamagedFilesAreRefusedAndLeftAsTheyWere) {
  const auto files = vt::testing::damaged_files("data");
  // An empty table would let the loops below pass without running the program once.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::string message = "FILE C:BAD IS DAMAGED: " + file.why;
    for (const char* option : {"1", "2"}) {
      Fixture fx;
      fx.make_drive('C');
      fx.write_file("C/BAD", file.bytes);
      const auto r = fx.run("vtrega4s", std::string("C") + option + "<Enter>BAD<Enter>" +
                                            "<snap refused>x<Enter><snap menu><Enter>y");
      EXPECT_EQ(r.status, 0) << message << r.err;
      const Snapshot s = fx.load_snapshot("refused");
      const int row = s.find_row(message);
      ASSERT_GT(row, 0) << option << "\n" << s.screen();
      EXPECT_EQ(s.fg(row, 1), 12);
      EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)");
      EXPECT_GT(s.find_row("(OR Enter <X>"), row) << s.screen();
      EXPECT_EQ(fx.read_file("C/BAD"), file.bytes) << message;
      EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
    }
  }
}

TEST(RecoveryMainHeadless, AWriteProtectedFileIsNotSavedAndTheMenuFollows) {
  Fixture fx;
  fx.make_drive('C');
  std::string bytes = "1,1\r\n\"A\"\r\n5\r\n";
  fx.write_file("C/RO", bytes);
  // The write bit is taken from the folder, not from the file: no entry in it can be created,
  // renamed or removed, while listing and reading go on working.
  std::filesystem::permissions(
      fx.path("C"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto r = fx.run("vtrega4s", "C1<Enter>RO<Enter>6<Enter>y<snap failed><Enter><snap menu>");
  // Given back before a check or the skip can end the test, since without the write bit the
  // folder's files could not be deleted either.
  std::filesystem::permissions(fx.path("C"), std::filesystem::perms::owner_all);
  // Permission bits do not hold back the superuser, so the save would succeed and the checks below
  // would not apply.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes a read-only folder";
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("failed");
  EXPECT_NE(s.find_row("PRESS <ENTER> TO CONTINUE..."), 0) << s.screen();
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
  EXPECT_EQ(fx.read_file("C/RO"), bytes);
}

TEST(RecoveryMainHeadless, AFolderNamedAsTheFileGivesAMessageAndTheMenu) {
  Fixture fx;
  fx.make_drive('C');
  // The name SUB exists on the drive, so this is not the missing-file case: an error message and a
  // pause follow instead of a new file prompt.
  std::filesystem::create_directories(fx.path("C/SUB"));
  const auto r = fx.run("vtrega4s", "C1<Enter>SUB<Enter><snap failed>q<Enter><snap menu><Enter>y");
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot s = fx.load_snapshot("failed");
  EXPECT_NE(s.find_row("THE FILE CANNOT BE USED (ERROR 75)"), 0) << s.screen();
  EXPECT_EQ(s.text(23, 10, 28), "PRESS <ENTER> TO CONTINUE...");
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
}

}  // namespace
