// Option 2: correcting a price, with the day/price listing and the more funds
// question.
#include <string>
#include <vector>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

// Fund C holds prices below 1 and a fraction, written as the program saves them (.5, not 0.5), so
// an untouched fund can be compared byte for byte.
const char* const kFunds =
    "3,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n\"C\"\r\n.5\r\n"
    ".75\r\n1\r\n1.25\r\n";

class CorrectPrice : public UtilityRun {
 protected:
  // The override hides the base SetUp, which therefore has to be called here before the file is
  // written.
  void SetUp() override {
    UtilityRun::SetUp();
    put_file("FUNDS", kFunds);
  }
};

// Fund 2, day 3 is B's 22, which becomes 9.75. Y confirms the price, N declines more funds and
// saves, and the menu returns without a further key.
TEST_F(CorrectPrice, OnlyTheCorrectedPriceLineChanges) {
  run("2<Enter>FUNDS<Enter>2<Enter>3<Enter>9.75<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "3,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n9.75\r\n23\r\n\"C\"\r\n"
            ".5\r\n.75\r\n1\r\n1.25\r\n");
  EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << screen();
}

// Another program saves between this program's read and its save. That save must win: the new day
// stays, B's day 3 remains 22, and the user is told and must press Enter.
TEST_F(CorrectPrice, ASaveOfAnotherProgramMeanwhileIsKeptAndTheCorrectionRefused) {
  const std::string typed = "2<Enter>FUNDS<Enter>2<Enter>3<Enter>9.75<Enter>Y";
  // Keys count from 0, so key_count(typed) is the index of the key after typed, the final N. The
  // hook therefore runs after the correction is confirmed but before the save begins.
  feed_.before_key[key_count(typed)] = [this] {
    // The append gives one new close per fund, 14, 24 and 1.5, which raises the day count from 4
    // to 5. Its status is checked so that a failed append cannot pass for a refused save.
    EXPECT_EQ(folder_.run_args("vtrutils", {"append", "C:FUNDS", "14", "24", "1.5"}).status, 0);
  };
  run(typed + "N");
  EXPECT_EQ(file("FUNDS"),
            "3,5\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n14\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n"
            "24\r\n\"C\"\r\n.5\r\n.75\r\n1\r\n1.25\r\n1.5\r\n");
  EXPECT_NE(find_row("C:FUNDS was changed by another program after it was read: nothing was saved"),
            0)
      << screen();
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen();
}

// A price beyond single precision would be stored as the largest one: it is
// asked again, as a price with a comma is.
TEST_F(CorrectPrice, APriceBeyondSinglePrecisionIsAskedAgain) {
  // 1E+40 exceeds single precision, and 9.75 then answers the same price question; fund and day
  // are not asked again.
  run("2<Enter>FUNDS<Enter>2<Enter>3<Enter>1E+40<Enter>9.75<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "3,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n9.75\r\n23\r\n\"C\"\r\n"
            ".5\r\n.75\r\n1\r\n1.25\r\n");
}

TEST_F(CorrectPrice, FilePromptAndFundQuestion) {
  run("2<Enter>FUNDS<Enter>");
  EXPECT_TRUE(shows(23, 1, "WHICH FUND DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):? "))
      << screen();
  // Column 7 is the F of FUND and column 12 the D of DO, so the two checks show the colour
  // changing after the highlighted word.
  EXPECT_EQ(cell(23, 7).fg, 14);
  EXPECT_EQ(cell(23, 12).fg, 11);
  EXPECT_NE(find_row("LIST OF FUNDS(OR STOCKS) IN:"), 0);
}

TEST_F(CorrectPrice, PriceEntryScreenShowsFileFundDayAndTheStoredPrice) {
  run("2<Enter>FUNDS<Enter>2<Enter>3<Enter>");
  EXPECT_EQ(row_text(1), std::string(80, ' ')) << screen();
  // Pads a heading to a 14-column zone, which puts the headings at columns 1, 15, 29, 43 and 57.
  // The text must not exceed 14 characters, because the subtraction is unsigned and would wrap to
  // a huge count.
  auto zone = [](std::string text) { return text + std::string(14 - text.size(), ' '); };
  EXPECT_TRUE(shows(2, 1, zone("FILE") + zone("FUND") + zone("DAY") + zone("FROM:") + "TO:"));
  // Five zones of 14 give the 70 dashes, and ten blanks fill the row to 80.
  EXPECT_TRUE(shows(3, 1, std::string(70, '-') + "          "));
  EXPECT_TRUE(shows(4, 1, "FUNDS")) << screen();
  EXPECT_TRUE(shows(4, 15, "B "));
  EXPECT_TRUE(shows(4, 29, " 3 "));
  EXPECT_TRUE(shows(4, 43, std::string(" 22 ") + "      :" + "? "));
  // The stored price with its surrounding spaces takes columns 43 to 46, so column 47 is the first
  // cell after it.
  EXPECT_EQ(cell(4, 47).fg, 10);
}

