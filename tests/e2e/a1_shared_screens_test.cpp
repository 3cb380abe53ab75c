// Screens of the main program shared by its flows, cell by cell: the file
// listing frame and the time-saver menu, and where the time-saver menu's
// GRAPH DATA leads when the settings file is missing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// Pads to the full 80 columns, so comparing a whole row also proves that nothing stands right of
// the text. The text must not exceed 80 characters: the unsigned subtraction would wrap and the
// string constructor would throw.
std::string pad(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

// One fund A with `days` days of prices 10, 11, ...
std::string one_fund(int days) {
  // The header's day count must match the number of prices the loop writes. With 12 days the
  // prices run from 10 to 21.
  std::string bytes = "1," + std::to_string(days) + "\r\n\"A\"\r\n";
  for (int d = 0; d < days; ++d) bytes += std::to_string(10 + d) + "\r\n";
  return bytes;
}

TEST(A1FileListing, FrameRowsAndColours) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", one_fund(1));
  const auto r = fx.run("vtrega4s", "C1<Enter><snap list>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("list");
  // 21 blanks put the corners of the title box at columns 22 and 57 (21 + 1 + 34 + 1 = 57). The
  // joints in row 2 and the corners in row 3 must fall on the same two columns.
  EXPECT_EQ(s.row(1), pad(std::string(21, ' ') + "\xC9" + std::string(34, '\xCD') + "\xBB"))
      << s.screen();
  EXPECT_EQ(s.row(2), pad("\xDA" + std::string(20, '\xC4') + "\xB6   CURRENT  FILES (DRIVE -C-)" +
                          std::string(5, ' ') + "\xC7" + std::string(20, '\xC4') + "\xBF"));
  EXPECT_EQ(s.row(3), pad(std::string(21, ' ') + "\xC8" + std::string(34, '\xCD') + "\xBC"));
  EXPECT_EQ(s.row(4), std::string(80, ' ')) << "the listing's heading is blanked";
  const int name = s.find_row("FUNDS");
  ASSERT_GT(name, 4) << s.screen();
  // find counts from 0 and screen columns from 1, hence the + 1.
  EXPECT_EQ(s.fg(name, s.row(name).find("FUNDS") + 1), 10);
  // This pair of characters picks out the lower border, because the title box closes with a
  // different corner in row 3.
  const int border = s.find_row("\xC0\xC4");
  // The names from row 5 (row 4 held the heading), then the free-space
  // line, then the border.
  EXPECT_EQ(name, 5) << s.screen();
  ASSERT_EQ(border, name + 2) << s.screen();
  EXPECT_EQ(s.row(border), pad("\xC0" + std::string(77, '\xC4') + "\xD9"));
  // The outer corners (1 and 78), the joints with the title box (22 and 57) and one column of the
  // title itself.
  for (int col : {1, 22, 30, 57, 78}) EXPECT_EQ(s.fg(2, col), 11) << col;
  EXPECT_EQ(s.fg(border, 1), 11);
  // The lower border ends at column 79, one further right than the frame's upper line.
  EXPECT_EQ(s.fg(border, 79), 11);
  // The daily update's prompt follows: an empty line, then its two lines.
  EXPECT_EQ(s.row(border + 1), std::string(80, ' '));
  EXPECT_EQ(s.row(border + 2), pad("ENTER FILE TO UPDATE"));
  EXPECT_EQ(s.row(border + 3), pad("(OR Enter <X>= EXIT TO MAIN MENU): "));
  EXPECT_EQ(s.fg(border + 2, 1), 11);
}

TEST(A1TimeSaver, WholeScreen) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund(9));
  // The price 20 is saved as the tenth day, and the last Enter answers the wait after the save,
  // which brings up the menu.
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>20<Enter>y<Enter><snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("menu");
  EXPECT_EQ(s.row(1), std::string(80, ' ')) << s.screen();
  EXPECT_EQ(s.row(2), pad(std::string(77, '-')));
  EXPECT_EQ(s.row(3),
            pad(std::string(10, ' ') + "      T I M E   S A V E R   O P T I O N S    M E N U "));
  EXPECT_EQ(s.row(4), pad(std::string(77, '-')));
  EXPECT_EQ(s.row(5), std::string(80, ' '));
  EXPECT_EQ(s.row(6), pad(std::string(25, ' ') + "( For data CURRENTLY loaded)"));
  for (int col : {1, 77}) {
    EXPECT_EQ(s.fg(2, col), 3);
    EXPECT_EQ(s.fg(4, col), 3);
  }
  EXPECT_EQ(s.fg(3, 17), 3);
  EXPECT_EQ(s.fg(6, 26), 14);
  const std::string inner(25, '\xCD');
  const std::string line(25, '\xC4');
  EXPECT_EQ(s.text(10, 27, 27), "\xC9" + inner + "\xBB");
  EXPECT_EQ(s.text(11, 27, 27), "\xBA  1.) GRAPH DATA         \xBA");
  EXPECT_EQ(s.text(12, 27, 27), "\xC7" + line + "\xB6");
  EXPECT_EQ(s.text(13, 27, 27), "\xBA  2.) PRINT / SORT       \xBA");
  EXPECT_EQ(s.text(14, 27, 27), "\xC7" + line + "\xB6");
  EXPECT_EQ(s.text(15, 27, 27), "\xBA  3.) EXIT TO MAIN MENU  \xBA");
  EXPECT_EQ(s.text(16, 27, 27), "\xC8" + inner + "\xBC");
  for (int row = 10; row <= 16; ++row) {
    EXPECT_EQ(s.fg(row, 27), 15) << row;
    EXPECT_EQ(s.fg(row, 53), 15) << row;
  }
  // The bar covers columns 29 to 51, one blank short of the frame on either side. Checking both
  // ends shows that it spans the option's whole width and that the other two options are not
  // highlighted.
  for (int col : {29, 51}) {
    EXPECT_EQ(s.attr(11, col), "f1.") << col;
    EXPECT_EQ(s.attr(13, col), "b0.") << col;
    EXPECT_EQ(s.attr(15, col), "b0.") << col;
  }
  EXPECT_EQ(s.row(23), pad(std::string(12, ' ') +
                           " Press \x18\x19 or number to select option, then <ENTER>... "));
  // The text has 54 characters after 12 blanks, so its colour is checked at its first and last
  // columns, 13 and 66.
  EXPECT_EQ(s.attr(23, 13), "f4.");
  EXPECT_EQ(s.attr(23, 66), "f4.");
}

