// The utility error recovery: a missing file, a rejected name, a drive
// without its disk and a damaged file, for every option that loads a file.
#include <filesystem>
#include <string>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

const char* const kFunds = "1,2\r\n\"A\"\r\n1\r\n2\r\n";

struct OptionCase {
  const char* option;       // the menu key
  const char* prompt;       // the first words of its file prompt
  const char* missing;      // the message for a file that does not exist
  const char* disk_first;   // the disk message (first line)
  const char* disk_second;  // its second line, or "" when on one line
  const char* after_load;   // what the option shows once the file is loaded
};

const OptionCase kOptions[] = {
    {"2", "ENTER FILE YOU WISH TO EDIT", "FILE DOES NOT EXIST, PLEASE RE-ENTER...",
     "PLEASE PLACE THE DATA DISK IN DRIVE -C-", "THEN PRESS <ENTER> TO CONTINUE...? ",
     "LIST OF FUNDS(OR STOCKS) IN:FUNDS"},
    {"3", "ENTER FILE TO BACK-UP", "FILE DOES NOT EXIST, PLEASE RE-ENTER...",
     "PLEASE PLACE THE DATA DISK IN DRIVE -C-", "THEN PRESS <ENTER> TO CONTINUE...? ",
     "ENTER FILE NAME FOR BACK UP"},
    {"4", "WHICH FILE DO YOU WISH TO EDIT", "FILE DOES NOT EXIST,PLEASE RE-ENTER...",
     "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? ", "",
     "LIST OF FUNDS(OR STOCKS) IN:FUNDS"},
    {"5", "ENTER FILE YOU WANT TO ADD A FUND", "FILE DOES NOT EXIST, PLEASE RE-ENTER...",
     "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? ", "",
     "LIST OF FUNDS(OR STOCKS) IN:FUNDS"},
    {"6", "WHICH FILE DO YOU WISH TO EDIT", "FILE DOES NOT EXIST, PLEASE RE-ENTER...",
     "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? ", "",
     "LIST OF FUNDS(OR STOCKS) IN:FUNDS"},
};

class Recovery : public UtilityRun, public ::testing::WithParamInterface<OptionCase> {
 protected:
  void SetUp() override {
    UtilityRun::SetUp();
    put_file("FUNDS", kFunds);
  }
  std::string open(const std::string& name) {
    return std::string(GetParam().option) + "<Enter>" + name + "<Enter>";
  }
};

// A missing file, a rejected name and (except option 2, which tests for it
// itself) an empty name: the listing, a bell, the message and the file
// prompt right under it.
TEST_P(Recovery, MissingFileShowsTheListingAndThePromptAgain) {
  const std::string names[] = {"NOPE", "BAD*NAME", ""};
  for (const std::string& name : names) {
    if (name.empty() && GetParam().option[0] == '2') continue;
    feed_.keys.clear();
    feed_.next = 0;
    feed_.bells = 0;
    run(open(name));
    const int row = find_row(GetParam().missing);
    ASSERT_NE(row, 0) << "name '" << name << "'\n" << screen();
    EXPECT_TRUE(shows(row, 1, GetParam().missing));
    EXPECT_EQ(row_text(row - 1), std::string(80, ' '));  // the bell's empty line
    EXPECT_TRUE(shows(row + 1, 1, GetParam().prompt)) << screen();
    EXPECT_TRUE(shows(1, 22, "\xC9")) << "the file listing";
    EXPECT_EQ(feed_.bells, 1);
    EXPECT_EQ(cell(row, 1).fg, 11);
  }
}

TEST_P(Recovery, TheFilePromptAfterTheMessageLoadsTheNextName) {
  run(open("NOPE") + "FUNDS<Enter>");
  EXPECT_NE(find_row(GetParam().after_load), 0) << screen();
}

TEST_P(Recovery, DiskOutWhileLoadingShowsTheDiskMessage) {
  const std::string keys = open("FUNDS");
  disk_out_between(key_count(keys) - 1, key_count(keys));
  run(keys);
  const int row = find_row(GetParam().disk_first);
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row, 1, GetParam().disk_first));
  if (*GetParam().disk_second) {
    EXPECT_TRUE(shows(row + 1, 1, GetParam().disk_second)) << screen();
  }
  EXPECT_EQ(feed_.bells, 1);
}

TEST_P(Recovery, DiskOutWhileLoadingRestartsFromTheFileListing) {
  const std::string keys = open("FUNDS");
  disk_out_between(key_count(keys) - 1, key_count(keys));
  run(keys + "<Enter>");
  EXPECT_EQ(find_row("DISK"), 0) << screen();
  EXPECT_TRUE(shows(2, 26, "CURRENT  FILES (DRIVE -C-)")) << screen();
  EXPECT_NE(find_row(GetParam().prompt), 0);
}

