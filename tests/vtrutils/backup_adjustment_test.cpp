// Option 3 (back up a file) and option 4 (dividend / capital-gain adjustment).
#include <string>
#include <vector>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

using Backup = UtilityRun;

// Builds a table of four funds over 25 days in which no two prices are equal, so a swapped day or
// fund shows up in a comparison. "S&P 500 INDEX" has exactly 13 characters, the longest name the
// copy keeps whole.
std::string four_funds_25_days() {
  std::vector<std::pair<std::string, std::vector<float>>> funds;
  const char* names[] = {"GROWTH", "INCOME FUND", "S&P 500 INDEX", "GOLD"};
  for (int f = 0; f < 4; ++f) {
    std::vector<float> prices;
    // Fund and day both enter the price: the second fund (f = 1) on day 3 gets 20 + 0.75 = 20.75.
    // Quarter steps are exact in single precision, so the prices can be compared with EXPECT_EQ
    // after a round trip through text.
    for (int d = 1; d <= 25; ++d) prices.push_back(10.0f * static_cast<float>(f + 1) + 0.25f * d);
    funds.push_back({names[f], prices});
  }
  return UtilityRun::data_file(funds, 25);
}

// Checks the copy twice, first as a parsed table, which names the fund and day that differ, then
// as raw bytes. The source is compared as well, because a backup must leave it as it was.
TEST_F(Backup, TheCopyReadsBackToTheSameTable) {
  const std::string source = four_funds_25_days();
  put_file("SRC", source);
  run("3<Enter>SRC<Enter>COPY<Enter>");
  ASSERT_TRUE(has_file("COPY")) << screen();
  EXPECT_EQ(file("SRC"), source);
  const auto original = parse(source);
  const auto copy = parse(file("COPY"));
  EXPECT_EQ(copy.funds(), 4);
  EXPECT_EQ(copy.days(), 25);
  // Funds and days count from 1 in the parsed table, and at() takes the day before the fund.
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(copy.names[f], original.names[f]);
    for (int d = 1; d <= 25; ++d) EXPECT_EQ(copy.at(d, f), original.at(d, f)) << f << "/" << d;
  }
  // Names of at most 13 characters and prices in the file's own form: the
  // copy is the source byte for byte.
  EXPECT_EQ(file("COPY"), source);
  // No wait for a key: the menu is back at once.
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

// The name is 20 characters long; the first 13, including the space, are "TWENTY CHARAC". The
// price line after it must survive the cut.
TEST_F(Backup, LongNamesAreCutTo13InTheCopy) {
  put_file("SRC", "1,1\r\n\"TWENTY CHARACTERS...\"\r\n5\r\n");
  run("3<Enter>SRC<Enter>COPY<Enter>");
  EXPECT_EQ(file("COPY"), "1,1\r\n\"TWENTY CHARAC\"\r\n5\r\n");
}

