// The daily update through the real main program: the entry screen's places
// and colours, the price check layout for every number of funds, the
// recovery screens of option 1 and the bytes of the saved files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// `funds` funds named A, B, ... with `days` days; fund f's price on day d
// is 10 f + d.
std::string prices_file(int funds, int days) {
  std::string bytes = std::to_string(funds) + "," + std::to_string(days) + "\r\n";
  for (int f = 1; f <= funds; ++f) {
    bytes += "\"" + std::string(1, static_cast<char>('A' + f - 1)) + "\"\r\n";
    for (int d = 1; d <= days; ++d) bytes += std::to_string(10 * f + d) + "\r\n";
  }
  return bytes;
}

const std::string kUpdate = "C1<Enter>";

TEST(V1DailyUpdate, EntryScreenPlacesAndColours) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(3, 2));
  const auto r = fx.run("vtrega4s", kUpdate + "F<Enter>5<Enter><snap second>7.5");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("second");
  ASSERT_TRUE(s.exists);
  // The title box and its line.
  EXPECT_EQ(s.text(2, 18, 46), "\xC9" + std::string(44, '\xCD') + "\xBB") << s.screen();
  EXPECT_EQ(s.text(3, 18, 1), "\xBA");
  EXPECT_EQ(s.text(3, 63, 1), "\xBA");
  EXPECT_EQ(s.text(4, 18, 46), "\xC8" + std::string(44, '\xCD') + "\xBC");
  EXPECT_EQ(s.fg(2, 18), 15);
  EXPECT_EQ(s.text(3, 20, 40), "ENTER THE CLOSING PRICE FOR EACH FUND...");
  EXPECT_EQ(s.fg(3, 20), 11);
  EXPECT_EQ(s.fg(3, 30), 14);
  EXPECT_EQ(s.fg(3, 42), 14);
  EXPECT_EQ(s.fg(3, 43), 11);
  EXPECT_EQ(s.text(6, 17, 48), "( Enter <X> to abandon and return to MAIN MENU )");
  EXPECT_EQ(s.fg(6, 17), 10);
  // The file, then the second fund with its last price.
  EXPECT_EQ(s.text(10, 23, 19), "CURRENT DATA FILE:F");
  EXPECT_EQ(s.fg(10, 23), 14);
  EXPECT_EQ(s.fg(10, 41), 15);
  EXPECT_EQ(s.bg(10, 41), 1);
  EXPECT_EQ(s.text(12, 30, 12), "FUND/STOCK:B");
  EXPECT_EQ(s.fg(12, 30), 14);
  EXPECT_EQ(s.bg(12, 41), 1);
  EXPECT_EQ(s.text(12, 42, 37), std::string(37, ' '));
  EXPECT_EQ(s.bg(12, 42), 0);
  EXPECT_EQ(s.text(14, 30, 17), "LAST PRICE: 22.00");
  EXPECT_EQ(s.fg(14, 41), 15);
  EXPECT_EQ(s.bg(14, 46), 1);
  EXPECT_EQ(s.text(20, 33, 17), "RECORD: 2  OF  3 ");
  EXPECT_EQ(s.fg(20, 33), 11);
  EXPECT_EQ(s.fg(20, 41), 13);
  EXPECT_EQ(s.fg(20, 44), 11);
  EXPECT_EQ(s.fg(20, 47), 13);
  // The entry box: seven cells of colour 1 on 15, the typing from column 42.
  EXPECT_EQ(s.text(16, 27, 14), "TODAY'S PRICE:");
  EXPECT_EQ(s.fg(16, 27), 11);
  for (int col = 41; col <= 47; ++col) {
    EXPECT_EQ(s.bg(16, col), 15) << col;
    EXPECT_EQ(s.fg(16, col), 1) << col;
  }
  EXPECT_EQ(s.bg(16, 48), 0);
  EXPECT_EQ(s.text(16, 41, 7), "       ");
  const Snapshot typed = fx.load_snapshot("end");
  EXPECT_EQ(typed.text(16, 41, 7), " 7.5   ") << typed.screen();
}

// The rows of the price check: three funds to a row in columns 1, 26 and 53
// and the question on the row that follows the list.
struct CheckCase {
  int funds;
  int question_row;
};
std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
  return out << c.funds << " funds";
}

