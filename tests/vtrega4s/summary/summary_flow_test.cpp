// The summary table on screen: its headings, its rows, the keys of its option
// line, the column selection and sort, and the graph order of the last sort.
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/main_flow_run.h"
#include "vtrega4s/summary/summary_sort.h"
#include "vtrega4s/summary/summary_table.h"

namespace vt::testing {
namespace {

using vtrega4s::program::Entry;
using vtrega4s::program::Flow;
using vtrega4s::program::Step;

// Types key scripts into the summary and reads back the screen and the program state it leaves.
// Summary's helpers put a fund file in place first, because the script names that file at the
// prompt; summary() then runs until the keys end or the flow returns a Step. The marker and sort
// suites reuse those helpers with their own parameters, and ViewBySort calls the graph question on
// the state a summary run has left in program_. That state lasts from one run to the next inside a
// test, so a second run must first empty keys_ and set its position back to 0.
std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
}

// A screen row of the table: the name at column 1 and the five values at
// columns 15, 27, 39, 51 and 64.
std::string table_row(const std::string& name, const std::vector<std::string>& values) {
  std::string row = screen_row(name);
  const int columns[] = {15, 27, 39, 51, 64};
  for (std::size_t c = 0; c < values.size(); ++c) {
    // As many characters go out as come in, so the row keeps its length. Columns count from 1 and
    // the string from 0: " 44.44" for column 15 replaces positions 14 to 19.
    row.replace(static_cast<std::size_t>(columns[c] - 1), values[c].size(), values[c]);
  }
  return row;
}

class Summary : public MainFlowRun {
 protected:
  void SetUp() override {
    MainFlowRun::SetUp();
    program_.active_option = 2;
  }
  // The result is empty when the keys run out before the flow ends, which is how a test stops on a
  // screen to look at it. Entry::Start asks for a file name first; Entry::AfterLoad takes the data
  // already in memory, so its script has no name to type.
  std::optional<Step> summary(const std::string& script, Entry entry = Entry::Start) {
    return run(script, [entry](vtrega4s::program::MainProgram& p) {
      return vtrega4s::summary::summary_run(p, entry);
    });
  }
  // Three funds over ten days: DOUBLE goes 10 to 20 from day 1 to day 10,
  // FLAT stays 12.5, FALL goes 20 to 15.
  void put_ten_days() {
    std::vector<float> doubling = prices(10, 10, 10.0f / 9.0f);
    // Day 10 is set to exactly 20, so the change of 100.00 does not depend on nine rounded steps
    // of 10/9.
    doubling[9] = 20;
    std::vector<float> fall = {20, 20, 19, 18, 17, 17, 16, 16, 15.5f, 15};
    put_funds("TEN", {{"DOUBLE", doubling}, {"FLAT", prices(10, 12.5f, 0)}, {"FALL", fall}}, 10);
  }
  // Rows a, b and c whose "DAY 1-10" changes are `x`, `y` and `z` percent.
  void put_day_one_to_ten(float x, float y, float z) {
    // A start of 100 makes the difference equal to the percentage: 3 gives a last price of 103 and
    // a change of 3.00. Only day 10 moves, so "DAY 1-5" is 0 on each row, which a later test uses
    // for a sort without exchanges.
    auto fund = [](float percent) {
      std::vector<float> p(10, 100);
      p[9] = 100 + percent;
      return p;
    };
    put_funds("ABC", {{"a", fund(x)}, {"b", fund(y)}, {"c", fund(z)}}, 10);
  }
  // Takes just the first character of each row, so it suits funds with one-letter names: rows a,
  // c, b read "acb".
  std::string row_names(int first, int count) const {
    std::string names;
    for (int row = first; row < first + count; ++row) names += row_text(row, 1, 1);
    return names;
  }
};

TEST_F(Summary, HeadingsAndColours) {
  put_ten_days();
  // The script stops at the option line, so there is no Step yet and the finished table is still
  // on screen.
  EXPECT_FALSE(summary("TEN<Enter>"));
  EXPECT_TRUE(shows(1, 1, "STOCK")) << screen();
  EXPECT_TRUE(shows(2, 1, "FUND"));
  EXPECT_EQ(cell(1, 1).fg, 11);
  // The first four headings stand one column to the right of their values (16 over 15, 28 over
  // 27); the last one shares column 64 with its values.
  const int columns[] = {16, 28, 40, 52, 64};
  const int colours[] = {14, 12, 7, 10, 13};
  const char* headings[] = {"DAY 1-5", "DAY 6-10", "DAY 1-10", "ONE DAY", "ALL DATA"};
  for (int c = 0; c < 5; ++c) {
    EXPECT_TRUE(shows(1, columns[c], "%CHANGE")) << c;
    EXPECT_TRUE(shows(2, columns[c], headings[c])) << c;
    EXPECT_EQ(cell(1, columns[c]).fg, colours[c]) << c;
    EXPECT_EQ(cell(2, columns[c]).fg, colours[c]) << c;
  }
  // The rule ends at column 73, and the seven blanks complete the 80 columns that row_text
  // returns.
  EXPECT_EQ(row_text(3), std::string(73, '-') + std::string(7, ' '));
  EXPECT_EQ(cell(3, 1).fg, 13);
  EXPECT_EQ(cell(3, 73).fg, 13);

  EXPECT_TRUE(shows(23, 21, "<S>ort  <V>iew again <P>rinter  <Q>uit"));
  // Each option starts its own colour: "<S>ort" and two blanks fill columns 21 to 28, so "<V>iew
  // again" begins at 29, "<P>rinter" at 42 and "<Q>uit" at 53.
  EXPECT_EQ(cell(23, 21).fg, 14);
  EXPECT_EQ(cell(23, 29).fg, 11);
  EXPECT_EQ(cell(23, 42).fg, 9);
  EXPECT_EQ(cell(23, 53).fg, 13);
}

TEST_F(Summary, RowsShowTheChangesThroughThePicture) {
  put_ten_days();
  summary("TEN<Enter>");
  // DOUBLE: day 1 10, day 5 14.44, day 6 15.56, day 9 18.89, day 10 20.
  EXPECT_EQ(row_text(4), table_row("DOUBLE", {" 44.44", " 28.57", "100.00", "  5.88", "100.00"}))
      << screen();
  EXPECT_EQ(row_text(5), table_row("FLAT", {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}));
  // Worked from the closes 20, 17 (day 5), 17 (day 6), 15.5 (day 9) and 15 (day 10): 17/20 is
  // -15.00, 15/17 is -11.76, 15/20 is -25.00 and 15/15.5 is -3.23. With ten days in the file, "ALL
  // DATA" equals "DAY 1-10".
  EXPECT_EQ(row_text(6), table_row("FALL", {"-15.00", "-11.76", "-25.00", " -3.23", "-25.00"}));
  const int columns[] = {15, 27, 39, 51, 64};
  const int colours[] = {14, 12, 7, 10, 13};
  // Three columns into a value is its decimal point, which is a printed character whether the
  // number has leading blanks or not.
  for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(4, columns[c] + 3).fg, colours[c]) << c;
  EXPECT_EQ(cell(4, 1).fg, 11);
}

