// The daily update: the entry screen, one closing price per fund, the price
// check with its correction, and the save with the new day appended.
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/file_lock.h"
#include "tests/support/failing_files.h"
#include "tests/support/main_flow_run.h"
#include "vtrega4s/pricedata/daily_update.h"

namespace vt::testing {
namespace {

using vtrega4s::program::Entry;
using vtrega4s::program::Flow;
using vtrega4s::program::Step;

// Runs the daily update on scripted keys against small data files and checks the screen cells, the
// returned step, the table in memory and the bytes on disk. Each test writes a file, then passes a
// script to update(), which gives no step when the keys run out while the flow still waits; tests
// stop a script early to look at a screen in mid-flow. A full pass is the file name, one price per
// fund, Y at the check and Enter after the save. The save tests add disk errors, a rival program
// and a held lock.
std::string chr(int c, int count = 1) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(c));
}

// The fixture keeps one machine, key list and program table for a whole test, so a second update()
// in the same test must first clear the keys and set the read position back to 0.
class DailyUpdate : public MainFlowRun {
 protected:
  void SetUp() override {
    MainFlowRun::SetUp();
    // Option 1 is the daily update in the main program's menu; it is set here because these tests
    // call the flow directly and no menu choice sets it.
    program_.active_option = 1;
  }
  // The result is empty when the script ends before the flow returns, so EXPECT_FALSE(update(...))
  // means the flow was still waiting for a key. Entry::FilePrompt starts at the file question
  // without drawing a new screen.
  std::optional<Step> update(const std::string& script, Entry entry = Entry::Start) {
    return run(script, [entry](vtrega4s::program::MainProgram& p) {
      return vtrega4s::pricedata::daily_update(p, entry);
    });
  }
  // Funds A, B and C with `days` days of prices.
  void put_abc(const std::string& name, int days) {
    // Prices rise by 1 a day from the given start: with 3 days B holds 20, 21 and 22, so its last
    // price is 22. The different starts show up a mix-up between funds.
    put_funds(name, {{"A", prices(days, 10)}, {"B", prices(days, 20)}, {"C", prices(days, 30)}},
              days);
  }
};

// The script ends after the file name, so the checks see the first fund's entry screen as it waits
// for a price.
TEST_F(DailyUpdate, EntryScreenOfAFileWithoutDays) {
  put_file("NEWF", "2,0\r\n\"GROWTH FUND\"\r\n\"INDEX\"\r\n");
  EXPECT_FALSE(update("NEWF<Enter>"));
  // The frame is 46 columns wide, a corner, 44 line characters and a corner, which puts the right
  // edge at 18 + 45 = 63, where the next rows look for it.
  EXPECT_TRUE(shows(2, 18, chr(201) + chr(205, 44) + chr(187))) << screen();
  EXPECT_TRUE(shows(3, 18, chr(186)));
  EXPECT_TRUE(shows(3, 63, chr(186)));
  EXPECT_TRUE(shows(4, 18, chr(200) + chr(205, 44) + chr(188)));
  EXPECT_EQ(cell(2, 18).fg, 15);
  EXPECT_TRUE(shows(3, 20, "ENTER THE CLOSING PRICE FOR EACH FUND..."));
  EXPECT_EQ(cell(3, 20).fg, 11);
  // The words CLOSING PRICE cover columns 30 to 42 and have their own colour; column 43 is back to
  // the colour of the sentence.
  EXPECT_EQ(cell(3, 30).fg, 14);
  EXPECT_EQ(cell(3, 43).fg, 11);
  EXPECT_TRUE(shows(6, 17, "( Enter <X> to abandon and return to MAIN MENU )"));
  EXPECT_EQ(cell(6, 17).fg, 10);

  EXPECT_TRUE(shows(10, 23, "CURRENT DATA FILE:NEWF"));
  // The labels end at column 40 so that the values all start at column 41. The colour checks sit
  // on both sides of that border.
  EXPECT_EQ(cell(10, 23).fg, 14);
  EXPECT_EQ(cell(10, 41).fg, 15);
  EXPECT_EQ(cell(10, 41).bg, 1);
  EXPECT_TRUE(shows(12, 30, "FUND/STOCK:GROWTH FUND"));
  EXPECT_EQ(cell(12, 41).bg, 1);
  // The first day of a file shows day 0, which holds 0.
  EXPECT_TRUE(shows(14, 30, "LAST PRICE:  0.00"));
  EXPECT_EQ(cell(14, 41).fg, 15);
  EXPECT_EQ(cell(14, 41).bg, 1);
  EXPECT_TRUE(shows(16, 27, "TODAY'S PRICE:"));
  EXPECT_EQ(cell(16, 41).bg, 15);
  // The entry box covers columns 41 to 47, seven cells; column 48 must already have the black
  // background.
  EXPECT_EQ(cell(16, 47).bg, 15);
  EXPECT_EQ(cell(16, 48).bg, 0);
  EXPECT_TRUE(shows(20, 33, "RECORD: 1  OF  2 "));
  EXPECT_EQ(cell(20, 41).fg, 13);
  // Each number is printed with a blank on either side, so the colour changes at the blank: column
  // 43 belongs to OF, and column 47 is the blank before the 2.
  EXPECT_EQ(cell(20, 43).fg, 11);
  EXPECT_EQ(cell(20, 47).fg, 13);
}

