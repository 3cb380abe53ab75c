// The main program's error recovery end to end: missing files and disks,
// damaged files with the place of their fault, a missing settings file, the
// message of each option where it stands, its colours and the prompt that
// follows, and the program going on working afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/default_settings.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"
#include "tests/support/utility_cases.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;
using vt::testing::one_fund_file;
using vt::testing::screen_row;

// The first test finds this row of raw bytes and expects the bell's line one row below it and the
// message two rows below.
const std::string kBorderStart = "\xC0\xC4\xC4\xC4";

TEST(MainProgramRecovery, MissingFileAtOptionOnePromptsAgain) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "0,0\r\n");
  // The snapshot falls between the wrong name and the x that leaves the prompt, so it shows the
  // message with the prompt waiting for another name.
  const auto r = fx.run("vtrega4s", "C1<Enter>NOPE<Enter><snap again>x<Enter><snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << s.screen();
  const int border = s.find_row(kBorderStart);
  ASSERT_GT(border, 0) << s.screen();
  EXPECT_EQ(s.row(border + 1), std::string(80, ' '));  // the bell's line
  EXPECT_EQ(s.text(border + 2, 1, 39), "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  EXPECT_EQ(s.fg(border + 2, 1), 12);
  // The daily update's prompt under it, in the colour the recovery left.
  EXPECT_NE(s.find_row("ENTER FILE TO UPDATE"), 0) << s.screen();
  // Being on the screen is not enough: the prompt has to stand below the message, or it could be
  // the one shown before the wrong name was typed.
  EXPECT_GT(s.find_row("ENTER FILE TO UPDATE"), border + 2);
  EXPECT_EQ(s.fg(s.find_row("ENTER FILE TO UPDATE"), 1), 12);
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
}

TEST(MainProgramRecovery, EmptyFileNameIsAnsweredAsAMissingFile) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "C1<Enter><Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  EXPECT_NE(s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER..."), 0) << s.screen();
}

TEST(MainProgramRecovery, MissingDiskAtOptionTwoAsksForItAgainAndAgain) {
  for (const char drive : {'C', 'D'}) {
    Fixture fx;
    if (drive != 'C') fx.make_drive('C');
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

TEST(MainProgramRecovery, ADriveWithItsFolderIsListedAtOnce) {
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

TEST(MainProgramRecovery, DamagedFilesAreRefusedAndLeftAsTheyWere) {
  const auto files = vt::testing::damaged_files("data");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // The reason on the message's first line, the place in the file on the next.
    const std::string reason = file.why.substr(0, file.why.find('\n'));
    // Each why must hold a line break. For a reason of 20 characters the break is at index 20 and
    // the place starts at 21; with no break that start lies past the end and substr throws
    // std::out_of_range.
    const std::string place = file.why.substr(reason.size() + 1);
    const std::string message = "FILE C:BAD IS DAMAGED: " + reason;
    // Each option gets a new fixture, so neither run sees what the other left. Further down option
    // is compared through std::string, because comparing two const char* would compare addresses
    // and not text.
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
      EXPECT_EQ(s.row(row), screen_row(message));
      EXPECT_EQ(s.row(row + 1), screen_row(place)) << s.screen();
      EXPECT_EQ(s.fg(row, 1), 12);
      EXPECT_EQ(s.fg(row + 1, 1), 12);
      // The daily update's file prompt follows under the message.
      if (option == std::string("1")) {
        // The message is on row and the place on row + 1, so the prompt stands two rows under the
        // place.
        EXPECT_EQ(s.text(row + 3, 1, 20), "ENTER FILE TO UPDATE") << s.screen();
      }
      EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)");
      EXPECT_GT(s.find_row("(OR Enter <X>"), row) << s.screen();
      EXPECT_EQ(fx.read_file("C/BAD"), file.bytes) << message;
      EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
    }
  }
}

