// The percent-change summary of vtrega4s played end to end: the spans of the
// last ten days on a file longer than ten days, the keys of the option line,
// the sort on every column, a new entry after a sort, and the printer file
// byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// A data file: first line, then each fund's quoted name and its prices as
// written (one text per day, oldest first).
using vt::testing::FundLines;
std::string data_file(const std::vector<FundLines>& funds, int days) {
  return vt::testing::data_file_lines(funds, days);
}

std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
}

// Texts placed at columns counted from 1, blanks between them, nothing after
// the last one.
std::string at_columns(const std::vector<std::pair<int, std::string>>& items) {
  std::string line;
  for (const auto& [column, text] : items) {
    EXPECT_LE(line.size(), static_cast<std::size_t>(column - 1)) << text;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

// Drive C holding the file `name`; the drive question, main-menu option 2,
// the file name and Enter, then `keys`. The keys are expected to run out.
void play(Fixture& fx, const std::string& name, const std::string& bytes, const std::string& keys) {
  fx.make_drive('C');
  fx.write_file("C/" + name, bytes);
  const auto r = fx.run("vtrega4s", "C2<Enter>" + name + "<Enter>" + keys);
  EXPECT_EQ(r.status, 3) << r.err;
}

// Twelve days, so that DAY 1 of the last ten is day 3 and ALL DATA starts two
// days earlier:
//   GROWTH  day 1 5, DAY 1 (day 3) 10, DAY 5 12, DAY 6 16, DAY 9 18, DAY 10 20;
//   INCOME  7.25 every day;
//   TENFOLD day 1 1, then 11 (ALL DATA 1000 %, too wide for its picture);
//   SLIDE   DAY 1 to DAY 10 from 20 to 15.
std::string twelve_days() {
  return data_file(
      {{"GROWTH", {"5", "9", "10", "11", "11", "11", "12", "16", "17", "17", "18", "20"}},
       {"INCOME", std::vector<std::string>(12, "7.25")},
       {"TENFOLD", {"1", "11", "11", "11", "11", "11", "11", "11", "11", "11", "11", "11"}},
       {"SLIDE", {"30", "30", "20", "20", "19", "18", "17", "17", "16", "16", "15.5", "15"}}},
      12);
}

// A screen row of the table: the name at column 1, the values at 15, 27, 39,
// 51 and 64, blanks to column 80.
std::string table_row(const std::string& name, const std::vector<std::string>& values) {
  const int columns[] = {15, 27, 39, 51, 64};
  std::vector<std::pair<int, std::string>> items{{1, name}};
  for (std::size_t c = 0; c < values.size(); ++c) items.emplace_back(columns[c], values[c]);
  std::string row = at_columns(items);
  row.resize(80, ' ');
  return row;
}

TEST(V2SummaryTable, SpansCountFromTheLastDayHeld) {
  Fixture fx;
  play(fx, "TWELVE", twelve_days(), "<snap table>");
  const Snapshot s = fx.load_snapshot("table");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.row(4), table_row("GROWTH", {" 20.00", " 25.00", "100.00", " 11.11", "300.00"}))
      << s.screen();
  EXPECT_EQ(s.row(5), table_row("INCOME", {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}));
  EXPECT_EQ(s.row(6), table_row("TENFOLD", {"  0.00", "  0.00", "  0.00", "  0.00", "%1000.00"}));
  EXPECT_EQ(s.row(7), table_row("SLIDE", {"-15.00", "-11.76", "-25.00", " -3.23", "-50.00"}));
  EXPECT_EQ(s.row(8), std::string(80, ' '));
  // Each value in the colour of its column, the name in 11, all on black.
  const int columns[] = {15, 27, 39, 51, 64};
  const int colours[] = {14, 12, 7, 10, 13};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(s.fg(4, columns[c] + 5), colours[c]) << c;
    EXPECT_EQ(s.bg(4, columns[c] + 5), 0) << c;
  }
  EXPECT_EQ(s.fg(6, 71), 13);  // the last digit of "%1000.00"
  EXPECT_EQ(s.fg(7, 1), 11);
  EXPECT_FALSE(s.blink(4, 20));
}

