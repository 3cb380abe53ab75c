// The current settings screen and its nine dialogs end to end: each answer
// played through vtrega4s from the settings screen of a graph run, then the
// bytes of VTRSETUP.40 and the settings screen shown after the dialog, from
// the usual settings and from settings that draw nothing but the price
// curve; the refusals and their messages.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/plain_settings_run.h"

namespace vt {
namespace {

// Two funds of twelve days.
std::string funds_file() {
  // The first line declares the funds and the days, so both loops must write exactly twelve
  // prices; changing one count means changing the other.
  std::string f = "2,12\r\n\"GROWTH\"\r\n";
  // GROWTH climbs from 10 to 21 while BONDS, below, falls from 50 to 39, which keeps the two funds
  // apart.
  for (int d = 0; d < 12; ++d) f += std::to_string(10 + d) + "\r\n";
  f += "\"BONDS\"\r\n";
  for (int d = 0; d < 12; ++d) f += std::to_string(50 - d) + "\r\n";
  return f;
}

// The first line of the usual settings: the price curve and a five-day
// average.
const std::string kUsualLineOne =
    "\"INDEX\",0,\"MOVING AVE\",1,5,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n";

// Group days of 9 and a dampening factor of 1.5. Only dialog 9 changes this line, so the cases for
// the other dialogs expect it back as it stands here. Unlike the lines in the case tables it
// carries its own CR LF.
const std::string kLineTwo = "\"OSCFLAG\",1,9,1.5\r\n";
// Both averages are on here, with 10 and 5 days, so that switching them off shows in the file and
// the convergence display has the two lines it asks for.
const std::string kStartLineOne =
    "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n";

// The drive question, option 3, the file and the settings screen.
const std::string kSettingsScreen = "C3<Enter>FUNDS<Enter>";

// Runs that start from a file with both averages on. A test that needs other settings writes
// VTRSETUP.40 again before it plays its keys.
class SettingsDialogs : public testing::HeadlessRun {
 protected:
  void SetUp() override {
    // This SetUp hides the one of the base class, which therefore has to be called by hand, before
    // the files are put in place.
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", funds_file());
    fx_.write_file("VTRSETUP.40", kStartLineOne + kLineTwo);
  }
  // Starts the program afresh, walks to the settings screen, types the keys and returns the screen
  // as it stands after the last of them. The folder stays between calls in one test, so a second
  // call starts from the settings the first one left. The status is checked with EXPECT, so the
  // snapshot is still returned when it is wrong.
  e2e::Snapshot play(const std::string& keys) {
    auto r = fx_.run("vtrega4s", kSettingsScreen + keys + "<snap shot>");
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

// One key script with the two file lines it must leave behind and the rows the settings screen
// must then show.
struct DialogCase {
  const char* name;
  const char* keys;      // typed at the settings screen
  std::string line_one;  // the first line of the file afterwards, without CR LF
  std::string line_two;  // the second line, without CR LF
  // The first string starts in column 1 and the second in column 72. An empty second string means
  // that the value is already part of the first, as in "MOVING AVERAGE LINE VALUE= < 7 >".
  std::vector<std::pair<std::string, std::string>> rows;  // whole rows expected on the screen
};

// The keys begin with the number of the dialog and go on with its answers.
// "81<Enter>x1.5<Enter>x2<Enter>" opens dialog 8, enters 1, presses x to leave the refusal, enters
// 1.5, leaves the second refusal the same way and enters 2, which is taken. Dialog 7 shows no
// message to leave, so "70<Enter>-2<Enter>21<Enter>" has no x between its answers.
const std::vector<DialogCase>& dialog_cases() {
  // Where line one must come back unchanged, the case takes kStartLineOne without its last two
  // characters, because the test adds CR LF to both lines itself.
  static const std::vector<DialogCase> cases = {
      {"IndexOn",
       "1Y",
       "\"INDEX\",1,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"1.> COMPARE A STOCK INDEX (OR FUND) IN DISPLAY:", "<YES>"}}},
      {"AveragesOff",
       "2N",
       "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"2.> DISPLAY FIRST MOVING AVERAGE LINE:", "<NO>"},
        {"    DISPLAY SECOND MOVING AVERAGE LINE:", "<NO>"}}},
      {"OnlySecondAverageOfSevenDays",
       "2YNY7<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",0,1,1,7,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"2.> DISPLAY FIRST MOVING AVERAGE LINE:", "<NO>"},
        {"    DISPLAY SECOND MOVING AVERAGE LINE:", "<YES>"},
        {"      MOVING AVERAGE LINE VALUE= < 7 >", ""}}},
      {"FirstAverageOfNoDaysBecomesOneShownAsZero",
       "2Y"
       "Y<Enter>N",
       "\"INDEX\",0,\"MOVING AVE\",1,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"2.> DISPLAY FIRST MOVING AVERAGE LINE:", "<YES>"},
        {"      MOVING AVERAGE LINE VALUE= < 0 >", ""}}},
      {"OverboughtFactorsAsTyped",
       "3Y.7<Enter>.35<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",1,.7,.35,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"3.> CURRENT OVERBOUGHT ZONE LINE VALUE: < .7 >", ""},
        {"    CURRENT OVERSOLD ZONE LINE VALUE:   < .35 >", ""}}},
      {"OverboughtUnchangedOnNo",
       "3N",
       kStartLineOne.substr(0, kStartLineOne.size() - 2),
       "\"OSCFLAG\",1,9,1.5",
       {{"3.> CURRENT OVERBOUGHT ZONE LINE VALUE: < .8 >", ""}}},
      {"TrendLinesWithDaysOfZeroBecomingOne",
       "4Y.95<Enter>0<Enter>1.05<Enter>12<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",1,.95,1,"
       "1.05,12,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"4.> DISPLAY UPPER/LOWER TREND LINES:", "<YES>"},
        {"      LOWER TREND FACTOR= .95  LOWER MOVING AV. DAYS= 1", ""},
        {"      UPPER TREND FACTOR= 1.05  UPPER MOVING AV. DAYS= 12", ""}}},
      {"ConvergenceWithBothAverages",
       "5Y",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",1,\"FILTERZONE\",0,1,1,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:", "<YES>"},
        {"    (CONVERGENCE/DIVERGENCE WILL BE DISPLAYED ON BOTTOM BORDER LINE)", ""}}},
      {"FilterZonesDaysRaisedToOnePercentAsTyped",
       "6Y-3<Enter>2.5<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",1,1,2.5,14,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"6.> DISPLAY FILTER ZONES:", "<YES>"},
        {"      EQUAL FILTER ZONES (ABOVE & BELOW MOV. AV): 2.5   MOVING AV.: 1", ""}}},
      {"WilliamsAskedUntilAboveZero",
       "70<Enter>-2<Enter>21<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,21,9",
       "\"OSCFLAG\",1,9,1.5",
       {{"7.> WILLIAMS %R OSCILLATOR (IN DAYS):", "< 21 >"}}},
      {"RelativeStrengthRefusesOneAndAFraction",
       "81<Enter>x1.5<Enter>x2<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,2",
       "\"OSCFLAG\",1,9,1.5",
       {{"8.> RELATIVE STRENGTH INDICATOR (IN DAYS):", "< 2 >"}}},
      {"GroupDaysAndDampeningLimits",
       "93.5<Enter>x4<Enter>4.1<Enter>x4<Enter>",
       kStartLineOne.substr(0, kStartLineOne.size() - 2),
       "\"OSCFLAG\",1,4,4",
       {{"9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):", "< 4 >"},
        {"                          DAMPENING FACTOR NOW IN USE:", "< 4 >"}}},
  };
  return cases;
}