TEST(MainProgramRecovery, AWriteProtectedFileIsNotSavedAndTheMenuFollows) {
  Fixture fx;
  fx.make_drive('C');
  std::string bytes = "1,1\r\n\"A\"\r\n5\r\n";
  fx.write_file("C/RO", bytes);
  // Read and search stay on so that the listing and the load work; without the write bit no entry
  // of the folder can be created, replaced or removed.
  std::filesystem::permissions(
      fx.path("C"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto r = fx.run("vtrega4s", "C1<Enter>RO<Enter>6<Enter>y<snap failed><Enter><snap menu>");
  // Put back straight after the run, before the skip below returns from the test, so that the
  // folder's contents can be deleted again.
  std::filesystem::permissions(fx.path("C"), std::filesystem::perms::owner_all);
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes a read-only folder";
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("failed");
  EXPECT_NE(s.find_row("PRESS <ENTER> TO CONTINUE..."), 0) << s.screen();
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
  EXPECT_EQ(fx.read_file("C/RO"), bytes);
}

TEST(MainProgramRecovery, AFolderNamedAsTheFileGivesAMessageAndTheMenu) {
  Fixture fx;
  fx.make_drive('C');
  std::filesystem::create_directories(fx.path("C/SUB"));
  const auto r = fx.run("vtrega4s", "C1<Enter>SUB<Enter><snap failed>q<Enter><snap menu><Enter>y");
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot s = fx.load_snapshot("failed");
  EXPECT_NE(s.find_row("THE FILE CANNOT BE USED (ERROR 75)"), 0) << s.screen();
  EXPECT_EQ(s.text(23, 10, 28), "PRESS <ENTER> TO CONTINUE...");
  EXPECT_NE(fx.load_snapshot("menu").find_row("M A I N   M E N U"), 0);
}

// Four funds declared, five in the file.
std::string four_funds_and_a_fifth() {
  std::string bytes = "4,1\r\n";
  for (const char* name : {"A", "B", "C", "D", "E"})
    bytes += "\"" + std::string(name) + "\"\r\n5\r\n";
  return bytes;
}

// The utilities refuse a file holding more than its first line declares as
// the main program does (the damaged-file table above), naming the place of
// the fault on the line under it, and leave it as it was.
TEST(DamagedFileMessages, AFundBeyondTheDeclaredCountIsRefusedByTheUtilities) {
  Fixture fx;
  fx.make_drive('C');
  const std::string bytes = four_funds_and_a_fifth();
  fx.write_file("C/F", bytes);
  // Option 5 would add a fund and save.
  const auto r = fx.run("vtrutils", "5<Enter>F<Enter><snap refused>NEW<Enter>y");
  EXPECT_EQ(r.status, 3) << r.err;
  // NEW and y are typed after this snapshot. They reach the file prompt, not the questions about a
  // new fund, and the last check shows that they caused no save.
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("FILE C:F IS DAMAGED: MORE THAN THE FIRST LINE DECLARES");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.text(row + 1, 1, 22), "AT LINE 10 OF THE FILE");
  EXPECT_EQ(s.fg(row + 1, 1), 12);
  // The prompt is expected on row + 2, one row nearer to the message than in the main program's
  // option 1, where it is on row + 3.
  EXPECT_EQ(s.text(row + 2, 1, 33), "ENTER FILE YOU WANT TO ADD A FUND") << s.screen();
  EXPECT_EQ(fx.read_file("C/F"), bytes);
}

// Blank lines and the end-of-file mark after the data are no damage.
TEST(DamagedFileMessages, BlankLinesAndTheEndOfFileMarkAfterTheDataAreRead) {
  Fixture fx;
  fx.make_drive('C');
  // After the price 5 come an empty line, a line of two blanks and the byte 0x1A; none of them may
  // count as a second price or as data beyond the declared count.
  fx.write_file("C/F", "1,1\r\n\"A\"\r\n5\r\n\r\n  \r\n\x1a");
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>6<Enter>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  // The save writes the file anew: the price count goes from 1 to 2, the 6 follows the 5, and the
  // blank lines and the 0x1A are gone.
  EXPECT_EQ(fx.read_file("C/F"), "1,2\r\n\"A\"\r\n5\r\n6\r\n");
}

struct RecoveryCase {
  const char* what;
  // Sent to the program as it stands, so it starts with the drive letter and the option, and it
  // must take the snapshot named s that the test loads.
  const char* keys;                // after the drive letter
  const char* message;             // the message line
  int colour;                      // its colour
  // Must hold at least one row, since the test takes its last element; an empty string stands for
  // an empty row.
  std::vector<std::string> after;  // the rows under it, from column 1
  // Looked at only when the last row ends in AB. It is apart from colour because the echo can
  // differ from the prompt, as with 10 against 12 after a missing file at option 1.
  int typed_colour;                // of "AB" typed at the end of the last row
};
// googletest prints a failing case through this operator, which gives its name in place of a dump
// of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const RecoveryCase& c) {
  return out << c.what;
}