// The heading text begins with a space, so DAY/PRICE is found at column 2. Day 1 follows on row 2,
// which puts day 4 on row 5.
TEST_F(CorrectPrice, DayQuestionUnderTheListing) {
  run("2<Enter>FUNDS<Enter>2<Enter>");
  EXPECT_TRUE(shows(1, 2, "DAY/PRICE")) << screen();
  EXPECT_TRUE(shows(2, 1, " 1 / 20.00"));
  EXPECT_TRUE(shows(5, 1, " 4 / 23.00"));
  EXPECT_TRUE(shows(25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 4  (X=CANCEL)? ")) << screen();
  EXPECT_EQ(cell(25, 7).fg, 14);
}

// The listing already carries 9.75 on day 3 although nothing has been saved yet.
TEST_F(CorrectPrice, ConfirmationShowsTheNewPrice) {
  run("2<Enter>FUNDS<Enter>2<Enter>3<Enter>9.75<Enter>");
  EXPECT_TRUE(shows(4, 1, " 3 /  9.75")) << screen();
  EXPECT_TRUE(shows(25, 1, "IS THIS CORRECT? <Y/N>"));
}

// Answers the fund and day questions do not take: the same question again.
struct Refused {
  const char* keys;
  // Holds just the first letter of the expected question, F for fund or D for day; the test
  // derives both the row and the text from it.
  const char* question;
};

class CorrectPriceRefuses : public CorrectPrice, public ::testing::WithParamInterface<Refused> {};

// The fund question stands on row 23 and the day question on row 25, so the row also tells which
// of the two was asked again.
TEST_P(CorrectPriceRefuses, AsksAgain) {
  run(std::string("2<Enter>FUNDS<Enter>") + GetParam().keys);
  EXPECT_TRUE(shows(GetParam().question[0] == 'F' ? 23 : 25, 1,
                    GetParam().question[0] == 'F' ? "WHICH FUND" : "WHICH DAY"))
      << screen();
  EXPECT_EQ(file("FUNDS"), kFunds);
}

// The file has three funds and four days, so 0 and 4 fall just outside the fund range and 0 and 5
// just outside the day range. Empty and non-numeric answers are refused in the same way.
INSTANTIATE_TEST_SUITE_P(Answers, CorrectPriceRefuses,
                         ::testing::Values(Refused{"0<Enter>", "F"}, Refused{"4<Enter>", "F"},
                                           Refused{"ABC<Enter>", "F"}, Refused{"<Enter>", "F"},
                                           Refused{"1<Enter>0<Enter>", "D"},
                                           Refused{"1<Enter>5<Enter>", "D"},
                                           Refused{"1<Enter>-1<Enter>", "D"},
                                           Refused{"1<Enter>Q<Enter>", "D"}));

// N here does not undo: the 99 typed for day 2 stays in the table and is saved along with day 4's
// 14. The dividend adjustment differs, since N takes its change back.
TEST_F(CorrectPrice, NAtTheConfirmationKeepsThePriceAndAsksTheDayAgain) {
  run("2<Enter>FUNDS<Enter>1<Enter>2<Enter>99<Enter>N4<Enter>14<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "3,4\r\n\"A\"\r\n10\r\n99\r\n12\r\n14\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n\"C\"\r\n"
            ".5\r\n.75\r\n1\r\n1.25\r\n");
}

// Confirming a price changes the table in memory; while the more funds question is open, the file
// on disk still has its old contents.
TEST_F(CorrectPrice, MoreFundsKeepsEveryCorrectionUntilTheFinalSave) {
  run("2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>Y");
  EXPECT_TRUE(shows(1, 1, "ANY MORE FUNDS TO CHANGE? <Y/N>")) << screen();
  EXPECT_EQ(file("FUNDS"), kFunds);
}

// YY confirms A's day 1 (10 to 9) and goes on to another fund; YN confirms C's day 4 (1.25 to 2)
// and writes both changes in one save.
TEST_F(CorrectPrice, TwoFundsCorrectedAndSavedTogether) {
  run("2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>YY3<Enter>4<Enter>2<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            "3,4\r\n\"A\"\r\n9\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n\"C\"\r\n"
            ".5\r\n.75\r\n1\r\n2\r\n");
}

// X is tried at the day and fund questions after a confirmed correction, and at the day question
// with nothing corrected. Confirmed changes are dropped too, since the final N was not reached.
TEST_F(CorrectPrice, XAfterConfirmedCorrectionsLeavesTheFileUnchanged) {
  for (const char* keys : {"1<Enter>1<Enter>9<Enter>YY1<Enter>X<Enter>",
                           "1<Enter>1<Enter>9<Enter>YYx<Enter>", "1<Enter>X<Enter>"}) {
    // One fixture serves all passes, so the key feed is emptied and rewound first.
    feed_.keys.clear();
    feed_.next = 0;
    run(std::string("2<Enter>FUNDS<Enter>") + keys);
    EXPECT_TRUE(shows(6, 30, "DATA FILE UTILITY MENU")) << keys << "\n" << screen();
    EXPECT_EQ(file("FUNDS"), kFunds) << keys;
  }
}

// An empty name is not treated as a missing file: the bell rings once and the prompt returns
// without the error message.
TEST_F(CorrectPrice, EmptyFileNameRingsAndShowsTheListingAgain) {
  run("2<Enter><Enter>");
  EXPECT_EQ(feed_.bells, 1);
  EXPECT_NE(find_row("ENTER FILE YOU WISH TO EDIT"), 0) << screen();
  EXPECT_EQ(find_row("FILE DOES NOT EXIST"), 0);
}

// The fund can be chosen, but the range 1- 0 accepts no day, and row 2, where day 1 would stand,
// stays blank.
TEST_F(CorrectPrice, AFileWithoutDaysShowsOnlyHeadingsAndAsksAgain) {
  put_file("EMPTY", "2,0\r\n\"A\"\r\n\"B\"\r\n");
  run("2<Enter>EMPTY<Enter>1<Enter>1<Enter>");
  EXPECT_TRUE(shows(25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 0  (X=CANCEL)? ")) << screen();
  EXPECT_EQ(row_text(2), std::string(80, ' '));
}

// Each column holds 22 days on rows 2 to 23, and columns start 13 apart. Day 111 = 5 * 22 + 1
// therefore opens the sixth column at 1 + 5 * 13 = 66, and day 130, the 20th there, ends on row 21
// with row 22 blank below it.
TEST_F(CorrectPrice, ListingOf130DaysUsesSixColumns) {
  std::vector<float> prices;
  for (int d = 1; d <= 130; ++d) prices.push_back(static_cast<float>(d) + 0.5f);
  put_file("LONG", data_file({{"LONG FUND", prices}}, 130));
  run("2<Enter>LONG<Enter>1<Enter>");
  EXPECT_TRUE(shows(1, 1,
                    " DAY/PRICE    DAY/ PRICE   DAY/ PRICE   DAY/ PRICE   DAY/ PRICE   "
                    "DAY / PRICE"))
      << screen();
  EXPECT_TRUE(shows(2, 1, " 1 /  1.50"));
  EXPECT_TRUE(shows(23, 1, " 22 / 22.50"));
  EXPECT_TRUE(shows(2, 14, " 23 / 23.50"));
  EXPECT_TRUE(shows(2, 66, " 111 /111.50"));
  EXPECT_TRUE(shows(21, 66, " 130 /130.50"));
  EXPECT_EQ(row_text(22, 66, 14), std::string(14, ' '));
}

// Prices are printed six characters wide, as in "  1.50". 1000.50 needs seven, so it is shown in
// full behind a percent sign, as BASIC's PRINT USING does.
TEST_F(CorrectPrice, APriceTooWideForThePictureShowsAPercentSign) {
  put_file("BIG", "1,1\r\n\"A\"\r\n1000.5\r\n");
  run("2<Enter>BIG<Enter>1<Enter>");
  EXPECT_TRUE(shows(2, 1, " 1 /%1000.50")) << screen();
}

}  // namespace
}  // namespace vt::vtrutils::testing