// The parameter is a position in dialog_cases(), not the case itself, so the test body and the
// naming function look it up in the same list.
class DialogFromTheUsualSettings : public SettingsDialogs,
                                   public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DialogFromTheUsualSettings, FileBytesAndTheNextSettingsScreen) {
  const DialogCase& c = dialog_cases()[GetParam()];
  auto shot = play(c.keys);
  // The whole file is compared, so a dialog that disturbs a field belonging to another one fails
  // here even if its own rows look right.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), c.line_one + "\r\n" + c.line_two + "\r\n");
  for (const auto& [label, value] : c.rows) {
    int row = shot.find_row(label);
    // The row number is used to read the screen below, so the test must stop here when the label
    // was not found.
    ASSERT_NE(row, 0) << label << "\n" << shot.screen();
    // One column more than the label is read and must be blank. Without it "LOWER MOVING AV. DAYS=
    // 1" would also match a row that ends in 12.
    EXPECT_EQ(shot.text(row, 1, static_cast<int>(label.size()) + 1), label + " ")
        << "nothing follows on the row but what is expected";
    if (!value.empty()) {
      EXPECT_EQ(shot.text(row, 72, static_cast<int>(value.size()) + 1), value + " ") << label;
      EXPECT_EQ(shot.fg(row, 72), 12) << label;
    }
  }
}