// The keys end at the question, so the screen is examined while the program still waits for the
// source name.
TEST_F(Backup, Prompts) {
  put_file("SRC", "1,1\r\n\"A\"\r\n5\r\n");
  run("3<Enter>");
  // The prompt's row is searched for rather than fixed, and the second line is checked relative to
  // it. find_row gives 0 when the text is not on the screen, hence the assertion before row is
  // used.
  const int row = find_row("ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, "(OR Enter <X> = EXIT TO MAIN MENU): "));
}

// The second of the two Enters in a row is the empty copy name. The question on row 1 with a blank
// row 2 shows that the screen was cleared, and the count of one file shows that SRC is still
// alone.
TEST_F(Backup, EmptyCopyNameAsksAgainOnAClearedScreen) {
  put_file("SRC", "1,1\r\n\"A\"\r\n5\r\n");
  run("3<Enter>SRC<Enter><Enter>");
  EXPECT_TRUE(shows(1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): ")) << screen();
  EXPECT_EQ(row_text(2), std::string(80, ' '));
  EXPECT_EQ(files().size(), 1u);
}

// A lower-case x cancels too, and the single remaining file is the source.
TEST_F(Backup, XAtTheCopyNameWritesNothing) {
  put_file("SRC", "1,1\r\n\"A\"\r\n5\r\n");
  run("3<Enter>SRC<Enter>x<Enter>");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
  EXPECT_EQ(files().size(), 1u);
}

// OLD starts out longer than the source, with two days against one, so any remainder of it after
// the copy would break the exact comparison.
TEST_F(Backup, AnExistingCopyIsReplaced) {
  put_file("SRC", "1,1\r\n\"A\"\r\n5\r\n");
  put_file("OLD", "1,2\r\n\"OLD\"\r\n1\r\n2\r\n");
  run("3<Enter>SRC<Enter>OLD<Enter>");
  EXPECT_EQ(file("OLD"), "1,1\r\n\"A\"\r\n5\r\n");
}

// The question mark makes the copy name unusable. The flow then goes back to the first question,
// so the source has to be typed again as well, and no partial copy is left behind.
TEST_F(Backup, ARejectedCopyNameLeadsBackToTheSource) {
  put_file("SRC", "1,1\r\n\"A\"\r\n5\r\n");
  run("3<Enter>SRC<Enter>BAD?NAME<Enter>");
  const int row = find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  ASSERT_NE(row, 0) << screen();
  EXPECT_TRUE(shows(row + 1, 1, "ENTER FILE TO BACK-UP"));
  EXPECT_EQ(files().size(), 1u);
}

// The layout is fund count and day count, then for each fund its quoted name followed by one close
// per line. The tests compare the whole file, so a change that spills into the other fund is
// caught.
const char* const kFunds =
    "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n";

class Adjustment : public UtilityRun {
 protected:
  // This override replaces the base SetUp, so the base version has to be called explicitly, before
  // the file is put in place.
  void SetUp() override {
    UtilityRun::SetUp();
    put_file("FUNDS", kFunds);
  }
};

// The typed day is the last one changed: day 3 takes .5 off days 1 to 3 (10, 11, 12 become 9.5,
// 10.5, 11.5) and day 4 keeps 13. Y confirms the adjustment, and N to more funds saves the file.
TEST_F(Adjustment, DividendExample) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n9.5\r\n10.5\r\n11.5\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n");
}

TEST_F(Adjustment, ScreensOfTheAdjustment) {
  run("4<Enter>FUNDS<Enter>");
  EXPECT_TRUE(
      shows(23, 1, "WHICH FUND TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):? "))
      << screen();
  // Column 7 is the F of FUND, a word with a colour of its own.
  EXPECT_EQ(cell(23, 7).fg, 14);
}

// Where the flow stands after some keys: the text at row 25.
struct Step {
  // Typed after the file has been chosen, so the first answer is the fund number.
  const char* keys;
  const char* row25;
};

class AdjustmentStep : public Adjustment, public ::testing::WithParamInterface<Step> {};

// None of the key sequences reaches the final save, so the file must still equal kFunds at each of
// these questions, even after an amount has been entered.
TEST_P(AdjustmentStep, ShowsTheQuestion) {
  run(std::string("4<Enter>FUNDS<Enter>") + GetParam().keys);
  EXPECT_TRUE(shows(25, 1, GetParam().row25)) << screen();
  EXPECT_EQ(file("FUNDS"), kFunds);
}

// With four days, 0, ABC and 5 are refused and the day question stands. The last case answers N to
// the confirmation and lands on the day question, not on the fund question.
INSTANTIATE_TEST_SUITE_P(
    Keys, AdjustmentStep,
    ::testing::Values(
        Step{"1<Enter>", "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "},
        Step{"1<Enter>0<Enter>", "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "},
        Step{"1<Enter>ABC<Enter>", "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "},
        Step{"1<Enter>5<Enter>", "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "},
        Step{"1<Enter>2<Enter>", "WHAT IS THE AMOUNT TO SUBTRACT FROM EACH SHARE PRICE:? "},
        Step{"1<Enter>2<Enter>1<Enter>", "IS THIS CORRECT?  <Y/N>"},
        Step{"1<Enter>2<Enter>1<Enter>N", "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "}));

// The keys stop before the confirmation, so the listing shows prices that are adjusted but not yet
// saved. Day d stands on row d + 1 below the heading; day 4 on row 5 is past the typed day and
// keeps 13.00.
TEST_F(Adjustment, TheListingShowsTheAdjustedPrices) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>");
  EXPECT_TRUE(shows(2, 1, " 1 /  9.50")) << screen();
  EXPECT_TRUE(shows(4, 1, " 3 / 11.50"));
  EXPECT_TRUE(shows(5, 1, " 4 / 13.00"));
}