TEST_F(Summary, LongNamePushesItsValuesToTheNextLine) {
  put_funds("F",
            {{"FOURTEEN CHARS", prices(10, 10, 0)},
             {"FIFTEEN CHARS X", prices(10, 10, 0)},
             {"LAST", prices(10, 10, 0)}},
            10);
  summary("F<Enter>");
  // Fourteen characters end at column 14, so the first value can still follow directly at column
  // 15.
  EXPECT_TRUE(shows(4, 1, "FOURTEEN CHARS  0.00")) << screen();
  EXPECT_EQ(row_text(5), "FIFTEEN CHARS X" + std::string(65, ' '));
  // The fifteenth character occupies column 15, so the values move down a row and keep their
  // columns. The fund then takes rows 5 and 6, and the next one starts at row 7.
  EXPECT_TRUE(shows(6, 15, "  0.00"));
  EXPECT_TRUE(shows(7, 1, "LAST"));
}

TEST_F(Summary, ZeroEarlierPriceShowsNotAvailableAndTheRowStaysWhole) {
  std::vector<float> p = prices(10, 10);
  p[0] = 0;  // day 1: the spans from day 1 are undefined
  put_funds("F", {{"GAP", p}, {"NEXT", prices(10, 10, 0)}}, 10);
  summary("F<Enter>");
  // The closes are 0, 11, 12 and so on to 19. The two spans that do not touch day 1 still work:
  // 19/15 gives 26.67 and 19/18 gives 5.56. "N/A" is padded to six characters, so the columns
  // after it do not shift.
  EXPECT_EQ(row_text(4), table_row("GAP", {"   N/A", " 26.67", "   N/A", "  5.56", "   N/A"}))
      << screen();
  EXPECT_TRUE(shows(5, 1, "NEXT"));
}