struct SettingsMissingCase {
  const char* what;
  const char* to_menu;  // keys from the start to the time-saver menu
  const char* prompt;   // the flow's prompt after the message
};
// Makes a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SettingsMissingCase& c) {
  return out << c.what;
}

class A1SettingsMissing : public ::testing::TestWithParam<SettingsMissingCase> {};

// The missing settings file is answered by the flow that reached the menu.
TEST_P(A1SettingsMissing, AnsweredAtTheFilePromptOfTheFlow) {
  Fixture fx;
  fx.make_drive('C');
  // Twelve days meet the ten-day minimum of the summary. VTRSETUP.40 is deliberately not written,
  // so GRAPH DATA finds no settings.
  fx.write_file("C/F", one_fund(12));
  const auto r =
      fx.run("vtrega4s", std::string(GetParam().to_menu) + "<snap menu>1<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  // Without this stop, a run that never reached the menu could be judged by a file prompt it got
  // to some other way.
  ASSERT_NE(fx.load_snapshot("menu").find_row("T I M E"), 0) << fx.load_snapshot("menu").screen();
  const Snapshot s = fx.load_snapshot("s");
  EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << s.screen();
  const int row = s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_GT(row, 0) << s.screen();
  // The prompt tells the flows apart: option 1 and option 2 word it differently and leave an empty
  // line after the message, while option 3 puts its own prompt directly below it.
  EXPECT_EQ(s.row(row + 2), pad(GetParam().prompt)) << s.screen();
  // Asking for the settings must not create the file as a side effect.
  EXPECT_FALSE(fx.exists("VTRSETUP.40"));
}

INSTANTIATE_TEST_SUITE_P(
    Flows, A1SettingsMissing,
    ::testing::Values(SettingsMissingCase{"AfterADailyUpdate", "C1<Enter>F<Enter>20<Enter>y<Enter>",
                                          "ENTER FILE TO UPDATE"},
                      SettingsMissingCase{"AfterASummary", "C2<Enter>F<Enter>q",
                                          "ENTER FILE TO PRINTOUT "}));

}  // namespace