// Keys that mean nothing to the option line leave the table as it is, and
// "V" draws the same table again, computed afresh.
TEST(V2SummaryTable, OtherKeysDoNothingAndViewDrawsTheSameTable) {
  Fixture fx;
  play(fx, "TWELVE", twelve_days(),
       "<snap first>x1<Enter><Esc><Up><F1>r<Space>"
       "<snap others>v<snap lower>V<snap upper>");
  const Snapshot first = fx.load_snapshot("first");
  ASSERT_TRUE(first.exists);
  EXPECT_EQ(first.text(23, 21, 38), "<S>ort  <V>iew again <P>rinter  <Q>uit") << first.screen();
  for (const char* name : {"others", "lower", "upper"}) {
    const Snapshot s = fx.load_snapshot(name);
    ASSERT_TRUE(s.exists) << name;
    EXPECT_EQ(s.rows, first.rows) << name << "\n" << s.screen();
    EXPECT_EQ(s.attrs, first.attrs) << name;
  }
}

// Three funds over eleven days whose five changes order them differently:
//            DAY 1-5  DAY 6-10  DAY 1-10  ONE DAY  ALL DATA
//   a         20.00    25.00    100.00    42.86    300.00
//   b         50.00   100.00     25.00     5.26    150.00
//   c         10.00    66.67    150.00    25.00    100.00
std::string three_orders() {
  // day 1, DAY 1 (day 2), DAY 5 (day 6), DAY 6 (day 7), DAY 9 (day 10); DAY 10 is 100.
  auto fund = [](const char* p1, const char* p2, const char* p6, const char* p7, const char* p10) {
    return std::vector<std::string>{p1, p2, p2, p2, p2, p6, p7, p7, p7, p10, "100"};
  };
  return data_file({{"a", fund("25", "50", "60", "80", "70")},
                    {"b", fund("40", "80", "120", "50", "95")},
                    {"c", fund("50", "40", "44", "60", "80")}},
                   11);
}

struct SortCase {
  int spaces;             // spaces typed before Enter
  int column;             // heading column of the sorted values
  const char* order;      // first letters of rows 4, 5 and 6 afterwards
  const char* values[3];  // the sorted column, top to bottom
};

std::ostream& operator<<(std::ostream& out, const SortCase& c) {
  return out << c.spaces << " spaces";
}

class V2SummarySort : public ::testing::TestWithParam<SortCase> {};

TEST_P(V2SummarySort, SortsLargestFirstUnderTheDoneMarker) {
  const SortCase& c = GetParam();
  Fixture fx;
  std::string keys = "S";
  for (int k = 0; k < c.spaces; ++k) keys += "<Space>";
  play(fx, "ABC", three_orders(), keys + "<Enter><snap sorted>");
  const Snapshot s = fx.load_snapshot("sorted");
  ASSERT_TRUE(s.exists);
  const std::string order = s.text(4, 1, 1) + s.text(5, 1, 1) + s.text(6, 1, 1);
  EXPECT_EQ(order, c.order) << s.screen();
  // Values stand one column left of their heading, except under ALL DATA.
  const int value_column = c.column == 64 ? 64 : c.column - 1;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.text(4 + k, value_column, 6), c.values[k]) << k;
  // Only the sorted column carries the marker; the other dashes stay.
  std::string dashes = std::string(73, '-') + std::string(7, ' ');
  dashes.replace(static_cast<std::size_t>(c.column - 1), 8, chr(26) + " DONE " + chr(27));
  EXPECT_EQ(s.row(3), dashes);
  EXPECT_EQ(s.fg(3, c.column), 15);
  EXPECT_EQ(s.bg(3, c.column + 7), 1);
  EXPECT_EQ(s.bg(3, c.column + 8), 0);
  EXPECT_EQ(s.text(23, 21, 38), "<S>ort  <V>iew again <P>rinter  <Q>uit");
  EXPECT_EQ(s.text(23, 1, 8), std::string(8, ' '));  // the SPACEBAR prompt is gone
}