class V1PriceCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(V1PriceCheck, ThreeToARowAndTheQuestionBelow) {
  const int funds = GetParam().funds;
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(funds, 1));
  std::string keys = kUpdate + "F<Enter>";
  for (int f = 1; f <= funds; ++f) keys += std::to_string(f) + ".5<Enter>";
  const auto r = fx.run("vtrega4s", keys + "<snap check>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.text(1, 1, 48), "PLEASE CHECK THE PRICES YOU HAVE JUST ENTERED...") << s.screen();
  EXPECT_EQ(s.fg(1, 1), 14);
  EXPECT_EQ(s.fg(1, 8), 11);
  const int columns[3] = {1, 26, 53};
  for (int f = 1; f <= funds; ++f) {
    const std::string number = " " + std::to_string(f) + " ";
    const std::string entry = number + ".) " + std::string(1, static_cast<char>('A' + f - 1)) +
                              "- " + std::to_string(f) + ".5 ";
    const int row = 3 + (f - 1) / 3;
    EXPECT_EQ(s.text(row, columns[(f - 1) % 3], static_cast<int>(entry.size())), entry)
        << "fund " << f << "\n"
        << s.screen();
  }
  EXPECT_EQ(s.find_row("IS EVERYTHING CORRECT..<Y/N> ?"), GetParam().question_row) << s.screen();
  EXPECT_EQ(s.text(GetParam().question_row, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?");
  EXPECT_EQ(s.fg(GetParam().question_row, 1), 11);
}

// Two funds: the second entry keeps the cursor on its row, so the question
// comes right under the list, as with one fund.
INSTANTIATE_TEST_SUITE_P(Funds, V1PriceCheck,
                         ::testing::Values(CheckCase{1, 4}, CheckCase{2, 4}, CheckCase{3, 5},
                                           CheckCase{4, 5}, CheckCase{5, 6}, CheckCase{6, 6},
                                           CheckCase{9, 7}, CheckCase{10, 7}));

TEST(V1DailyUpdate, CorrectionPromptsAndARefusedFundNumber) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(2, 1));
  const auto r = fx.run("vtrega4s", kUpdate +
                                        "F<Enter>1<Enter>2<Enter>n<snap asked>15<Enter>"
                                        "<snap refused>2<Enter><snap price>-4<Enter>"
                                        "<snap again>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string prompt = "ENTER THE FUND TO BE CHANGED (1,2,3,...ETC.)? ";
  const Snapshot asked = fx.load_snapshot("asked");
  EXPECT_EQ(asked.row(22), prompt + std::string(80 - prompt.size(), ' ')) << asked.screen();
  EXPECT_EQ(asked.fg(22, 1), 11);
  // The prompt is printed again over the refused number's line.
  const Snapshot refused = fx.load_snapshot("refused");
  EXPECT_EQ(refused.text(22, 1, 48), prompt + "15") << refused.screen();
  EXPECT_EQ(refused.find_row("ENTER CORRECT PRICE OF:"), 0);
  const Snapshot price = fx.load_snapshot("price");
  EXPECT_EQ(price.text(22, 1, 48), prompt + "25") << price.screen();
  EXPECT_EQ(price.text(23, 1, 24), "ENTER CORRECT PRICE OF: ");
  EXPECT_EQ(price.fg(23, 1), 11);
  EXPECT_EQ(price.text(24, 1, 3), "B? ");
  EXPECT_EQ(price.fg(24, 1), 14);
  const Snapshot again = fx.load_snapshot("again");
  EXPECT_EQ(again.text(3, 26, 11), " 2 .) B--4 ") << again.screen();
  EXPECT_EQ(fx.read_file("C/F"), "2,2\r\n\"A\"\r\n11\r\n1\r\n\"B\"\r\n21\r\n-4\r\n");
}

TEST(V1DailyUpdate, SavingLineUnderTheQuestion) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/SMALL.DAT", prices_file(1, 3));
  const auto r = fx.run("vtrega4s", kUpdate + "SMALL.DAT<Enter>9<Enter>y<snap saving>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("saving");
  EXPECT_EQ(s.text(5, 1, 26), "NOW SAVING FILE: SMALL.DAT") << s.screen();
  EXPECT_EQ(s.fg(5, 1), 11);
  EXPECT_EQ(s.fg(5, 18), 10);
  EXPECT_EQ(s.row(23), "         PRESS <ENTER> TO CONTINUE..." + std::string(43, ' '));
  EXPECT_EQ(fx.read_file("C/SMALL.DAT"), "1,4\r\n\"A\"\r\n11\r\n12\r\n13\r\n9\r\n");
}

// A missing file: the listing, the bell line, the message and the prompt
// again, all in colour 12 until the name is typed in colour 10.
TEST(V1DailyUpdate, MissingFileMessageAndPromptInRed) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(1, 1));
  const auto r = fx.run("vtrega4s", kUpdate + "NOPE<Enter><snap missing>F<snap typed>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("missing");
  const int row = s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_NE(row, 0) << s.screen();
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)");
  EXPECT_EQ(s.row(row - 1), std::string(80, ' '));
  EXPECT_EQ(s.fg(row, 1), 12);
  EXPECT_EQ(s.row(row + 1), std::string(80, ' '));
  EXPECT_EQ(s.text(row + 2, 1, 20), "ENTER FILE TO UPDATE");
  EXPECT_EQ(s.fg(row + 2, 1), 12);
  EXPECT_EQ(s.text(row + 3, 1, 35), "(OR Enter <X>= EXIT TO MAIN MENU): ");
  EXPECT_EQ(s.fg(row + 3, 1), 12);
  const Snapshot typed = fx.load_snapshot("typed");
  EXPECT_EQ(typed.text(row + 3, 36, 1), "F") << typed.screen();
  EXPECT_EQ(typed.fg(row + 3, 36), 10);
}

