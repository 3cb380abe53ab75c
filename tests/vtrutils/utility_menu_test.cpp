// The utility menu: heading, option box, highlight bar and the return to the
// main program.
#include "vtrutils/utility_menu.h"

#include <string>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

using Menu = UtilityRun;

// Makes a one-character string from a character code. Codes above 127, such as those of the box
// corners, have no plain literal, and the result can be joined with other strings.
std::string chr(int c) {
  return std::string(1, static_cast<char>(c));
}

// No keys are typed, so this is the screen as first drawn.
TEST_F(Menu, DrawsHeadingOptionBoxAndPromptLine) {
  run("");
  EXPECT_TRUE(shows(4, 30, "ValtrendEGA Version 4.2s")) << screen();
  EXPECT_EQ(cell(4, 30).fg, 7);
  // Corner, 32 line characters and corner span 34 columns, from 24 to 57, which is why the right
  // side is checked at column 57.
  EXPECT_TRUE(shows(5, 24, chr(201) + std::string(32, '\xCD') + chr(187)));
  EXPECT_TRUE(shows(6, 24, chr(186)));
  EXPECT_TRUE(shows(6, 57, chr(186)));
  EXPECT_TRUE(shows(7, 24, chr(200) + std::string(32, '\xCD') + chr(188)));
  EXPECT_EQ(cell(5, 24).fg, 15);
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU"));
  EXPECT_EQ(cell(6, 30).fg, 10);

  EXPECT_TRUE(shows(9, 10, chr(201) + std::string(59, '\xCD') + chr(187)));
  EXPECT_TRUE(shows(17, 10, chr(200) + std::string(59, '\xCD') + chr(188)));
  // The seven rows inside the box hold the seven options, so row - 10 is the index into the option
  // texts and option n stands on row 9 + n.
  for (int row = 10; row <= 16; ++row) {
    EXPECT_TRUE(shows(row, 10, chr(186))) << row;
    EXPECT_TRUE(shows(row, 70, chr(186))) << row;
    EXPECT_EQ(cell(row, 11).bg, 1) << row;
    EXPECT_TRUE(shows(row, 15, std::string(kUtilityOptionTexts[row - 10]))) << row;
  }
  EXPECT_TRUE(shows(10, 15, " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS "));
  EXPECT_EQ(cell(10, 15).fg, 15);
  EXPECT_EQ(cell(10, 15).bg, 1);

  // Codes 24 and 25 are the up and down arrows of the PC character set.
  EXPECT_TRUE(shows(20, 13,
                    std::string(" Press ") + chr(24) + chr(25) +
                        " or number to select option, then <ENTER>... "));
  EXPECT_EQ(cell(20, 13).fg, 15);
  EXPECT_EQ(cell(20, 13).bg, 4);
}

// The bar after a few keys: the row in colour 4 on 7, every other row 15 on 1.
struct BarCase {
  const char* keys;
  // Screen row of the highlighted option, from 10 for option 1 to 16 for option 7.
  int row;
};

class MenuBar : public UtilityRun, public ::testing::WithParamInterface<BarCase> {};

// Columns 15 and 64 are both checked, so the bar must reach across the option text. Testing all
// seven rows also catches a bar that was not removed from its old place.
TEST_P(MenuBar, StandsOnTheExpectedRow) {
  run(GetParam().keys);
  for (int row = 10; row <= 16; ++row) {
    const bool lit = row == GetParam().row;
    EXPECT_EQ(cell(row, 15).fg, lit ? 4 : 15) << "row " << row << "\n" << screen();
    EXPECT_EQ(cell(row, 15).bg, lit ? 7 : 1) << "row " << row;
    EXPECT_EQ(cell(row, 64).bg, lit ? 7 : 1) << "row " << row;
  }
}

// The bar starts on option 7 and wraps both ways: Down goes from row 16 to 10, and Up from 10 to
// 16. Digits 8 and 9 go to option 1, while 0, letters and Esc leave the bar alone. In "42" the
// second digit replaces the first.
INSTANTIATE_TEST_SUITE_P(Keys, MenuBar,
                         ::testing::Values(BarCase{"", 16}, BarCase{"1", 10}, BarCase{"5", 14},
                                           BarCase{"8", 10}, BarCase{"9", 10}, BarCase{"0", 16},
                                           BarCase{"a", 16}, BarCase{"X<Esc>", 16},
                                           BarCase{"<Up>", 15}, BarCase{"1<Up>", 16},
                                           BarCase{"<Down>", 10}, BarCase{"3<Down><Down>", 14},
                                           BarCase{"42", 11}));

// The bar starts on option 7, the return to the main program, so a single Enter is enough.
TEST_F(Menu, EnterAtOnceReturnsToTheMainProgram) {
  const RunResult result = run("<Enter>");
  ASSERT_TRUE(result.switched);
  EXPECT_EQ(result.program, "VTREGA4S");
  // The shared state passes through untouched.
  EXPECT_EQ(machine_.shared.opening_flag, "ON");
  EXPECT_EQ(machine_.shared.data_drive, "C");
}

// Reaching the edit prompt of option 2 shows that Enter acts on the last digit rather than on 4 or
// 42.
TEST_F(Menu, LastDigitCountsBeforeEnter) {
  run("42<Enter>");
  EXPECT_NE(find_row("ENTER FILE YOU WISH TO EDIT"), 0) << screen();
}

// Option 2 was chosen, yet the bar does not stay on its row 11; a further Enter at this point
// would leave the utility.
TEST_F(Menu, ComingBackFromAnOperationRedrawsTheMenuWithTheBarOnOption7) {
  run("2<Enter>X<Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  EXPECT_EQ(cell(16, 15).bg, 7);
  EXPECT_EQ(cell(11, 15).bg, 1);
}

// Resetting the shared state imitates a start without the main program, which then has handed
// nothing over. The name to switch to must come from a default.
TEST_F(Menu, StartedByItselfStartsTheMainProgramByItsUsualName) {
  machine_.shared = {};
  const RunResult result = run("<Enter>");
  ASSERT_TRUE(result.switched);
  EXPECT_EQ(result.program, "VTREGA4S");
}

// The heading needs a default as well when no shared state was handed over.
TEST_F(Menu, StartedByItselfShowsTheUsualHeading) {
  machine_.shared = {};
  run("");
  EXPECT_TRUE(shows(4, 30, "ValtrendEGA Version 4.2s")) << screen();
}

// The stub denies that any program exists, so the switch is not attempted and the message waits
// for Enter.
TEST_F(Menu, AMissingMainProgramIsReported) {
  machine_.program_exists = [](const std::string&) { return false; };
  const RunResult result = run("<Enter>");
  EXPECT_FALSE(result.switched);
  EXPECT_NE(find_row("CANNOT START VTREGA4S"), 0) << screen();
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
}

// The second Enter answers the message; the menu is then redrawn without it and the bar is back on
// option 7.
TEST_F(Menu, AMissingMainProgramLeavesTheUserInTheMenu) {
  machine_.program_exists = [](const std::string&) { return false; };
  const RunResult result = run("<Enter><Enter>");
  EXPECT_FALSE(result.switched);
  EXPECT_EQ(find_row("CANNOT START"), 0) << screen();
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU"));
  EXPECT_EQ(cell(16, 15).bg, 7);
}

}  // namespace
}  // namespace vt::vtrutils::testing