TEST_F(Summary, LargeChangeIsPrintedInFullWithAPercentSign) {
  put_funds("F", {{"UP", {1, 1, 1, 1, 1, 1, 1, 1, 1, 20}}}, 10);
  summary("F<Enter>");
  // 20 over 1 is 1900 percent, too wide for the six-character picture. The eight characters
  // printed end at column 46, so the next value still begins at 51.
  EXPECT_TRUE(shows(4, 39, "%1900.00")) << screen();
  EXPECT_TRUE(shows(4, 51, "%1900.00"));
}

TEST_F(Summary, NineDaysGiveTheNoticeAndTheMainMenu) {
  put_funds("NINE", {{"A", prices(9, 1)}}, 9);
  // Nine days are one short of what the table needs. The space answers the notice, and the flow
  // ends without going through the option line.
  EXPECT_EQ(summary("NINE<Enter><Space>"), Step{Flow::MainMenu});
  // find_row gives 0 when the text is on no row, so this says that the table headings were not
  // drawn.
  EXPECT_EQ(find_row("STOCK"), 0);
}

TEST_F(Summary, XAtTheFilePromptLeaves) {
  EXPECT_EQ(summary("X<Enter>"), Step{Flow::MainMenu});
  EXPECT_EQ(find_row("READ ALL THIS DATA"), 0);
}

TEST_F(Summary, FilePromptLines) {
  summary("");
  const int row = find_row("ENTER FILE TO PRINTOUT ");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, "(OR Enter <X> = EXIT to MAIN MENU): "));
  EXPECT_EQ(row_text(row - 1), std::string(80, ' '));
}

TEST_F(Summary, QuitAndOtherKeys) {
  put_ten_days();
  // None of a, z, 1, Esc and the up arrow ends the option line; the lower-case q does, and leads
  // to the time-saver menu and not to the main menu.
  EXPECT_EQ(summary("TEN<Enter>az1<Esc><Up>q"), Step{Flow::TimeSaver});
  // Had an earlier key ended the run with the same Step, keys would be left over here.
  EXPECT_TRUE(all_keys_read());
}

TEST_F(Summary, ViewAgainComputesTheSameTable) {
  put_ten_days();
  summary("TEN<Enter>");
  const std::string first = screen();
  // Only the script starts again; program_ keeps what the first run loaded.
  keys_.keys.clear();
  keys_.next = 0;
  summary("TEN<Enter>v");
  EXPECT_EQ(screen(), first);
}

TEST_F(Summary, FromTheTimeSaverUsesTheDataInMemoryAndStartsUnsorted) {
  put_ten_days();
  // Load and sort first, then enter as from the time-saver menu with other
  // data in memory.
  summary("TEN<Enter>s<Enter>");
  // The new name exists in memory but not in the file, so the row drawn tells which of the two the
  // summary used.
  program_.table.names[1] = "MEMORY";
  keys_.keys.clear();
  keys_.next = 0;
  EXPECT_FALSE(summary("", Entry::AfterLoad));
  EXPECT_TRUE(shows(4, 1, "MEMORY")) << screen();
  // The sort made before must not survive this entry: the flag and the key are reset, and row 3
  // shows the plain rule without a marker.
  EXPECT_FALSE(program_.summary.sorted);
  EXPECT_EQ(program_.summary.sort_key, 0);
  EXPECT_EQ(row_text(3), std::string(73, '-') + std::string(7, ' '));
}

TEST_F(Summary, ColumnSelectionMarkerAndPrompt) {
  put_ten_days();
  summary("TEN<Enter>s");
  EXPECT_TRUE(shows(3, 16, chr(26) + " SORT " + chr(27))) << screen();
  EXPECT_EQ(cell(3, 16).fg, 15);
  EXPECT_EQ(cell(3, 16).bg, 1);
  EXPECT_TRUE(shows(23, 8, " Press <SPACEBAR> to select column to SORT... then press <ENTER> "));
  EXPECT_EQ(cell(23, 8).fg, 15);
  EXPECT_EQ(cell(23, 8).bg, 1);
  // The key name "<SPACEBAR>" covers columns 15 to 24 in a colour of its own; column 25 is back to
  // that of the sentence.
  EXPECT_EQ(cell(23, 15).fg, 30);
  EXPECT_EQ(cell(23, 15).bg, 1);
  EXPECT_EQ(cell(23, 25).fg, 15);
}

