// Damaged data files on screen: the refusal names the fault and, on the line
// under it, its place in the file; a file holding more than its first line
// declares is refused by both programs and left as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

TEST(DamagedFileMessages, ADecimalCommaIsReportedAtItsFundDayAndLine) {
  Fixture fx;
  fx.make_drive('C');
  const std::string bytes = "2,2\r\n\"A\"\r\n5\r\n10,04\r\n\"B\"\r\n6\r\n7\r\n";
  fx.write_file("C/F", bytes);
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter><snap refused>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("FILE C:F IS DAMAGED:");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.row(row), "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 BELONGS" +
                            std::string(14, ' '));
  EXPECT_EQ(s.row(row + 1), "AT LINE 4 OF THE FILE" + std::string(59, ' '));
  EXPECT_EQ(s.fg(row, 1), 12);
  EXPECT_EQ(s.fg(row + 1, 1), 12);
  // The file prompt follows under the message.
  EXPECT_EQ(s.text(row + 3, 1, 20), "ENTER FILE TO UPDATE") << s.screen();
  EXPECT_EQ(fx.read_file("C/F"), bytes);
}

std::string four_funds_and_a_fifth() {
  std::string bytes = "4,1\r\n";
  for (const char* name : {"A", "B", "C", "D", "E"})
    bytes += "\"" + std::string(name) + "\"\r\n5\r\n";
  return bytes;
}

TEST(DamagedFileMessages, AFundBeyondTheDeclaredCountIsRefusedByTheDailyUpdate) {
  Fixture fx;
  fx.make_drive('C');
  const std::string bytes = four_funds_and_a_fifth();
  fx.write_file("C/F", bytes);
  // Were the file taken, these keys would update it and save four funds.
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter><snap refused>6<Enter>6<Enter>6<Enter>6<Enter>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("FILE C:F IS DAMAGED: MORE THAN THE FIRST LINE DECLARES");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.text(row + 1, 1, 22), "AT LINE 10 OF THE FILE");
  EXPECT_EQ(fx.read_file("C/F"), bytes);
}

TEST(DamagedFileMessages, AFundBeyondTheDeclaredCountIsRefusedByTheUtilities) {
  Fixture fx;
  fx.make_drive('C');
  const std::string bytes = four_funds_and_a_fifth();
  fx.write_file("C/F", bytes);
  // Option 5 would add a fund and save.
  const auto r = fx.run("vtrutils", "5<Enter>F<Enter><snap refused>NEW<Enter>y");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("FILE C:F IS DAMAGED: MORE THAN THE FIRST LINE DECLARES");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.text(row + 1, 1, 22), "AT LINE 10 OF THE FILE");
  EXPECT_EQ(s.fg(row + 1, 1), 12);
  EXPECT_EQ(s.text(row + 2, 1, 33), "ENTER FILE YOU WANT TO ADD A FUND") << s.screen();
  EXPECT_EQ(fx.read_file("C/F"), bytes);
}

TEST(DamagedFileMessages, BlankLinesAndTheEndOfFileMarkAfterTheDataAreRead) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"A\"\r\n5\r\n\r\n  \r\n\x1a");
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>6<Enter>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), "1,2\r\n\"A\"\r\n5\r\n6\r\n");
}

}  // namespace
