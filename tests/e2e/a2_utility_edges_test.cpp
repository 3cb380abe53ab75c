// The utility program at the edges of its menu and operations, end to end:
// vtrutils (or vtrega4s for the way back) in the headless mode against a
// small drive C, screens checked at their rows and columns and files byte for
// byte afterwards.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using Files = std::map<std::string, std::string>;

std::string lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// One fund named `name` whose price on day d is d, for `days` days.
std::string rising(const std::string& name, int days) {
  std::vector<std::string> items = {"1," + std::to_string(days), "\"" + name + "\""};
  for (int d = 1; d <= days; ++d) items.push_back(std::to_string(d));
  return lines(items);
}

const std::string kFour = lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20",
                                 "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"});

// Four funds of 25 days, every price written as the writer writes it.
std::string four_by_25() {
  std::vector<std::string> items = {"4,25"};
  const char* names[] = {"GROWTH", "INCOME", "BALANCED", "INDEX"};
  for (int f = 0; f < 4; ++f) {
    items.push_back(std::string("\"") + names[f] + "\"");
    for (int d = 1; d <= 25; ++d) {
      const int cents = (f + 1) * 1000 + d * 25;  // e.g. 10.25, 10.5, 10.75, 11
      std::string text = std::to_string(cents / 100);
      const int rest = cents % 100;
      if (rest != 0)
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                               : (rest < 10 ? ".0" : ".") + std::to_string(rest);
      items.push_back(text);
    }
  }
  return lines(items);
}

struct Text {
  int row;
  int col;
  std::string text;
  std::string attr = "";  // the attribute of every cell when given
};