// The range stops before the size, so it covers the positions from 0 to the last case, and a new
// case is picked up without a change here. GoogleTest needs the names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFromTheUsualSettings,
                         ::testing::Range<std::size_t>(0, dialog_cases().size()),
                         [](const auto& info) { return dialog_cases()[info.param].name; });

// "2YY" opens dialog 2, says yes to averages and yes to the first one, and stops with the question
// for its days still open. The three questions then stand one under the other in rows 5 to 7.
TEST_F(SettingsDialogs, QuestionsAtRowFiveInLightCyanWithTheDaysPromptInMagenta) {
  auto shot = play("2YY");
  EXPECT_EQ(shot.text(5, 1, 34), "DISPLAY MOVING AVERAGES ?...<Y/N> ") << shot.screen();
  EXPECT_EQ(shot.fg(5, 1), 11);
  EXPECT_EQ(shot.bg(5, 1), 0);
  EXPECT_EQ(shot.text(6, 1, 46), "DISPLAY A FIRST MOVING AVERAGE LINE ?...<Y/N> ");
  EXPECT_EQ(shot.text(7, 1, 47), "HOW MANY DAYS FOR FIRST MOVING AVERAGE LINE..? ");
  EXPECT_EQ(shot.fg(7, 1), 13);
  // The prompt is 47 characters long with its closing blank, so its question mark is in column 46,
  // where the colour changes from 13 to 11.
  EXPECT_EQ(shot.fg(7, 46), 11) << "the question mark of the entry";
  // On the settings screen rows 1 to 4 hold the rules, the title and the first setting, so finding
  // them blank shows that those are gone.
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(shot.row(row).find_first_not_of(' '), std::string::npos) << row;
}

// The scripts end straight after the refused answer, without the key that would leave the message,
// so it is still on the screen when the snapshot is taken.
TEST_F(SettingsDialogs, RefusalMessagesAndTheirColours) {
  struct Refusal {
    const char* keys;
    const char* message;
  };
  // The last script has to give group days that are accepted, 4, before it can reach the dampening
  // question with 1.4, just under the lowest value of 1.5.
  const Refusal refusals[] = {
      {"81<Enter>", "TOO FEW DAYS!..PRESS ANY KEY"},
      {"93<Enter>", "4 DAYS MINIMUM REQUIRED..."},
      {"94<Enter>1.4<Enter>", "DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY"},
  };
  for (const Refusal& r : refusals) {
    // The three scripts share the assertions below, so the trace adds the keys to a failure to
    // tell which one it was.
    SCOPED_TRACE(r.keys);
    auto shot = play(r.keys);
    int row = shot.find_row(r.message);
    ASSERT_NE(row, 0) << shot.screen();
    EXPECT_EQ(shot.fg(row, 1), 12);
    // The bell leaves an empty line above the message.
    EXPECT_EQ(shot.row(row - 1).find_first_not_of(' '), std::string::npos) << shot.screen();
  }
  // The bell takes row 1 and the message row 2, which holds only if the screen was cleared and the
  // cursor sent home first; otherwise the message would stand further down.
  auto group = play("93<Enter>");
  EXPECT_EQ(group.text(1, 1, 1), " ") << "the screen is cleared before the bell";
  EXPECT_EQ(group.text(2, 1, 26), "4 DAYS MINIMUM REQUIRED...");
  EXPECT_EQ(group.text(3, 1, 16), "PRESS ANY KEY...");
  EXPECT_EQ(group.fg(3, 1), 12);
}

