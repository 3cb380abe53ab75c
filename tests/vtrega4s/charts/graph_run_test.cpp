// The graph run on key scripts: run start, settings entry, index fund
// choice, day range, the fund loop and the review question.
#include "vtrega4s/charts/graph_run.h"

#include <gtest/gtest.h>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "services/errors.h"
#include "tests/support/chart_flow.h"
#include "tests/support/default_settings.h"

namespace vt::vtrega4s::charts {
namespace {

using testing::ChartFlow;
using testing::Seen;

// Plays key scripts through graph_run and checks its flow from the screens recorded as keys were
// read, the Step it returns and the state it leaves in program_. SetUp gives the program plain
// settings both in memory and on disk, so a test that wants other settings changes one or the
// other before it starts the run. Tests of the chart loop fill the table in memory and enter at
// AfterLoad, while tests of the run start write C/FUNDS, clear the table and let the run load it.
// The helpers turn keys_.seen into lists of charts and questions; since these hold one entry per
// recorded screen, two keys read at the same question give two entries.
class GraphRun : public ChartFlow {
 protected:
  void SetUp() override {
    ChartFlow::SetUp();
    program_.settings = testing::plain_settings();
    put_settings(program_.settings);
  }
  // Runs the settings entry (data in memory) on the keys.
  program::Step after_load(const std::string& script) {
    // The step keeps this initial value if graph_run does not return, so the check on `done` tells
    // a script that is too short from a wrong result.
    program::Step step{};
    bool done = run(
        script, [&](program::MainProgram& p) { step = graph_run(p, program::Entry::AfterLoad); });
    EXPECT_TRUE(done) << "the keys ran out";
    return step;
  }
  // The screens on which a chart was waiting for its keys, by their titles.
  std::vector<std::string> chart_titles() const {
    std::vector<std::string> titles;
    for (const Seen& s : keys_.seen) {
      if (s.mode == services::Mode::Graphics) {
        std::string t = s.row(23);
        // The title ends at its first ')'. On a row without one, npos + 1 wraps to 0 and the entry
        // is an empty string, which still counts as a chart.
        titles.push_back(t.substr(0, t.find(')') + 1));
      }
    }
    return titles;
  }
  // The funds asked about, in order.
  std::vector<std::string> funds_asked() const {
    std::vector<std::string> asked;
    for (const Seen& s : keys_.seen) {
      if (s.mode == services::Mode::Text && s.shows(1, 1, "WOULD YOU LIKE TO GRAPH THE ")) {
        // The prompt matched above is 28 characters long, so the fund's name starts in column 29.
        std::string row = s.row(1, 29);
        asked.push_back(row.substr(0, row.find(" FUND?")));
      }
    }
    return asked;
  }
  void three_funds(int days = 30) {
    load_table({rising(days, 10), rising(days, 50, -.5f), rising(days, 7, .1f)},
               {"GROWTH", "BONDS", "INCOME"});
  }
};

TEST_F(GraphRun, DayRangeScreenAndDefaultRange) {
  load_table({rising(60, 10)}, {"GROWTH"});
  // The first Enter leaves the settings screen, the next two take the default starting and ending
  // days, Y draws the chart, Enter leaves it and N declines the review.
  program::Step step = after_load("<Enter><Enter><Enter>Y<Enter>N");
  EXPECT_EQ(step, (program::Step{program::Flow::TimeSaver}));
  // The screen of the ending day question.
  const Seen* range = nullptr;
  // The last match wins, which is the latest recorded screen that still shows the ending day
  // question.
  for (const Seen& s : keys_.seen) {
    if (s.find_row("SELECT ENDING DAY") != 0) range = &s;
  }
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->row(1),
            "CURRENTLY THERE ARE  60  DAYS OF DATA THAT CAN BE GRAPHED. PLEASE DEFINE THE    ");
  // The number 60 stands in columns 22 and 23; column 25 is the blank before DAYS, which already
  // has the colour of the text after the number.
  EXPECT_EQ(range->cell(1, 22).fg, 14);
  EXPECT_EQ(range->cell(1, 25).fg, 11);
  EXPECT_TRUE(range->shows(2, 1, "STARTING AND ENDING DAYS FOR THE GRAPH(S):"));
  // With 60 days the start may be at most 59, and the end at least 2 after a start on day 1, so a
  // range spans two days or more.
  EXPECT_TRUE(range->shows(5, 1, "SELECT STARTING DAY FOR GRAPH (1- 59 ) < 1 >? "));
  EXPECT_EQ(range->cell(5, 7).fg, 13);
  EXPECT_TRUE(range->shows(6, 1, "SELECT ENDING DAY FOR GRAPH (2- 60 ) < 60 >? "));
  EXPECT_EQ(chart_titles(), (std::vector<std::string>{"GROWTH FUND (DAY 1 - 60 )"}));
}

TEST_F(GraphRun, FundLoopWithSkipBackAndLastFund) {
  three_funds();
  // N skips GROWTH, B goes back to it, N again, Y draws BONDS, Enter leaves
  // its chart; N on the last fund shows the notice, Y still draws it.
  program::Step step = after_load("<Enter><Enter><Enter>NBNY<Enter>NY<Enter>N");
  EXPECT_EQ(step, (program::Step{program::Flow::TimeSaver}));
  EXPECT_TRUE(all_keys_read());
  // INCOME is listed twice because N on the last fund stays at its question, where the Y is then
  // read.
  EXPECT_EQ(funds_asked(),
            (std::vector<std::string>{"GROWTH", "BONDS", "GROWTH", "BONDS", "INCOME", "INCOME"}));
  EXPECT_EQ(chart_titles(),
            (std::vector<std::string>{"BONDS FUND (DAY 1 - 30 )", "INCOME FUND (DAY 1 - 30 )"}));
  // The screen of the second key at INCOME: the blinking notice.
  const Seen* notice = nullptr;
  for (const Seen& s : keys_.seen) {
    if (s.find_row("-- LAST FUND OF THIS FILE --") != 0) notice = &s;
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->shows(12, 26, "-- LAST FUND OF THIS FILE --"));
  EXPECT_EQ(notice->cell(12, 26).fg, 31);
  EXPECT_TRUE(notice->shows(1, 1, "WOULD YOU LIKE TO GRAPH THE INCOME FUND? <default=Y>"));
  EXPECT_EQ(notice->cell(1, 29).fg, 14);
  EXPECT_TRUE(notice->shows(3, 1, "    <Y>es   <N>o   <Q>uit   <B>ack to previous graph   "));
  EXPECT_EQ(notice->cell(3, 5).fg, 12);
  // The review question.
  const Seen& review = last_seen();
  EXPECT_TRUE(review.shows(12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"));
  EXPECT_TRUE(review.shows(14, 37, "<Y/N>"));
  EXPECT_EQ(review.cell(12, 18).fg, 14);
}

TEST_F(GraphRun, BackOnTheFirstFundAndBackFromTheThird) {
  three_funds();
  // B on GROWTH stays there, as no fund comes before it. N, N and B then lead through BONDS and
  // INCOME back to BONDS, where Enter takes the default Y and a second Enter leaves the chart. Q
  // at INCOME goes to the review question, which gets a `?` before the N.
  after_load("<Enter><Enter><Enter>BNNB<Enter><Enter>Q?N");
  EXPECT_EQ(funds_asked(),
            (std::vector<std::string>{"GROWTH", "GROWTH", "BONDS", "INCOME", "BONDS", "INCOME"}));
  EXPECT_EQ(chart_titles(), (std::vector<std::string>{"BONDS FUND (DAY 1 - 30 )"}));
}

TEST_F(GraphRun, QuitThenReviewAgainAsksSettingsAndANewRange) {
  three_funds();
  // Q at GROWTH leads to the review question and Y starts over at the settings screen. The new
  // range 5 to 10 must replace the earlier default of 1 to 30, which the title checks.
  program::Step step = after_load("<Enter><Enter><Enter>QY<Enter>5<Enter>10<Enter>Y<Enter>QN");
  EXPECT_EQ(step, (program::Step{program::Flow::TimeSaver}));
  int settings_screens = 0;
  for (const Seen& s : keys_.seen) {
    settings_screens += s.shows(2, 25, "- CURRENT SETTINGS FOR GRAPHS -");
  }
  EXPECT_EQ(settings_screens, 2);
  EXPECT_EQ(chart_titles(), (std::vector<std::string>{"GROWTH FUND (DAY 5 - 10 )"}));
}

TEST_F(GraphRun, RangesTheTableCannotShowAreAskedAgain) {
  three_funds(20);
  // 5 to 3, 20 to the default, 1 to 21, 2.5 to 8, 0 to -4: each asked again;
  // then 3 to the default.
  after_load(
      "<Enter>5<Enter>3<Enter>20<Enter><Enter>1<Enter>21<Enter>2.5<Enter>8<Enter>"
      "0<Enter>-4<Enter>3<Enter><Enter>Y<Enter>QN");
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(chart_titles(), (std::vector<std::string>{"GROWTH FUND (DAY 3 - 20 )"}));
  int range_screens = 0;
  for (const Seen& s : keys_.seen) range_screens += s.shows(5, 1, "SELECT STARTING DAY");
  // Six ranges are entered, but typing one can record several screens with this prompt, so only a
  // lower bound is checked.
  EXPECT_GE(range_screens, 6);
}

TEST_F(GraphRun, IndexFundChoiceAsksUntilAFundOfTheFile) {
  three_funds();
  program_.settings.index_flag = 1;
  // For three funds, 0 and 4 are out of range and 1.5 is not a whole number; 2 selects BONDS. That
  // makes four askings.
  after_load("<Enter>0<Enter>4<Enter>1.5<Enter>2<Enter><Enter><Enter>Y<Enter>QN");
  EXPECT_TRUE(all_keys_read());
  // The question with nothing typed yet, once per asking.
  std::string question = "WHICH FUND DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ? ";
  // Padding to the full row width makes the comparison exact: a row with a digit already typed
  // differs, so the screens recorded during typing are not counted.
  question.resize(services::kCols, ' ');
  int questions = 0;
  for (const Seen& s : keys_.seen) questions += s.row(23) == question;
  EXPECT_EQ(questions, 4);
  const Seen* chart = nullptr;
  for (const Seen& s : keys_.seen) {
    if (s.mode == services::Mode::Graphics) chart = &s;
  }
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->shows(23, 35, "DASHED 'INDEX LINE' COMPARES BONDS"));
}

TEST_F(GraphRun, IndexFlagOtherThanOneIsTurnedOff) {
  three_funds();
  program_.settings.index_flag = 2;
  // The script holds no answer to the index question; if it were asked, it would take the keys
  // meant for the day range.
  after_load("<Enter><Enter><Enter>Y<Enter>QN");
  EXPECT_EQ(program_.settings.index_flag, 0);
  EXPECT_EQ(chart_titles().size(), 1u);
}

TEST_F(GraphRun, RunStartLeavesWithX) {
  three_funds();
  program::Step step{};
  ASSERT_TRUE(run("x<Enter>",
                  [&](program::MainProgram& p) { step = graph_run(p, program::Entry::Start); }));
  EXPECT_EQ(step, (program::Step{program::Flow::MainMenu}));
  EXPECT_NE(keys_.seen.back().find_row("ENTER THE FILE TO BE GRAPHED.."), 0);
  EXPECT_NE(keys_.seen.back().find_row("(OR Enter <X>= EXIT TO MAIN MENU): "), 0);
}

TEST_F(GraphRun, RunStartReadsTheSettingsBeforeTheDataFile) {
  three_funds();
  std::string data = common::pricedata::format_data_file(program_.table, 0);
  write_host("C/FUNDS", data);
  for (const program::Entry entry : {program::Entry::Start, program::Entry::FilePrompt}) {
    // The file is written anew on each pass so that both entries meet the same damaged bytes.
    write_host("VTRSETUP.40", "\"INDEX\",oops\r\n");
    program_.table = {};
    // Both the keys and the read position are reset, so the second pass plays its own script from
    // the start.
    keys_.keys.clear();
    keys_.next = 0;
    try {
      run("FUNDS<Enter>", [entry](program::MainProgram& p) { graph_run(p, entry); });
      ADD_FAILURE() << "no error";
    } catch (const services::RunError& e) {
      EXPECT_EQ(e.code(), services::err::kBadLayout);
    }
    // An empty table shows that the settings error came before the load, although C/FUNDS is
    // valid.
    EXPECT_EQ(program_.table.fund_count, 0) << "the data file is not loaded first";
    EXPECT_EQ(settings_bytes(), "\"INDEX\",oops\r\n") << "a damaged file is left as it is";
  }
}

TEST_F(GraphRun, WithoutASettingsFileTheDefaultsAreWrittenAndTheRunGoesOn) {
  three_funds();
  write_host("C/FUNDS", common::pricedata::format_data_file(program_.table, 0));
  // SetUp has written this file, so it must be removed to get a run without settings.
  std::filesystem::remove(root_ / "VTRSETUP.40");
  program_.table = {};
  run("FUNDS<Enter>", [](program::MainProgram& p) { graph_run(p, program::Entry::Start); });
  EXPECT_EQ(settings_bytes(), vt::testing::kDefaultSettingsFile);
  EXPECT_EQ(program_.table.fund_count, 3) << "the data file is loaded";
  // The script ends with the file name, so the run stops where the settings screen waits for a
  // key.
  EXPECT_NE(keys_.seen.back().find_row("- CURRENT SETTINGS FOR GRAPHS -"), 0);
  EXPECT_EQ(keys_.notices.size(), 1u);
}

TEST_F(GraphRun, RunStartLoadsAndShowsTheSettings) {
  three_funds();
  std::string data = common::pricedata::format_data_file(program_.table, 0);
  write_host("C/FUNDS", data);
  program_.table = {};
  common::charts::Settings s = testing::plain_settings();
  s.williams_days = 33;
  put_settings(s);
  // The settings in memory are cleared after the file is written, so the 33 checked below can only
  // come from the file.
  program_.settings = {};
  run("FUNDS<Enter><Enter><Enter><Enter>QN",
      [](program::MainProgram& p) { graph_run(p, program::Entry::Start); });
  EXPECT_EQ(program_.table.fund_count, 3);
  EXPECT_EQ(program_.settings.williams_days, 33);
  EXPECT_TRUE(all_keys_read());
}

TEST_F(GraphRun, TooFewDaysEndAtTheMainMenu) {
  three_funds(9);
  std::string data = common::pricedata::format_data_file(program_.table, 0);
  write_host("C/FUNDS", data);
  program_.table = {};
  // Starting from Quit, the check for MainMenu passes only if the run returned that step itself.
  program::Step step{program::Flow::Quit};
  ASSERT_TRUE(run("FUNDS<Enter> ",
                  [&](program::MainProgram& p) { step = graph_run(p, program::Entry::Start); }));
  EXPECT_EQ(step, (program::Step{program::Flow::MainMenu}));
}

}  // namespace
}  // namespace vt::vtrega4s::charts
