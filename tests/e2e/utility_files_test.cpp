// What the utility program's operations leave on the data drive, end to end:
// vtrutils (or vtrega4s, option 4) in the headless mode on a key script
// against a small drive C, every file compared byte for byte afterwards; one
// table of cases for every operation.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using Files = std::map<std::string, std::string>;

// A data file's bytes from its lines, each ended by CR LF.
std::string lines(const std::vector<std::string>& items) {
  // Each item gets its own CR LF, the last one included, so the text ends in a line end just as a
  // saved file does. An empty list gives an empty string.
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

// Three funds of four days. The first line holds both counts, then each fund is its quoted name
// followed by its prices, day 1 first, which makes 1 + 3 * 5 = 16 lines. The names have fewer than
// 13 characters and the prices stand as the writer puts them, so a save without changes gives the
// same bytes back.
const std::string kFunds = lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20",
                                  "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"});

// Names without any prices, which is the form option 1 creates: a count of 2 gives 2,0 and then
// "F1" and "F2". The numbering matters, because the nine-fund file with F10 added has to equal the
// ten-fund file byte for byte.
std::string funds_without_days(int count) {
  std::vector<std::string> items = {std::to_string(count) + ",0"};
  for (int f = 1; f <= count; ++f) items.push_back("\"F" + std::to_string(f) + "\"");
  return lines(items);
}

// A four-fund file of 25 days, every price written as the writer writes it.
// Four funds of 25 days, every price written as the writer writes it.
std::string four_by_25() {
  std::vector<std::string> items = {"4,25"};
  const char* names[] = {"GROWTH", "INCOME", "BALANCED", "INDEX"};
  for (int f = 0; f < 4; ++f) {
    items.push_back(std::string("\"") + names[f] + "\"");
    for (int d = 1; d <= 25; ++d) {
      // Whole cents keep binary fractions out of the expected text. The first fund on day 1 has
      // 1000 + 25 = 1025 cents, and the last fund on day 25 has 4000 + 625 = 4625, which is 46.25.
      const int cents = (f + 1) * 1000 + d * 25;  // e.g. 10.25, 10.5, 10.75, 11
      std::string text = std::to_string(cents / 100);
      const int rest = cents % 100;
      // Trailing zeros are dropped: 1025 leaves 25 and gives 10.25, 1050 leaves 50 and gives 10.5,
      // and 1100 leaves 0 and stays 11 without a point.
      if (rest != 0)
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                               : (rest < 10 ? ".0" : ".") + std::to_string(rest);
      items.push_back(text);
    }
  }
  return lines(items);
}

// Has to stay below kFunds: strings at this level are initialized from top to bottom of the source
// file, and a copy placed higher up would read one that is not constructed yet.
const std::string kFour = kFunds;

// One row of the table: the drive before, the keys, the drive after. The two pointers refer to
// string literals, so they stay valid however often gtest copies the case.
struct FileCase {
  // Becomes the end of the test's name, so it must be unique in the table and keep to letters,
  // digits and underscores.
  const char* name;
  Files before;              // the files of drive C
  const char* script;        // played until the keys run out
  // Names count as well as bytes: a file that is missing from the drive, or one that is there but
  // not listed here, fails the case.
  Files after;               // every file of drive C afterwards
  // Only a script that stops inside an operation has to set this. DeleteNWritesNothing does,
  // because N brings back the fund question and the keys end there.
  bool ends_at_menu = true;  // the keys run out at the utility menu
};