TEST_F(DailyUpdate, FirstUpdateOfAFileWithoutDaysSavesDayOneOnly) {
  put_file("NEWF", "2,0\r\n\"GROWTH FUND\"\r\n\"INDEX\"\r\n");
  // Y is taken as a single key, without Enter. The last Enter answers the wait that follows the
  // save.
  EXPECT_EQ(update("NEWF<Enter>12.5<Enter>.75<Enter>y<Enter>"), Step{Flow::TimeSaver});
  EXPECT_EQ(file("NEWF"), "2,1\r\n\"GROWTH FUND\"\r\n12.5\r\n\"INDEX\"\r\n.75\r\n");
  EXPECT_EQ(program_.table.days(), 1);
  // A group sum adds each fund's price divided by its price on day 1. On day 1 itself each fund
  // gives 1, so two funds give 2 whatever was typed.
  EXPECT_FLOAT_EQ(program_.table.group_sums[1], 2);
}

TEST_F(DailyUpdate, SecondFundShowsItsOwnNameLastPriceAndRecord) {
  put_abc("F", 3);
  update("F<Enter>99<Enter>");
  // The 37 blanks after the one-letter name check that the rest of the name field is empty, so
  // nothing of a longer earlier name could stay behind.
  EXPECT_TRUE(shows(12, 30, "FUND/STOCK:B" + std::string(37, ' '))) << screen();
  EXPECT_TRUE(shows(14, 30, "LAST PRICE: 22.00"));
  EXPECT_TRUE(shows(20, 33, "RECORD: 2  OF  3 "));
  // The entry box is empty again.
  EXPECT_TRUE(shows(16, 41, std::string(7, ' ')));
}

// The third fund fills the first row of the list, so the question comes on row 5 with row 4 left
// blank. The prices show without padding or added decimals.
TEST_F(DailyUpdate, PriceCheckRowOfThreeFunds) {
  put_abc("F", 2);
  update("F<Enter>12.5<Enter>8<Enter>101.25<Enter>");
  EXPECT_TRUE(shows(1, 1, "PLEASE CHECK THE PRICES YOU HAVE JUST ENTERED...")) << screen();
  EXPECT_EQ(cell(1, 1).fg, 14);
  EXPECT_EQ(cell(1, 8).fg, 11);
  EXPECT_TRUE(shows(3, 1, " 1 .) A- 12.5 "));
  EXPECT_TRUE(shows(3, 26, " 2 .) B- 8 "));
  EXPECT_TRUE(shows(3, 53, " 3 .) C- 101.25 "));
  EXPECT_TRUE(shows(5, 1, "IS EVERYTHING CORRECT..<Y/N> ?"));
  EXPECT_EQ(row_text(4), std::string(80, ' '));
}

