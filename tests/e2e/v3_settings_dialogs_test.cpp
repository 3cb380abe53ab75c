// The nine settings dialogs end to end: each answer played through vtrega4s
// from the current settings screen of a graph run, then the bytes of
// VTRSETUP.40 and the settings screen shown after the dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"

namespace vt {
namespace {

// Two funds of twelve days.
std::string funds_file() {
  // The header gives two funds and twelve days, then comes each quoted name with its prices, one
  // to a line: GROWTH rises from 10 to 21 and BONDS falls from 50 to 39.
  std::string f = "2,12\r\n\"GROWTH\"\r\n";
  for (int d = 0; d < 12; ++d) f += std::to_string(10 + d) + "\r\n";
  f += "\"BONDS\"\r\n";
  for (int d = 0; d < 12; ++d) f += std::to_string(50 - d) + "\r\n";
  return f;
}

// Unlike the lines in the dialog table, this and the first line carry their CR LF, so the two can
// be joined straight into a settings file.
const std::string kLineTwo = "\"OSCFLAG\",1,9,1.5\r\n";
const std::string kStartLineOne =
    "\"INDEX\",0,\"MOVING AVE\",1,10,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,1,"
    "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n";

// The drive question, option 3, the file and the settings screen.
const std::string kSettingsScreen = "C3<Enter>FUNDS<Enter>";

// Gives each test its own starting point: the price file on drive C and a settings file with known
// values, so an expected line differs from the start only where the dialog changed it.
class SettingsDialogsE2e : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", funds_file());
    fx_.write_file("VTRSETUP.40", kStartLineOne + kLineTwo);
  }
  // Returns the screen reached once all the keys are used up. The settings file is not put back
  // between calls, so a second call in one test starts from what the first left on disk.
  e2e::Snapshot play(const std::string& keys) {
    auto r = fx_.run("vtrega4s", kSettingsScreen + keys + "<snap shot>");
    // The script stops while the program still wants a key, and that ending is expected to give
    // status 3. EXPECT is used because gtest's ASSERT macros cannot stand in a function that
    // returns a value.
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("shot");
  }
};

struct DialogCase {
  const char* name;
  const char* keys;      // typed at the settings screen
  std::string line_one;  // the first line of the file afterwards, without CR LF
  std::string line_two;  // the second line, without CR LF
  // Label and value; an empty value means that the row is checked by its label alone, with nothing
  // looked for at column 72.
  std::vector<std::pair<std::string, std::string>> rows;  // whole rows expected on the screen
};

const std::vector<DialogCase>& dialog_cases() {
  // The first key picks the dialog and the rest answer it. In
  // "93.5<Enter>x4<Enter>4.1<Enter>x4<Enter>", 9 opens the group dialog, 3.5 days is refused, x
  // dismisses the message, 4 is taken, a dampening factor of 4.1 is refused, x dismisses again and
  // 4 is taken, which leaves 1,4,4 after "OSCFLAG". In "2YY<Enter>N" the empty entry is stored as
  // 1 day although the screen shows 0. Cases that change nothing in line one reuse the starting
  // line less its last two characters, the CR LF.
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

// The parameter is an index into dialog_cases(), not the case itself.
class SettingsDialogTable : public SettingsDialogsE2e,
                            public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SettingsDialogTable, FileBytesAndTheNextSettingsScreen) {
  const DialogCase& c = dialog_cases()[GetParam()];
  auto shot = play(c.keys);
  // The whole file is compared, so a changed field elsewhere, a different number format or a
  // missing CR LF fails the case too.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), c.line_one + "\r\n" + c.line_two + "\r\n");
  for (const auto& [label, value] : c.rows) {
    int row = shot.find_row(label);
    // find_row gives 0 when the text is nowhere on the screen; stopping here keeps the checks
    // below from reading a row that does not exist.
    ASSERT_NE(row, 0) << label << "\n" << shot.screen();
    // One column more than the label is read and must be blank. With a label ending in "DAYS= 1",
    // a screen showing "DAYS= 12" would otherwise pass.
    EXPECT_EQ(shot.text(row, 1, static_cast<int>(label.size()) + 1), label + " ")
        << "nothing follows on the row but what is expected";
    if (!value.empty()) {
      // Values start at column 72; the extra blank again rules out a longer value that begins the
      // same way.
      EXPECT_EQ(shot.text(row, 72, static_cast<int>(value.size()) + 1), value + " ") << label;
      EXPECT_EQ(shot.fg(row, 72), 12) << label;
    }
  }
}

