// The summary printout: its heading lines, the rows in summary order and the
// printer bytes, and the retry after a printer failure.
#include "vtrega4s/summary/summary_printout.h"

#include <string>
#include <vector>

#include "tests/support/main_flow_run.h"
#include "tests/support/printout_lines.h"
#include "vtrega4s/summary/summary_table.h"

namespace vt::testing {
namespace {

using vtrega4s::program::Entry;
using vtrega4s::program::Flow;
using vtrega4s::program::Step;

// A printed line: each text placed at its column (counted from 1).
std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    // Pads with blanks up to the column, but adds the text directly when the line already reaches
    // it. The texts must therefore come in rising column order: after "STOCK" a text for column 15
    // gets nine blanks before it.
    if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

TEST(PrintoutHeadings, ColumnsOfTheThreeLines) {
  const auto lines = vtrega4s::summary::printout_headings("12-22-26");
  ASSERT_EQ(lines.size(), 3u);
  // The two control bytes stand before the text and take no column, so the columns are counted
  // from the S of "STOCK".
  EXPECT_EQ(lines[0], "\x1B\x0F" + placed({{1, "STOCK"},
                                           {15, "DAY1 THROUGH DAY 10 (ENDING: 12-22-26)"},
                                           {86, "%CHANGE"},
                                           {96, "%CHANGE"},
                                           {105, "%CHANGE"},
                                           {114, "%CHANGE"},
                                           {123, "%CHANGE"}}));
  EXPECT_EQ(lines[1], printout_day_heading());
  EXPECT_EQ(lines[2], std::string(132, '-'));
}

TEST(PrintoutHeadings, DateIsPrintedAsTyped) {
  // An empty date still leaves the brackets and the blank after the colon, and the second case
  // shows that blanks, quotes and commas pass through unchanged.
  EXPECT_NE(vtrega4s::summary::printout_headings("")[0].find("DAY1 THROUGH DAY 10 (ENDING: )"),
            std::string::npos);
  EXPECT_NE(vtrega4s::summary::printout_headings(" \"a,b\" ")[0].find("(ENDING:  \"a,b\" )"),
            std::string::npos);
}

// The fund becomes number 1 of the table, the number the tests below pass to printout_row.
common::pricedata::PriceTable one_fund(const std::string& name, const std::vector<float>& closes) {
  return table_of({{name, closes}});
}

TEST(PrintoutRow, TheLastTenClosesThenTheFiveChanges) {
  // Twelve days: day 1 is 5, days 3 to 12 are 10, 11, ... 19.
  const auto table = one_fund("GROWTH", {5, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  // The paper has the changes in another order than the screen: one day, all data, days 1-5, 6-10
  // and 1-10. Here they are 19/18, 19/5, 14/10, 19/15 and 19/10. Only the all-data change reaches
  // back to the 5 of the first day; the others count inside the last ten closes.
  EXPECT_EQ(vtrega4s::summary::printout_row(table, 1), placed({{1, "GROWTH"},
                                                               {14, " 10.00"},
                                                               {21, " 11.00"},
                                                               {28, " 12.00"},
                                                               {35, " 13.00"},
                                                               {42, " 14.00"},
                                                               {49, " 15.00"},
                                                               {56, " 16.00"},
                                                               {63, " 17.00"},
                                                               {70, " 18.00"},
                                                               {77, " 19.00"},
                                                               {85, "  5.56"},
                                                               {95, "280.00"},
                                                               {104, " 40.00"},
                                                               {113, " 26.67"},
                                                               {122, " 90.00"}}));
}

TEST(PrintoutRow, ACloseTooWideForThePictureShiftsTheRestOfTheLine) {
  const auto table = one_fund("BIG", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
  const std::string row = vtrega4s::summary::printout_row(table, 1);
  // A close normally takes six characters and a blank, so the second would start at column 21; the
  // two extra characters of "%1000.00" push it to 23.
  EXPECT_EQ(row.substr(0, 30), placed({{1, "BIG"}, {14, "%1000.00"}, {23, "%1000.00"}}));
  // Ten closes two characters wider each: the changes start 20 columns on.
  EXPECT_EQ(row.substr(104, 6), "  0.00");
  EXPECT_EQ(row.find('\n'), std::string::npos);
}

TEST(PrintoutRow, NameOfFourteenCharactersPutsTheValuesOnTheNextLine) {
  const std::vector<float> flat(10, 2);
  // Thirteen characters end just before column 14, so the first close still fits on the same line.
  EXPECT_EQ(vtrega4s::summary::printout_row(one_fund("THIRTEEN CHAR", flat), 1).substr(0, 19),
            "THIRTEEN CHAR  2.00");
  const std::string row = vtrega4s::summary::printout_row(one_fund("FOURTEEN CHARS", flat), 1);
  // One character more reaches column 14. The line breaks with CR LF, and 13 blanks bring the
  // first close back to its column.
  EXPECT_EQ(row.substr(0, 35), "FOURTEEN CHARS\r\n" + std::string(13, ' ') + "  2.00");
}

TEST(PrintoutRow, UndefinedChangeKeepsItsPlace) {
  const auto table = one_fund("GAP", {0, 1, 1, 1, 1, 1, 1, 1, 1, 2});
  const std::string row = vtrega4s::summary::printout_row(table, 1);
  // Positions count from 0, so 94, 121 and 84 are the printed columns 95, 122 and 85. Both spans
  // that start from the 0 of day 1 are undefined, while the last day from 1 to 2 still gives
  // 100.00.
  EXPECT_EQ(row.substr(94, 6), "   N/A");   // TOTAL
  EXPECT_EQ(row.substr(121, 6), "   N/A");  // DAY1-10
  EXPECT_EQ(row.substr(84, 6), "100.00");   // (1 DAY)
}

TEST(PrintoutFunds, RowsOfTheSummaryOrderWithEveryFundOfTheirName) {
  common::pricedata::PriceTable table;
  table.fund_count = 4;
  // Funds and summary rows count from 1, so the first name is an unused filler.
  table.names = {"", "A", "B", "A", "C"};
  vtrega4s::program::SummaryState state;
  state.names = {"", "C", "A", "B", "A"};
  // Each summary row brings every fund that has its name. C gives 4, the first A gives 1 and 3, B
  // gives 2 and the second A gives 1 and 3 again, so four funds make six printed rows when a name
  // is repeated.
  EXPECT_EQ(vtrega4s::summary::printout_funds(state, table), (std::vector<int>{4, 1, 3, 2, 1, 3}));
}

class Printout : public MainFlowRun {
 protected:
  void SetUp() override {
    MainFlowRun::SetUp();
    program_.active_option = 2;
    // Nine closes of 10 and a last one of 11, 13 or 12 give changes of 10, 30 and 20 percent, so a
    // sort on "DAY 1-10" yields b, c, a, which differs from the file order.
    auto fund = [](float last) {
      std::vector<float> p(10, 10);
      p[9] = last;
      return p;
    };
    put_funds("ABC", {{"a", fund(11)}, {"b", fund(13)}, {"c", fund(12)}}, 10);
  }
  std::optional<Step> summary(const std::string& script) {
    return run(script, [](vtrega4s::program::MainProgram& p) {
      return vtrega4s::summary::summary_run(p, Entry::Start);
    });
  }
  // The printed lines, split at CR LF.
  std::vector<std::string> printed() const { return crlf_lines(printer_bytes(), true); }
};

TEST_F(Printout, ScreensOfThePrintout) {
  summary("ABC<Enter>p");
  EXPECT_TRUE(shows(24, 23, "SET UP PRINTER...THEN PRESS A KEY")) << screen();
  EXPECT_EQ(cell(24, 23).fg, 10);
  // Nothing may reach the printer before the key that confirms it is set up.
  EXPECT_TRUE(printer_bytes().empty());
  keys_.keys.clear();
  keys_.next = 0;
  // The script ends in the middle of the date, so the characters typed so far can be seen after
  // the question.
  summary("ABC<Enter>p<Space>12-");
  EXPECT_TRUE(shows(1, 1, "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)....12-")) << screen();
  EXPECT_EQ(cell(1, 1).fg, 11);
  // The question fills columns 1 to 51; column 52 is the first typed character and has its own
  // colour.
  EXPECT_EQ(cell(1, 52).fg, 10);
}

TEST_F(Printout, UnsortedPrintoutInFundOrderThenTheTimeSaver) {
  // The space answers the printer notice, the first Enter ends the date and the second answers the
  // closing prompt.
  EXPECT_EQ(summary("ABC<Enter>P<Space>12-22-26<Enter><Enter>"), Step{Flow::TimeSaver});
  const auto lines = printed();
  // Three heading lines, one line for each of the three funds and the closing line.
  ASSERT_EQ(lines.size(), 7u) << printer_bytes();
  EXPECT_EQ(lines[0].substr(0, 7), "\x1B\x0FSTOCK");
  EXPECT_EQ(lines[0], vtrega4s::summary::printout_headings("12-22-26")[0]);
  EXPECT_EQ(lines[3].substr(0, 1), "a");
  EXPECT_EQ(lines[4].substr(0, 1), "b");
  EXPECT_EQ(lines[5].substr(0, 1), "c");
  EXPECT_EQ(lines[6], "\x12");
  EXPECT_EQ(printer_bytes().substr(printer_bytes().size() - 3), "\x12\r\n");
  // After the printout the printer width reads 80, although the rule just printed has 132
  // characters.
  EXPECT_EQ(machine_.printer.width(), 80);
}

TEST_F(Printout, SortedTablePrintsInTheSortedOrder) {
  summary("ABC<Enter>s<Space><Space><Enter>p<Space><Enter><Enter>");
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 7u) << printer_bytes();
  EXPECT_NE(lines[0].find("DAY1 THROUGH DAY 10 (ENDING: )"), std::string::npos);
  // Row 2 of the price table is b. The printout takes its order from the summary, while the price
  // table keeps the order of the file.
  EXPECT_EQ(lines[3], vtrega4s::summary::printout_row(program_.table, 2));
  EXPECT_EQ(lines[4].substr(0, 1), "c");
  EXPECT_EQ(lines[5].substr(0, 1), "a");
}

TEST_F(Printout, WaitsForEnterAfterPrinting) {
  // Neither a nor Esc answers the prompt, so the run is still waiting when the keys end, with the
  // whole printout already written.
  EXPECT_FALSE(summary("ABC<Enter>p<Space><Enter>a<Esc>"));
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen();
  EXPECT_EQ(printed().size(), 7u);
}

TEST_F(Printout, PrinterFailureAsksAndThePrintoutGoesOnWhenItIsBack) {
  const std::string good = machine_.printer.target();
  // The folder does not exist, so the printer file cannot be opened there.
  machine_.printer.set_target((root_ / "no-such-folder" / "LPT1.PRN").string());
  // Keys: ABC Enter p Space Enter (the date), then the printer entry.
  keys_.before_key[7] = [this, good] {
    EXPECT_NE(find_row("CHECK PRINTER..THEN PRESS <ENTER>"), 0) << screen();
    machine_.printer.set_target(good);
  };
  // Of the last three Enters the first ends the empty date, the second retries the printer and the
  // third answers the closing prompt.
  EXPECT_EQ(summary("ABC<Enter>p<Space><Enter><Enter><Enter>"), Step{Flow::TimeSaver}) << screen();
  const auto lines = printed();
  // The same seven lines as an undisturbed printout: the failure neither loses a line nor prints
  // one twice.
  ASSERT_EQ(lines.size(), 7u) << printer_bytes();
  EXPECT_EQ(lines[0].substr(0, 2), "\x1B\x0F");
}

TEST_F(Printout, FileWithoutFundsPrintsTheHeadingsAndTheClosingLine) {
  put_file("NONE", "0,10\r\n");
  EXPECT_EQ(summary("NONE<Enter>p<Space><Enter><Enter>"), Step{Flow::TimeSaver});
  // Three headings and the closing line, with no rows between them.
  EXPECT_EQ(printed().size(), 4u);
}

}  // namespace
}  // namespace vt::testing
