// The messages of the main program's disk recovery for each option: a file
// that does not exist and a drive without a disk, where they stand, their
// colours and the prompt that follows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

struct RecoveryCase {
  const char* what;
  const char* keys;                // after the drive letter
  const char* message;             // the message line
  int colour;                      // its colour
  std::vector<std::string> after;  // the rows under it, from column 1
  int typed_colour;                // of "AB" typed at the end of the last row
};
std::ostream& operator<<(std::ostream& out, const RecoveryCase& c) {
  return out << c.what;
}

class A1Recovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(A1Recovery, MessageAndWhatFollows) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,1\r\n\"A\"\r\n10\r\n");
  fx.write_file("VTRSETUP.40", vt::charts::format_settings_file(vt::testing::plain_settings()));
  const auto r = fx.run("vtrega4s", GetParam().keys);
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  const std::string message = GetParam().message;
  const int row = s.find_row(message);
  ASSERT_GT(row, 3) << s.screen();
  EXPECT_EQ(s.text(2, 26, 23), "CURRENT  FILES (DRIVE -") << s.screen();
  EXPECT_EQ(s.text(row, 1, 80), message + std::string(80 - message.size(), ' ')) << s.screen();
  EXPECT_EQ(s.fg(row, 1), GetParam().colour);
  EXPECT_EQ(s.row(row - 1), std::string(80, ' ')) << "the bell's line\n" << s.screen();
  for (std::size_t i = 0; i < GetParam().after.size(); ++i) {
    const std::string& line = GetParam().after[i];
    const int at = row + 1 + static_cast<int>(i);
    EXPECT_EQ(s.text(at, 1, 80), line + std::string(80 - line.size(), ' ')) << s.screen();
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
    Cases, A1Recovery,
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
TEST(A1Recovery, TheNextNameIsLoaded) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,1\r\n\"A\"\r\n10\r\n");
  const auto r = fx.run("vtrega4s", "C1<Enter>NOPE<Enter>FUNDS<Enter><snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("entry");
  EXPECT_EQ(s.text(10, 23, 23), "CURRENT DATA FILE:FUNDS") << s.screen();
  EXPECT_EQ(s.text(14, 30, 17), "LAST PRICE: 10.00");
}

}  // namespace
