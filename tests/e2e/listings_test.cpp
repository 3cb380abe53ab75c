// The listings the programs share, cell by cell: the file listing of a
// drive (its frame, rows and colours) and the list of funds of a loaded file
// as the utility program's price correction shows it before asking for a
// fund (one and two funds with a blank after ".)", three or more without,
// three to a row, empty names left out).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;
using vt::testing::one_fund_file;
using vt::testing::screen_row;

TEST(FileListing, FrameRowsAndColours) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", one_fund_file(1));
  const auto r = fx.run("vtrega4s", "C1<Enter><snap list>");
  // The keys run out while the program still waits at its prompt, which these tests expect as
  // status 3; a run that quits by its own keys is expected to give 0.
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("list");
  // The title box spans columns 22 to 57: 21 blanks, a corner, 34 line cells, a corner. The title
  // with its padding is also 34 cells, so the side pieces of row 2 meet the corners above and
  // below.
  EXPECT_EQ(s.row(1), screen_row(std::string(21, ' ') + "\xC9" + std::string(34, '\xCD') + "\xBB"))
      << s.screen();
  EXPECT_EQ(s.row(2),
            screen_row("\xDA" + std::string(20, '\xC4') + "\xB6   CURRENT  FILES (DRIVE -C-)" +
                       std::string(5, ' ') + "\xC7" + std::string(20, '\xC4') + "\xBF"));
  EXPECT_EQ(s.row(3), screen_row(std::string(21, ' ') + "\xC8" + std::string(34, '\xCD') + "\xBC"));
  EXPECT_EQ(s.row(4), std::string(80, ' ')) << "the listing's heading is blanked";
  const int name = s.find_row("FUNDS");
  // find_row gives 0 for a text that is not on the screen, so the test must stop here before name
  // is used as a row.
  ASSERT_GT(name, 4) << s.screen();
  // find counts from 0 and screen columns from 1, hence the + 1.
  EXPECT_EQ(s.fg(name, s.row(name).find("FUNDS") + 1), 10);
  const int border = s.find_row("\xC0\xC4");
  // The names from row 5 (row 4 held the heading), then the free-space
  // line, then the border.
  EXPECT_EQ(name, 5) << s.screen();
  // The prompt rows are counted from the border, so a wrong border ends the test. With the name on
  // row 5, the border is row 7 and the prompt lines are rows 9 and 10.
  ASSERT_EQ(border, name + 2) << s.screen();
  EXPECT_EQ(s.row(border), screen_row("\xC0" + std::string(77, '\xC4') + "\xD9"));
  for (int col : {1, 22, 30, 57, 78}) EXPECT_EQ(s.fg(2, col), 11) << col;
  EXPECT_EQ(s.fg(border, 1), 11);
  EXPECT_EQ(s.fg(border, 79), 11);
  // The daily update's prompt follows: an empty line, then its two lines.
  EXPECT_EQ(s.row(border + 1), std::string(80, ' '));
  EXPECT_EQ(s.row(border + 2), screen_row("ENTER FILE TO UPDATE"));
  EXPECT_EQ(s.row(border + 3), screen_row("(OR Enter <X>= EXIT TO MAIN MENU): "));
  EXPECT_EQ(s.fg(border + 2, 1), 11);
}

// Rows and columns count from 1. The length of the text sets how many cells are compared, so its
// trailing blanks are part of the check.
struct Place {
  int row;
  int col;
  std::string text;  // the cells from there to the next place or the row's end
};

struct ListCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<Place> places;
};
std::ostream& operator<<(std::ostream& out, const ListCase& c) {
  return out << c.what;
}

std::string file_of(const std::vector<std::string>& names) {
  std::string bytes = std::to_string(names.size()) + ",1\r\n";
  // An empty name is still written, as "" with its price, and still counted in the header: {"A",
  // ""} gives 2,1 then "A", 5, "", 5, each on its own line.
  for (const auto& name : names) bytes += "\"" + name + "\"\r\n5\r\n";
  return bytes;
}

class FundList : public ::testing::TestWithParam<ListCase> {};

TEST_P(FundList, EntriesAndPlaces) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", file_of(GetParam().names));
  const auto r = fx.run("vtrutils", "2<Enter>FUNDS<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  EXPECT_EQ(s.text(1, 1, 33), "LIST OF FUNDS(OR STOCKS) IN:FUNDS") << s.screen();
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  for (const Place& p : GetParam().places) {
    EXPECT_EQ(s.text(p.row, p.col, static_cast<int>(p.text.size())), p.text)
        << p.row << "," << p.col << "\n"
        << s.screen();
    // Blank stretches have no colour to check. An entry starts with a blank, so its number, and
    // with it the first coloured cell, is one column further on.
    if (p.text.find_first_not_of(' ') != std::string::npos) {
      EXPECT_EQ(s.fg(p.row, p.col + 1), 11);
    }
  }
  EXPECT_EQ(s.text(23, 1, 6), "WHICH ");
}

const std::string kBlank25(25, ' ');

// Entry i, from 0, belongs on row 3 + i / 3 at column 1, 26 or 53, which makes the cells 25, 27
// and 28 wide. F9 is i = 8, so row 5, column 53; F10 is i = 9, so row 6, column 1, its longer
// number pushing the name one cell right. An empty name keeps its place and its number: C still
// shows as 3 at column 53, with 27 blanks before it. The blanks are counted to fill each cell or
// the row up to column 80.
INSTANTIATE_TEST_SUITE_P(Files, FundList,
                         ::testing::Values(ListCase{"OneFund",
                                                    {"ALPHA"},
                                                    {{3, 1, " 1 .) ALPHA" + std::string(69, ' ')},
                                                     {4, 1, std::string(80, ' ')}}},
                                           ListCase{"TwoFunds",
                                                    {"ALPHA", "BETA"},
                                                    {{3, 1, " 1 .) ALPHA" + std::string(14, ' ')},
                                                     {3, 26, " 2 .) BETA" + std::string(45, ' ')},
                                                     {4, 1, std::string(80, ' ')}}},
                                           ListCase{"FourFunds",
                                                    {"A", "B", "C", "D"},
                                                    {{3, 1, " 1 .)A" + std::string(19, ' ')},
                                                     {3, 26, " 2 .)B" + std::string(21, ' ')},
                                                     {3, 53, " 3 .)C" + std::string(22, ' ')},
                                                     {4, 1, " 4 .)D" + std::string(74, ' ')},
                                                     {5, 1, std::string(80, ' ')}}},
                                           ListCase{"EmptyNameLeftOut",
                                                    {"A", "", "C", "D", ""},
                                                    {{3, 1, " 1 .)A" + std::string(19, ' ')},
                                                     {3, 26, std::string(27, ' ')},
                                                     {3, 53, " 3 .)C"},
                                                     {4, 1, " 4 .)D" + std::string(19, ' ')},
                                                     {4, 26, std::string(55, ' ')}}},
                                           ListCase{"TenFunds",
                                                    {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                                     "F9", "F10"},
                                                    {{5, 53, " 9 .)F9"},
                                                     {6, 1, " 10 .)F10" + std::string(71, ' ')},
                                                     {7, 1, std::string(80, ' ')}}}));

}  // namespace