// After N the listing is back at the stored prices. It shows two decimals, so a smaller rounding
// remainder would not be visible here; the next test looks at the saved file.
TEST_F(Adjustment, NUndoesAndAsksForTheDayAgain) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>.3<Enter>N");
  EXPECT_TRUE(shows(2, 1, " 1 / 10.00")) << screen();
  EXPECT_TRUE(shows(4, 1, " 3 / 12.00"));
}

// The amount .3 has no exact binary form, so a poor undo could leave a remainder. Days 2 and 3
// must be saved as exactly 11 and 12, while day 1 loses the new amount: 10 - 1 = 9.
TEST_F(Adjustment, AfterAnUndoOnlyTheNewAdjustmentIsSaved) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>.3<Enter>N1<Enter>1<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n9\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n");
}

// The first YY confirms fund A and asks for another fund; the closing YN confirms fund B and saves
// both. Fund B is adjusted up to day 4, so all its closes drop by 1.
TEST_F(Adjustment, TwoFundsAdjustedAndSavedByOneFinalN) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>YY2<Enter>4<Enter>1<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n9.5\r\n10.5\r\n11.5\r\n13\r\n\"B\"\r\n19\r\n20\r\n21\r\n22\r\n");
}

// Subtracting -2 turns 10 into 12, and 20.5 off fund B's first two days gives -.5 and .5. The file
// writes such fractions without a leading zero.
TEST_F(Adjustment, NegativeAmountsRaiseAndLargeOnesGoBelowZero) {
  run("4<Enter>FUNDS<Enter>1<Enter>1<Enter>-2<Enter>YY2<Enter>2<Enter>20.5<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n12\r\n11\r\n12\r\n13\r\n\"B\"\r\n-.5\r\n.5\r\n22\r\n23\r\n");
}

// Single precision ends near 3.4e38, so -1e39 does not fit. The same question takes .5 next, with
// the fund and day still in force.
TEST_F(Adjustment, AnAmountBeyondSinglePrecisionIsAskedAgain) {
  run("4<Enter>FUNDS<Enter>1<Enter>3<Enter>-1e39<Enter>.5<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n9.5\r\n10.5\r\n11.5\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n");
}

TEST_F(Adjustment, ANegativePriceShowsWithAMinusSign) {
  run("4<Enter>FUNDS<Enter>1<Enter>1<Enter>12<Enter>");
  EXPECT_TRUE(shows(2, 1, " 1 / -2.00")) << screen();
}

// The last two sequences confirm an adjustment and ask for another fund before leaving, so X must
// drop confirmed changes as well.
TEST_F(Adjustment, EveryWayOutBeforeTheFinalSaveLeavesTheFileUnchanged) {
  for (const char* keys :
       {"X<Enter>", "1<Enter>X<Enter>", "1<Enter>3<Enter>.5<Enter>YY1<Enter>x<Enter>",
        "1<Enter>3<Enter>.5<Enter>YYX<Enter>"}) {
    // The loop stays within one fixture, so the typed keys and the read position are reset before
    // each run.
    feed_.keys.clear();
    feed_.next = 0;
    run(std::string("4<Enter>FUNDS<Enter>") + keys);
    EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << keys << "\n" << screen();
    EXPECT_EQ(file("FUNDS"), kFunds) << keys;
  }
}

// The fund is still accepted, but the range reads 1- 0 and admits no day, so even day 1 is
// refused.
TEST_F(Adjustment, AFileWithoutDaysAsksForTheDayUntilX) {
  put_file("EMPTY", "1,0\r\n\"A\"\r\n");
  run("4<Enter>EMPTY<Enter>1<Enter>1<Enter>");
  EXPECT_TRUE(shows(25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 0  (X=CANCEL)? ")) << screen();
}

}  // namespace
}  // namespace vt::vtrutils::testing