// Where the question lands after the list, for files of 1 to 10 funds.
struct CheckLayout {
  int funds;
  // Follows 4 + funds / 3 in whole numbers: 2 funds give row 4, 3 give row 5 and 10 give row 7. A
  // full row moves the question down even when no further fund follows.
  int question_row;
};
// Gives the test runner a readable name for a failing case in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const CheckLayout& c) {
  return out << c.funds << " funds";
}

class PriceCheckLayout : public DailyUpdate, public ::testing::WithParamInterface<CheckLayout> {};

TEST_P(PriceCheckLayout, ListsThreeToARowAndAsksBelow) {
  const int n = GetParam().funds;
  std::vector<Fund> funds;
  std::string keys = "F<Enter>";
  for (int f = 1; f <= n; ++f) {
    // Names and prices both come from the fund number, F4 with 40 for example, so an entry in the
    // wrong place cannot pass for another.
    funds.push_back({"F" + std::to_string(f), prices(1, 1)});
    keys += std::to_string(f * 10) + "<Enter>";
  }
  put_funds("F", funds, 1);
  update(keys);
  static constexpr int kColumns[3] = {1, 26, 53};
  for (int f = 1; f <= n; ++f) {
    // Fund 5 lands on row 3 + 4 / 3 = 4 and in column kColumns[4 % 3] = 26.
    const int row = 3 + (f - 1) / 3;
    const std::string entry =
        " " + std::to_string(f) + " .) F" + std::to_string(f) + "- " + std::to_string(f * 10) + " ";
    EXPECT_TRUE(shows(row, kColumns[(f - 1) % 3], entry)) << "fund " << f << "\n" << screen();
  }
  EXPECT_TRUE(shows(GetParam().question_row, 1, "IS EVERYTHING CORRECT..<Y/N> ?")) << screen();
}

// The counts lie on both sides of a full row: 2 and 3, 3 and 4, then 6 as two full rows and 10 as
// three full rows with one fund over.
INSTANTIATE_TEST_SUITE_P(Funds, PriceCheckLayout,
                         ::testing::Values(CheckLayout{1, 4}, CheckLayout{2, 4}, CheckLayout{3, 5},
                                           CheckLayout{4, 5}, CheckLayout{6, 6},
                                           CheckLayout{10, 7}));

// The nameless fund still takes a price, the 5, but its place from column 26 to 52 stays blank.
// Fund 3 keeps its number and column, so the number shown is still the one to type for a
// correction.
TEST_F(DailyUpdate, FundWithoutNameIsLeftOutOfTheCheck) {
  put_file("F", "3,1\r\n\"A\"\r\n1\r\n\"\"\r\n2\r\n\"C\"\r\n3\r\n");
  update("F<Enter>4<Enter>5<Enter>6<Enter>");
  EXPECT_TRUE(shows(3, 1, " 1 .) A- 4 ")) << screen();
  EXPECT_EQ(row_text(3, 26, 27), std::string(27, ' '));
  EXPECT_TRUE(shows(3, 53, " 3 .) C- 6 "));
}

TEST_F(DailyUpdate, CorrectionShowsTheCheckAgainAndSavesTheCorrectedPrice) {
  put_abc("F", 2);
  // N is a single key; then come the fund number and the new price, each with Enter. The script
  // stops at the second check, so this run saves nothing and the file still has 2 days.
  update("F<Enter>12.5<Enter>8<Enter>101.25<Enter>n2<Enter>9.75<Enter>");
  EXPECT_TRUE(shows(3, 26, " 2 .) B- 9.75 ")) << screen();
  EXPECT_TRUE(shows(3, 1, " 1 .) A- 12.5 "));
  EXPECT_TRUE(shows(5, 1, "IS EVERYTHING CORRECT..<Y/N> ?"));
  // The second run starts from the first key again and plays the same entries through to Y. The
  // file ends with 3 days, which shows that one day was added over the two runs.
  keys_.keys.clear();
  keys_.next = 0;
  EXPECT_EQ(update("F<Enter>12.5<Enter>8<Enter>101.25<Enter>n2<Enter>9.75<Enter>y<Enter>"),
            Step{Flow::TimeSaver});
  EXPECT_EQ(
      file("F"),
      data_file({{"A", {10, 11, 12.5f}}, {"B", {20, 21, 9.75f}}, {"C", {30, 31, 101.25f}}}, 3));
}