// Plain characters in a script are typed as they stand. A script starts with an option's digit and
// Enter, then gives the answers in the order the operation asks for them. A finished operation
// returns to the menu within the same run, so another option can follow directly: in
// "y5<Enter>B<Enter>" the y completes one addition and the 5 selects the next.
std::vector<FileCase> file_cases() {
  // Stands on both sides of the cases that must leave the drive as it was. With X after a
  // correction, for example, the 9.25 already entered must not reach the file.
  const Files funds = {{"FUNDS", kFunds}};
  // Seven days are one more than the six values from 1 to 1.5, so the seventh price of an added
  // fund shows that the series goes on at 1.1.
  const std::string seven =
      lines({"3,7", "\"A\"", "1", "2", "3",     "4", "5", "6", "7", "\"B\"", "2", "3", "4",
             "5",   "6",     "7", "8", "\"C\"", "3", "4", "5", "6", "7",     "8", "9"});
  // All eight prices differ, so the numbers tell which fund was deleted: without fund 2, which
  // holds 3 and 4, the file keeps 1, 2, 5, 6, 7 and 8.
  const std::string four =
      lines({"4,2", "\"W\"", "1", "2", "\"X\"", "3", "4", "\"Y\"", "5", "6", "\"Z\"", "7", "8"});
  // Two scripts traced. CorrectThreePricesOfTwoFunds sets day 1 of fund 1 to 9.25; n asks for
  // another day, and day 2 becomes 10.75; yy goes on to another fund, where day 4 of fund 3
  // becomes 7; yn saves. In AdjustUndoneThenAnother, n takes back the 3 and asks for the day
  // again; 0 and 7 lie outside 1 to 4, so 2 is the day and 1 the amount, and 10 and 11 become 9
  // and 10.
  return {
      // Option 1: a new file.
      {"CreateTenFunds",
       {},
       "1<Enter>TEN<Enter>10<Enter>F1<Enter>F2<Enter>F3<Enter>F4<Enter>F5<Enter>F6<Enter>"
       "F7<Enter>F8<Enter>F9<Enter>F10<Enter><Enter>",
       {{"TEN", funds_without_days(10)}}},
      {"CreateOverAListedFile",
       funds,
       "1<Enter>FUNDS<Enter>1<Enter>NEW ONE<Enter><Enter>",
       {{"FUNDS", lines({"1,0", "\"NEW ONE\""})}}},
      {"CreateCutsLongNamesTo13",
       {},
       "1<Enter>LONG<Enter>2<Enter>SAMPLE GROWTH FUND<Enter>XYZ<Enter><Enter>",
       {{"LONG", lines({"2,0", "\"SAMPLE GROWTH\"", "\"XYZ\""})}}},
      {"CreateAfterARejectedName",
       {},
       "1<Enter>A*B<Enter>2<Enter>ONE<Enter>TWO<Enter>GOOD<Enter><Enter>",
       {{"GOOD", lines({"2,0", "\"ONE\"", "\"TWO\""})}}},
      {"CreateXWritesNothing", funds, "1<Enter>x<Enter>", funds},
      {"CreateNameBeginningWithX",
       {},
       "1<Enter>XRAY<Enter>1<Enter>A<Enter><Enter>",
       {{"XRAY", lines({"1,0", "\"A\""})}}},

      // Option 2: corrections, saved once by "N" at the more funds question.
      {"CorrectThreePricesOfTwoFunds",
       funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>n2<Enter>10.75<Enter>y"
       "y3<Enter>4<Enter>7<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9.25", "10.75", "12", "13", "\"BETA FUND\"", "20",
                         "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "7"})}}},
      {"CorrectThenXAtTheFundChoice", funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>yyX<Enter>", funds},
      {"CorrectThenXAtTheDayChoice", funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>yy2<Enter>x<Enter>", funds},
      {"CorrectOutOfRangeAnswersAskAgain",
       funds,
       "2<Enter>FUNDS<Enter>0<Enter>4<Enter>ONE<Enter>2<Enter>0<Enter>5<Enter>4<Enter>"
       "30<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "30", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},

      // Option 3: the copy holds what a save of the source holds.
      {"BackupCutsNamesAndKeepsTheSource",
       {{"SRC", lines({"1,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1.5", ".25"})}},
       "3<Enter>SRC<Enter>COPY<Enter>",
       {{"SRC", lines({"1,2", "\"ABCDEFGHIJKLMNOPQRST\"", "1.5", ".25"})},
        {"COPY", lines({"1,2", "\"ABCDEFGHIJKLM\"", "1.5", ".25"})}}},
      {"BackupOverTheSourceRewritesIt",
       {{"SRC", " 2  1 \r\nAAA\r\n1.50\r\n\"B\"\r\n0.5\r\n"}},
       "3<Enter>SRC<Enter>SRC<Enter>",
       {{"SRC", lines({"2,1", "\"AAA\"", "1.5", "\"B\"", ".5"})}}},
      {"BackupReplacesAnExistingCopy",
       {{"FUNDS", kFunds}, {"OLD", lines({"1,0", "\"OLD\""})}},
       "3<Enter>FUNDS<Enter><Enter>OLD<Enter>",
       {{"FUNDS", kFunds}, {"OLD", kFunds}}},
      {"BackupXAtTheCopyName", funds, "3<Enter>FUNDS<Enter>X<Enter>", funds},

      // Option 4: days 1 up to the chosen day lose the amount.
      {"AdjustEveryDay",
       funds,
       "4<Enter>FUNDS<Enter>2<Enter>4<Enter>1<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "19", "20",
                         "21", "22", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustDayOneByANegativeAmount",
       funds,
       "4<Enter>FUNDS<Enter>3<Enter>1<Enter>-1.25<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "6.25", "5.5", "6", "6.5"})}}},
      {"AdjustBelowZero",
       funds,
       "4<Enter>FUNDS<Enter>3<Enter>2<Enter>6<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "-1", "-.5", "6", "6.5"})}}},
      {"AdjustUndoneThenAnother",
       funds,
       "4<Enter>FUNDS<Enter>1<Enter>4<Enter>3<Enter>n0<Enter>7<Enter>2<Enter>1<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9", "10", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustTwoFundsSavedTogether",
       funds,
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>yy2<Enter>2<Enter>2<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9.5", "10.5", "11.5", "13", "\"BETA FUND\"", "18",
                         "19", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"})}}},
      {"AdjustThenXAtTheDayChoice", funds,
       "4<Enter>FUNDS<Enter>1<Enter>3<Enter>.5<Enter>yy1<Enter>X<Enter>", funds},

      // Option 5: the new fund gets placeholder prices.
      {"AddToAFileWithoutFunds",
       {{"EMPTY", lines({"0,3"})}},
       "5<Enter>EMPTY<Enter>NEW<Enter>y",
       {{"EMPTY", lines({"1,3", "\"NEW\"", "1", "1.1", "1.2"})}}},
      {"AddAfterNAndAnEmptyName",
       {{"ONE", lines({"1,2", "\"A\"", "4", "5"})}},
       "5<Enter>ONE<Enter>WRONG<Enter>n<Enter>RIGHT<Enter>y",
       {{"ONE", lines({"2,2", "\"A\"", "4", "5", "\"RIGHT\"", "1", "1.1"})}}},
      {"AddATenthFund",
       {{"NINE", funds_without_days(9)}},
       "5<Enter>NINE<Enter>F10<Enter>y",
       {{"NINE", funds_without_days(10)}}},
      {"AddToAFullFileWritesNothing",
       {{"FULL", funds_without_days(10)}},
       "5<Enter>FULL<Enter><Enter>",
       {{"FULL", funds_without_days(10)}}},
      {"AddXAtTheName", funds, "5<Enter>FUNDS<Enter>x<Enter>", funds},
      // The series runs on across the additions of one run: 1 to 1.5, then
      // 1.1 to 1.5 over and over.
      {"AddThreeTimesInOneRun",
       {{"A", lines({"0,13"})}, {"B", lines({"0,3"})}, {"C", lines({"0,4"})}},
       "5<Enter>A<Enter>P<Enter>y5<Enter>B<Enter>Q<Enter>y5<Enter>C<Enter>R<Enter>y",
       {{"A", lines({"1,13", "\"P\"", "1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.1", "1.2", "1.3",
                     "1.4", "1.5", "1.1", "1.2"})},
        {"B", lines({"1,3", "\"Q\"", "1.3", "1.4", "1.5"})},
        {"C", lines({"1,4", "\"R\"", "1.1", "1.2", "1.3", "1.4"})}}},

      // Option 6: the funds after the deleted one move up.
      {"DeleteTheLastFund",
       funds,
       "6<Enter>FUNDS<Enter>3<Enter>y",
       {{"FUNDS", lines({"2,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23"})}}},
      {"DeleteKeepsLongNamesWhole",
       {{"LONG", lines({"2,1", "\"ABCDEFGHIJKLMNOPQRST\"", "1", "\"B\"", "2"})}},
       "6<Enter>LONG<Enter>2<Enter>y",
       {{"LONG", lines({"1,1", "\"ABCDEFGHIJKLMNOPQRST\"", "1"})}}},
      {"DeleteTheOnlyFund",
       {{"ONE", lines({"1,2", "\"A\"", "4", "5"})}},
       "6<Enter>ONE<Enter>1<Enter>Y",
       {{"ONE", lines({"0,2"})}}},
      {"DeleteNThenX", funds, "6<Enter>FUNDS<Enter>2<Enter>nX<Enter>", funds},
      {"DeleteOutOfRangeThenFirst",
       funds,
       "6<Enter>FUNDS<Enter>4<Enter>0<Enter>1<Enter>y",
       {{"FUNDS", lines({"2,4", "\"BETA FUND\"", "20", "21", "22", "23", "\"GAMMA\"", "5", "5.5",
                         "6", "6.5"})}}},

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
      // N at the question asks for the fund again.
      {"DeleteNWritesNothing", {{"Q", four}}, "6<Enter>Q<Enter>2<Enter>n", {{"Q", four}}, false},
  };
}

// gtest finds this through the type's namespace and prints the case's name in its messages;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

// Keeps no state of its own: each case builds a Fixture inside the test body, so no case sees
// another's files.
class UtilityFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(UtilityFiles, HoldWhatTheOperationWrote) {
  Fixture fx;
  fx.make_drive('C');
  // The files have to be in place before the run, since the program reads them while it plays the
  // script.
  for (const auto& [name, bytes] : GetParam().before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run("vtrutils", GetParam().script);
  // None of the scripts leaves the program, so each run stops when its keys are used up, and 3 is
  // the status expected then. The error output is added to explain any other status.
  EXPECT_EQ(r.status, 3) << r.err;
  // The map hands out its names in sorted order, and the comparison with the drive's list below
  // depends on that order too.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : GetParam().after) {
    names.push_back(name);
    EXPECT_EQ(fx.read_file("C/" + name), bytes) << name;
  }
  // Catches what the loop cannot: a file the operation left behind under a name the case does not
  // list.
  EXPECT_EQ(fx.list("C"), names);
  // Every operation ends at the utility menu with the bar on option 7.
  if (!GetParam().ends_at_menu) return;
  // No script in the table asks for a snapshot, so this one is not named there; it shows the
  // screen on which the keys ran out.
  const auto end = fx.load_snapshot("end");
  // The title has 22 characters, so exactly its columns, 30 to 51 of row 6, are read.
  EXPECT_EQ(end.text(6, 30, 22), "DATA FILE UTILITY MENU") << end.screen();
  // The options stand on rows 10 to 16, which puts option 7 on row 16. The 7 compared here is the
  // bar's background colour, not the option's number.
  EXPECT_EQ(end.bg(16, 15), 7);
}

// The last argument turns the case's name into the test's suffix, so a single operation can be
// picked with a gtest filter such as *AdjustBelowZero.
INSTANTIATE_TEST_SUITE_P(Operations, UtilityFiles, ::testing::ValuesIn(file_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy goes to the data drive chosen in the main program.
TEST(A2UtilityBackup, CopyStaysOnTheDataDrive) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/SRC", kFour);
  // D answers the drive question, 4 opens the utility program, and 3 starts the backup. No drive
  // is typed with either file name, so both names have to be taken on D.
  EXPECT_EQ(fx.run("vtrega4s", "D4<Enter>3<Enter>SRC<Enter>COPY<Enter>").status, 3);
  EXPECT_EQ(fx.read_file("D/COPY"), kFour);
  EXPECT_EQ(fx.read_file("D/SRC"), kFour);
  // Both drives exist, so a copy sent to C would have succeeded unnoticed without this check.
  EXPECT_TRUE(fx.list("C").empty());
}

}  // namespace
