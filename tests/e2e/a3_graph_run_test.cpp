// The graph run played through vtrega4s from the main menu's option 3: the
// file prompt and the minimum of days, which fund each key of the fund loop
// leads to, the review question, the current settings screen, and what each
// dialog leaves in VTRSETUP.40 and on the next settings screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"

namespace vt {
namespace {

// Three funds of twelve days.
std::string three_funds() {
  // The header gives the fund count and the day count, so it has to agree with the two loops
  // below: three names, twelve prices after each.
  std::string f = "3,12\r\n";
  const char* names[] = {"ALPHA", "BETA", "GAMMA"};
  for (int fund = 0; fund < 3; ++fund) {
    f += std::string("\"") + names[fund] + "\"\r\n";
    // Prices rise by 1 a day from a different start for each fund: ALPHA runs from 10 to 21, BETA
    // from 20 to 31, GAMMA from 30 to 41.
    for (int d = 0; d < 12; ++d) f += std::to_string(10 * (fund + 1) + d) + "\r\n";
  }
  return f;
}

// Nothing on the charts but the price curve.
const std::string kLineOne =
    "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9";
// The last two values belong to dialog 9, the days and then the dampening factor; answering 5 and
// an empty line there turns them into 5,1.5. Like kLineOne this holds no line end, so whoever
// writes or compares the file adds one.
const std::string kLineTwo = "\"OSCFLAG\",1,9,1.5";

// The drive question, option 3 and the file: the settings screen.
const std::string kSettings = "C3<Enter>FUNDS<Enter>";
// On from the settings screen with Enter at both day questions: the first
// fund question.
const std::string kFirstFund = kSettings + "<Enter><Enter><Enter>";

// Gives each test the file FUNDS on drive C and a settings file beside the drive. A test that
// needs other settings writes VTRSETUP.40 again before its first call of play, because the program
// starts inside that call.
class GraphRunA3 : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", three_funds());
    fx_.write_file("VTRSETUP.40", kLineOne + "\r\n" + kLineTwo + "\r\n");
  }
  // Runs the program from the start with these keys and returns the screen it stands on when they
  // are used up. Files stay in place between two calls in one test, so a later run meets the
  // settings an earlier one left. The snapshot comes back as a value, so two runs can be compared
  // although both store it under the same name.
  e2e::Snapshot play(const std::string& keys) {
    auto r = fx_.run("vtrega4s", keys + "<snap shot>");
    // The scripts stop while the program is still running, and 3 is the status expected for that.
    // A fatal assertion can't stand here, since gtest allows those only in functions that return
    // void.
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

// A text expected at a cell; rows and columns count from 1.
struct Text {
  int row;
  int col;
  std::string text;
};

struct LoopCase {
  // Becomes part of the gtest name through the generator below, so it must be unique within the
  // table and hold only letters, digits or underscores.
  const char* name;
  std::string keys;  // typed at the first fund question
  std::vector<Text> texts;
};

std::string question(const std::string& fund) {
  return "WOULD YOU LIKE TO GRAPH THE " + fund + " FUND? <default=Y>";
}

const std::vector<LoopCase>& loop_cases() {
  // N moves one fund on and B one back, and both stop at the ends. NNB passes ALPHA and BETA,
  // reaches GAMMA and returns to BETA; a third N stays on GAMMA, so NNNY still draws it. Q leaves
  // the loop for the review question, where Y leads to the settings screen again: in
  // QY<Enter>3<Enter>8<Enter>Y the first Enter leaves that screen, 3 and 8 are the new days, and
  // the last Y draws ALPHA.
  static const std::vector<LoopCase> cases = {
      {"EnterAtBothDayQuestionsGraphsEveryDay",
       "Y",
       {{23, 1, "ALPHA FUND (DAY 1 - 12 )"}, {1, 1, "<I>ND. SCN. <L>INES <ENTER>=CONT."}}},
      {"EnterAtTheQuestionDrawsToo", "<Enter>", {{23, 1, "ALPHA FUND (DAY 1 - 12 )"}}},
      {"BackOnTheFirstFundAsksItAgain", "B", {{1, 1, question("ALPHA")}}},
      {"BackTwiceOnTheFirstFundStillAsksIt", "bB", {{1, 1, question("ALPHA")}}},
      {"BackOnTheThirdAsksTheSecond", "NNB", {{1, 1, question("BETA")}}},
      {"BackOnTheThirdThenYesDrawsTheSecond", "NNBY", {{23, 1, "BETA FUND (DAY 1 - 12 )"}}},
      {"ChartKeysOtherThanTheirOwnAreIgnored", "Yx7<Esc>", {{23, 1, "ALPHA FUND (DAY 1 - 12 )"}}},
      {"EnterAfterTheLinesWereShownAsksTheNextFund", "YS<Enter>", {{1, 1, question("BETA")}}},
      {"OtherKeysAreIgnored", "xZ7<Esc>", {{1, 1, question("ALPHA")}}},
      {"SkippedFundIsNotDrawnTheNextIsAsked", "N", {{1, 1, question("BETA")}}},
      {"AfterASkipTheNextChartLeadsOnToTheThird", "nY<Enter>", {{1, 1, question("GAMMA")}}},
      {"NoOnTheLastFundStillAllowsItsChart", "NNNY", {{23, 1, "GAMMA FUND (DAY 1 - 12 )"}}},
      {"EnterAfterTheLastChartAsksForAReview",
       "NNY<Enter>",
       {{12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"}, {14, 37, "<Y/N>"}}},
      {"QuitOnTheFirstFundAsksForAReview",
       "Q",
       {{12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"}}},
      {"QuitOnTheSecondFundAsksForAReview",
       "Nq",
       {{12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"}}},
      {"ReviewIgnoresOtherKeys",
       "Qx<Enter>",
       {{12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"}}},
      {"ReviewAgainShowsTheSettingsScreen", "QY", {{2, 25, "- CURRENT SETTINGS FOR GRAPHS -"}}},
      {"ReviewAgainAsksANewRange",
       "Qy<Enter>",
       {{1, 1, "CURRENTLY THERE ARE  12  DAYS OF DATA THAT CAN BE GRAPHED. PLEASE DEFINE THE"},
        {5, 1, "SELECT STARTING DAY FOR GRAPH (1- 11 ) < 1 >? "}}},
      {"ReviewAgainDrawsOverTheNewRange",
       "QY<Enter>3<Enter>8<Enter>Y",
       {{23, 1, "ALPHA FUND (DAY 3 - 8 )"}}},
  };
  return cases;
}

// The parameter is an index into loop_cases(). WithParamInterface adds it to a fixture that
// already is a gtest test; TestWithParam would bring in a second Test base.
class FundLoopTable : public GraphRunA3, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FundLoopTable, KeysLeadTo) {
  const LoopCase& c = loop_cases()[GetParam()];
  auto shot = play(kFirstFund + c.keys);
  for (const Text& t : c.texts) {
    // The expected text sets the length compared, so whatever follows it on the row goes
    // unchecked.
    EXPECT_EQ(shot.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << t.row << "," << t.col << "\n"
        << shot.screen();
  }
}

// The end of the range is excluded, so the indexes run from 0 to size - 1 and a new table entry
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Keys, FundLoopTable, ::testing::Range<std::size_t>(0, loop_cases().size()),
                         [](const auto& info) { return loop_cases()[info.param].name; });

TEST_F(GraphRunA3, ReviewAgainAsksTheIndexFundAgain) {
  // The first ten characters of kLineOne are "INDEX",0, with the closing comma; cutting them off
  // and putting the same field with a 1 in front turns the index on and keeps the other values.
  fx_.write_file("VTRSETUP.40", "\"INDEX\",1," + kLineOne.substr(10) + "\r\n" + kLineTwo + "\r\n");
  // With the index on, its fund question comes right after the settings screen: 2 answers it, two
  // Enters take the default days, and Q and Y go round through the review. The last Enter leaves
  // the settings screen, where the question must come up a second time.
  auto shot = play(kSettings + "<Enter>2<Enter><Enter><Enter>QY<Enter>");
  EXPECT_EQ(shot.text(23, 1, 66),
            "WHICH FUND DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ? ")
      << shot.screen();
}

TEST_F(GraphRunA3, NoOnTheLastFundBlinksAndWaits) {
  auto shot = play(kFirstFund + "NNN");
  // 51 is the length of the whole question for GAMMA: 28 characters before the name, 5 for it and
  // 18 after it.
  EXPECT_EQ(shot.text(1, 1, 51), question("GAMMA")) << shot.screen();
  EXPECT_EQ(shot.text(12, 26, 28), "-- LAST FUND OF THIS FILE --");
  // The notice fills columns 26 to 53; the blanks between its words must have the colour and the
  // blinking too.
  for (int col = 26; col < 26 + 28; ++col) {
    EXPECT_EQ(shot.fg(12, col), 15) << col;
    EXPECT_TRUE(shot.blink(12, col)) << col;
  }
  // A second "N" changes nothing: the same notice, still waiting.
  auto again = play(kFirstFund + "NNNN");
  EXPECT_EQ(again.rows, shot.rows);
}

// A file of `days` days of one fund.
std::string one_fund(int days) {
  // One fund with prices from 20 upwards. The files of 9 and 10 days differ only in the header's
  // day count and the last price, 29.
  std::string f = std::to_string(1) + "," + std::to_string(days) + "\r\n\"SHORT\"\r\n";
  for (int d = 0; d < days; ++d) f += std::to_string(20 + d) + "\r\n";
  return f;
}

TEST_F(GraphRunA3, FilePromptColoursAndTheWayBack) {
  // No Enter follows SH, so the prompt is still open and the typed letters can be checked.
  auto prompt = play("C3<Enter>SH");
  const int row = prompt.find_row("ENTER THE FILE TO BE GRAPHED..");
  // find_row gives 0 when the text is on no row; the checks below count from this row, so the test
  // stops here in that case.
  ASSERT_NE(row, 0) << prompt.screen();
  EXPECT_EQ(prompt.fg(row, 1), 11);
  // GRAPHED takes columns 22 to 28 of the prompt, so column 29 is the first dot, where the
  // prompt's own colour must be back.
  EXPECT_EQ(prompt.fg(row, 22), 9) << "the word GRAPHED";
  EXPECT_EQ(prompt.fg(row, 29), 11);
  // The prompt is 35 characters long with its last blank, which puts the typed name at columns 36
  // and 37.
  EXPECT_EQ(prompt.text(row + 1, 1, 38), "(OR Enter <X>= EXIT TO MAIN MENU): SH ");
  EXPECT_EQ(prompt.fg(row + 1, 1), 11);
  EXPECT_EQ(prompt.fg(row + 1, 36), 10) << "the typed name";
  for (const char* exit : {"X", "x"}) {
    auto menu = play(std::string("C3<Enter>") + exit + "<Enter>");
    EXPECT_NE(menu.find_row(" 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     "), 0)
        << exit << "\n"
        << menu.screen();
    EXPECT_EQ(menu.find_row("ENTER THE FILE TO BE GRAPHED.."), 0) << exit;
  }
}

TEST_F(GraphRunA3, NineDaysNeverReachTheChartsTenDo) {
  fx_.write_file("C/NINE", one_fund(9));
  fx_.write_file("C/TEN", one_fund(10));
  auto nine = play("C3<Enter>NINE<Enter>");
  EXPECT_NE(nine.find_row("A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH."), 0)
      << nine.screen();
  EXPECT_EQ(nine.find_row("- CURRENT SETTINGS FOR GRAPHS -"), 0);
  // One Enter more than for NINE: the first ends the file name, the second leaves the settings
  // screen for the question about the days.
  auto ten = play("C3<Enter>TEN<Enter><Enter>");
  EXPECT_TRUE(ten.shows(1, 1, "CURRENTLY THERE ARE  10  DAYS")) << ten.screen();
}

struct Cell {
  int row;
  int col;
  std::string text;
  int fg;  // of the first character that is not a blank; -1 unchecked
};

TEST_F(GraphRunA3, SettingsScreenWithEverythingOn) {
  // The file holds the filter zone's average before its width: 1,10,5 comes up as 5 at column 50
  // and 10 at column 66 of row 17. The 14 and 9 behind them are the days of options 7 and 8.
  fx_.write_file("VTRSETUP.40",
                 "\"INDEX\",1,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",1,.8,.2,\"LINEFLAGS\",1,"
                 ".95,10,1.05,12,\"CVDVFLAG\",1,\"FILTERZONE\",1,10,5,14,9\r\n\"OSCFLAG\",1,9,"
                 "1.5\r\n");
  auto shot = play(kSettings);
  // Rows 1 and 22 are checked with three blanks after the 77 dashes, which makes 80 columns and
  // shows that nothing is left at the edge.
  const std::string dashes(77, '-');
  // A row is split where its colour changes, so an entry often starts where the one before it
  // ends: in row 24, 15 characters from column 1 lead to column 16. The row numbers hold only with
  // every option on, as options that are off take fewer rows; option 5 stands at row 14 here and
  // at row 10 in a dialog case below.
  const Cell cells[] = {
      {1, 1, dashes + "   ", 14},
      {2, 25, "- CURRENT SETTINGS FOR GRAPHS -", 14},
      {3, 1, dashes, 14},
      {4, 1, "1.> COMPARE A STOCK INDEX (OR FUND) IN DISPLAY:", 3},
      {4, 72, "<YES> ", 12},
      {5, 1, "2.> DISPLAY FIRST MOVING AVERAGE LINE:", 3},
      {5, 72, "<YES> ", 12},
      {6, 1, "      MOVING AVERAGE LINE VALUE=", 10},
      {6, 33, " < 10 > ", 12},
      {7, 1, "    DISPLAY SECOND MOVING AVERAGE LINE:", 3},
      {7, 72, "<YES> ", 12},
      {8, 1, "      MOVING AVERAGE LINE VALUE=", 10},
      {8, 33, " < 5 > ", 12},
      {9, 1, "3.> CURRENT OVERBOUGHT ZONE LINE VALUE:", 3},
      {9, 40, " < .8 > ", 12},
      {10, 1, "    CURRENT OVERSOLD ZONE LINE VALUE:", 3},
      {10, 38, "   < .2 > ", 12},
      {11, 1, "4.> DISPLAY UPPER/LOWER TREND LINES:", 3},
      {11, 72, "<YES> ", 12},
      {12, 1, "      LOWER TREND FACTOR=", 10},
      {12, 26, " .95 ", 12},
      {12, 31, " LOWER MOVING AV. DAYS=", 10},
      {12, 54, " 10  ", 12},
      {13, 1, "      UPPER TREND FACTOR=", 10},
      {13, 26, " 1.05 ", 12},
      {13, 32, " UPPER MOVING AV. DAYS=", 10},
      {13, 55, " 12  ", 12},
      {14, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:", 3},
      {14, 72, "<YES> ", 12},
      {15, 1, "    (CONVERGENCE/DIVERGENCE WILL BE DISPLAYED ON BOTTOM BORDER LINE) ", 15},
      {16, 1, "6.> DISPLAY FILTER ZONES:", 3},
      {16, 72, "<YES> ", 12},
      {17, 1, "      EQUAL FILTER ZONES (ABOVE & BELOW MOV. AV):", 10},
      {17, 50, " 5 ", 12},
      {17, 53, "  MOVING AV.:", 10},
      {17, 66, " 10  ", 12},
      {18, 1, "7.> WILLIAMS %R OSCILLATOR (IN DAYS):", 3},
      {18, 72, "< 14 > ", 12},
      {19, 1, "8.> RELATIVE STRENGTH INDICATOR (IN DAYS):", 3},
      {19, 72, "< 9 > ", 12},
      {20, 1, "9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):", 3},
      {20, 72, "< 9 > ", 12},
      {21, 1, "                          DAMPENING FACTOR NOW IN USE:", 3},
      {21, 72, "< 1.5 > ", 12},
      {22, 1, dashes + "   ", 14},
      {23, 1, std::string(80, ' '), -1},
      {24, 1, "PRESS NUMBER TO", 3},
      {24, 16, " CHANGE", 14},
      {24, 23, " OR PRESS <ENTER> TO CONTINUE..  ", 3},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(shot.text(c.row, c.col, static_cast<int>(c.text.size())), c.text)
        << c.row << "," << c.col << "\n"
        << shot.screen();
    // The blank row has no character to look at: find_first_not_of would return npos, which is no
    // usable column offset.
    if (c.fg < 0) continue;
    const std::size_t first = c.text.find_first_not_of(' ');
    // Only one cell's colour is compared, the first that isn't blank; for " CHANGE" at column 16
    // that is column 17.
    EXPECT_EQ(shot.fg(c.row, c.col + static_cast<int>(first)), c.fg) << c.row << "," << c.col;
  }
}

struct DialogCase {
  const char* name;
  std::string keys;  // typed at the settings screen
  std::string line_one;
  std::string line_two;
  std::vector<Text> texts;  // on the settings screen after the dialog
};

// The first digit of the keys picks the dialog and what follows answers it, so 97 means dialog 9
// with 7 days. After a refused value the x is the key its message waits for.
const std::vector<DialogCase>& dialog_cases() {
  // In 93<Enter>x4<Enter><Enter> the 3 is below the minimum of 4, x clears the message, 4 is taken
  // and the empty answer gives a dampening of 1.5, so the file ends in 1,4,1.5. Switching the
  // trend lines on with values and then off must bring back kLineOne exactly, with factors and
  // days reset to 0,1,0,1.
  static const std::vector<DialogCase> cases = {
      {"OtherKeysIgnoredByTheIndexQuestion",
       "1x7Y",
       "\"INDEX\",1,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kLineTwo,
       {{4, 72, "<YES>"}}},
      {"TrendLinesOffResetTheirFactorsAndDays",
       "4Y.9<Enter>5<Enter>1.1<Enter>6<Enter>4n",
       kLineOne,
       kLineTwo,
       {{9, 1, "4.> DISPLAY UPPER/LOWER TREND LINES:"},
        {9, 72, "<NO>"},
        {10, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:"}}},
      {"FirstOfTenDaysSecondRefused",
       "2YY10<Enter>N",
       "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kLineTwo,
       {{5, 1, "2.> DISPLAY FIRST MOVING AVERAGE LINE:"},
        {5, 72, "<YES>"},
        {6, 1, "      MOVING AVERAGE LINE VALUE= < 10 >"},
        {7, 1, "    DISPLAY SECOND MOVING AVERAGE LINE:"},
        {7, 72, "<NO>"}}},
      {"FirstOfOneDayShownAsZero",
       "2YY1<Enter>n",
       "\"INDEX\",0,\"MOVING AVE\",1,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kLineTwo,
       {{5, 72, "<YES>"}, {6, 1, "      MOVING AVERAGE LINE VALUE= < 0 >"}}},
      {"ConvergenceWithOneAverageIsRefused",
       "2YY10<Enter>N5Y",
       "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kLineTwo,
       {{11, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:"},
        {11, 72, "<NO>"}}},
      {"DampeningLeftEmptyIsOneAndAHalf",
       "95<Enter><Enter>",
       kLineOne,
       "\"OSCFLAG\",1,5,1.5",
       {{14, 72, "< 5 >"}, {15, 72, "< 1.5 >"}}},
      {"DampeningOfOneAndAHalfTaken",
       "96<Enter>1.5<Enter>",
       kLineOne,
       "\"OSCFLAG\",1,6,1.5",
       {{15, 72, "< 1.5 >"}}},
      {"DampeningOfFourTaken",
       "94<Enter>4<Enter>",
       kLineOne,
       "\"OSCFLAG\",1,4,4",
       {{14, 72, "< 4 >"}, {15, 72, "< 4 >"}}},
      {"DampeningBelowTheRangeAskedAgain",
       "97<Enter>1.4<Enter>x2<Enter>",
       kLineOne,
       "\"OSCFLAG\",1,7,2",
       {{15, 72, "< 2 >"}}},
      {"DampeningAboveTheRangeAskedAgain",
       "97<Enter>4.1<Enter>x3.5<Enter>",
       kLineOne,
       "\"OSCFLAG\",1,7,3.5",
       {{15, 72, "< 3.5 >"}}},
      {"GroupDaysOfThreeRefusedFourTaken",
       "93<Enter>x4<Enter><Enter>",
       kLineOne,
       "\"OSCFLAG\",1,4,1.5",
       {{14, 72, "< 4 >"}}},
      {"RelativeStrengthOfOneRefusedTwoTaken",
       "81<Enter>x2<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,2",
       kLineTwo,
       {{13, 72, "< 2 >"}}},
  };
  return cases;
}

class DialogTable : public GraphRunA3, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DialogTable, FileAndNextSettingsScreen) {
  const DialogCase& c = dialog_cases()[GetParam()];
  auto shot = play(kSettings + c.keys);
  // The whole file is compared, so a dialog that touches a setting other than its own fails here.
  // The keys end on the settings screen, which means the dialog itself must have saved the file.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), c.line_one + "\r\n" + c.line_two + "\r\n");
  // Shows that the keys fit the dialog's questions; with one too few or too many the program could
  // stand on another screen.
  EXPECT_EQ(shot.text(2, 25, 31), "- CURRENT SETTINGS FOR GRAPHS -") << shot.screen();
  for (const Text& t : c.texts) {
    // One cell more than the text is read and must be blank, so a longer value can't pass for a
    // shorter one that it begins with.
    EXPECT_EQ(shot.text(t.row, t.col, static_cast<int>(t.text.size()) + 1), t.text + " ")
        << t.row << "," << t.col << "\n"
        << shot.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTable,
                         ::testing::Range<std::size_t>(0, dialog_cases().size()),
                         [](const auto& info) { return dialog_cases()[info.param].name; });

TEST_F(GraphRunA3, RefusedDampeningAsksOnlyTheDampeningAgain) {
  // 4.1 is just above the upper limit of 4. This run stops at the message; the next repeats the
  // keys from the start and adds the key that clears it.
  auto refused = play(kSettings + "97<Enter>4.1<Enter>");
  int row = refused.find_row("DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY");
  ASSERT_NE(row, 0) << refused.screen();
  EXPECT_EQ(refused.fg(row, 1), 12);
  auto again = play(kSettings + "97<Enter>4.1<Enter>x");
  // The days were accepted before the factor was refused, so their question must not come up
  // again.
  EXPECT_EQ(again.find_row("ENTER DAYS FOR KESTA"), 0) << again.screen();
  EXPECT_NE(again.find_row("ENTER DAMPENING FACTOR  1.5 TO 4    (default 1.5):? "), 0)
      << again.screen();
}

TEST_F(GraphRunA3, RefusedGroupAndStrengthDaysAreNamed) {
  // 3 days for the group and 1 for the strength are each one below the least value taken, and each
  // script stops before the key that would clear the message.
  auto group = play(kSettings + "93<Enter>");
  EXPECT_NE(group.find_row("4 DAYS MINIMUM REQUIRED..."), 0) << group.screen();
  auto strength = play(kSettings + "81<Enter>");
  EXPECT_NE(strength.find_row("TOO FEW DAYS!..PRESS ANY KEY"), 0) << strength.screen();
}

}  // namespace
}  // namespace vt
