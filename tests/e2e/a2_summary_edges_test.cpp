// The percent-change summary of vtrega4s at its edges, end to end: a table of
// one fund sorted, names around the width of the name column on the screen
// and on paper, and a printout after a sort on "DAY 1-10".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/charts/settings.h"
#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;

// Ten days a fund, every price written as a whole number or as given.
using Fund = std::pair<std::string, std::vector<std::string>>;
std::string data_file(const std::vector<Fund>& funds) {
  return vt::testing::data_file_lines(funds, 10);
}

// Nine days at 100, then 100 + percent.
std::vector<std::string> up_by(const std::string& percent) {
  std::vector<std::string> p(9, "100");
  p.push_back(std::to_string(100 + std::stoi(percent)));
  return p;
}

std::vector<std::string> split_crlf(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(bytes.substr(start, at - start));
  return out;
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
TEST(A2Summary, SortingOneFundOnlySetsTheDoneMarker) {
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
TEST(A2Summary, NamesAroundTheNameColumnOnScreenAndPaper) {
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

  const auto printed = split_crlf(fx.read_file("LPT1.PRN"));
  ASSERT_EQ(printed.size(), 9u) << fx.read_file("LPT1.PRN");
  EXPECT_NE(printed[0].find("DAY1 THROUGH DAY 10 (ENDING: 1-2-3)"), std::string::npos);
  EXPECT_EQ(printed[3].substr(0, 19), "THIRTEEN CHAR  2.00");
  EXPECT_EQ(printed[4], "FOURTEEN CHARS");
  EXPECT_EQ(printed[5].substr(0, 19), blanks(13) + "  2.00");
  EXPECT_EQ(printed[6], "FIFTEEN CHARS!!");
  EXPECT_EQ(printed[7].substr(0, 19), blanks(13) + "  2.00");
  EXPECT_EQ(printed[8], "\x12");
}

// Sorted on "DAY 1-10", the printed rows follow the sorted screen rows.
TEST(A2Summary, PrintoutAfterASortOnTheTenDaysFollowsTheScreen) {
  Fixture fx;
  play(fx,
       data_file(
           {{"LOW", up_by("1")}, {"HIGH", up_by("3")}, {"FALL", up_by("-4")}, {"MID", up_by("2")}}),
       "s<Space><Space><Enter><snap sorted>p<Space><Enter><Enter>");
  const auto s = fx.load_snapshot("sorted");
  EXPECT_EQ(s.text(3, 40, 8), kDone) << s.screen();
  const std::vector<std::string> order = {"HIGH", "MID ", "LOW ", "FALL"};
  const std::vector<std::string> ten_days = {"  3.00", "  2.00", "  1.00", " -4.00"};
  const auto printed = split_crlf(fx.read_file("LPT1.PRN"));
  ASSERT_EQ(printed.size(), 8u) << fx.read_file("LPT1.PRN");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.text(4 + k, 1, 4), order[k]) << s.screen();
    EXPECT_EQ(s.text(4 + k, 39, 6), ten_days[k]);
    EXPECT_EQ(printed[3 + k].substr(0, 4), order[k]) << printed[3 + k];
    // "DAY1-10" at column 122 on paper.
    EXPECT_EQ(printed[3 + k].substr(121, 6), ten_days[k]) << printed[3 + k];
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
TEST(A2Summary, SortAgainStartsFromTheSortedOrder) {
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
TEST(A2Summary, ViewByLastSortAsksAgainOnOtherKeys) {
  Fixture fx;
  fx.write_file(vt::charts::kSettingsFileName,
                vt::charts::format_settings_file(vt::charts::Settings{}));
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
TEST(A2Summary, TypedAnswersAndPrinterLinesInTheirColours) {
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