INSTANTIATE_TEST_SUITE_P(Columns, V2SummarySort,
                         ::testing::Values(SortCase{0, 16, "bac", {" 50.00", " 20.00", " 10.00"}},
                                           SortCase{1, 28, "bca", {"100.00", " 66.67", " 25.00"}},
                                           SortCase{2, 40, "cab", {"150.00", "100.00", " 25.00"}},
                                           SortCase{3, 52, "acb", {" 42.86", " 25.00", "  5.26"}},
                                           SortCase{4, 64, "abc", {"300.00", "150.00", "100.00"}},
                                           SortCase{5, 16, "bac", {" 50.00", " 20.00", " 10.00"}}));

// The time-saver's PRINT / SORT after a sort starts again in fund order with
// no done marker, straight from memory.
TEST(V2SummaryTable, EnteringAgainFromTheTimeSaverStartsUnsorted) {
  Fixture fx;
  play(fx, "ABC", three_orders(), "S<Space><Space><Enter><snap sorted>Q2<Enter><snap again>");
  const Snapshot sorted = fx.load_snapshot("sorted");
  const Snapshot again = fx.load_snapshot("again");
  ASSERT_TRUE(again.exists);
  EXPECT_EQ(sorted.text(4, 1, 1) + sorted.text(5, 1, 1) + sorted.text(6, 1, 1), "cab");
  EXPECT_EQ(again.text(4, 1, 1) + again.text(5, 1, 1) + again.text(6, 1, 1), "abc")
      << again.screen();
  EXPECT_EQ(again.row(3), std::string(73, '-') + std::string(7, ' '));
  EXPECT_EQ(again.text(4, 39, 6), "100.00");
}