TEST_F(DailyUpdate, CorrectionScreen) {
  put_abc("F", 2);
  // The script stops once the fund is chosen, while the new price is being asked for under the
  // name of fund 2.
  update("F<Enter>1<Enter>2<Enter>3<Enter>n2<Enter>");
  EXPECT_TRUE(shows(22, 1, "ENTER THE FUND TO BE CHANGED (1,2,3,...ETC.)? 2")) << screen();
  EXPECT_TRUE(shows(23, 1, "ENTER CORRECT PRICE OF:"));
  EXPECT_EQ(cell(23, 1).fg, 11);
  EXPECT_TRUE(shows(24, 1, "B? "));
  EXPECT_EQ(cell(24, 1).fg, 14);
}

// Fund numbers outside the file are asked again; others round to a fund.
struct FundChoice {
  const char* keys;
  int fund;  // the fund whose price becomes 55
};
std::ostream& operator<<(std::ostream& out, const FundChoice& c) {
  return out << c.keys;
}

// Each case's keys answer the fund question, and 55 then goes to the chosen fund.
class CorrectionFund : public DailyUpdate, public ::testing::WithParamInterface<FundChoice> {};

TEST_P(CorrectionFund, PicksTheFund) {
  put_abc("F", 1);
  // The closes typed first are 1, 2 and 3, equal to the fund numbers, so the loop below can expect
  // f itself for a fund that was not corrected.
  EXPECT_EQ(update(std::string("F<Enter>1<Enter>2<Enter>3<Enter>n") + GetParam().keys +
                   "55<Enter>y<Enter>"),
            Step{Flow::TimeSaver})
      << screen();
  const auto saved = parse(file("F"));
  for (int f = 1; f <= 3; ++f) {
    EXPECT_FLOAT_EQ(saved.at(2, f), f == GetParam().fund ? 55.0f : static_cast<float>(f)) << f;
  }
}

// The range is checked before rounding: with three funds 3.2 is refused although it would round to
// 3, and the 1 after it picks fund 1. Inside the range 2.4 and 1.6 both give fund 2. Empty input
// and letters are refused like 0.
INSTANTIATE_TEST_SUITE_P(Numbers, CorrectionFund,
                         ::testing::Values(FundChoice{"3<Enter>", 3},
                                           FundChoice{"0<Enter>2<Enter>", 2},
                                           FundChoice{"4<Enter>1<Enter>", 1},
                                           FundChoice{"<Enter>abc<Enter>-1<Enter>3<Enter>", 3},
                                           FundChoice{"2.4<Enter>", 2}, FundChoice{"1.6<Enter>", 2},
                                           FundChoice{"3.2<Enter>1<Enter>", 1}));

// The prompt is printed again over the same place and nothing else is:
// the refused number still stands behind it until the next one is typed.
TEST_F(DailyUpdate, RefusedFundNumberIsAskedAgainAtTheSamePlace) {
  put_abc("F", 1);
  update("F<Enter>1<Enter>2<Enter>3<Enter>n15<Enter>");
  // The prompt takes 46 columns, so the refused 15 stands at 47 and 48 and 32 blanks fill the row
  // up to 80.
  EXPECT_EQ(row_text(22), "ENTER THE FUND TO BE CHANGED (1,2,3,...ETC.)? 15" + std::string(32, ' '))
      << screen();
  EXPECT_EQ(cell(22, 47).fg, 11);
  EXPECT_FALSE(shows(23, 1, "ENTER CORRECT PRICE OF:")) << screen();
}