// Space moves the marker 12 columns right and back to the first after the
// last; Enter sorts on the column it stands on.
struct MarkerCase {
  int spaces;
  // Screen column where the marker must start: 16 + 12 * (spaces mod 5), so four spaces give 64
  // and five give 16 again.
  int column;
};
std::ostream& operator<<(std::ostream& out, const MarkerCase& c) {
  return out << c.spaces << " spaces";
}

class SortMarker : public Summary, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(SortMarker, StandsOnItsColumnAndSortsOnIt) {
  put_ten_days();
  std::string keys = "TEN<Enter>s";
  // An x after each space shows that other keys do not move the marker.
  for (int i = 0; i < GetParam().spaces; ++i) keys += "<Space>x";
  summary(keys);
  EXPECT_TRUE(shows(3, GetParam().column, chr(26) + " SORT " + chr(27))) << screen();
  // Finds the first arrow in the row, so a marker left behind in a column further left would fail
  // here.
  EXPECT_EQ(row_text(3).find(chr(26)), static_cast<std::size_t>(GetParam().column - 1));
  // Looks at a column the marker is not on, 28 when it stands at 16 and 16 otherwise, where the
  // rule must have its own colour back.
  EXPECT_EQ(cell(3, 16 == GetParam().column ? 28 : 16).fg, 13);
  keys_.keys.clear();
  keys_.next = 0;
  summary(keys + "<Enter>");
  EXPECT_TRUE(shows(3, GetParam().column, chr(26) + " DONE " + chr(27))) << screen();
  EXPECT_EQ(cell(3, GetParam().column).bg, 1);
  // Turns the screen column into the sort key, 1 to 5: column 52 gives (52 - 16) / 12 + 1 = 4.
  EXPECT_EQ(program_.summary.sort_key, (GetParam().column - 16) / 12 + 1);
  EXPECT_TRUE(shows(23, 21, "<S>ort  <V>iew again <P>rinter  <Q>uit"));
}

INSTANTIATE_TEST_SUITE_P(Spaces, SortMarker,
                         ::testing::Values(MarkerCase{0, 16}, MarkerCase{1, 28}, MarkerCase{3, 52},
                                           MarkerCase{4, 64}, MarkerCase{5, 16},
                                           MarkerCase{6, 28}));

struct SortOrder {
  float a, b, c;
  // First letters of the three rows from top to bottom after the sort.
  const char* order;
};
std::ostream& operator<<(std::ostream& out, const SortOrder& c) {
  return out << c.a << ", " << c.b << ", " << c.c;
}

class SortOnDayOneToTen : public Summary, public ::testing::WithParamInterface<SortOrder> {};

TEST_P(SortOnDayOneToTen, GivesTheRowsInTheOrderOfTheExchanges) {
  put_day_one_to_ten(GetParam().a, GetParam().b, GetParam().c);
  // "DAY 1-10" is the third column: two spaces.
  summary("ABC<Enter>s<Space><Space><Enter>");
  EXPECT_EQ(row_names(4, 3), GetParam().order) << screen();
  EXPECT_TRUE(program_.summary.sorted);
}

// The largest change comes first and equal values are not exchanged: with 1, 2, 2 the row a sinks
// below both others while b stays ahead of c, giving "bca".
INSTANTIATE_TEST_SUITE_P(Cases, SortOnDayOneToTen,
                         ::testing::Values(SortOrder{3, 1, 3, "acb"}, SortOrder{1, 2, 2, "bca"},
                                           SortOrder{-1, -2, -3, "abc"},
                                           SortOrder{1, 2, 3, "cba"}));

TEST_F(Summary, SortedTableKeepsItsValuesWithItsNamesAndViewShowsItSorted) {
  put_day_one_to_ten(5, 50, 25);
  summary("ABC<Enter>s<Space><Space><Enter>v");
  EXPECT_TRUE(shows(4, 1, "b")) << screen();
  EXPECT_TRUE(shows(4, 39, " 50.00"));
  EXPECT_TRUE(shows(5, 39, " 25.00"));
  EXPECT_TRUE(shows(6, 39, "  5.00"));
  EXPECT_TRUE(shows(3, 40, chr(26) + " DONE " + chr(27)));
  // The price table keeps its order.
  EXPECT_EQ(program_.table.names[1], "a");
}