TEST_F(SettingsDialogs, SorryMessageWithOneAverageLeavesConvergenceOff) {
  // The file starts with the convergence flag at 1 although only the first average is on. From a
  // flag of 0, a dialog that did nothing would look the same as one that refuses; from 1, the
  // refusal has to write the 0.
  fx_.write_file(
      "VTRSETUP.40",
      "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
      "1,0,1,\"CVDVFLAG\",1,\"FILTERZONE\",0,1,1,14,9\r\n" +
          kLineTwo);
  auto shot = play("5Y");
  int row = shot.find_row("5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:");
  ASSERT_NE(row, 0) << shot.screen();
  // "<NO>" is one character shorter than "<YES>", so the blank after it is read too.
  EXPECT_EQ(shot.text(row, 72, 5), "<NO> ");
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"),
            "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,"
            "1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n" +
                kLineTwo);
  // From the usual settings (the first average on, the second off): the
  // same refusal leaves the file as it was.
  fx_.write_file("VTRSETUP.40", kUsualLineOne + kLineTwo);
  auto r = fx_.run("vtrega4s", kSettingsScreen + "5Y<snap after>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto after = fx_.load_snapshot("after");
  row = after.find_row("5.> DISPLAY CONVERGENCE/DIVERGENCE");
  ASSERT_NE(row, 0) << after.screen();
  EXPECT_EQ(after.text(row, 72, 4), "<NO>");
  // Here the flag was 0 before the question, so the bytes must match those written before the run.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), kUsualLineOne + kLineTwo);
}

// The question stands in row 1 and the rest of the 25 rows is blank, so the refused 0 leaves
// neither the earlier question nor a message behind. The other dialogs with a lower limit do show
// one.
TEST_F(SettingsDialogs, WilliamsZeroClearsTheScreenAndAsksAgainWithoutAMessage) {
  auto shot = play("70<Enter>");
  EXPECT_EQ(shot.text(1, 1, 37), "ENTER DAYS FOR WILLIAMS OSCILLATOR:? ") << shot.screen();
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(shot.row(row).find_first_not_of(' '), std::string::npos) << row;
  }
}

TEST_F(SettingsDialogs, GroupDialogWritesTheFileTheNextScreenShows) {
  // One run gives two snapshots: "few" with the refusal of 3 still standing, and "after" once x
  // has left it, 4 has been entered and the dampening question has been answered with Enter alone.
  fx_.write_file("VTRSETUP.40", kUsualLineOne + kLineTwo);
  // Group days 3 refused, 4 taken; the dampening question left empty.
  auto r = fx_.run("vtrega4s", kSettingsScreen + "93<Enter><snap few>x4<Enter><Enter><snap after>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto few = fx_.load_snapshot("few");
  EXPECT_NE(few.find_row("4 DAYS MINIMUM REQUIRED..."), 0) << few.screen();
  EXPECT_EQ(few.fg(few.find_row("4 DAYS MINIMUM REQUIRED..."), 1), 12);
  // Group days go from 9 to 4. The dampening factor is 1.5, which is both what the file held and
  // the value an empty answer gives.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), kUsualLineOne + "\"OSCFLAG\",1,4,1.5\r\n");
  auto after = fx_.load_snapshot("after");
  int group = after.find_row("9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):");
  ASSERT_NE(group, 0) << after.screen();
  EXPECT_EQ(after.text(group, 72, 5), "< 4 >");
  // The dampening factor has a row of its own directly under the group days, so its place follows
  // from the row already found.
  EXPECT_EQ(after.text(group + 1, 72, 7), "< 1.5 >");
}

// From the settings that draw nothing but the price curve: three funds of
// twelve days, the dialogs' fields on the next settings screen.
using testing::kPlainLineOne;
using testing::kPlainLineTwo;
using testing::kSettings;

// Here play() is given the whole script, so the tests put kSettings in front of their own keys;
// the play() of SettingsDialogs adds that part by itself.
class SettingsScreenRun : public testing::PlainSettingsRun {};

// Text expected at a fixed place, both numbers counted from 1. The test also wants a blank after
// it, so a longer value does not pass.
struct Text {
  int row;
  int col;
  std::string text;
};

// A stretch of the screen in one colour. Blanks at its ends belong to the text and are compared as
// well.
struct Cell {
  int row;
  int col;
  std::string text;
  int fg;  // of the first character that is not a blank; -1 unchecked
};

// With everything on, each optional detail row is shown, so this screen is the longest. Both
// averages add a row for their days, which puts "4.>" in row 11; the plain settings, with both
// off, have it in row 9.
TEST_F(SettingsScreenRun, SettingsScreenWithEverythingOn) {
  fx_.write_file("VTRSETUP.40",
                 "\"INDEX\",1,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",1,.8,.2,\"LINEFLAGS\",1,"
                 ".95,10,1.05,12,\"CVDVFLAG\",1,\"FILTERZONE\",1,10,5,14,9\r\n\"OSCFLAG\",1,9,"
                 "1.5\r\n");
  auto shot = play(kSettings);
  // The screen is 80 columns wide, so the rule of 77 dashes leaves three blanks, checked in rows 1
  // and 22.
  const std::string dashes(77, '-');
  // A row that changes colour is split where the colour changes. The label in row 6 is 32
  // characters long, so the value next to it starts in column 33.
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
    // The skip has to come before the search below: row 23 is all blanks, so no first character
    // would be found and the column worked out from it would be meaningless.
    if (c.fg < 0) continue;
    // The colour is read at the first visible character. For " < 10 > " in column 33 that is one
    // further on, in column 34.
    const std::size_t first = c.text.find_first_not_of(' ');
    EXPECT_EQ(shot.fg(c.row, c.col + static_cast<int>(first)), c.fg) << c.row << "," << c.col;
  }
}

