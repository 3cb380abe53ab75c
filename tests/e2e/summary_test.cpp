// The summary end to end: option 2 of vtrega4s in the headless mode on a
// fixture drive; the table and its spans, the sort and its marker, sorting
// again, the graph order of the last sort, the names around the name column
// and the colours of the typed answers. The printout has its own file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/charts/settings.h"
#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"
#include "tests/support/summary_run.h"

namespace vt::testing {
namespace {

std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
}

class SummaryFlow : public SummaryRun {};

TEST_F(SummaryFlow, TenDayTable) {
  put_ten_days();
  EXPECT_EQ(play(kSummary + "TEN<Enter><snap table>"), 3);
  EXPECT_TRUE(shows("table", 2, 40, "DAY 1-10")) << screen("table");
  // DOUBLE: DAY 1-10 and ALL DATA both 100.00.
  EXPECT_TRUE(shows("table", 4, 1, "DOUBLE")) << screen("table");
  EXPECT_TRUE(shows("table", 4, 39, "100.00"));
  EXPECT_TRUE(shows("table", 4, 64, "100.00"));
  EXPECT_TRUE(shows("table", 5, 39, "  0.00"));
  EXPECT_TRUE(shows("table", 5, 64, "  0.00"));
  EXPECT_TRUE(shows("table", 6, 39, "-25.00"));
  EXPECT_TRUE(shows("table", 6, 64, "-25.00"));
  for (int r = 4; r <= 6; ++r) {
    EXPECT_EQ(row("table", r).substr(38, 6), row("table", r).substr(63, 6)) << r;
  }
  EXPECT_EQ(attr("table", 4, 18), "e0.");
  EXPECT_EQ(attr("table", 4, 42), "70.");
  EXPECT_EQ(attr("table", 4, 66), "d0.");
  // The long name's values go to the next line.
  EXPECT_EQ(row("table", 7), "A VERY LONG FUND" + std::string(64, ' '));
  EXPECT_TRUE(shows("table", 8, 39, " 11.11"));
  EXPECT_TRUE(shows("table", 23, 21, "<S>ort  <V>iew again <P>rinter  <Q>uit"));
}

TEST_F(SummaryFlow, NineDaysGiveTheNotice) {
  put("NINE", data_file({{"A", std::vector<float>(9, 3)}}, 9));
  EXPECT_EQ(play(kSummary + "NINE<Enter><snap notice><Space><snap menu>"), 3);
  EXPECT_TRUE(shows("notice", 10, 10, "THE FILE, <NINE> CURRENTLY HAS ONLY  9  DAYS OF DATA."))
      << screen("notice");
  EXPECT_TRUE(shows("menu", 6, 30, "ValtrendEGA (vers.4.2s)")) << screen("menu");
}

TEST_F(SummaryFlow, SpaceFiveTimesBringsTheMarkerBack) {
  put_ten_days();
  EXPECT_EQ(play(kSummary + "TEN<Enter>s<snap s0><Space><snap s1><Space><Space><Space><snap s4>"
                            "<Space><snap s5>"),
            3);
  const std::string sort_marker = chr(26) + " SORT " + chr(27);
  EXPECT_TRUE(shows("s0", 3, 16, sort_marker)) << screen("s0");
  EXPECT_EQ(attr("s0", 3, 16), "f1.");
  EXPECT_TRUE(shows("s1", 3, 28, sort_marker)) << screen("s1");
  EXPECT_TRUE(shows("s1", 3, 16, "--------"));
  EXPECT_TRUE(shows("s4", 3, 64, sort_marker)) << screen("s4");
  EXPECT_TRUE(shows("s5", 3, 16, sort_marker)) << screen("s5");
  EXPECT_TRUE(shows("s5", 3, 64, "--------"));
  EXPECT_EQ(attr("s5", 3, 64), "d0.");
  EXPECT_EQ(attr("s0", 23, 15), "e1*");
}

struct SortCase {
  float a, b, c;
  const char* order;
};
std::ostream& operator<<(std::ostream& out, const SortCase& c) {
  return out << c.a << ", " << c.b << ", " << c.c;
}

class SummarySort : public SummaryFlow, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SummarySort, RowsComeOutInTheOrderOfTheExchanges) {
  put_abc(GetParam().a, GetParam().b, GetParam().c);
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter><snap sorted>"), 3);
  EXPECT_EQ(first_letters("sorted", 4, 3), GetParam().order) << screen("sorted");
  EXPECT_TRUE(shows("sorted", 3, 40, chr(26) + " DONE " + chr(27)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SummarySort,
                         ::testing::Values(SortCase{3, 1, 3, "acb"}, SortCase{1, 2, 2, "bca"}));

TEST_F(SummaryFlow, RepeatedNamesFollowTheExchangesOfTheReorder) {
  // Funds A, A, B, B whose changes sort them A, B, B, A.
  auto fund = [](float percent) {
    std::vector<float> p(10, 100);
    p[9] = 100 + percent;
    return p;
  };
  put("REP", data_file({{"A", fund(4)}, {"A", fund(1)}, {"B", fund(3)}, {"B", fund(2)}}, 10));
  fx_.write_file(common::charts::kSettingsFileName,
                 common::charts::format_settings_file(common::charts::Settings{}));
  EXPECT_EQ(play(kSummary + "REP<Enter>s<Space><Space><Enter><snap sorted>q1<Enter><snap view>"
                            "Y<Enter><Enter><Enter><snap fund1>"),
            3);
  EXPECT_EQ(first_letters("sorted", 4, 4), "ABBA") << screen("sorted");
  EXPECT_TRUE(shows("view", 12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen("view");
  // The reorder leaves the funds B, A, B, A: fund 1 is now a B.
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE B FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryFlow, YesToTheLastSortGraphsTheBestFirst) {
  put_abc(1, 3, 2);
  fx_.write_file(common::charts::kSettingsFileName,
                 common::charts::format_settings_file(common::charts::Settings{}));
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter>q<snap timesaver>1<Enter><snap view>"
                            "Y<Enter><Enter><Enter><snap fund1>"),
            3);
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");
  EXPECT_TRUE(shows("view", 12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen("view");
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE b FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryFlow, NoToTheLastSortGraphsInFileOrder) {
  put_abc(1, 3, 2);
  fx_.write_file(common::charts::kSettingsFileName,
                 common::charts::format_settings_file(common::charts::Settings{}));
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter>q1<Enter>N<Enter><Enter><Enter>"
                            "<snap fund1>"),
            3);
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE a FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryFlow, FilePromptWayOutAndMissingFile) {
  put_ten_days();
  EXPECT_EQ(play(kSummary + "<snap prompt>x<Enter><snap menu>2<Enter>xx<Enter><snap missing>"
                            "TEN<Enter><snap table>"),
            3);
  const int r = find_row("prompt", "ENTER FILE TO PRINTOUT ");
  ASSERT_NE(r, 0) << screen("prompt");
  EXPECT_TRUE(shows("prompt", r + 1, 1, "(OR Enter <X> = EXIT to MAIN MENU): "));
  // "x" leaves without the wait message; "xx" is a file name.
  EXPECT_TRUE(shows("menu", 6, 30, "ValtrendEGA (vers.4.2s)")) << screen("menu");
  const int m = find_row("missing", "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_NE(m, 0) << screen("missing");
  EXPECT_TRUE(shows("missing", m + 2, 1, "ENTER FILE TO PRINTOUT "));
  EXPECT_TRUE(shows("table", 4, 1, "DOUBLE")) << screen("table");
}

}  // namespace
}  // namespace vt::testing

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

using vt::testing::at_columns;
using vt::testing::data_file;
using vt::testing::play;
using vt::testing::twelve_days;

std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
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

TEST(SummaryTable, SpansCountFromTheLastDayHeld) {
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
TEST(SummaryTable, OtherKeysDoNothingAndViewDrawsTheSameTable) {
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

class SummarySortColumns : public ::testing::TestWithParam<SortCase> {};

TEST_P(SummarySortColumns, SortsLargestFirstUnderTheDoneMarker) {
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

INSTANTIATE_TEST_SUITE_P(Columns, SummarySortColumns,
                         ::testing::Values(SortCase{0, 16, "bac", {" 50.00", " 20.00", " 10.00"}},
                                           SortCase{1, 28, "bca", {"100.00", " 66.67", " 25.00"}},
                                           SortCase{2, 40, "cab", {"150.00", "100.00", " 25.00"}},
                                           SortCase{3, 52, "acb", {" 42.86", " 25.00", "  5.26"}},
                                           SortCase{4, 64, "abc", {"300.00", "150.00", "100.00"}},
                                           SortCase{5, 16, "bac", {" 50.00", " 20.00", " 10.00"}}));

// The time-saver's PRINT / SORT after a sort starts again in fund order with
// no done marker, straight from memory.
TEST(SummaryTable, EnteringAgainFromTheTimeSaverStartsUnsorted) {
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

// A missing price (0) on an earlier day of a span leaves the summary working:
// the table, its sort and the printout all go through.
TEST(SummaryTable, ZeroEarlierPriceDoesNotStopTheSummary) {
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

namespace {

using vt::e2e::Fixture;

// Ten days a fund, every price written as a whole number or as given.
using Fund = std::pair<std::string, std::vector<std::string>>;
std::string data_file(const std::vector<Fund>& funds) {
  return vt::testing::data_file_lines(funds, 10);
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

const std::string kDone = std::string(1, '\x1A') + " DONE " + std::string(1, '\x1B');

// Drive C with FILE; the drive question, option 2, the file, then `keys`.
void play(Fixture& fx, const std::string& bytes, const std::string& keys) {
  fx.make_drive('C');
  fx.write_file("C/FILE", bytes);
  const auto r = fx.run("vtrega4s", "C2<Enter>FILE<Enter>" + keys);
  EXPECT_EQ(r.status, 3) << r.err;
}

// Sorting one fund on "ONE DAY" keeps its row and sets the done marker.
TEST(SummaryScreen, SortingOneFundOnlySetsTheDoneMarker) {
  Fixture fx;
  play(fx, data_file({{"SOLO", {"10", "10", "10", "10", "10", "10", "10", "10", "16", "20"}}}),
       "<snap before>s<Space><Space><Space><Enter><snap after>");
  const auto before = fx.load_snapshot("before");
  const auto after = fx.load_snapshot("after");
  EXPECT_EQ(after.row(4), before.row(4)) << after.screen();
  EXPECT_EQ(before.text(4, 51, 6), " 25.00") << before.screen();
  EXPECT_EQ(after.text(3, 52, 8), kDone) << after.screen();
  for (int col = 52; col < 60; ++col) EXPECT_EQ(after.attr(3, col), "f1.") << col;
  EXPECT_EQ(after.text(3, 16, 8), "--------");
  EXPECT_EQ(after.text(5, 1, 80), blanks(80));
}

// A name of 14 characters ends at column 14, so its values stay on its
// screen line; 15 characters push them to the next line. On paper the
// closes start at column 14: 13 characters fit, 14 do not.
TEST(SummaryScreen, NamesAroundTheNameColumnOnScreenAndPaper) {
  Fixture fx;
  const std::vector<std::string> flat(10, "2");
  play(fx,
       data_file({{"THIRTEEN CHAR", flat}, {"FOURTEEN CHARS", flat}, {"FIFTEEN CHARS!!", flat}}),
       "<snap table>p<Space>1-2-3<Enter><Enter>");
  const auto s = fx.load_snapshot("table");
  EXPECT_EQ(s.text(4, 1, 20), "THIRTEEN CHAR   0.00") << s.screen();
  EXPECT_EQ(s.text(5, 1, 20), "FOURTEEN CHARS  0.00");
  EXPECT_EQ(s.row(6), "FIFTEEN CHARS!!" + blanks(65));
  EXPECT_EQ(s.text(7, 1, 20), blanks(14) + "  0.00");

  const auto printed = vt::testing::crlf_lines(fx.read_file("LPT1.PRN"), false);
  ASSERT_EQ(printed.size(), 9u) << fx.read_file("LPT1.PRN");
  EXPECT_NE(printed[0].find("DAY1 THROUGH DAY 10 (ENDING: 1-2-3)"), std::string::npos);
  EXPECT_EQ(printed[3].substr(0, 19), "THIRTEEN CHAR  2.00");
  EXPECT_EQ(printed[4], "FOURTEEN CHARS");
  EXPECT_EQ(printed[5].substr(0, 19), blanks(13) + "  2.00");
  EXPECT_EQ(printed[6], "FIFTEEN CHARS!!");
  EXPECT_EQ(printed[7].substr(0, 19), blanks(13) + "  2.00");
  EXPECT_EQ(printed[8], "\x12");
}

// Names of 19 characters, NAME NUMBER 01 LONG to NAME NUMBER 10 LONG, flat
// over ten days; the last `short_names` of them are SHORT instead.
std::string long_names(int short_names) {
  std::vector<Fund> funds;
  for (int f = 1; f <= 10; ++f) {
    const std::string number = (f < 10 ? "0" : "") + std::to_string(f);
    funds.push_back({f > 10 - short_names ? "SHORT" : "NAME NUMBER " + number + " LONG",
                     std::vector<std::string>(10, "2")});
  }
  return data_file(funds);
}

TEST(SummaryScreen, TenLongNamesAreCutSoTheOptionLineStaysClear) {
  const std::string option_line = "<S>ort  <V>iew again <P>rinter  <Q>uit";
  {
    // Two rows a fund would take rows 4 to 23: each name is cut to the name
    // column, one row a fund.
    Fixture fx;
    play(fx, long_names(0), "<snap table>");
    const auto s = fx.load_snapshot("table");
    for (int f = 1; f <= 10; ++f) {
      const std::string number = (f < 10 ? "0" : "") + std::to_string(f);
      EXPECT_EQ(s.text(3 + f, 1, 20), "NAME NUMBER " + number + "  0.00") << s.screen();
    }
    for (int row = 14; row <= 22; ++row) EXPECT_EQ(s.row(row), blanks(80)) << row;
    EXPECT_EQ(s.text(23, 1, 60), blanks(20) + option_line + blanks(2)) << s.screen();
  }
  {
    // Nine long names and a short one fill rows 4 to 22: the names stay
    // whole, their values on the next line.
    Fixture fx;
    play(fx, long_names(1), "<snap table>");
    const auto s = fx.load_snapshot("table");
    for (int f = 1; f <= 9; ++f) {
      const int row = 2 + 2 * f;
      EXPECT_EQ(s.row(row), "NAME NUMBER 0" + std::to_string(f) + " LONG" + blanks(61))
          << s.screen();
      EXPECT_EQ(s.text(row + 1, 1, 20), blanks(14) + "  0.00");
    }
    EXPECT_EQ(s.text(22, 1, 20), "SHORT" + blanks(9) + "  0.00");
    EXPECT_EQ(s.text(23, 1, 60), blanks(20) + option_line + blanks(2)) << s.screen();
  }
}

// Nine days flat at 100, then DAY 6 to DAY 10 rising by `later` percent
// over DAY 6: DAY 1-5 is 0 for every fund.
std::vector<std::string> late_rise(int later) {
  std::vector<std::string> p(10, "100");
  p[9] = std::to_string(100 + later);
  return p;
}

// A second sort starts from the order of the first: on "DAY 1-5", where every
// value is 0, nothing moves. "V" shows the sorted table with its marker, and
// other keys leave the column selection where it stands.
TEST(SummaryScreen, SortAgainStartsFromTheSortedOrder) {
  Fixture fx;
  play(fx, data_file({{"ONE", late_rise(1)}, {"THREE", late_rise(3)}, {"TWO", late_rise(2)}}),
       "s<Space>x<Esc>7<snap selecting><Enter><snap first>v<snap view>s<Enter><snap second>");
  const auto selecting = fx.load_snapshot("selecting");
  EXPECT_EQ(selecting.text(3, 28, 8), std::string(1, '\x1A') + " SORT " + std::string(1, '\x1B'))
      << selecting.screen();
  EXPECT_EQ(selecting.text(3, 16, 8), "--------");
  EXPECT_EQ(selecting.text(23, 8, 65),
            " Press <SPACEBAR> to select column to SORT... then press <ENTER> ");
  EXPECT_EQ(selecting.attr(23, 8), "f1.");
  EXPECT_EQ(selecting.attr(23, 15), "e1*");
  EXPECT_EQ(selecting.attr(23, 24), "e1*");
  EXPECT_EQ(selecting.attr(23, 25), "f1.");
  for (const char* name : {"first", "view", "second"}) {
    const auto s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(4, 1, 5), "THREE") << name << "\n" << s.screen();
    EXPECT_EQ(s.text(5, 1, 3), "TWO") << name;
    EXPECT_EQ(s.text(6, 1, 3), "ONE") << name;
  }
  EXPECT_EQ(fx.load_snapshot("first").text(3, 28, 8), kDone);
  EXPECT_EQ(fx.load_snapshot("view").text(3, 28, 8), kDone);
  const auto second = fx.load_snapshot("second");
  EXPECT_EQ(second.text(3, 16, 8), kDone) << second.screen();
  EXPECT_EQ(second.text(3, 28, 8), "--------");
  EXPECT_EQ(second.text(4, 27, 6), "  3.00");
}

// A key other than Y and N at the question after a sort clears the screen
// and asks again.
TEST(SummaryScreen, ViewByLastSortAsksAgainOnOtherKeys) {
  Fixture fx;
  fx.write_file(vt::common::charts::kSettingsFileName,
                vt::common::charts::format_settings_file(vt::common::charts::Settings{}));
  play(fx, data_file({{"ONE", late_rise(1)}, {"TWO", late_rise(2)}}),
       "s<Enter>q1<Enter><snap asked>z<snap again>");
  const auto asked = fx.load_snapshot("asked");
  const auto again = fx.load_snapshot("again");
  EXPECT_EQ(asked.text(12, 21, 38), "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>") << asked.screen();
  EXPECT_EQ(again.text(12, 21, 38), "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>") << again.screen();
  for (int row = 1; row <= 25; ++row) {
    if (row == 12) continue;
    EXPECT_EQ(again.row(row), blanks(80)) << row;
  }
}

// The colours of the way in and of the printer questions: the file name
// typed in colour 10, the printer set-up line in colour 10 at row 24, the
// date typed in colour 10 after its question.
TEST(SummaryScreen, TypedAnswersAndPrinterLinesInTheirColours) {
  Fixture fx;
  const std::vector<std::string> flat(10, "2");
  play(fx, data_file({{"ONE", flat}}), "<snap table>p<snap setup><Space>12<snap date>");
  fx.make_drive('C');
  EXPECT_EQ(fx.run("vtrega4s", "C2<Enter>FILE<snap prompt>").status, 3);
  const auto prompt = fx.load_snapshot("prompt");
  const int row = prompt.find_row("ENTER FILE TO PRINTOUT ");
  ASSERT_NE(row, 0) << prompt.screen();
  EXPECT_EQ(prompt.row(row - 1), blanks(80));
  EXPECT_EQ(prompt.text(row + 1, 1, 40), "(OR Enter <X> = EXIT to MAIN MENU): FILE");
  EXPECT_EQ(prompt.attr(row + 1, 1), "b0.");
  for (int col = 37; col <= 40; ++col) EXPECT_EQ(prompt.attr(row + 1, col), "a0.") << col;

  const auto table = fx.load_snapshot("table");
  const std::vector<std::pair<int, std::string>> heads = {
      {16, "e0."}, {28, "c0."}, {40, "70."}, {52, "a0."}, {64, "d0."}};
  for (const auto& [col, attr] : heads) {
    EXPECT_EQ(table.text(1, col, 7), "%CHANGE") << col;
    EXPECT_EQ(table.attr(1, col), attr) << col;
    EXPECT_EQ(table.attr(2, col), attr) << col;
  }
  EXPECT_EQ(table.text(1, 1, 5), "STOCK");
  EXPECT_EQ(table.attr(1, 1), "b0.");
  EXPECT_EQ(table.text(3, 1, 74), std::string(73, '-') + " ");
  EXPECT_EQ(table.attr(3, 73), "d0.");
  EXPECT_EQ(table.attr(23, 21), "e0.");
  EXPECT_EQ(table.text(23, 27, 14), "  <V>iew again");
  EXPECT_EQ(table.attr(23, 29), "b0.");
  EXPECT_EQ(table.attr(23, 42), "90.");
  EXPECT_EQ(table.attr(23, 53), "d0.");

  const auto setup = fx.load_snapshot("setup");
  EXPECT_EQ(setup.text(24, 23, 33), "SET UP PRINTER...THEN PRESS A KEY") << setup.screen();
  for (int col = 23; col < 56; ++col) EXPECT_EQ(setup.attr(24, col), "a0.") << col;
  const auto date = fx.load_snapshot("date");
  EXPECT_EQ(date.text(1, 1, 53), "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)....12")
      << date.screen();
  EXPECT_EQ(date.attr(1, 52), "a0.");
  EXPECT_EQ(date.attr(1, 53), "a0.");
}

}  // namespace