TEST_F(Summary, SortingAgainStartsFromTheSortedOrder) {
  put_day_one_to_ten(1, 2, 2);
  summary("ABC<Enter>s<Space><Space><Enter>s<Enter>");
  // "DAY 1-5" is 0 on every row, so the second sort keeps "b c a".
  EXPECT_EQ(row_names(4, 3), "bca") << screen();
  // The key follows the latest sort even though that sort moved no row.
  EXPECT_EQ(program_.summary.sort_key, 1);
}

TEST_F(Summary, OneFundSortStillSetsTheDoneMarker) {
  put_funds("ONE", {{"SOLO", prices(10, 5)}}, 10);
  summary("ONE<Enter>s<Enter>");
  EXPECT_TRUE(shows(3, 16, chr(26) + " DONE " + chr(27))) << screen();
  EXPECT_TRUE(shows(4, 1, "SOLO"));
}

TEST_F(Summary, FileWithoutFundsShowsAnEmptyTable) {
  // No funds but twelve days, so the notice about too few days does not come and the empty table
  // can be sorted and viewed.
  put_file("NONE", "0,12\r\n");
  EXPECT_EQ(summary("NONE<Enter>s<Space><Enter>vq"), Step{Flow::TimeSaver}) << screen();
  EXPECT_TRUE(shows(3, 28, chr(26) + " DONE " + chr(27)));
  EXPECT_EQ(row_text(4), std::string(80, ' '));
}

class ViewBySort : public Summary {
 protected:
  // Runs the graph question by itself on the summary and price table left by the run before. The
  // old script has to be cleared first, or its keys would still be in the queue. The empty Step is
  // there only because run() expects one.
  void view(const std::string& script) {
    keys_.keys.clear();
    keys_.next = 0;
    run(script, [](vtrega4s::program::MainProgram& p) {
      vtrega4s::summary::view_graphs_by_last_sort(p.machine, p.summary, p.table);
      return Step{};
    });
  }
};

TEST_F(ViewBySort, UnsortedSummaryAsksNothing) {
  put_day_one_to_ten(1, 2, 3);
  summary("ABC<Enter>q");
  view("");
  EXPECT_EQ(find_row("VIEW GRAPHS"), 0) << screen();
  // Without a sort there is neither a question nor a change to the price table.
  EXPECT_EQ(program_.table.names[1], "a");
}

TEST_F(ViewBySort, YesReordersThePriceTable) {
  put_day_one_to_ten(1, 2, 3);
  summary("ABC<Enter>s<Space><Space><Enter>q");
  view("Y");
  EXPECT_TRUE(shows(12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen();
  EXPECT_EQ(cell(12, 21).fg, 11);
  EXPECT_TRUE(shows(14, 33, "VERIFYING SORT"));
  EXPECT_EQ(cell(14, 33).fg, 29);
  EXPECT_TRUE(all_keys_read());
  // Sorting the summary leaves the price table alone; it is the Y here that carries the order c,
  // b, a over to it.
  EXPECT_EQ(program_.table.names[1], "c");
  EXPECT_EQ(program_.table.names[2], "b");
  EXPECT_EQ(program_.table.names[3], "a");
  // The prices travel with the names: the first fund now closes day 10 at 103, which was the price
  // of c.
  EXPECT_FLOAT_EQ(program_.table.at(10, 1), 103);
  EXPECT_FLOAT_EQ(program_.table.at(10, 3), 101);
}

TEST_F(ViewBySort, OtherKeysAskAgainAndNoKeepsTheOrder) {
  put_day_one_to_ten(1, 2, 3);
  summary("ABC<Enter>s<Space><Space><Enter>q");
  // Both q and Enter leave the question standing; n answers it.
  view("q<Enter>n");
  EXPECT_TRUE(all_keys_read());
  EXPECT_TRUE(shows(12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen();
  EXPECT_EQ(find_row("VERIFYING SORT"), 0);
  EXPECT_EQ(program_.table.names[1], "a");
  EXPECT_FLOAT_EQ(program_.table.at(10, 1), 101);
}

}  // namespace
}  // namespace vt::testing