// Like DialogCase, but the texts are looked for at fixed places, so a case also fails when a
// detail row is missing or one too many is shown.
struct PlainDialogCase {
  const char* name;
  std::string keys;  // typed at the settings screen
  std::string line_one;
  std::string line_two;
  std::vector<Text> texts;  // on the settings screen after the dialog
};

// The row numbers depend on what the keys switch on. With the plain settings "5.>" is in row 10;
// after "2YY10<Enter>N" the days of the first average take a row of their own and it moves to row
// 11. The cases that leave the averages and trend lines off find relative strength in row 13,
// group days in 14 and dampening in 15.
const std::vector<PlainDialogCase>& plain_dialog_cases() {
  // "4Y.9<Enter>5<Enter>1.1<Enter>6<Enter>4n" goes through dialog 4 twice in one run: the first
  // pass fills in the factors and days, the second answers no. The file must then equal the plain
  // line again, which shows that the typed values are not kept.
  static const std::vector<PlainDialogCase> cases = {
      {"OtherKeysIgnoredByTheIndexQuestion",
       "1x7Y",
       "\"INDEX\",1,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kPlainLineTwo,
       {{4, 72, "<YES>"}}},
      {"TrendLinesOffResetTheirFactorsAndDays",
       "4Y.9<Enter>5<Enter>1.1<Enter>6<Enter>4n",
       kPlainLineOne,
       kPlainLineTwo,
       {{9, 1, "4.> DISPLAY UPPER/LOWER TREND LINES:"},
        {9, 72, "<NO>"},
        {10, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:"}}},
      {"FirstOfTenDaysSecondRefused",
       "2YY10<Enter>N",
       "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kPlainLineTwo,
       {{5, 1, "2.> DISPLAY FIRST MOVING AVERAGE LINE:"},
        {5, 72, "<YES>"},
        {6, 1, "      MOVING AVERAGE LINE VALUE= < 10 >"},
        {7, 1, "    DISPLAY SECOND MOVING AVERAGE LINE:"},
        {7, 72, "<NO>"}}},
      {"FirstOfOneDayShownAsZero",
       "2YY1<Enter>n",
       "\"INDEX\",0,\"MOVING AVE\",1,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kPlainLineTwo,
       {{5, 72, "<YES>"}, {6, 1, "      MOVING AVERAGE LINE VALUE= < 0 >"}}},
      {"ConvergenceWithOneAverageIsRefused",
       "2YY10<Enter>N5Y",
       "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9",
       kPlainLineTwo,
       {{11, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:"},
        {11, 72, "<NO>"}}},
      {"DampeningLeftEmptyIsOneAndAHalf",
       "95<Enter><Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,5,1.5",
       {{14, 72, "< 5 >"}, {15, 72, "< 1.5 >"}}},
      {"DampeningOfOneAndAHalfTaken",
       "96<Enter>1.5<Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,6,1.5",
       {{15, 72, "< 1.5 >"}}},
      {"DampeningOfFourTaken",
       "94<Enter>4<Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,4,4",
       {{14, 72, "< 4 >"}, {15, 72, "< 4 >"}}},
      {"DampeningBelowTheRangeAskedAgain",
       "97<Enter>1.4<Enter>x2<Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,7,2",
       {{15, 72, "< 2 >"}}},
      {"DampeningAboveTheRangeAskedAgain",
       "97<Enter>4.1<Enter>x3.5<Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,7,3.5",
       {{15, 72, "< 3.5 >"}}},
      {"GroupDaysOfThreeRefusedFourTaken",
       "93<Enter>x4<Enter><Enter>",
       kPlainLineOne,
       "\"OSCFLAG\",1,4,1.5",
       {{14, 72, "< 4 >"}}},
      {"RelativeStrengthOfOneRefusedTwoTaken",
       "81<Enter>x2<Enter>",
       "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
       "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,2",
       kPlainLineTwo,
       {{13, 72, "< 2 >"}}},
  };
  return cases;
}

// Takes a position in plain_dialog_cases() and gets its folder and settings from the plain base,
// so these cases do not depend on kStartLineOne.
class DialogFromPlainSettings : public SettingsScreenRun,
                                public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DialogFromPlainSettings, FileAndNextSettingsScreen) {
  const PlainDialogCase& c = plain_dialog_cases()[GetParam()];
  auto shot = play(kSettings + c.keys);
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), c.line_one + "\r\n" + c.line_two + "\r\n");
  // The title confirms that the dialog has ended and the settings screen is back; without it a
  // failure in the texts could not be told from a dialog still waiting for a key.
  EXPECT_EQ(shot.text(2, 25, 31), "- CURRENT SETTINGS FOR GRAPHS -") << shot.screen();
  for (const Text& t : c.texts) {
    EXPECT_EQ(shot.text(t.row, t.col, static_cast<int>(t.text.size()) + 1), t.text + " ")
        << t.row << "," << t.col << "\n"
        << shot.screen();
  }
}

// Works as the table above does: positions from 0 up to but not including the size, shown under
// the names of the cases.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFromPlainSettings,
                         ::testing::Range<std::size_t>(0, plain_dialog_cases().size()),
                         [](const auto& info) { return plain_dialog_cases()[info.param].name; });

