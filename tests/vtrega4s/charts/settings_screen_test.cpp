// The current settings screen and its nine dialogs, played on key scripts:
// what each dialog writes to VTRSETUP.40 and what the next screen shows.
#include "vtrega4s/charts/settings_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "services/errors.h"
#include "tests/support/chart_flow.h"
#include "tests/support/default_settings.h"
#include "tests/support/failing_files.h"
#include "vtrega4s/charts/graph_run.h"

namespace vt::vtrega4s::charts {
namespace {

using testing::ChartFlow;
using testing::Seen;

// Both moving averages on (10 and 20 days), everything else off.
common::charts::Settings two_averages() {
  // Starts from plain_settings() and overrides four fields; the rest keep the plain values, such
  // as the 14 Williams days and the zone lines at .8 and .2 that the screen test below reads back.
  common::charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 1;
  s.second_average_days = 20;
  return s;
}

// The "<...>" of the item whose label is on the row, from column 72.
std::string item_value(const Seen& seen, const std::string& label) {
  // Row 0 stands for "not found", as screen rows count from 1. The label then comes back inside
  // the text, so a failed comparison names the item that was missing.
  int row = seen.find_row(label);
  if (row == 0) return "(no row " + label + ")";
  // Nine characters from column 72 reach column 80, the end of the row.
  std::string text = seen.row(row, 72, 9);
  // "<YES>    " is cut to "<YES>". Without a '>' find() gives npos, and npos + 1 wraps to 0, so
  // the result is an empty string and not the whole piece.
  return text.substr(0, text.find('>') + 1);
}

// The settings screen on the program's machine and settings.
void settings_screen_of(program::MainProgram& program) {
  // Adapts the screen, which takes a machine and settings, to the one-argument function that run()
  // is given. The settings are the program's own, so the tests can look at program_.settings
  // afterwards.
  current_settings_screen(program.machine, program.settings);
}

// Two settings count as the same when they would be stored as the same text. A difference that the
// file format does not show goes unnoticed here.
bool same(const common::charts::Settings& a, const common::charts::Settings& b) {
  return common::charts::format_settings_file(a) == common::charts::format_settings_file(b);
}

// Adds nothing to ChartFlow but a name for the single tests; the table-driven ones use
// SettingsDialog.
class SettingsScreen : public ChartFlow {};

// One pass over the whole screen with most display options on, so that the lines under the trend,
// convergence and filter items can be checked too. No settings file is put in place: the items
// come from the settings in memory.
TEST_F(SettingsScreen, ShowsEveryItemWithItsColours) {
  common::charts::Settings s = two_averages();
  s.first_average_days = 1;
  s.trend_line_flag = 1;
  s.lower_trend_factor = .95f;
  s.lower_trend_days = 10;
  s.upper_trend_factor = 1.05f;
  s.upper_trend_days = 12;
  s.convergence_flag = 1;
  s.filter_zone_flag = 1;
  s.filter_days = 10;
  s.filter_percent = 5;
  program_.settings = s;
  // Enter alone leaves the screen without opening a dialog, so the last screen seen is the one
  // drawn from the settings above.
  run("<Enter>", settings_screen_of);
  ASSERT_TRUE(all_keys_read());
  const Seen& v = last_seen();
  // Reading 78 columns and expecting a blank at the end proves that the rule stops at column 77.
  EXPECT_EQ(v.row(1, 1, 78), std::string(77, '-') + " ");
  EXPECT_TRUE(v.shows(2, 25, "- CURRENT SETTINGS FOR GRAPHS -"));
  EXPECT_TRUE(v.shows(4, 1, "1.> COMPARE A STOCK INDEX (OR FUND) IN DISPLAY:"));
  EXPECT_TRUE(v.shows(4, 72, "<NO>"));
  EXPECT_EQ(v.cell(4, 1).fg, 3);
  EXPECT_EQ(v.cell(4, 72).fg, 12);
  EXPECT_TRUE(v.shows(5, 72, "<YES>"));
  // A one-day first average shows the value 0.
  EXPECT_TRUE(v.shows(6, 1, "      MOVING AVERAGE LINE VALUE= < 0 >"));
  // The label starts at column 7. Column 33 is the blank between "VALUE=" and the bracket, so the
  // value's colour begins one column before "<".
  EXPECT_EQ(v.cell(6, 7).fg, 10);
  EXPECT_EQ(v.cell(6, 33).fg, 12);
  EXPECT_TRUE(v.shows(7, 1, "    DISPLAY SECOND MOVING AVERAGE LINE:"));
  EXPECT_TRUE(v.shows(8, 1, "      MOVING AVERAGE LINE VALUE= < 20 >"));
  // Factors below one are shown without a leading zero, as .8 and not 0.8; the same form is
  // expected in the settings file.
  EXPECT_TRUE(v.shows(9, 1, "3.> CURRENT OVERBOUGHT ZONE LINE VALUE: < .8 >"));
  EXPECT_TRUE(v.shows(10, 1, "    CURRENT OVERSOLD ZONE LINE VALUE:   < .2 >"));
  EXPECT_TRUE(v.shows(11, 1, "4.> DISPLAY UPPER/LOWER TREND LINES:"));
  EXPECT_TRUE(v.shows(12, 1, "      LOWER TREND FACTOR= .95  LOWER MOVING AV. DAYS= 10 "));
  EXPECT_TRUE(v.shows(13, 1, "      UPPER TREND FACTOR= 1.05  UPPER MOVING AV. DAYS= 12 "));
  // Column 26 is the blank before .95 and already has the value's colour. Column 31 is the second
  // blank after it, where the label's colour must be back for the next label on the same row.
  EXPECT_EQ(v.cell(12, 26).fg, 12);
  EXPECT_EQ(v.cell(12, 31).fg, 10);
  EXPECT_TRUE(v.shows(14, 1, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:"));
  EXPECT_TRUE(v.shows(14, 72, "<YES>"));
  EXPECT_TRUE(
      v.shows(15, 1, "    (CONVERGENCE/DIVERGENCE WILL BE DISPLAYED ON BOTTOM BORDER LINE)"));
  EXPECT_EQ(v.cell(15, 5).fg, 15);
  EXPECT_TRUE(v.shows(16, 1, "6.> DISPLAY FILTER ZONES:"));
  EXPECT_TRUE(
      v.shows(17, 1, "      EQUAL FILTER ZONES (ABOVE & BELOW MOV. AV): 5   MOVING AV.: 10 "));
  EXPECT_TRUE(v.shows(18, 1, "7.> WILLIAMS %R OSCILLATOR (IN DAYS):"));
  EXPECT_TRUE(v.shows(18, 72, "< 14 >"));
  // Row 19 is the relative strength item, whose label is not checked here; the dialog cases look
  // it up by kRelative.
  EXPECT_TRUE(v.shows(19, 72, "< 9 >"));
  EXPECT_TRUE(v.shows(20, 1, "9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):"));
  EXPECT_TRUE(v.shows(21, 1, "                          DAMPENING FACTOR NOW IN USE:"));
  EXPECT_TRUE(v.shows(21, 72, "< 1.5 >"));
  EXPECT_EQ(v.row(22, 1, 78), std::string(77, '-') + " ");
  EXPECT_EQ(v.row(24),
            "PRESS NUMBER TO CHANGE OR PRESS <ENTER> TO CONTINUE..                           ");
  EXPECT_EQ(v.cell(24, 1).fg, 3);
  // CHANGE starts at column 17 and OR at column 24, so the highlighted word must end before the
  // rest of the prompt goes on in colour 3.
  EXPECT_EQ(v.cell(24, 17).fg, 14);
  EXPECT_EQ(v.cell(24, 24).fg, 3);
}

// One round trip through a dialog. The test builds a start state with before, runs the script on
// it, and compares the stored file with the start state changed by after. A field that the dialog
// alters but after leaves out therefore makes the case fail.
struct DialogCase {
  const char* name;
  std::function<void(common::charts::Settings&)> before;  // changes to two_averages() in the file
  const char* script;  // the dialog's keys, then Enter on the screen
  std::function<void(common::charts::Settings&)> after;    // what the dialog changes
  // Read from the last screen seen, the one redrawn after the dialog. An empty list skips the
  // check.
  std::vector<std::pair<std::string, std::string>> shown;  // item label, "<value>"
  // Searched on all the screens recorded during the run, which catches questions and messages that
  // are gone again by the last screen.
  std::vector<std::string> seen_texts;                     // texts seen at some key read
};

// Used as before it keeps the plain start state; used as after it demands that the file still
// holds exactly what it held.
void nothing(common::charts::Settings&) {}

// Pairs the ChartFlow machine and key script with one DialogCase per test.
class SettingsDialog : public ChartFlow, public ::testing::WithParamInterface<DialogCase> {};

// Checks three places against each other for each case: the file on disk, the settings in memory
// and the screen drawn after the dialog.
TEST_P(SettingsDialog, WritesTheFileThatTheNextScreenShows) {
  const DialogCase& c = GetParam();
  common::charts::Settings start = two_averages();
  c.before(start);
  // File and memory start out equal, so this test cannot tell which of them the dialog reads;
  // ADialogReadsTheFileFirstAndWritesItWhole does that.
  put_settings(start);
  program_.settings = start;
  run(c.script, settings_screen_of);
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(keys_.next, keys_.keys.size());
  // Built from the start state and not from fresh settings, so that what before set up is also
  // expected to survive unless after changes it.
  common::charts::Settings expected = start;
  c.after(expected);
  common::charts::Settings stored = settings_in_file();
  // Comparing the file texts makes a failure print both records in full, with the differing field
  // in view.
  EXPECT_EQ(common::charts::format_settings_file(stored),
            common::charts::format_settings_file(expected));
  // The dialog has to hand its result back to the program as well as save it; otherwise the next
  // screen and the file would drift apart.
  EXPECT_TRUE(same(program_.settings, stored));
  std::string bytes = settings_bytes();
  EXPECT_EQ(bytes.size() - bytes.find("\r\n") - 2, bytes.substr(bytes.find("\r\n") + 2).size());
  // The last record is closed by CR LF too, not just the first.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (const auto& [label, value] : c.shown) {
    EXPECT_EQ(item_value(last_seen(), label), value) << label;
  }
  for (const std::string& text : c.seen_texts) {
    bool found = false;
    // find_row gives 0 for a text that is not on the screen; one screen that has it is enough.
    for (const Seen& s : keys_.seen) found = found || s.find_row(text) != 0;
    EXPECT_TRUE(found) << text;
  }
}

// Labels that several cases look up. The two average labels differ in their start: the second has
// four blanks where the first has its number.
const char* kFirst = "2.> DISPLAY FIRST MOVING AVERAGE LINE:";
const char* kSecond = "    DISPLAY SECOND MOVING AVERAGE LINE:";
// A part of the label is enough for find_row, so the end of this long one is left off.
const char* kConvergence = "5.> DISPLAY CONVERGENCE/DIVERGENCE";
const char* kRelative = "8.> RELATIVE STRENGTH INDICATOR (IN DAYS):";
const char* kGroup = "9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):";
// Given without the blanks that stand before it on row 21, as find_row also matches inside a row.
const char* kDampening = "DAMPENING FACTOR NOW IN USE:";

// The first key of a script picks the item and the keys after it answer the dialog, so
// "912<Enter>" is item 9 answered with 12. The closing <Enter> leaves the redrawn screen. An x
// after a refused number is the "any key" that its message waits for. The last argument turns each
// case's name into its test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryDialog, SettingsDialog,
    ::testing::Values(
        DialogCase{"IndexOn",
                   nothing,
                   "1Y<Enter>",
                   [](common::charts::Settings& s) { s.index_flag = 1; },
                   {{"1.> COMPARE A STOCK INDEX", "<YES>"}},
                   {"USE A STOCK OR FUND AS INDEX"}},
        DialogCase{"IndexOffIgnoresOtherKeys",
                   [](common::charts::Settings& s) { s.index_flag = 1; },
                   "1qxn<Enter>",
                   [](common::charts::Settings& s) { s.index_flag = 0; },
                   {{"1.> COMPARE A STOCK INDEX", "<NO>"}},
                   {}},
        DialogCase{"NoSecondAverage",
                   nothing,
                   "2YY10<Enter>N<Enter>",
                   [](common::charts::Settings& s) {
                     // Refusing the second line also drops its 20 days to 1. The first line keeps
                     // its 10, here because 10 is typed again.
                     s.second_average_flag = 0;
                     s.second_average_days = 1;
                   },
                   {{kFirst, "<YES>"}, {kSecond, "<NO>"}},
                   {"DISPLAY A SECOND MOVING AVERAGE LINE ?...<Y/N>",
                    "HOW MANY DAYS FOR FIRST MOVING AVERAGE LINE..? 10"}},
        DialogCase{"NoAverages",
                   nothing,
                   "2N<Enter>",
                   [](common::charts::Settings& s) {
                     // N at the first question settles both averages: the second is not asked
                     // about, is turned off with the first, and both day counts fall back to 1.
                     s.first_average_flag = 0;
                     s.first_average_days = 1;
                     s.second_average_flag = 0;
                     s.second_average_days = 1;
                   },
                   {{kFirst, "<NO>"}, {kSecond, "<NO>"}},
                   {}},
        DialogCase{"AverageDaysOfZeroOrLessBecomeOne",
                   nothing,
                   "2yy-5<Enter>y<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // The typed -5 becomes 1, and so does the bare <Enter> that replaces the
                     // second average's 20. The screen then shows < 0 >, its form for a one-day
                     // average.
                     s.first_average_days = 1;
                     s.second_average_days = 1;
                   },
                   {{kFirst, "<YES>"}},
                   {"      MOVING AVERAGE LINE VALUE= < 0 >"}},
        DialogCase{"OverboughtFactorsAsTyped",
                   nothing,
                   "3Y.7<Enter>.35<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // The change flag is set together with the two factors. Answering N, as in
                     // the next case, leaves all three as they were.
                     s.overbought_change_flag = 1;
                     s.overbought_factor = .7f;
                     s.oversold_factor = .35f;
                   },
                   {},
                   {"3.> CURRENT OVERBOUGHT ZONE LINE VALUE: < .7 >"}},
        DialogCase{"OverboughtUnchanged", nothing, "3N<Enter>", nothing, {}, {}},
        DialogCase{"TrendLines",
                   nothing,
                   "4Y.95<Enter>10<Enter>1.05<Enter>0<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // Factor and days are typed for the lower line first and then for the upper
                     // one. The 0 typed for the upper days is stored as 1.
                     s.trend_line_flag = 1;
                     s.lower_trend_factor = .95f;
                     s.lower_trend_days = 10;
                     s.upper_trend_factor = 1.05f;
                     s.upper_trend_days = 1;
                   },
                   {{"4.> DISPLAY UPPER/LOWER TREND LINES:", "<YES>"}},
                   {"      UPPER TREND FACTOR= 1.05  UPPER MOVING AV. DAYS= 1 "}},
        DialogCase{"TrendLinesOff",
                   [](common::charts::Settings& s) { s.trend_line_flag = 1; },
                   "4N<Enter>",
                   [](common::charts::Settings& s) {
                     // Turning the lines off does not keep their numbers for later: the factors go
                     // to 0 and the days to 1.
                     s.trend_line_flag = 0;
                     s.lower_trend_factor = 0;
                     s.lower_trend_days = 1;
                     s.upper_trend_factor = 0;
                     s.upper_trend_days = 1;
                   },
                   {},
                   {}},
        DialogCase{"ConvergenceWithTwoAverages",
                   nothing,
                   "5Y<Enter>",
                   [](common::charts::Settings& s) { s.convergence_flag = 1; },
                   {{kConvergence, "<YES>"}},
                   {"(CONVERGENCE/DIVERGENCE WILL BE DISPLAYED ON BOTTOM BORDER LINE)"}},
        DialogCase{"ConvergenceRefusedWithOneAverage",
                   [](common::charts::Settings& s) {
                     // The flag starts at 1 although there is one average, so the expected 0
                     // proves that the refusal clears and saves it. Starting from 0, an ignored Y
                     // would pass as well.
                     s.second_average_flag = 0;
                     s.convergence_flag = 1;
                   },
                   "5Y<Enter>",
                   [](common::charts::Settings& s) { s.convergence_flag = 0; },
                   {{kConvergence, "<NO>"}},
                   {}},
        DialogCase{"FilterZones",
                   nothing,
                   "6Y10<Enter>5<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // The dialog asks for the days before the percent, while the screen shows the
                     // percent first: typing 10 and then 5 gives "5   MOVING AV.: 10".
                     s.filter_zone_flag = 1;
                     s.filter_days = 10;
                     s.filter_percent = 5;
                   },
                   {{"6.> DISPLAY FILTER ZONES:", "<YES>"}},
                   {"      EQUAL FILTER ZONES (ABOVE & BELOW MOV. AV): 5   MOVING AV.: 10 "}},
        DialogCase{"FilterZonesOff",
                   [](common::charts::Settings& s) {
                     // Days and percent start away from 1, so that their reset is visible in the
                     // file.
                     s.filter_zone_flag = 1;
                     s.filter_days = 7;
                     s.filter_percent = 3;
                   },
                   "6N<Enter>",
                   [](common::charts::Settings& s) {
                     // As with the other dialogs, off also resets the numbers, here both to 1.
                     s.filter_zone_flag = 0;
                     s.filter_days = 1;
                     s.filter_percent = 1;
                   },
                   {{"6.> DISPLAY FILTER ZONES:", "<NO>"}},
                   {}},
        DialogCase{"WilliamsAskedAgainUntilAboveZero",
                   nothing,
                   "70<Enter>-3<Enter>.5<Enter><Enter>",
                   [](common::charts::Settings& s) { s.williams_days = .5f; },
                   {{"7.> WILLIAMS %R OSCILLATOR (IN DAYS):", "< .5 >"}},
                   {}},
        DialogCase{"RelativeStrengthOneRefusedTwoTaken",
                   nothing,
                   "81<Enter>x1.5<Enter>x2<Enter><Enter>",
                   [](common::charts::Settings& s) { s.relative_strength_days = 2; },
                   {{kRelative, "< 2 >"}},
                   {"TOO FEW DAYS!..PRESS ANY KEY"}},
        DialogCase{"GroupDaysThreeRefusedFourTaken",
                   nothing,
                   "93<Enter>x4<Enter><Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // 3 is refused and asked again after the x; 4 is the lowest count taken. The
                     // bare <Enter> at the dampening question stands for the default 1.5.
                     s.group_days = 4;
                     s.dampening_factor = 1.5f;
                   },
                   {{kGroup, "< 4 >"}, {kDampening, "< 1.5 >"}},
                   {"4 DAYS MINIMUM REQUIRED...", "PRESS ANY KEY..."}},
        DialogCase{"DampeningOutOfRangeAskedAgain",
                   [](common::charts::Settings& s) { s.dampening_factor = 2; },
                   "99<Enter>1.4<Enter>x4.1<Enter>x4<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // The first 9 picks the item and the second is the day count. 1.4 and 4.1
                     // fall just outside the range and are each asked again, while 4, the upper
                     // end, is taken.
                     s.group_days = 9;
                     s.dampening_factor = 4;
                   },
                   {{kDampening, "< 4 >"}},
                   {"DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY",
                    "ENTER DAMPENING FACTOR  1.5 TO 4    (default 1.5):? 4.1"}},
        DialogCase{"DampeningExactlyOneAndAHalf",
                   [](common::charts::Settings& s) { s.dampening_factor = 3; },
                   "912<Enter>1.5<Enter><Enter>",
                   [](common::charts::Settings& s) {
                     // The lower end of the range, typed in full and not left to the default. The
                     // factor starts at 3, so 1.5 can only come from this dialog.
                     s.group_days = 12;
                     s.dampening_factor = 1.5f;
                   },
                   {{kGroup, "< 12 >"}, {kDampening, "< 1.5 >"}},
                   {}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

// The refusal seen from the outside: the same keys as the one-average case above, but counting
// bells, which the case table has no place for.
TEST_F(SettingsScreen, SorryMessageWithOneAverageSoundsTheBell) {
  common::charts::Settings s = two_averages();
  s.second_average_flag = 0;
  put_settings(s);
  program_.settings = s;
  run("5Y<Enter>", settings_screen_of);
  // Exactly one bell, so neither the Y nor the redrawn screen may sound another.
  EXPECT_EQ(keys_.bells, 1);
  EXPECT_EQ(settings_in_file().convergence_flag, 0);
}

TEST_F(SettingsScreen, ADialogReadsTheFileFirstAndWritesItWhole) {
  // The file differs from memory: the dialog starts from what the file holds.
  common::charts::Settings in_file = two_averages();
  // 21 days exist in the file alone, as memory holds the plain 14. A dialog that started from
  // memory would overwrite them.
  in_file.williams_days = 21;
  in_file.oscillator_flag = 0;
  put_settings(in_file);
  program_.settings = two_averages();
  run("1Y<Enter>", settings_screen_of);
  // The file's Williams days and oscillator flag, the index turned on.
  EXPECT_EQ(
      settings_bytes(),
      "\"INDEX\",1,\"MOVING AVE\",1,10,1,20,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",0,0,1,0,"
      "1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,21,9\r\n\"OSCFLAG\",0,9,1.5\r\n");
}

// No settings file is put in place first. Memory has a 20-day second average and the defaults a
// 30-day one, so the 30 in the expected text shows which of them the dialog started from.
TEST_F(SettingsScreen, AMissingFileIsWrittenWithTheDefaultsAndTheDialogStartsFromThem) {
  program_.settings = two_averages();
  run("1Y<Enter>", settings_screen_of);
  // The defaults, not the settings in memory, with the index turned on.
  EXPECT_EQ(
      settings_bytes(),
      "\"INDEX\",1,\"MOVING AVE\",1,10,1,30,\"OVERBOUGHT/SOLD\",0,.7,.3,\"LINEFLAGS\",0,0,1,0,"
      "1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,14\r\n\"OSCFLAG\",1,10,1.5\r\n");
  // The first reading creates the file, so later ones must find it and stay quiet.
  ASSERT_EQ(keys_.notices.size(), 1u) << "said once";
  EXPECT_NE(keys_.notices[0].find("the default settings are written there"), std::string::npos);
}

TEST_F(SettingsScreen, AMissingFileThatCannotBeWrittenLeavesTheDefaultsInUse) {
  // A full disk: the first save (of the defaults) fails, the dialog goes on
  // from the defaults and its own save, the second, writes them.
  vt::testing::FailingFiles files;
  // Fails just the first write with "no space left", so the save of the defaults is lost and the
  // dialog's own save gets through.
  files.fail(vt::testing::FailingFiles::Op::Write, 1, ENOSPC);
  machine_.drives.set_file_layer(&files);
  program_.settings = two_averages();
  run("1Y<Enter>", settings_screen_of);
  // The layer is a local object while the machine belongs to the fixture, so it has to be taken
  // off before this test returns. The check below then reads the real file.
  machine_.drives.set_file_layer(nullptr);
  EXPECT_EQ(
      settings_bytes(),
      "\"INDEX\",1,\"MOVING AVE\",1,10,1,30,\"OVERBOUGHT/SOLD\",0,.7,.3,\"LINEFLAGS\",0,0,1,0,"
      "1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,14\r\n\"OSCFLAG\",1,10,1.5\r\n");
  ASSERT_EQ(keys_.notices.size(), 1u);
  // The notice must tell this case from the one above: the defaults are in use but were not
  // written at that point. The system's reason follows the colon and is left out of the
  // comparison.
  EXPECT_NE(
      keys_.notices[0].find("; the default settings are used, as it cannot be written there: "),
      std::string::npos)
      << keys_.notices[0];
}

// A file that exists but cannot be read is not treated like a missing one: the dialog stops with
// an error instead of putting the defaults over it.
TEST_F(SettingsScreen, DamagedFileStopsTheDialogWithoutWriting) {
  program_.settings = two_averages();
  // The first record breaks off after its third field, so the average flags and all that follows
  // are absent.
  write_host("VTRSETUP.40", "\"INDEX\",1,\"MOVING AVE\"\r\n");
  keys_.keys.clear();
  keys_.next = 0;
  try {
    run("1Y", settings_screen_of);
    // Reached when run() returns normally, which would mean that the damaged record was accepted.
    ADD_FAILURE() << "no error";
  } catch (const services::RunError& e) {
    // A plain try block is used so that both the code and the text can be checked; the text must
    // name the file.
    EXPECT_EQ(e.code(), services::err::kBadLayout);
    EXPECT_NE(std::string(e.what()).find("VTRSETUP.40"), std::string::npos);
  }
  // Same bytes as before: the error comes before anything is saved.
  EXPECT_EQ(settings_bytes(), "\"INDEX\",1,\"MOVING AVE\"\r\n");
}

// The rules behind the dialogs, called directly at and just beside their limits.
TEST(SettingsLimits, TypedNumbers) {
  EXPECT_EQ(days_at_least_one(0), 1);
  EXPECT_EQ(days_at_least_one(-2), 1);
  // Values above zero pass unchanged, even below one. The function replaces zero and negatives and
  // does not round up.
  EXPECT_EQ(days_at_least_one(.5f), .5f);
  // 0 is what a bare <Enter> amounts to at the dampening question, and it turns into the default.
  EXPECT_EQ(dampening_from_entry(0), 1.5f);
  // Both ends, 1.5 and 4, belong to the range. The neighbours 1.4 and 4.1 catch a limit that is
  // shifted or widened.
  const struct {
    float factor;
    bool accepted;
  } damp[] = {{1.5f, true}, {4, true}, {2.5f, true}, {1.4f, false}, {4.1f, false}, {-1, false}};
  for (const auto& c : damp) EXPECT_EQ(dampening_accepted(c.factor), c.accepted) << c.factor;
  EXPECT_FALSE(group_days_accepted(3));
  // 3.5 would pass if the entry were rounded to 4 first, so the limit applies to the number as
  // typed.
  EXPECT_FALSE(group_days_accepted(3.5f));
  EXPECT_TRUE(group_days_accepted(4));
  EXPECT_FALSE(relative_strength_accepted(1));
  // The same check against rounding: 1.5 must not count as 2.
  EXPECT_FALSE(relative_strength_accepted(1.5f));
  EXPECT_TRUE(relative_strength_accepted(2));
  EXPECT_FALSE(williams_days_accepted(0));
  // Any fraction above zero will do here, unlike the two limits above; the dialog case that stores
  // .5 relies on it.
  EXPECT_TRUE(williams_days_accepted(.5f));
}

}  // namespace
}  // namespace vt::vtrega4s::charts