// The printout on the printer file: the condensed-print bytes, the headings
// at their columns, the last ten closes and the five changes of every fund.
TEST(V2SummaryPrintout, PrinterFileHoldsTheWholeTable) {
  Fixture fx;
  play(fx, "TWELVE", twelve_days(), "P<Space>1,2 \"Q\"<Enter><snap done><Enter><snap after>");
  const Snapshot done = fx.load_snapshot("done");
  ASSERT_TRUE(done.exists);
  EXPECT_EQ(done.text(1, 1, 58), "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)....1,2 \"Q\"");
  EXPECT_EQ(done.text(23, 10, 28), "PRESS <ENTER> TO CONTINUE...");
  const Snapshot after = fx.load_snapshot("after");
  EXPECT_EQ(after.text(11, 29, 23), " 1.) GRAPH DATA        ") << after.screen();

  const std::vector<std::pair<int, std::string>> heading2 = {
      {1, "FUND"},   {15, "DAY1"},    {22, "DAY2"},     {29, "DAY3"},
      {36, "DAY4"},  {43, "DAY5"},    {50, "DAY6"},     {57, "DAY7"},
      {64, "DAY8"},  {71, "DAY9"},    {78, "DAY10"},    {86, "(1 DAY)"},
      {96, "TOTAL"}, {105, "DAY1-5"}, {114, "DAY6-10"}, {123, "DAY1-10"}};
  const int value_columns[] = {14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 85, 95, 104, 113, 122};
  auto row = [&](const std::string& name, const std::vector<std::string>& values) {
    std::vector<std::pair<int, std::string>> items{{1, name}};
    for (std::size_t k = 0; k < values.size(); ++k) items.emplace_back(value_columns[k], values[k]);
    return at_columns(items);
  };
  std::string expected = "\x1B\x0F" +
                         at_columns({{1, "STOCK"},
                                     {15, "DAY1 THROUGH DAY 10 (ENDING: 1,2 \"Q\")"},
                                     {86, "%CHANGE"},
                                     {96, "%CHANGE"},
                                     {105, "%CHANGE"},
                                     {114, "%CHANGE"},
                                     {123, "%CHANGE"}}) +
                         "\r\n";
  expected += at_columns(heading2) + "\r\n";
  expected += std::string(132, '-') + "\r\n";
  expected +=
      row("GROWTH", {" 10.00", " 11.00", " 11.00", " 11.00", " 12.00", " 16.00", " 17.00", " 17.00",
                     " 18.00", " 20.00", " 11.11", "300.00", " 20.00", " 25.00", "100.00"}) +
      "\r\n";
  expected +=
      row("INCOME", {"  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25",
                     "  7.25", "  7.25", "  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}) +
      "\r\n";
  // The too wide TOTAL pushes the three changes after it two places right.
  std::string tenfold = row("TENFOLD", {" 11.00", " 11.00", " 11.00", " 11.00", " 11.00", " 11.00",
                                        " 11.00", " 11.00", " 11.00", " 11.00", "  0.00"});
  tenfold += std::string(4, ' ') + "%1000.00" + std::string(3, ' ') + "  0.00" +
             std::string(3, ' ') + "  0.00" + std::string(3, ' ') + "  0.00";
  expected += tenfold + "\r\n";
  expected +=
      row("SLIDE", {" 20.00", " 20.00", " 19.00", " 18.00", " 17.00", " 17.00", " 16.00", " 16.00",
                    " 15.50", " 15.00", " -3.23", "-50.00", "-15.00", "-11.76", "-25.00"}) +
      "\r\n";
  expected += "\x12\r\n";
  EXPECT_EQ(fx.read_file("LPT1.PRN"), expected);
}

// Funds that share a name print once for every row of the summary that
// carries the name: rows A, B, A over funds A, B, A print A A B A A.
TEST(V2SummaryPrintout, SharedNamePrintsForEveryRowCarryingIt) {
  Fixture fx;
  auto prices = [](const char* last) {
    std::vector<std::string> p(10, "10");
    p[9] = last;
    return p;
  };
  play(fx, "SAME", data_file({{"A", prices("11")}, {"B", prices("12")}, {"A", prices("13")}}, 10),
       "p<Space><Enter><Enter><snap after>");
  const std::string bytes = fx.read_file("LPT1.PRN");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  ASSERT_EQ(lines.size(), 9u) << bytes;
  // Name and DAY10 close of each printed row.
  const std::vector<std::string> rows = {"A 11.00", "A 13.00", "B 12.00", "A 11.00", "A 13.00"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(lines[3 + k].substr(0, 1) + lines[3 + k].substr(76, 6), rows[k]) << k << "\n"
                                                                               << bytes;
  }
  EXPECT_EQ(lines[8], "\x12");
}

// A missing price (0) on an earlier day of a span leaves the summary working:
// the table, its sort and the printout all go through.
TEST(V2SummaryTable, ZeroEarlierPriceDoesNotStopTheSummary) {
  Fixture fx;
  std::vector<std::string> gap(10, "10");
  gap[0] = "0";
  play(
      fx, "GAP",
      data_file(
          {{"GAP", gap}, {"UP", {"10", "10", "10", "10", "10", "10", "10", "10", "10", "12"}}}, 10),
      "<snap table>S<Space><Enter><snap sorted>P<Space><Enter><Enter><snap after>");
  const Snapshot table = fx.load_snapshot("table");
  ASSERT_TRUE(table.exists);
  // The spans that do not start on day 1 are worked as usual.
  EXPECT_EQ(table.text(4, 27, 6), "  0.00") << table.screen();
  EXPECT_EQ(table.text(4, 51, 6), "  0.00");
  const Snapshot sorted = fx.load_snapshot("sorted");
  EXPECT_EQ(sorted.text(4, 1, 2), "UP") << sorted.screen();
  EXPECT_EQ(sorted.text(4, 27, 6), " 20.00");
  EXPECT_EQ(fx.load_snapshot("after").text(11, 29, 23), " 1.) GRAPH DATA        ");
  EXPECT_NE(fx.read_file("LPT1.PRN").find("GAP"), std::string::npos);
}

}  // namespace