// The range excludes its end, so a case added to the table is run without a change here. Its name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, SettingsDialogTable,
                         ::testing::Range<std::size_t>(0, dialog_cases().size()),
                         [](const auto& info) { return dialog_cases()[info.param].name; });

TEST_F(SettingsDialogsE2e, QuestionsAtRowFiveInLightCyanWithTheDaysPromptInMagenta) {
  // Both questions are answered and the script ends at the days prompt, before a number is typed,
  // so all three prompts are still on the screen.
  auto shot = play("2YY");
  EXPECT_EQ(shot.text(5, 1, 34), "DISPLAY MOVING AVERAGES ?...<Y/N> ") << shot.screen();
  EXPECT_EQ(shot.fg(5, 1), 11);
  EXPECT_EQ(shot.bg(5, 1), 0);
  EXPECT_EQ(shot.text(6, 1, 46), "DISPLAY A FIRST MOVING AVERAGE LINE ?...<Y/N> ");
  EXPECT_EQ(shot.text(7, 1, 47), "HOW MANY DAYS FOR FIRST MOVING AVERAGE LINE..? ");
  EXPECT_EQ(shot.fg(7, 1), 13);
  // The prompt's own text fills columns 1 to 45 in colour 13; the question mark at column 46 has
  // the colour of the Y/N questions again.
  EXPECT_EQ(shot.fg(7, 46), 11) << "the question mark of the entry";
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(shot.row(row).find_first_not_of(' '), std::string::npos) << row;
}

TEST_F(SettingsDialogsE2e, RefusalMessagesAndTheirColours) {
  struct Refusal {
    const char* keys;
    const char* message;
  };
  // Each script ends on the refusal itself, before the key that would dismiss it. In the last one
  // 4 days is accepted first, since the dampening factor is asked for only after that; 1.4 is then
  // too low, while the table above covers 4.1 as too high.
  const Refusal refusals[] = {
      {"81<Enter>", "TOO FEW DAYS!..PRESS ANY KEY"},
      {"93<Enter>", "4 DAYS MINIMUM REQUIRED..."},
      {"94<Enter>1.4<Enter>", "DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.keys);
    auto shot = play(r.keys);
    int row = shot.find_row(r.message);
    ASSERT_NE(row, 0) << shot.screen();
    EXPECT_EQ(shot.fg(row, 1), 12);
    // The bell leaves an empty line above the message.
    EXPECT_EQ(shot.row(row - 1).find_first_not_of(' '), std::string::npos) << shot.screen();
  }
  // The same refusal again, now at fixed rows: the blank line left by the bell is row 1, which
  // puts the message on row 2 and the key prompt on row 3.
  auto group = play("93<Enter>");
  EXPECT_EQ(group.text(1, 1, 1), " ") << "the screen is cleared before the bell";
  EXPECT_EQ(group.text(2, 1, 26), "4 DAYS MINIMUM REQUIRED...");
  EXPECT_EQ(group.text(3, 1, 16), "PRESS ANY KEY...");
  EXPECT_EQ(group.fg(3, 1), 12);
}

TEST_F(SettingsDialogsE2e, SorryMessageWithOneAverageOnly) {
  // Replaces the file from SetUp with one where the second average is off (0,1) but the
  // convergence flag is already 1, so the test can tell a flag being cleared from one merely left
  // alone.
  fx_.write_file(
      "VTRSETUP.40",
      "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,"
      "1,0,1,\"CVDVFLAG\",1,\"FILTERZONE\",0,1,1,14,9\r\n" +
          kLineTwo);
  // No key follows the Y, so the settings screen has to come back without one being pressed.
  auto shot = play("5Y");
  int row = shot.find_row("5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:");
  ASSERT_NE(row, 0) << shot.screen();
  EXPECT_EQ(shot.text(row, 72, 5), "<NO> ");
  // Answering yes still writes the flag as 0, and the other fields keep their values.
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"),
            "\"INDEX\",0,\"MOVING AVE\",1,10,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,"
            "1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n" +
                kLineTwo);
}

TEST_F(SettingsDialogsE2e, WilliamsZeroClearsTheScreenAndAsksAgainWithoutAMessage) {
  // Zero is refused differently from the group and relative strength dialogs: no key is awaited,
  // and the next entry can be typed at once.
  auto shot = play("70<Enter>");
  EXPECT_EQ(shot.text(1, 1, 37), "ENTER DAYS FOR WILLIAMS OSCILLATOR:? ") << shot.screen();
  // With the question on row 1 and the other 24 rows blank, neither the first question nor the
  // settings screen can have been left behind.
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(shot.row(row).find_first_not_of(' '), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace vt