struct ScreenCase {
  const char* name;
  Files before;
  const char* program;
  const char* script;  // the snapshot "s" is the screen to check
  std::vector<Text> texts;
  std::vector<std::string> absent = {};  // texts on no row of "s"
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kBar = "47.";
const std::string kPlain = "f1.";

std::vector<ScreenCase> screen_cases() {
  const std::string opt1 = " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ";
  const std::string opt7 = " 7.) RETURN TO MAIN MENU                          ";
  const std::string how = "HOW MANY STOCKS (OR FUNDS) DO YOU WANT TO TRACK? ";
  const std::string what1 = "WHAT IS THE NAME OF FUND NUMBER 1 ";
  return {
      // The bar: digits 8 and 9 wrap to option 1; 0 and letters do nothing;
      // the arrows wrap at both ends.
      {"EightPutsTheBarOnOption1",
       {},
       "vtrutils",
       "8<snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},
      {"NinePutsTheBarOnOption1",
       {},
       "vtrutils",
       "9<snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},
      {"ZeroAndLettersDoNothing",
       {},
       "vtrutils",
       "0QxZ<snap s>",
       {{16, 15, opt7, kBar}, {10, 15, opt1, kPlain}}},
      {"UpFromOption1GoesToOption7",
       {},
       "vtrutils",
       "1<Up><snap s>",
       {{16, 15, opt7, kBar}, {10, 15, opt1, kPlain}}},
      {"DownFromOption7GoesToOption1",
       {},
       "vtrutils",
       "<Down><snap s>",
       {{10, 15, opt1, kBar}, {16, 15, opt7, kPlain}}},

      // Create: a fund count out of 1..10 asks again on a cleared screen.
      {"FundCountZeroAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>0<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountNegativeAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>-3<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountElevenAsksAgain",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>11<Enter><snap s>",
       {{1, 1, blanks(80)}, {2, 1, how}, {3, 1, blanks(80)}}},
      {"FundCountTenAsksForNames",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>10<Enter><snap s>",
       {{2, 1, how + "10"}, {3, 1, what1}}},
      {"EmptyFundNameAsksForTheSameNumber",
       {},
       "vtrutils",
       "1<Enter>NEW<Enter>2<Enter><Enter><snap s>",
       {{3, 1, what1 + blanks(80 - 34)}, {4, 1, what1}}},
      // A created file of three funds loads back with its names and no days.
      {"CreatedFileListsItsThreeFunds",
       {},
       "vtrutils",
       "1<Enter>TRIO<Enter>3<Enter>A<Enter>B<Enter>C<Enter><Enter>2<Enter>TRIO<Enter><snap s>",
       {{1, 1, "LIST OF FUNDS(OR STOCKS) IN:TRIO"},
        {3, 1, " 1 .)A"},
        {3, 26, " 2 .)B"},
        {3, 53, " 3 .)C"}}},

      // Correct: an empty file name brings the listing and the prompt back.
      {"CorrectEmptyNameShowsTheListingAgain",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter><Enter><snap s>",
       {{2, 26, "CURRENT  FILES (DRIVE -C-)"},
        {8, 1, "ENTER FILE YOU WISH TO ", "b0."},
        {8, 24, "EDIT", "e0."},
        {9, 1, "(OR Enter <X>= EXIT TO MAIN MENU): "}},
       {"FILE DOES NOT EXIST"}},
      // "Y" at the more funds question goes back to the fund choice of the
      // operation in effect.
      {"MoreFundsAfterACorrection",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>yy<snap s>",
       {{3, 1, " 1 .)ALPHA"},
        {23, 1, "WHICH FUND DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):? "}}},
      {"MoreFundsAfterAnAdjustment",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>1<Enter>1<Enter>yy<snap s>",
       {{3, 1, " 1 .)ALPHA"},
        {23, 1, "WHICH FUND TO ADJUST FOR DIVIDEND OR CAP. GAIN...1,2,3..ETC. (X=CANCEL):? "}}},
      // The fund answered again after "Y" still holds the correction.
      {"CorrectionKeptForTheNextFundChoice",
       {{"FUNDS", kFour}},
       "vtrutils",
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9<Enter>yy1<Enter><snap s>",
       {{2, 1, " 1 /  9.00"}, {3, 1, " 2 / 11.00"}}},

      // Correct: a file without days lists only the headings, and every day
      // answer but X asks again.
      {"CorrectDayQuestionOfAnEmptyFile",
       {{"TRIO", lines({"3,0", "\"A\"", "\"B\"", "\"C\""})}},
       "vtrutils",
       "2<Enter>TRIO<Enter>3<Enter>1<Enter>0<Enter><snap s>",
       {{1, 2, "DAY/PRICE"},
        {1, 15, "DAY/ PRICE"},
        {1, 67, "DAY / PRICE"},
        {2, 1, blanks(80)},
        {25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 0  (X=CANCEL)? "}}},
      // 130 days: 22 to a column in six columns, the last holding 20.
      {"ListingOf130Days",
       {{"BIG", rising("BIG", 130)}},
       "vtrutils",
       "2<Enter>BIG<Enter>1<Enter><snap s>",
       {{2, 1, " 1 /  1.00"},
        {23, 1, " 22 / 22.00"},
        {2, 14, " 23 / 23.00"},
        {2, 53, " 89 / 89.00"},
        {23, 53, " 110 /110.00"},
        {2, 66, " 111 /111.00"},
        {21, 66, " 130 /130.00"},
        {22, 53, " 109 /109.00" + blanks(16)},
        {25, 1, "WHICH DAY DO YOU WISH TO EDIT 1- 130  (X=CANCEL)? "}}},

      // Back up: an empty name of the copy asks again on a cleared screen.
      {"EmptyCopyNameAsksAgain",
       {{"FUNDS", kFour}},
       "vtrutils",
       "3<Enter>FUNDS<Enter><Enter><snap s>",
       {{1, 1, "ENTER FILE NAME FOR BACK UP..(X=CANCEL): " + blanks(39)}, {2, 1, blanks(80)}}},

      // Adjust: the example 10, 11, 12, 13 less 0.5 up to day 3.
      {"AdjustedListing",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter><snap s>",
       {{2, 1, " 1 /  9.50"},
        {3, 1, " 2 / 10.50"},
        {4, 1, " 3 / 11.50"},
        {5, 1, " 4 / 13.00"},
        {25, 1, "IS THIS CORRECT?  <Y/N>"}}},
      // N restores the prices and asks for the day again.
      {"AdjustmentUndoneByN",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>n<snap s>",
       {{2, 1, " 1 / 10.00"},
        {3, 1, " 2 / 11.00"},
        {4, 1, " 3 / 12.00"},
        {5, 1, " 4 / 13.00"},
        {25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 4  (X=CANCEL)? "}}},
      // A price pushed below zero shows its minus sign; a negative amount
      // raises the prices.
      {"AdjustmentBelowZero",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>3<Enter>1<Enter>6<Enter><snap s>",
       {{2, 1, " 1 / -1.00"}, {3, 1, " 2 /  5.50"}}},
      {"AdjustmentByANegativeAmount",
       {{"FUNDS", kFour}},
       "vtrutils",
       "4<Enter>FUNDS<Enter>2<Enter>2<Enter>-2<Enter><snap s>",
       {{2, 1, " 1 / 22.00"}, {3, 1, " 2 / 23.00"}, {4, 1, " 3 / 22.00"}}},
      {"AdjustDayQuestionOfAnEmptyFile",
       {{"TRIO", lines({"3,0", "\"A\"", "\"B\"", "\"C\""})}},
       "vtrutils",
       "4<Enter>TRIO<Enter>2<Enter>1<Enter><snap s>",
       {{1, 2, "DAY/PRICE"},
        {2, 1, blanks(80)},
        {25, 1, "WHICH DAY TO BEGIN THE ADJUSTMENT 1- 0  (X=CANCEL)? "}}},
  };
}

class A2UtilityScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(A2UtilityScreens, ShowTheirTexts) {
  const ScreenCase& c = GetParam();
  Fixture fx;
  fx.make_drive('C');
  for (const auto& [name, bytes] : c.before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run(c.program, c.script);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  for (const Text& t : c.texts) {
    EXPECT_EQ(s.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << "row " << t.row << " col " << t.col << "\n"
        << s.screen();
    if (t.attr.empty()) continue;
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i)
      EXPECT_EQ(s.attr(t.row, t.col + i), t.attr) << "row " << t.row << " col " << t.col + i;
  }
  for (const std::string& text : c.absent)
    EXPECT_EQ(s.find_row(text), 0) << text << "\n" << s.screen();
}

INSTANTIATE_TEST_SUITE_P(Cases, A2UtilityScreens, ::testing::ValuesIn(screen_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Option 2 with the digit 4 typed first lands on the correction prompt.
TEST(A2UtilityMenu, FourThenTwoStartsTheCorrection) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kFour);
  EXPECT_EQ(fx.run("vtrutils", "42<Enter><snap s>").status, 3);
  const auto s = fx.load_snapshot("s");
  EXPECT_NE(s.find_row("ENTER FILE YOU WISH TO EDIT"), 0) << s.screen();
}

// The main program is back with its menu after option 7 chosen at once.
TEST(A2UtilityMenu, EnterAtOnceShowsTheMainMenu) {
  Fixture fx;
  fx.make_drive('C');
  EXPECT_EQ(fx.run("vtrega4s", "C4<Enter><snap u><Enter><snap s>").status, 3);
  EXPECT_NE(fx.load_snapshot("u").find_row("DATA FILE UTILITY MENU"), 0);
  const auto s = fx.load_snapshot("s");
  EXPECT_NE(s.find_row("M A I N   M E N U"), 0) << s.screen();
  EXPECT_EQ(s.find_row("WHICH DRIVE"), 0) << s.screen();
}

// The copy goes to the data drive chosen in the main program.
TEST(A2UtilityBackup, CopyStaysOnTheDataDrive) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/SRC", kFour);
  EXPECT_EQ(fx.run("vtrega4s", "D4<Enter>3<Enter>SRC<Enter>COPY<Enter>").status, 3);
  EXPECT_EQ(fx.read_file("D/COPY"), kFour);
  EXPECT_EQ(fx.read_file("D/SRC"), kFour);
  EXPECT_TRUE(fx.list("C").empty());
}

struct FileCase {
  const char* name;
  Files before;
  const char* script;
  Files after;  // every file of drive C afterwards
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<FileCase> file_cases() {
  const std::string seven =
      lines({"3,7", "\"A\"", "1", "2", "3",     "4", "5", "6", "7", "\"B\"", "2", "3", "4",
             "5",   "6",     "7", "8", "\"C\"", "3", "4", "5", "6", "7",     "8", "9"});
  const std::string four =
      lines({"4,2", "\"W\"", "1", "2", "\"X\"", "3", "4", "\"Y\"", "5", "6", "\"Z\"", "7", "8"});
  return {
      {"CreateThreeFunds",
       {},
       "1<Enter>TRIO<Enter>3<Enter>ONE<Enter>TWO<Enter>THREE<Enter><Enter>",
       {{"TRIO", lines({"3,0", "\"ONE\"", "\"TWO\"", "\"THREE\""})}}},
      {"CreateWithTwentyCharacterName",
       {},
       "1<Enter>T<Enter>1<Enter>ABCDEFGHIJKLMNOPQRST<Enter><Enter>",
       {{"T", lines({"1,0", "\"ABCDEFGHIJKLM\""})}}},
      // A correction changes one price; the names come out cut to 13.
      {"CorrectCutsNamesAndChangesOnePrice",
       {{"L", lines({"2,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1", "2", "\"SHORT\"", "3", "4"})}},
       "2<Enter>L<Enter>2<Enter>1<Enter>3.5<Enter>yn",
       {{"L", lines({"2,2", "\"ABCDEFGHIJKLM\"", "1", "2", "\"SHORT\"", "3.5", "4"})}}},
      {"BackupOfFourFundsOf25Days",
       {{"SRC", four_by_25()}},
       "3<Enter>SRC<Enter>COPY<Enter>",
       {{"COPY", four_by_25()}, {"SRC", four_by_25()}}},
      {"AdjustDayEqualToTheDayCount",
       {{"FUNDS", kFour}},
       "4<Enter>FUNDS<Enter>3<Enter>4<Enter>.5<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "4.5", "5", "5.5", "6"})}}},
      {"AddAlphaToThreeFundsOfSevenDays",
       {{"S", seven}},
       "5<Enter>S<Enter>ALPHA<Enter>y",
       {{"S", lines({"4,7",   "\"A\"", "1",   "2",   "3",   "4",  "5", "6",         "7",
                     "\"B\"", "2",     "3",   "4",   "5",   "6",  "7", "8",         "\"C\"",
                     "3",     "4",     "5",   "6",   "7",   "8",  "9", "\"ALPHA\"", "1",
                     "1.1",   "1.2",   "1.3", "1.4", "1.5", "1.1"})}}},
      {"AddAfterAnEmptyNameAndNIsTheNextFund",
       {{"S", lines({"1,1", "\"A\"", "9"})}},
       "5<Enter>S<Enter><Enter>NO<Enter>nYES<Enter>y",
       {{"S", lines({"2,1", "\"A\"", "9", "\"YES\"", "1"})}}},
      {"DeleteFundTwoOfFour",
       {{"Q", four}},
       "6<Enter>Q<Enter>2<Enter>y",
       {{"Q", lines({"3,2", "\"W\"", "1", "2", "\"Y\"", "5", "6", "\"Z\"", "7", "8"})}}},
      {"DeleteNWritesNothing", {{"Q", four}}, "6<Enter>Q<Enter>2<Enter>n", {{"Q", four}}},
  };
}

class A2UtilityFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(A2UtilityFiles, HoldWhatTheOperationWrote) {
  const FileCase& c = GetParam();
  Fixture fx;
  fx.make_drive('C');
  for (const auto& [name, bytes] : c.before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run("vtrutils", c.script);
  EXPECT_EQ(r.status, 3) << r.err;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : c.after) {
    names.push_back(name);
    EXPECT_EQ(fx.read_file("C/" + name), bytes) << name;
  }
  EXPECT_EQ(fx.list("C"), names);
}

INSTANTIATE_TEST_SUITE_P(Cases, A2UtilityFiles, ::testing::ValuesIn(file_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