// No disk in the data drive at option 1: the message in colour 12 with its
// leading blank, and after the entry the update starts again with the
// listing of the drive.
TEST(V1DailyUpdate, NoDiskAsksForItAndListsAgain) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "B1<Enter><snap disk>ok<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("disk");
  const int row = s.find_row("PLEASE PLACE THE DATA DISK IN DRIVE -B-");
  ASSERT_NE(row, 0) << s.screen();
  EXPECT_EQ(s.text(row, 1, 39), "PLEASE PLACE THE DATA DISK IN DRIVE -B-");
  EXPECT_EQ(s.fg(row, 1), 12);
  EXPECT_EQ(s.text(row + 1, 1, 36), " THEN PRESS <ENTER> TO CONTINUE...? ");
  EXPECT_EQ(s.fg(row + 1, 2), 12);
  const Snapshot again = fx.load_snapshot("again");
  EXPECT_EQ(again.text(2, 26, 26), "CURRENT  FILES (DRIVE -B-)") << again.screen();
  EXPECT_NE(again.find_row("PLEASE PLACE THE DATA DISK IN DRIVE -B-"), 0);
}

// A full file: the roll-over save writes 130 days from the former day 2 and
// keeps long names whole; the next ordinary save cuts them to 13.
TEST(V1DailyUpdate, RollOverKeepsWholeNamesAndTheOrdinarySaveCutsThem) {
  Fixture fx;
  fx.make_drive('C');
  const std::string name = "A NAME OF TWENTY CHR";
  std::string bytes = "1,130\r\n\"" + name + "\"\r\n";
  for (int d = 1; d <= 130; ++d) bytes += std::to_string(d) + "\r\n";
  fx.write_file("C/FULL", bytes);
  const auto r = fx.run("vtrega4s", kUpdate + "FULL<Enter>.5<Enter>y<Enter>3<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  std::string rolled = "1,130\r\n\"" + name + "\"\r\n";
  for (int d = 2; d <= 130; ++d) rolled += std::to_string(d) + "\r\n";
  rolled += ".5\r\n";
  EXPECT_EQ(fx.read_file("C/FULL"), rolled);

  fx.write_file("C/SHORT", "1,1\r\n\"" + name + "\"\r\n3\r\n");
  fx.run("vtrega4s", kUpdate + "SHORT<Enter>4<Enter>y<Enter>");
  EXPECT_EQ(fx.read_file("C/SHORT"), "1,2\r\n\"A NAME OF TWE\"\r\n3\r\n4\r\n");
}

// Only exactly "X" or "x" leaves the file prompt; anything else is a file
// name, here one that does not exist.
class V1NotTheWayOut : public ::testing::TestWithParam<const char*> {};

TEST_P(V1NotTheWayOut, IsTakenAsAFileName) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", kUpdate + GetParam() + "<Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("next");
  EXPECT_NE(s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER..."), 0) << "'" << GetParam() << "'\n"
                                                                      << s.screen();
  EXPECT_EQ(s.find_row("M A I N"), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, V1NotTheWayOut,
                         ::testing::Values("xx", "XX", "X<Space>", "<Space>x"));

}  // namespace
