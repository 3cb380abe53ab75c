// The graph run end to end: vtrega4s in the headless mode from the main
// menu's option 3, with the settings file in the working folder and the data
// file on drive C: the file prompt and the minimum of days, the missing or
// damaged settings file, which fund each key of the fund loop leads to, the
// last fund, the review question and a file without funds. The dialogs of
// the settings screen have their own file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"
#include "tests/support/plain_settings_run.h"

namespace vt {
namespace {

// The price curve and a five-day average.
common::charts::Settings usual_settings() {
  // The chart test below reads "MOV AVE = 5  DAYS" off the screen, so it depends on the first
  // average being on with this length. The test data has 12 days, which leaves the five-day
  // average something to draw.
  common::charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 5;
  return s;
}

// The drive question, then option 3 of the main menu and the file FUNDS.
const std::string kGraphs = "C3<Enter>FUNDS<Enter>";

// Each test starts with a drive C holding FUNDS and a sound settings file in the working folder. A
// test that needs another state removes or overwrites these before it runs the program.
class GraphRunFlow : public testing::HeadlessRun {
 protected:
  void SetUp() override {
    // The base class goes first, since the lines after it put files into the folder that fx_
    // manages.
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    // Two funds in this order matter: the key scripts graph GROWTH first, and BONDS is then the
    // last fund, where "N" brings up the notice. Twelve days also clear the minimum of ten.
    fx_.write_file("C/FUNDS", testing::data_file({{"GROWTH", testing::prices(12, 10, 1)},
                                                  {"BONDS", testing::prices(12, 50, -1)}}));
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(usual_settings()));
  }
};

TEST_F(GraphRunFlow, FromTheFilePromptToTheTimeSaverMenu) {
  // The first Enter leaves the settings screen and the next two accept the offered first and last
  // day. "Y" draws GROWTH and Enter leads on to BONDS. "N" there only shows the last fund notice,
  // so the "Y" after it still draws BONDS, and Enter then reaches the review question.
  auto r = fx_.run("vtrega4s", kGraphs +
                                   "<snap settings><Enter><Enter><Enter><snap fund>Y"
                                   "<snap chart><Enter>N<snap last>Y<Enter><snap review>N"
                                   "<snap saver>");
  // The same status is expected of the run with a refused settings file further down, so it can't
  // tell success from refusal; the screens do that.
  EXPECT_EQ(r.status, 3) << r.err;
  auto settings = fx_.load_snapshot("settings");
  EXPECT_TRUE(settings.text(2, 25, 31) == "- CURRENT SETTINGS FOR GRAPHS -") << settings.screen();
  EXPECT_EQ(settings.text(5, 72, 5), "<YES>");
  auto fund = fx_.load_snapshot("fund");
  EXPECT_EQ(fund.text(1, 1, 52), "WOULD YOU LIKE TO GRAPH THE GROWTH FUND? <default=Y>")
      << fund.screen();
  auto chart = fx_.load_snapshot("chart");
  EXPECT_EQ(chart.text(23, 1, 25), "GROWTH FUND (DAY 1 - 12 )") << chart.screen();
  EXPECT_EQ(chart.fg(23, 1), 14);
  EXPECT_EQ(chart.text(1, 1, 33), "<I>ND. SCN. <L>INES <ENTER>=CONT.");
  EXPECT_EQ(chart.text(1, 40, 17), "MOV AVE = 5  DAYS");
  EXPECT_EQ(chart.pixel(60, 100), 1);
  EXPECT_EQ(chart.pixel(600, 38), 1);
  auto last = fx_.load_snapshot("last");
  EXPECT_EQ(last.text(12, 26, 28), "-- LAST FUND OF THIS FILE --") << last.screen();
  EXPECT_TRUE(last.blink(12, 26));
  EXPECT_EQ(last.fg(12, 26), 15);
  auto review = fx_.load_snapshot("review");
  EXPECT_EQ(review.text(12, 18, 47), "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?");
  auto saver = fx_.load_snapshot("saver");
  // find_row gives the row counted from 1, or 0 when the text is nowhere on the screen. "Not 0"
  // therefore means shown, and "equal to 0" means absent.
  EXPECT_NE(saver.find_row("( For data CURRENTLY loaded)"), 0) << saver.screen();
}

// A missing settings file is made with the defaults, said once, and the run
// goes on to the settings screen showing them; a dialog then reads it back.
TEST_F(GraphRunFlow, AMissingSettingsFileIsWrittenWithTheDefaultsAndTheRunGoesOn) {
  // SetUp has just written this file, so it has to go before the program starts.
  std::filesystem::remove(fx_.path("VTRSETUP.40"));
  auto r = fx_.run("vtrega4s", kGraphs + "<snap settings>721<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  auto settings = fx_.load_snapshot("settings");
  EXPECT_EQ(settings.find_row("FILE DOES NOT EXIST"), 0) << settings.screen();
  EXPECT_EQ(settings.text(2, 25, 31), "- CURRENT SETTINGS FOR GRAPHS -") << settings.screen();
  EXPECT_EQ(settings.text(5, 72, 5), "<YES>");
  EXPECT_NE(settings.row(8).find("< 30 >"), std::string::npos) << settings.screen();
  // The notice is expected to give the folder with symbolic links resolved. Comparing with the
  // plain root would fail wherever the temporary folder is reached through a link.
  const std::string notice = "the settings file VTRSETUP.40 was not in " +
                             std::filesystem::canonical(fx_.root()).string() +
                             "; the default settings are written there\n";
  const auto first = r.err.find(notice);
  EXPECT_NE(first, std::string::npos) << r.err;
  // The search for a repeat starts one character past the first hit. If there was no hit, npos + 1
  // wraps to 0 and the whole text is searched again, which is harmless.
  EXPECT_EQ(r.err.find(notice, first + 1), std::string::npos) << "said once\n" << r.err;
  // The whole file is compared, down to ".7" without a leading zero and the CR LF line ends, so a
  // dialog that disturbed a group it does not handle would fail here too.
  EXPECT_EQ(
      fx_.read_file("VTRSETUP.40"),
      "\"INDEX\",0,\"MOVING AVE\",1,10,1,30,\"OVERBOUGHT/SOLD\",0,.7,.3,\"LINEFLAGS\",0,0,1,0,1,"
      "\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,21,14\r\n\"OSCFLAG\",1,10,1.5\r\n")
      << "dialog 7 starts from the defaults written";
}

TEST_F(GraphRunFlow, DamagedSettingsFileIsRefusedNamingItAndLeftAlone) {
  const auto files = testing::damaged_files("settings");
  // With an empty list the loop would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string& damaged = file.bytes;
    fx_.write_file("VTRSETUP.40", damaged);
    auto r = fx_.run("vtrega4s", kGraphs + "<snap refused>X<Enter>");
    EXPECT_EQ(r.status, 3) << r.err;
    auto refused = fx_.load_snapshot("refused");
    // The row of the message is looked up by the file name, and the prompt must stand directly
    // below it. The check that follows has to stop the test on 0, because row + 1 would then point
    // at an unrelated line.
    int row = refused.find_row("VTRSETUP.40");
    ASSERT_NE(row, 0) << refused.screen();
    EXPECT_EQ(refused.text(row + 1, 1, 21), "ENTER THE FILE TO BE ");
    // Unlike a missing file, a damaged one must not be replaced by the defaults: its bytes stay as
    // they were.
    EXPECT_EQ(fx_.read_file("VTRSETUP.40"), damaged);
  }
}

// A file without funds with the index setting on: there is no index fund to
// choose, so the run goes from the settings screen straight to the day range
// and on to the review question.
TEST_F(GraphRunFlow, FileWithoutFundsSkipsTheIndexQuestion) {
  // No funds but 12 days: the day count is above the minimum of ten, so the run gets past the file
  // prompt and the range screen reports 12.
  fx_.write_file("C/EMPTY", "0,12\r\n");
  common::charts::Settings s = testing::plain_settings();
  s.index_flag = 1;
  fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(s));
  // Enter leaves the settings screen, and two more accept the days. With no fund to ask about, the
  // review question comes next. "Y" and Enter go round through the settings screen once more, so
  // "range" and "again" show the same question on the first and second pass.
  auto r = fx_.run("vtrega4s",
                   "C3<Enter>EMPTY<Enter><Enter><snap range><Enter><Enter><snap review>"
                   "Y<Enter><snap again><Enter><Enter>N<snap menu>");
  ASSERT_EQ(r.status, 3) << r.err;
  for (const char* name : {"range", "again"}) {
    SCOPED_TRACE(name);
    const auto range = fx_.load_snapshot(name);
    EXPECT_TRUE(range.shows(1, 1, "CURRENTLY THERE ARE  12  DAYS OF DATA THAT CAN BE GRAPHED."))
        << range.screen();
    EXPECT_EQ(range.find_row("INDEX"), 0) << range.screen();
  }
  const auto review = fx_.load_snapshot("review");
  EXPECT_TRUE(review.shows(12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"))
      << review.screen();
  const auto menu = fx_.load_snapshot("menu");
  EXPECT_NE(menu.find_row("1.) GRAPH DATA"), 0) << menu.screen();
  EXPECT_EQ(fx_.read_file("C/EMPTY"), "0,12\r\n");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

using testing::kPlainLineOne;
using testing::kPlainLineTwo;
using testing::kSettings;

// On from the settings screen with Enter at both day questions: the first
// fund question.
const std::string kFirstFund = kSettings + "<Enter><Enter><Enter>";

class GraphRunSteps : public testing::PlainSettingsRun {};

struct Text {
  int row;
  int col;
  std::string text;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only. The keys start at the question for ALPHA, the first of three funds.
struct LoopCase {
  const char* name;
  std::string keys;  // typed at the first fund question
  std::vector<Text> texts;
};

std::string question(const std::string& fund) {
  return "WOULD YOU LIKE TO GRAPH THE " + fund + " FUND? <default=Y>";
}

// The list is built on the first call, so it is ready whenever the test framework asks for its
// size, and the references handed out stay valid.
const std::vector<LoopCase>& loop_cases() {
  // For example, "NNBY" skips ALPHA and BETA, steps back from GAMMA to BETA and draws BETA. In
  // "NNNY" the third "N" has no fund to go on to, so GAMMA stays current and "Y" draws it.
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

// The parameter is an index into loop_cases(). WithParamInterface is used because the fixture base
// already brings in the framework's Test class, which TestWithParam would add a second time.
class FundLoopKeys : public GraphRunSteps, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FundLoopKeys, KeysLeadTo) {
  const LoopCase& c = loop_cases()[GetParam()];
  auto shot = play(kFirstFund + c.keys);
  for (const Text& t : c.texts) {
    // Just as many characters are read as the expected text has, so whatever follows it on the row
    // is not checked.
    EXPECT_EQ(shot.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << t.row << "," << t.col << "\n"
        << shot.screen();
  }
}

// The end of the range is exclusive, so a case added to the table is picked up with no change
// here.
INSTANTIATE_TEST_SUITE_P(Keys, FundLoopKeys, ::testing::Range<std::size_t>(0, loop_cases().size()),
                         [](const auto& info) { return loop_cases()[info.param].name; });

TEST_F(GraphRunSteps, ReviewAgainAsksTheIndexFundAgain) {
  // The first 10 characters of the plain line, the quoted INDEX, a comma, a one-digit flag and a
  // comma, are cut off and put back with the flag at 1. The rest of the settings stays plain.
  fx_.write_file("VTRSETUP.40",
                 "\"INDEX\",1," + kPlainLineOne.substr(10) + "\r\n" + kPlainLineTwo + "\r\n");
  // The "2" answers the index question on the first pass. After "Q", "Y" and Enter, the question
  // must come up again instead of the earlier answer being kept.
  auto shot = play(kSettings + "<Enter>2<Enter><Enter><Enter>QY<Enter>");
  EXPECT_EQ(shot.text(23, 1, 66),
            "WHICH FUND DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ? ")
      << shot.screen();
}

TEST_F(GraphRunSteps, NoOnTheLastFundBlinksAndWaits) {
  auto shot = play(kFirstFund + "NNN");
  EXPECT_EQ(shot.text(1, 1, 51), question("GAMMA")) << shot.screen();
  EXPECT_EQ(shot.text(12, 26, 28), "-- LAST FUND OF THIS FILE --");
  // Every cell of the 28-character notice is checked, columns 26 to 53, so a colour or blink that
  // covers only part of it is caught.
  for (int col = 26; col < 26 + 28; ++col) {
    EXPECT_EQ(shot.fg(12, col), 15) << col;
    EXPECT_TRUE(shot.blink(12, col)) << col;
  }
  // A second "N" changes nothing: the same notice, still waiting.
  auto again = play(kFirstFund + "NNNN");
  EXPECT_EQ(again.rows, shot.rows);
}

TEST_F(GraphRunSteps, FilePromptColoursAndTheWayBack) {
  // No Enter follows "SH", so the prompt is still open and the typed letters can be seen.
  auto prompt = play("C3<Enter>SH");
  const int row = prompt.find_row("ENTER THE FILE TO BE GRAPHED..");
  ASSERT_NE(row, 0) << prompt.screen();
  EXPECT_EQ(prompt.fg(row, 1), 11);
  // "ENTER THE FILE TO BE " takes 21 columns, so GRAPHED fills 22 to 28 and the dots start at 29,
  // back in the first colour.
  EXPECT_EQ(prompt.fg(row, 22), 9) << "the word GRAPHED";
  EXPECT_EQ(prompt.fg(row, 29), 11);
  EXPECT_EQ(prompt.text(row + 1, 1, 38), "(OR Enter <X>= EXIT TO MAIN MENU): SH ");
  EXPECT_EQ(prompt.fg(row + 1, 1), 11);
  // The text before the typed name is 35 columns long, which puts the "S" at 36.
  EXPECT_EQ(prompt.fg(row + 1, 36), 10) << "the typed name";
  for (const char* exit : {"X", "x"}) {
    auto menu = play(std::string("C3<Enter>") + exit + "<Enter>");
    EXPECT_NE(menu.find_row(" 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     "), 0)
        << exit << "\n"
        << menu.screen();
    EXPECT_EQ(menu.find_row("ENTER THE FILE TO BE GRAPHED.."), 0) << exit;
  }
}

TEST_F(GraphRunSteps, NineDaysNeverReachTheChartsTenDo) {
  // The two files sit on either side of the limit: 9 days are turned away before the settings
  // screen, and 10 get through to the range question.
  fx_.write_file("C/NINE", testing::one_fund_file(9, "SHORT", 20));
  fx_.write_file("C/TEN", testing::one_fund_file(10, "SHORT", 20));
  auto nine = play("C3<Enter>NINE<Enter>");
  EXPECT_NE(nine.find_row("A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH."), 0)
      << nine.screen();
  EXPECT_EQ(nine.find_row("- CURRENT SETTINGS FOR GRAPHS -"), 0);
  auto ten = play("C3<Enter>TEN<Enter><Enter>");
  EXPECT_TRUE(ten.shows(1, 1, "CURRENTLY THERE ARE  10  DAYS")) << ten.screen();
}

}  // namespace
}  // namespace vt