// A corrected price beyond single precision is asked again under the name.
TEST_F(DailyUpdate, CorrectionBeyondSinglePrecisionIsAskedAgain) {
  put_abc("F", 1);
  // 1e39 is above the largest single, about 3.4e38. If it were taken, the 7 would go to the Y/N
  // question and be ignored, and the saved price would not be 7.
  update("F<Enter>1<Enter>2<Enter>3<Enter>n2<Enter>1e39<Enter>7<Enter>y<Enter>");
  EXPECT_TRUE(all_keys_read());
  EXPECT_FLOAT_EQ(parse(file("F")).at(2, 2), 7);
}

// A correction accepts 0, which the first entry of a price refuses. Two rounds of N before the Y
// also show that each correction stays in place while the next one is made; fund 2 keeps its 2.
TEST_F(DailyUpdate, CorrectionTakesZeroAndNegativePrices) {
  put_abc("F", 1);
  update("F<Enter>1<Enter>2<Enter>3<Enter>n1<Enter>0<Enter>n3<Enter>-4.5<Enter>y<Enter>");
  const auto saved = parse(file("F"));
  EXPECT_FLOAT_EQ(saved.at(2, 1), 0);
  EXPECT_FLOAT_EQ(saved.at(2, 2), 2);
  EXPECT_FLOAT_EQ(saved.at(2, 3), -4.5f);
}

// Entries that give 0 are refused without a word; others are read as far as
// they read as a number.
struct PriceEntry {
  const char* typed;
  bool refused;
  // The price stored when the entry is taken; refused cases do not read it.
  float price;
};
// The quotes make an empty entry and leading blanks visible in the test output.
std::ostream& operator<<(std::ostream& out, const PriceEntry& c) {
  return out << '"' << c.typed << '"';
}

class TodaysPrice : public DailyUpdate, public ::testing::WithParamInterface<PriceEntry> {};

TEST_P(TodaysPrice, IsTakenOrAskedAgain) {
  put_funds("F", {{"A", {5}}, {"B", {6}}}, 1);
  update(std::string("F<Enter>") + GetParam().typed + "<Enter>");
  // A refusal leaves the record at 1 and empties the box for a new try. An accepted price moves on
  // to record 2 and is already in the table as day 2, before the check or the save.
  if (GetParam().refused) {
    EXPECT_TRUE(shows(20, 33, "RECORD: 1  OF  2 ")) << screen();
    EXPECT_TRUE(shows(16, 41, std::string(7, ' '))) << screen();
    EXPECT_EQ(cell(16, 41).bg, 15);
  } else {
    EXPECT_TRUE(shows(20, 33, "RECORD: 2  OF  2 ")) << screen();
    EXPECT_FLOAT_EQ(program_.table.at(2, 1), GetParam().price);
  }
}

// Reading stops at the first character that does not fit, so 7x gives 7, yet 12,50 with a comma is
// refused and not taken as 12. A negative price is accepted, since 0 is what marks an entry as
// refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, TodaysPrice,
    ::testing::Values(PriceEntry{"0", true, 0}, PriceEntry{"", true, 0}, PriceEntry{"abc", true, 0},
                      PriceEntry{"0.00", true, 0}, PriceEntry{"12.50", false, 12.5f},
                      PriceEntry{"12,50", true, 0}, PriceEntry{"-3", false, -3},
                      PriceEntry{"  7x", false, 7}, PriceEntry{"xx", true, 0},
                      // Beyond single precision, as 0 is; the largest it holds is taken.
                      PriceEntry{"1E+40", true, 0}, PriceEntry{"-1e39", true, 0},
                      PriceEntry{"3.4E+38", false, 3.4e38f}));

TEST_F(DailyUpdate, RefusalsThenAPriceGoOnToTheNextFund) {
  put_funds("F", {{"A", {5}}, {"B", {6}}}, 1);
  // Three refusals in a row, 0, letters and an empty line, must leave fund 1 waiting, so that the
  // 4 is stored for it and not for fund 2.
  update("F<Enter>0<Enter>abc<Enter><Enter>4<Enter>");
  EXPECT_TRUE(all_keys_read());
  EXPECT_TRUE(shows(20, 33, "RECORD: 2  OF  2 ")) << screen();
  EXPECT_FLOAT_EQ(program_.table.at(2, 1), 4);
}

