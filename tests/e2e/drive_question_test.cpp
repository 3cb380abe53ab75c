// The drive question at the start of the main program: the letter typed in
// either case chooses the data drive, other keys leave the question on the
// screen, and the drive is kept through a visit to the utility program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;
using vt::testing::one_fund_file;

// Keys at the drive question and the drive they choose, seen in the
// heading of the next file listing.
struct DriveCase {
  const char* keys;
  char drive;
};
std::ostream& operator<<(std::ostream& out, const DriveCase& c) {
  return out << c.keys;
}

class DriveQuestion : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveQuestion, StoresTheUpperCaseLetter) {
  Fixture fx;
  const char drive = GetParam().drive;
  fx.make_drive(drive);
  fx.write_file(std::string(1, drive) + "/F", one_fund_file(3));
  const auto r = fx.run("vtrega4s", std::string(GetParam().keys) +
                                        "1<Enter><snap list>F<Enter>"
                                        "<snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot list = fx.load_snapshot("list");
  EXPECT_EQ(list.text(2, 26, 26), std::string("CURRENT  FILES (DRIVE -") + drive + "-)")
      << list.screen();
  // The file is read from that drive.
  const Snapshot entry = fx.load_snapshot("entry");
  EXPECT_EQ(entry.text(14, 30, 17), "LAST PRICE: 12.00") << entry.screen();
}

INSTANTIATE_TEST_SUITE_P(Keys, DriveQuestion,
                         ::testing::Values(DriveCase{"c", 'C'}, DriveCase{"C", 'C'},
                                           DriveCase{"Ed", 'D'}, DriveCase{"e1<Enter>a", 'A'},
                                           DriveCase{"<Esc><F1>9b", 'B'}));

// The drive question stays on the screen while the keys mean nothing.
TEST(DriveQuestion, OtherKeysLeaveTheQuestion) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "E<Enter>1<Esc><snap still>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("still");
  EXPECT_EQ(s.text(24, 17, 46), "WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)") << s.screen();
  EXPECT_EQ(s.find_row("M A I N"), 0);
  EXPECT_EQ(s.find_row("E"), 24);
}

// After the utility program the drive chosen first is used without asking.
TEST(DriveQuestion, KeptThroughTheUtilityProgram) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/F", one_fund_file(3));
  const auto r =
      fx.run("vtrega4s", "d4<Enter><Enter><snap back>1<Enter><snap list>F<Enter><snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot back = fx.load_snapshot("back");
  EXPECT_EQ(back.find_row("WHICH DRIVE"), 0) << back.screen();
  EXPECT_EQ(back.text(7, 30, 21), "\xAE M A I N   M E N U \xAF") << back.screen();
  const Snapshot list = fx.load_snapshot("list");
  EXPECT_EQ(list.text(2, 26, 26), "CURRENT  FILES (DRIVE -D-)") << list.screen();
  const Snapshot entry = fx.load_snapshot("entry");
  EXPECT_EQ(entry.text(14, 30, 17), "LAST PRICE: 12.00") << entry.screen();
}

}  // namespace
