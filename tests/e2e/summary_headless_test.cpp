// The summary end to end: option 2 of vtrega4s in the headless mode on a
// fixture drive; the table, the sort and its marker, the graph order of the
// last sort and the printout on the printer file.
#include <ostream>
#include <string>
#include <vector>

#include "common/charts/settings.h"
#include "common/charts/settings_file.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt::testing {
namespace {

std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
}

// The drive question, then option 2 of the main menu.
const std::string kSummary = "C2<Enter>";

class SummaryHeadless : public MainHeadlessRun {
 protected:
  // Ten days: DOUBLE goes 10 to 20, FLAT stays 12.5, FALL goes 20 to 15 and
  // the long name's fund ends at 1000.
  void put_ten_days() {
    put("TEN",
        data_file({{"DOUBLE", {10, 11, 12, 13, 14, 15, 16, 17, 18, 20}},
                   {"FLAT", std::vector<float>(10, 12.5f)},
                   {"FALL", {20, 20, 19, 18, 17, 17, 16, 16, 15.5f, 15}},
                   {"A VERY LONG FUND", {900, 900, 900, 900, 900, 900, 900, 900, 900, 1000}}},
                  10));
  }
  // Rows a, b and c whose "DAY 1-10" changes are x, y and z percent.
  void put_abc(float x, float y, float z) {
    auto fund = [](float percent) {
      std::vector<float> p(10, 100);
      p[9] = 100 + percent;
      return p;
    };
    put("ABC", data_file({{"a", fund(x)}, {"b", fund(y)}, {"c", fund(z)}}, 10));
  }
  std::string first_letters(const std::string& snap, int first, int count) const {
    std::string letters;
    for (int r = first; r < first + count; ++r) letters += row(snap, r).substr(0, 1);
    return letters;
  }
  int count_rows(const std::string& snap, const std::string& text) const {
    int n = 0;
    for (const auto& line : rows(snap)) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // The printed lines, split at CR LF.
  std::vector<std::string> printed() const { return crlf_lines(printer_bytes(), false); }
};

TEST_F(SummaryHeadless, TenDayTable) {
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

TEST_F(SummaryHeadless, NineDaysGiveTheNotice) {
  put("NINE", data_file({{"A", std::vector<float>(9, 3)}}, 9));
  EXPECT_EQ(play(kSummary + "NINE<Enter><snap notice><Space><snap menu>"), 3);
  EXPECT_TRUE(shows("notice", 10, 10, "THE FILE, <NINE> CURRENTLY HAS ONLY  9  DAYS OF DATA."))
      << screen("notice");
  EXPECT_TRUE(shows("menu", 6, 30, "ValtrendEGA (vers.4.2s)")) << screen("menu");
}

TEST_F(SummaryHeadless, SpaceFiveTimesBringsTheMarkerBack) {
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

class SortHeadless : public SummaryHeadless, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortHeadless, RowsComeOutInTheOrderOfTheExchanges) {
  put_abc(GetParam().a, GetParam().b, GetParam().c);
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter><snap sorted>"), 3);
  EXPECT_EQ(first_letters("sorted", 4, 3), GetParam().order) << screen("sorted");
  EXPECT_TRUE(shows("sorted", 3, 40, chr(26) + " DONE " + chr(27)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SortHeadless,
                         ::testing::Values(SortCase{3, 1, 3, "acb"}, SortCase{1, 2, 2, "bca"}));

TEST_F(SummaryHeadless, RepeatedNamesFollowTheExchangesOfTheReorder) {
  // Funds A, A, B, B whose changes sort them A, B, B, A.
  auto fund = [](float percent) {
    std::vector<float> p(10, 100);
    p[9] = 100 + percent;
    return p;
  };
  put("REP", data_file({{"A", fund(4)}, {"A", fund(1)}, {"B", fund(3)}, {"B", fund(2)}}, 10));
  fx_.write_file(charts::kSettingsFileName, charts::format_settings_file(charts::Settings{}));
  EXPECT_EQ(play(kSummary + "REP<Enter>s<Space><Space><Enter><snap sorted>q1<Enter><snap view>"
                            "Y<Enter><Enter><Enter><snap fund1>"),
            3);
  EXPECT_EQ(first_letters("sorted", 4, 4), "ABBA") << screen("sorted");
  EXPECT_TRUE(shows("view", 12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen("view");
  // The reorder leaves the funds B, A, B, A: fund 1 is now a B.
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE B FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryHeadless, YesToTheLastSortGraphsTheBestFirst) {
  put_abc(1, 3, 2);
  fx_.write_file(charts::kSettingsFileName, charts::format_settings_file(charts::Settings{}));
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter>q<snap timesaver>1<Enter><snap view>"
                            "Y<Enter><Enter><Enter><snap fund1>"),
            3);
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");
  EXPECT_TRUE(shows("view", 12, 21, "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>")) << screen("view");
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE b FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryHeadless, NoToTheLastSortGraphsInFileOrder) {
  put_abc(1, 3, 2);
  fx_.write_file(charts::kSettingsFileName, charts::format_settings_file(charts::Settings{}));
  EXPECT_EQ(play(kSummary + "ABC<Enter>s<Space><Space><Enter>q1<Enter>N<Enter><Enter><Enter>"
                            "<snap fund1>"),
            3);
  EXPECT_NE(find_row("fund1", "WOULD YOU LIKE TO GRAPH THE a FUND?"), 0) << screen("fund1");
}

TEST_F(SummaryHeadless, PrintoutOfASortedTable) {
  put_ten_days();
  // Sort on ALL DATA (four spaces), then print with an empty date.
  EXPECT_EQ(play(kSummary + "TEN<Enter>s<Space><Space><Space><Space><Enter>p<snap setup>"
                            "<Space><snap date><Enter><snap done><Enter><snap timesaver>"),
            3);
  EXPECT_TRUE(shows("setup", 24, 23, "SET UP PRINTER...THEN PRESS A KEY")) << screen("setup");
  EXPECT_TRUE(shows("date", 1, 1, "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)...."));
  EXPECT_TRUE(shows("done", 23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen("done");
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");

  const std::string bytes = printer_bytes();
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1B\x0F");
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n");
  const auto lines = printed();
  // Headings, dashes, the long name's row over two lines, three rows, the end.
  ASSERT_EQ(lines.size(), 9u) << bytes;
  EXPECT_NE(lines[0].find("DAY1 THROUGH DAY 10 (ENDING: )"), std::string::npos);
  EXPECT_EQ(lines[0].find("DAY1 THROUGH"), 16u);  // column 15 after the two control bytes
  EXPECT_EQ(lines[1].find("DAY1"), 14u);
  EXPECT_EQ(lines[2], std::string(132, '-'));
  // Sorted on ALL DATA: DOUBLE 100, A VERY LONG FUND 11.11, FLAT 0, FALL -25.
  EXPECT_EQ(lines[3].substr(0, 6), "DOUBLE");
  EXPECT_EQ(lines[3].substr(13, 6), " 10.00");
  EXPECT_EQ(lines[3].substr(76, 6), " 20.00");
  EXPECT_EQ(lines[4], "A VERY LONG FUND");
  EXPECT_EQ(lines[5].substr(0, 13), std::string(13, ' '));
  EXPECT_EQ(lines[5].substr(13, 6), "900.00");
  EXPECT_NE(lines[5].find("%1000.00"), std::string::npos);
  EXPECT_EQ(lines[6].substr(0, 4), "FLAT");
  EXPECT_EQ(lines[7].substr(0, 4), "FALL");
  EXPECT_EQ(lines[8], "\x12");
}

TEST_F(SummaryHeadless, PrinterUnavailableAsksAndRetriesOnEnter) {
  put_ten_days();
  printer_ = "/nonexistent-dir/x";
  EXPECT_EQ(play(kSummary + "TEN<Enter>p<Space>01-02-03<Enter><snap check><Enter><snap again>"), 3);
  const std::string message = "CHECK PRINTER..THEN PRESS <ENTER>";
  ASSERT_EQ(count_rows("check", message), 1) << screen("check");
  // Enter tries the same output again; the printer is still away.
  EXPECT_EQ(count_rows("again", message), 2) << screen("again");
  EXPECT_EQ(find_row("again", "PRESS <ENTER> TO CONTINUE..."), 0);
}

TEST_F(SummaryHeadless, FilePromptWayOutAndMissingFile) {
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
