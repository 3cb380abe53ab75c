// vtrega4s summary end to end: the rows of the summary screen as text, the
// same values as CSV, and the refusals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/flow.h"

namespace vt::app {
namespace {

// Ten days of four funds: a rise, a fall (its name padded with blanks), a
// change too wide for its column (with a comma in the name) and a missing
// first price (N/A).
std::string ten_days() {
  const std::vector<testing::FundLines> funds = {
      {"UP", {"10", "10", "10", "10", "10", "12", "12", "12", "12", "15"}},
      {"DOWN   ", {"8", "8", "8", "8", "8", "8", "8", "8", "8", "6"}},
      {"SMITH, JONES", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "5000"}},
      {"MISSING", {"0", "5", "5", "5", "5", "5", "5", "5", "5", "5"}},
  };
  return testing::data_file_lines(funds);
}

std::string without_trailing_blanks(std::string text) {
  // For text that is all blanks the search gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The lines of a text written with LF line ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SummaryCommand, CsvHoldsTheValuesAsTheScreenRoundsThem) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/TEN", ten_days());
  const auto r = fx.run_args("vtrega4s", {"summary", "C:TEN", "--csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A change that can't be worked out is an empty field here, not N/A, and the name with a comma
  // is quoted so that it stays one field. The change from 1 to 5000 is written in full, as CSV has
  // no column width.
  EXPECT_EQ(r.out,
            "NAME,DAY 1-5,DAY 6-10,DAY 1-10,ONE DAY,ALL DATA\r\n"
            "UP,0.00,25.00,50.00,25.00,50.00\r\n"
            "DOWN,0.00,-25.00,-25.00,-25.00,-25.00\r\n"
            "\"SMITH, JONES\",0.00,499900.00,499900.00,499900.00,499900.00\r\n"
            "MISSING,,0.00,,0.00,\r\n");
}

// The text is the summary screen's heading and fund rows, cell for cell.
TEST(SummaryCommand, TextIsTheSummaryScreensRows) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/TEN", ten_days());
  const auto r = fx.run_args("vtrega4s", {"summary", "C:TEN"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 7u) << r.out;
  EXPECT_EQ(lines[0], "STOCK          %CHANGE     %CHANGE     %CHANGE     %CHANGE     %CHANGE");
  EXPECT_EQ(lines[1], "FUND           DAY 1-5     DAY 6-10    DAY 1-10    ONE DAY     ALL DATA");
  EXPECT_EQ(lines[2], std::string(73, '-'));
  EXPECT_EQ(lines[3], "UP              0.00       25.00       50.00       25.00        50.00");
  EXPECT_EQ(lines[6], "MISSING          N/A        0.00         N/A        0.00          N/A");

  ASSERT_EQ(fx.run("vtrega4s", "C2<Enter>TEN<Enter><snap table>").status, 3);
  const auto screen = fx.load_snapshot("table");
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(lines[row - 1], without_trailing_blanks(screen.row(row))) << "row " << row;
  }
}

// Ten names too long for the name column are cut to it, as on the screen:
// one line a fund.
TEST(SummaryCommand, TenLongNamesAreCutLikeTheScreens) {
  std::vector<testing::FundLines> funds;
  for (int f = 0; f < 10; ++f) {
    funds.push_back({"FUND OF NUMBER " + std::to_string(f) + " WITH A LONG NAME",
                     std::vector<std::string>(10, "4")});
  }
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/TEN", testing::data_file_lines(funds));
  const auto r = fx.run_args("vtrega4s", {"summary", "C:TEN"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 13u) << r.out;
  EXPECT_EQ(lines[3], "FUND OF NUMBER  0.00        0.00        0.00        0.00         0.00");
  EXPECT_EQ(lines[12], lines[3]);
  // The CSV keeps each name whole.
  const auto csv = fx.run_args("vtrega4s", {"summary", "C:TEN", "--csv"});
  EXPECT_NE(csv.out.find("\r\nFUND OF NUMBER 9 WITH A LONG NAME,0.00,"), std::string::npos)
      << csv.out;
}

TEST(SummaryCommand, RefusalsNameTheFile) {
  e2e::Fixture fx;
  fx.make_drive('C');
  // The first line gives one fund and nine days, then come the name and nine prices: a sound file
  // that is one day short.
  std::string nine = "1,9\r\n\"A\"\r\n";
  for (int d = 1; d <= 9; ++d) nine += "1\r\n";
  fx.write_file("C/NINE", nine);
  fx.write_file("C/BAD", "1,10\r\n\"A\"\r\n1\r\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"summary", "C:NINE"},
       1,
       "vtrega4s summary: C:NINE holds 9 days; the summary needs at least 10\n"},
      {{"summary", "C/NINE", "--csv"},
       1,
       "vtrega4s summary: C/NINE holds 9 days; the summary needs at least 10\n"},
      {{"summary", "C:GONE"}, 1, "vtrega4s summary: the file C:GONE does not exist\n"},
      {{"summary", "C:BAD"},
       1,
       "vtrega4s summary: FILE C:BAD IS DAMAGED: THE PRICE OF FUND 1, DAY 2 IS MISSING; THE FILE "
       "ENDS AT LINE 3\n"},
      {{"summary"},
       2,
       "vtrega4s summary: summary takes one data file\n"
       "Usage: vtrega4s summary FILE [--csv]\n"},
      {{"summary", "C:NINE", "--text"},
       2,
       "vtrega4s summary: unknown option --text\n"
       "Usage: vtrega4s summary FILE [--csv]\n"},
  };
  for (const auto& c : cases) {
    const auto r = fx.run_args("vtrega4s", c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    // Only the start of the error text is compared, so more may follow it. Standard output must
    // stay empty.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args.back();
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace vt::app