class RecoveryMessages : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryMessages, MessageAndWhatFollows) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,1\r\n\"A\"\r\n10\r\n");
  fx.write_file("VTRSETUP.40",
                vt::common::charts::format_settings_file(vt::testing::plain_settings()));
  const auto r = fx.run("vtrega4s", GetParam().keys);
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  const std::string message = GetParam().message;
  const int row = s.find_row(message);
  ASSERT_GT(row, 3) << s.screen();
  EXPECT_EQ(s.text(2, 26, 23), "CURRENT  FILES (DRIVE -") << s.screen();
  EXPECT_EQ(s.text(row, 1, 80), screen_row(message)) << s.screen();
  EXPECT_EQ(s.fg(row, 1), GetParam().colour);
  EXPECT_EQ(s.row(row - 1), std::string(80, ' ')) << "the bell's line\n" << s.screen();
  for (std::size_t i = 0; i < GetParam().after.size(); ++i) {
    const std::string& line = GetParam().after[i];
    const int at = row + 1 + static_cast<int>(i);
    EXPECT_EQ(s.text(at, 1, 80), screen_row(line)) << s.screen();
  }
  const std::string& last = GetParam().after.back();
  const int last_row = row + static_cast<int>(GetParam().after.size());
  if (last.size() >= 2 && last.substr(last.size() - 2) == "AB") {
    const int col = static_cast<int>(last.size()) - 1;
    EXPECT_EQ(s.fg(last_row, col), GetParam().typed_colour);
    EXPECT_EQ(s.fg(last_row, col + 1), GetParam().typed_colour);
    EXPECT_EQ(s.fg(last_row, 1), GetParam().colour);
  }
}

const char* kMissing = "FILE DOES NOT EXIST, PLEASE RE-ENTER...";

// "AB" is typed without Enter: it is echoed where the cursor waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryMessages,
    ::testing::Values(
        RecoveryCase{"MissingFileOption1",
                     "C1<Enter>NOPE<Enter>AB<snap s>",
                     kMissing,
                     12,
                     {"", "ENTER FILE TO UPDATE", "(OR Enter <X>= EXIT TO MAIN MENU): AB"},
                     10},
        RecoveryCase{"MissingFileOption2",
                     "C2<Enter>NOPE<Enter>AB<snap s>",
                     kMissing,
                     11,
                     {"", "ENTER FILE TO PRINTOUT", "(OR Enter <X> = EXIT to MAIN MENU): AB"},
                     10},
        RecoveryCase{"MissingFileOption3",
                     "C3<Enter>NOPE<Enter>AB<snap s>",
                     kMissing,
                     11,
                     {"ENTER THE FILE TO BE GRAPHED..", "(OR Enter <X>= EXIT TO MAIN MENU): AB"},
                     10},
        RecoveryCase{"NoDiskOption1",
                     "D1<Enter>AB<snap s>",
                     "PLEASE PLACE THE DATA DISK IN DRIVE -D-",
                     12,
                     {" THEN PRESS <ENTER> TO CONTINUE...? AB"},
                     12},
        RecoveryCase{"NoDiskOption2",
                     "D2<Enter>AB<snap s>",
                     "PLEASE PLACE THE DATA DISK IN DRIVE -D-",
                     11,
                     {"THEN PRESS <ENTER> TO CONTINUE...? AB"},
                     11},
        RecoveryCase{"NoDiskOption3",
                     "B3<Enter>AB<snap s>",
                     "PLEASE PLACE THE DATA DISK IN DRIVE -B-",
                     11,
                     {"THEN PRESS <ENTER> TO CONTINUE...? AB"},
                     11},
        RecoveryCase{"NoDiskAgainAfterEnter",
                     "D3<Enter><Enter><snap s>",
                     "PLEASE PLACE THE DATA DISK IN DRIVE -D-",
                     11,
                     {"THEN PRESS <ENTER> TO CONTINUE...? "},
                     11}));