// "X" at any fund leaves at once; the file keeps every byte.
class Abandon : public DailyUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(Abandon, LeavesTheFileUnchanged) {
  put_abc("F", 4);
  const std::string before = file("F");
  // The prices typed before the X are dropped with it, and no question or Enter wait follows: the
  // flow returns with the script fully read.
  EXPECT_EQ(update(GetParam()), Step{Flow::MainMenu});
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(file("F"), before);
}

// X is tried at the second, first and last fund, in both cases of the letter.
INSTANTIATE_TEST_SUITE_P(Keys, Abandon,
                         ::testing::Values("F<Enter>12<Enter>x<Enter>", "F<Enter>X<Enter>",
                                           "F<Enter>1<Enter>2<Enter>X<Enter>"));

TEST_F(DailyUpdate, XAtTheFilePromptLeavesWithoutLoading) {
  EXPECT_EQ(update("x<Enter>"), Step{Flow::MainMenu});
  // find_row gives 0 when no row holds the text, as screen rows count from 1. The loading message
  // must not have been printed.
  EXPECT_EQ(find_row("READ ALL THIS DATA"), 0);
}

TEST_F(DailyUpdate, FilePromptLines) {
  update("");
  const int row = find_row("ENTER FILE TO UPDATE");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row, 1, "ENTER FILE TO UPDATE "));
  EXPECT_TRUE(shows(row + 1, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "));
  EXPECT_EQ(row_text(row - 1), std::string(80, ' '));
}

TEST_F(DailyUpdate, FilePromptEntryPrintsThePromptUnderTheScreen) {
  // Stands in for the screen the error recovery leaves: its message on row 7 and the cursor on row
  // 8. The prompt must keep that message and start one blank line below it, on row 9.
  machine_.display.locate(7, 1);
  machine_.display.print_line("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  update("", Entry::FilePrompt);
  EXPECT_TRUE(shows(7, 1, "FILE DOES NOT EXIST, PLEASE RE-ENTER...")) << screen();
  EXPECT_TRUE(shows(9, 1, "ENTER FILE TO UPDATE"));
  EXPECT_TRUE(shows(10, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "));
}

// The flow does not handle the error itself; it lets it out to the caller, which runs the
// recovery.
TEST_F(DailyUpdate, MissingFileGoesToTheRecovery) {
  try {
    update("NOSUCH<Enter>");
    FAIL() << "no error";
  } catch (const services::RunError& e) {
    EXPECT_EQ(e.code(), services::err::kFileNotFound);
  }
}

TEST_F(DailyUpdate, SavingLineAndEnterWait) {
  put_abc("F", 2);
  // After Y the letter and Esc must not end the wait, so the run finishes without a step and the
  // screen still shows the message.
  EXPECT_FALSE(update("F<Enter>1<Enter>2<Enter>3<Enter>ya<Esc>"));
  const int row = find_row("IS EVERYTHING CORRECT..<Y/N> ?");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, "NOW SAVING FILE: F")) << screen();
  EXPECT_EQ(cell(row + 1, 1).fg, 11);
  // The label with its blank takes 17 columns, so column 18 is the first letter of the file name,
  // in its own colour.
  EXPECT_EQ(cell(row + 1, 18).fg, 10);
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
  // Saved before the wait.
  EXPECT_EQ(parse(file("F")).days(), 3);
}

TEST_F(DailyUpdate, QuestionIgnoresOtherKeys) {
  put_abc("F", 2);
  const std::string before = file("F");
  // Neither Enter nor a digit counts as an answer: a default of Yes would save here, and a default
  // of No would ask for the fund.
  EXPECT_FALSE(update("F<Enter>1<Enter>2<Enter>3<Enter>q<Enter>1"));
  EXPECT_TRUE(shows(5, 1, "IS EVERYTHING CORRECT..<Y/N> ?")) << screen();
  EXPECT_EQ(find_row("ENTER THE FUND"), 0);
  EXPECT_EQ(file("F"), before);
}

// At 130 days the file is full: day 1 drops out, the others move down one and the new close
// becomes day 130. Fund B falls by 1 a day, so its kept prices run from 199 down to 71 before the
// 7.25.
TEST_F(DailyUpdate, FullFileRollsOverAndMemoryMatchesTheFile) {
  put_funds("FULL", {{"A LONG NAME OF A FUND", prices(130, 1)}, {"B", prices(130, 200, -1)}}, 130);
  EXPECT_EQ(update("FULL<Enter>500<Enter>7.25<Enter>y<Enter>"), Step{Flow::TimeSaver});
  const std::string saved = file("FULL");
  const std::vector<float> rising = prices(130, 1);
  std::vector<float> a(rising.begin() + 1, rising.end());
  std::vector<float> b;
  for (int d = 2; d <= 130; ++d) b.push_back(200 - static_cast<float>(d - 1));
  a.push_back(500);
  b.push_back(7.25f);
  EXPECT_EQ(saved, data_file({{"A LONG NAME OF A FUND", a}, {"B", b}}, 130));

  // The sums depend on the prices of day 1, and the shift makes another day the first: A starts at
  // 2 instead of 1. Reading the saved file afresh and comparing exactly shows that the table in
  // memory was brought up to date for each day.
  const auto fresh = parse(saved);
  const auto& table = program_.table;
  ASSERT_EQ(table.days(), 130);
  for (int d = 1; d <= 130; ++d) {
    for (int f = 1; f <= 2; ++f) EXPECT_EQ(table.at(d, f), fresh.at(d, f)) << d << "," << f;
    EXPECT_EQ(table.group_sums[d], fresh.group_sums[d]) << d;
  }
  // This save keeps the long name whole, in memory and in the file, while the ordinary save cuts
  // it to 13 characters.
  EXPECT_EQ(table.names[1], "A LONG NAME OF A FUND");
}

TEST_F(DailyUpdate, OrdinarySaveCutsLongNamesAndKeepsGroupSumsOfTheNewDay) {
  put_funds("F", {{"A LONG NAME OF A FUND", {10}}, {"B", {20}}}, 1);
  update("F<Enter>11<Enter>30<Enter>y<Enter>");
  EXPECT_EQ(file("F"), "2,2\r\n\"A LONG NAME O\"\r\n10\r\n11\r\n\"B\"\r\n20\r\n30\r\n");
  // Each close over its day 1 price: 11 / 10 + 30 / 20 = 1.1 + 1.5.
  EXPECT_FLOAT_EQ(program_.table.group_sums[2], 1.1f + 1.5f);
}

TEST_F(DailyUpdate, FileWithoutFundsDoesNotFail) {
  put_file("EMPTY", "0,3\r\n");
  // With no funds the flow goes straight to the check. N must not lead to the fund question, where
  // no number could be in range and the script would end without a save.
  EXPECT_EQ(update("EMPTY<Enter>n y<Enter>"), Step{Flow::TimeSaver}) << screen();
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(parse(file("EMPTY")).days(), 4);
}

// A save that fails at any step leaves the file as it was, byte for byte, and
// the error goes on to the recovery before the Enter wait.
struct SaveFailure {
  FailingFiles::Op op;
  int days;  // 130 for the roll-over save
};

std::ostream& operator<<(std::ostream& out, const SaveFailure& c) {
  return out << "op " << static_cast<int>(c.op) << ", " << c.days << " days";
}

class FailedSave : public DailyUpdate, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSave, KeepsTheOldFile) {
  const int days = GetParam().days;
  put_funds("F", {{"A LONG NAME OF A FUND", prices(days, 3)}, {"B", prices(days, 9)}}, days);
  const std::string before = file("F");
  FailingFiles files;
  // The failure is set up after the file is written and read back, so that it meets the save and
  // not the preparation.
  files.fail(GetParam().op, 1, ENOSPC);
  machine_.drives.set_file_layer(&files);
  try {
    update("F<Enter>1<Enter>2<Enter>y<Enter>");
    ADD_FAILURE() << "the save did not fail";
  } catch (const services::RunError& e) {
    EXPECT_NE(e.code(), 0);
  }
  // The failing layer is local to this test while the machine belongs to the fixture, so the
  // pointer is taken back before the layer goes out of scope.
  machine_.drives.set_file_layer(nullptr);
  EXPECT_EQ(file("F"), before);
  EXPECT_EQ(find_row("PRESS <ENTER> TO CONTINUE..."), 0) << screen();
}

// Another program saves the file while the prices are typed: the save is
// refused and the other program's day kept, and the closes typed are named
// in a notice so that they can be typed again.
TEST_F(DailyUpdate, AnAppendWhileThePricesAreTypedIsKeptAndTheTypedClosesNamed) {
  put_funds("F", {{"A", prices(5, 3)}, {"B", prices(5, 9)}}, 5);
  const std::string typed = "F<Enter>1.5<Enter>2.25<Enter>";
  // The hook runs before the key with this index, counted from 0. The typed part has 11 keys, with
  // <Enter> as one, so index 11 is the Y: the file has been read and the prices typed, but the
  // save has not begun.
  keys_.before_key[script_keys(typed).size()] = [this] {
    const auto r = folder_.run_args("vtrutils", {"append", "C:F", "7", "8"});
    EXPECT_EQ(r.status, 0) << r.err;
  };
  const std::string appended =
      data_file({{"A", {3, 4, 5, 6, 7, 7}}, {"B", {9, 10, 11, 12, 13, 8}}}, 6);
  EXPECT_EQ(error_code_of([&] { update(typed + "y<Enter>"); }), services::err::kFileChanged);
  EXPECT_EQ(file("F"), appended);
  EXPECT_EQ(keys_.notices,
            std::vector<std::string>{"the closes typed for C:F were not saved: A 1.5, B 2.25"});
  // The refused save must leave no working or lock file beside the data file.
  EXPECT_EQ(folder_.list("C"), std::vector<std::string>{"F"});
}

// While another program holds the file past the wait, nothing is saved.
TEST_F(DailyUpdate, AFileHeldByAnotherProgramIsNotSaved) {
  put_funds("F", {{"A", prices(5, 3)}}, 5);
  const std::string before = file("F");
  // The lock lasts as long as this object, so it has to stay in scope until update() has given up.
  services::FileLock held;
  ASSERT_EQ(held.take(root_ / "C" / "F", std::chrono::milliseconds(0)),
            services::FileLock::Outcome::Held);
  // A short wait keeps the test quick; the save tries for this long before it reports the file in
  // use.
  machine_.drives.set_lock_wait(std::chrono::milliseconds(100));
  EXPECT_EQ(error_code_of([&] { update("F<Enter>1.5<Enter>y<Enter>"); }),
            services::err::kFileInUse);
  EXPECT_EQ(file("F"), before);
  EXPECT_EQ(keys_.notices,
            std::vector<std::string>{"the closes typed for C:F were not saved: A 1.5"});
}

// Five days take the ordinary save and 130 the roll-over save. A step that the save never reached
// would be reported by the test, as then no error comes out.
INSTANTIATE_TEST_SUITE_P(Ops, FailedSave,
                         ::testing::Values(SaveFailure{FailingFiles::Op::Open, 5},
                                           SaveFailure{FailingFiles::Op::Write, 5},
                                           SaveFailure{FailingFiles::Op::Sync, 5},
                                           SaveFailure{FailingFiles::Op::Rename, 5},
                                           SaveFailure{FailingFiles::Op::Write, 130},
                                           SaveFailure{FailingFiles::Op::Rename, 130}));

}  // namespace
}  // namespace vt::testing