// Two runs with the same answers, the second with one key more. The first stops at the message; in
// the second x leaves it, and the dampening question must be there without the one for the days,
// so the 7 already given is not asked for again.
TEST_F(SettingsScreenRun, RefusedDampeningAsksOnlyTheDampeningAgain) {
  auto refused = play(kSettings + "97<Enter>4.1<Enter>");
  int row = refused.find_row("DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY");
  ASSERT_NE(row, 0) << refused.screen();
  EXPECT_EQ(refused.fg(row, 1), 12);
  auto again = play(kSettings + "97<Enter>4.1<Enter>x");
  EXPECT_EQ(again.find_row("ENTER DAYS FOR KESTA"), 0) << again.screen();
  EXPECT_NE(again.find_row("ENTER DAMPENING FACTOR  1.5 TO 4    (default 1.5):? "), 0)
      << again.screen();
}

// Both scripts enter the highest whole number that is still refused, 3 group days and 1 day of
// relative strength, and stop while the message is showing.
TEST_F(SettingsScreenRun, RefusedGroupAndStrengthDaysAreNamed) {
  auto group = play(kSettings + "93<Enter>");
  EXPECT_NE(group.find_row("4 DAYS MINIMUM REQUIRED..."), 0) << group.screen();
  auto strength = play(kSettings + "81<Enter>");
  EXPECT_NE(strength.find_row("TOO FEW DAYS!..PRESS ANY KEY"), 0) << strength.screen();
}

}  // namespace
}  // namespace vt