// After the message the prompt reads a new name and the flow goes on with
// it: the daily update's entry screen.
TEST(RecoveryMessages, TheNextNameIsLoaded) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,1\r\n\"A\"\r\n10\r\n");
  const auto r = fx.run("vtrega4s", "C1<Enter>NOPE<Enter>FUNDS<Enter><snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("entry");
  EXPECT_EQ(s.text(10, 23, 23), "CURRENT DATA FILE:FUNDS") << s.screen();
  // The 10 in the file appears as 10.00, so the price was read and not just the name taken over.
  EXPECT_EQ(s.text(14, 30, 17), "LAST PRICE: 10.00");
}

struct SettingsMissingCase {
  const char* what;
  const char* to_menu;  // keys from the start to the time-saver menu
};
std::ostream& operator<<(std::ostream& out, const SettingsMissingCase& c) {
  return out << c.what;
}

class SettingsFileMissing : public ::testing::TestWithParam<SettingsMissingCase> {};

// Graph data from the time-saver menu without a settings file: the defaults
// are written in its place and the first fund's question follows, whichever
// flow reached the menu.
TEST_P(SettingsFileMissing, WrittenWithTheDefaultsAndTheGraphsFollow) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund_file(12));
  const auto r =
      fx.run("vtrega4s", std::string(GetParam().to_menu) + "<snap menu>1<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  ASSERT_NE(fx.load_snapshot("menu").find_row("T I M E"), 0) << fx.load_snapshot("menu").screen();
  const Snapshot s = fx.load_snapshot("s");
  EXPECT_EQ(s.find_row("FILE DOES NOT EXIST"), 0) << s.screen();
  EXPECT_EQ(s.find_row("CURRENT  FILES"), 0) << s.screen();
  EXPECT_EQ(fx.read_file("VTRSETUP.40"), vt::testing::kDefaultSettingsFile);
  EXPECT_NE(r.err.find("the settings file VTRSETUP.40 was not in "), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Flows, SettingsFileMissing,
    ::testing::Values(SettingsMissingCase{"AfterADailyUpdate",
                                          "C1<Enter>F<Enter>20<Enter>y<Enter>"},
                      SettingsMissingCase{"AfterASummary", "C2<Enter>F<Enter>q"}));

}  // namespace

namespace {

using namespace vt::e2e::utility;
using UtilityRecoveryCase = vt::e2e::utility::RecoveryCase;

// The utility error recovery as the user meets it: the message under the
// listing (a bell's empty line before it) or the disk message, and the
// prompt the operation resumes at.
std::vector<UtilityRecoveryCase> utility_recovery_cases() {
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
      {"Option1FolderPartMissing",
       true,
       "1<Enter>NODIR/X<Enter>1<Enter>ONE<Enter><snap s>",
       {{5, 1, "NOW SAVING FILE: ", 11},
        {5, 18, "NODIR/X", 10},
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

// The cases come in under the alias because plain RecoveryCase would be ambiguous here, between
// the struct above and the one from the utility namespace.
class UtilityRecovery : public ::testing::TestWithParam<UtilityRecoveryCase> {};

TEST_P(UtilityRecovery, ShowsTheMessageAndResumes) {
  expect_recovery(GetParam());
}

// The name field becomes the end of the test's name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, UtilityRecovery, ::testing::ValuesIn(utility_recovery_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