TEST_P(Recovery, ADamagedFileIsRefusedAndNothingIsWritten) {
  const std::string damaged = "2,3\r\n\"A\"\r\n1\r\n2\r\n";
  put_file("DAMAGED", damaged);
  run(open("DAMAGED"));
  const int prompt = find_row(GetParam().prompt);
  ASSERT_NE(prompt, 0) << screen();
  EXPECT_NE((row_text(prompt - 2) + row_text(prompt - 1)).find("DAMAGED"), std::string::npos)
      << screen();
  EXPECT_EQ(cell(prompt - 1, 1).fg, 12);
  EXPECT_EQ(feed_.bells, 1);
  EXPECT_EQ(file("DAMAGED"), damaged);
  EXPECT_EQ(files().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Options, Recovery, ::testing::ValuesIn(kOptions), [](const auto& info) {
  return std::string("Option") + info.param.option;
});

using RecoveryOfOption1 = UtilityRun;

TEST_F(RecoveryOfOption1, ASaveOverAFolderIsReportedAndTheMenuFollows) {
  // A folder in the way of the new file: the save cannot replace it.
  std::filesystem::create_directories(root_ / "C" / "DIR");
  run("1<Enter>DIR<Enter>1<Enter>A<Enter>");
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen();
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "C" / "DIR"));
}

TEST_F(RecoveryOfOption1, AfterTheMessageTheMenuIsBack) {
  std::filesystem::create_directories(root_ / "C" / "DIR");
  run("1<Enter>DIR<Enter>1<Enter>A<Enter><Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

// Option 7 only hands over to the main program, and a main program that is
// not there is a message of its own, not an error: nothing the screens reach
// raises one. A program switch that fails (here the test's) shows the
// message of an error without a recovery of its own, and the menu follows.
using RecoveryOfOption7 = UtilityRun;

TEST_F(RecoveryOfOption7, AnErrorWhileHandingOverShowsItsMessageAndTheMenuFollows) {
  machine_.program_exists = [](const std::string&) -> bool {
    throw services::RunError(services::err::kDiskNotReady, "THE PROGRAM DISK IS OUT");
  };
  run("<Enter>");
  EXPECT_EQ(feed_.bells, 1);
  const int row = find_row("THE PROGRAM DISK IS OUT");
  ASSERT_GT(row, 0) << screen();
  EXPECT_EQ(cell(row, 1).fg, 12);
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen();
  EXPECT_EQ(find_row("DATA FILE UTILITY MENU"), 0) << screen();
  feed_.keys.clear();
  feed_.next = 0;
  run("<Enter><Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

TEST_F(RecoveryOfOption1, AMissingDriveAtTheListingRestartsTheListingAfterEnter) {
  machine_.shared.data_drive = "D";
  run("1<Enter><Enter>");
  EXPECT_EQ(feed_.bells, 2) << screen();  // the message came again after Enter
  EXPECT_NE(find_row("PLEASE PLACE THE DATA DISK IN DRIVE -D-"), 0);
}

// The wait for a drive without its folder: each round says which folder it
// wants, making that folder lets Enter go on, and closing the window (the
// session's end) ends the wait.
TEST_F(RecoveryOfOption1, TheDriveWaitNamesItsFolderAndEndsOnceItIsMade) {
  machine_.shared.data_drive = "D";
  const std::filesystem::path folder = root_ / "D-missing";
  feed_.before_key[3] = [folder] { std::filesystem::create_directory(folder); };
  run("1<Enter><Enter><Enter>");
  EXPECT_NE(find_row("CURRENT  FILES (DRIVE -D-)"), 0) << screen();
  EXPECT_NE(find_row("FILENAME TO BE USED:"), 0) << screen();
  ASSERT_EQ(feed_.notices.size(), 2u) << "one notice a round of the wait";
  for (const std::string& notice : feed_.notices) {
    EXPECT_EQ(notice, "drive D is the folder " + std::filesystem::canonical(root_).string() +
                          "/D-missing, which does not exist");
  }
}

TEST_F(RecoveryOfOption1, ClosingTheWindowEndsTheDriveWait) {
  machine_.shared.data_drive = "D";
  feed_.before_key[3] = [] { throw services::SessionEnd(0); };
  int status = -1;
  feed_.add("1<Enter><Enter><Enter><Enter>");
  try {
    run_utility_program(machine_);
  } catch (const services::SessionEnd& end) {
    status = end.exit_status();
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(feed_.next, 3u) << "no key was read after the close";
}

}  // namespace
}  // namespace vt::vtrutils::testing
