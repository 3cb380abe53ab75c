// Data files through the daily update of the main program: how a typed
// price is taken as a number and written back, how corrections of any
// value are written, and how files laid out with blanks, unquoted names and
// quoted commas are read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// One fund A with one day at 10, as the main program writes it.
const std::string kOneDay = "1,1\r\n\"A\"\r\n10\r\n";

// The file after the new day `line` was added to kOneDay.
std::string two_days(const std::string& line) {
  return "1,2\r\n\"A\"\r\n10\r\n" + line + "\r\n";
}

struct TypedCase {
  const char* typed;  // the keys typed into the price field
  const char* line;   // the new day's line in the saved file
};
std::ostream& operator<<(std::ostream& out, const TypedCase& c) {
  return out << c.typed;
}

class TypedPriceForm : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPriceForm, IsTakenAsANumberAndWrittenInItsShortestForm) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", kOneDay);
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>") + GetParam().typed +
                                        "<Enter><snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), two_days(GetParam().line)) << fx.load_snapshot("check").screen();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TypedPriceForm,
    ::testing::Values(TypedCase{"12.50", "12.5"}, TypedCase{"12,50<Enter>12.5", "12.5"},
                      TypedCase{"32,95<Enter>32.95", "32.95"}, TypedCase{"-3", "-3"},
                      TypedCase{"-3.25", "-3.25"}, TypedCase{"0.5", ".5"}, TypedCase{".75", ".75"},
                      TypedCase{"100", "100"}, TypedCase{"<Space><Space>7", "7"},
                      TypedCase{"15000000", "1.5E+07"}, TypedCase{"12.5abc", "12.5"},
                      TypedCase{"0.333333333", ".3333333"}, TypedCase{"1234567.8", "1234568"},
                      TypedCase{"12345678", "1.234568E+07"}, TypedCase{"-.5", "-.5"},
                      TypedCase{"+4", "4"}, TypedCase{"2.5E3", "2500"},
                      TypedCase{"99999.99", "99999.99"},
                      TypedCase{"abc<Enter>0<Enter>0.00<Enter>4", "4"}));

// The check screen shows the typed value as a number: a blank, the digits,
// a blank.
TEST(TypedPriceForm, CheckRowShowsTheValueTaken) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", kOneDay);
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>12abc<Enter><snap check>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  EXPECT_EQ(s.text(3, 1, 12), " 1 .) A- 12 ") << s.screen();
  EXPECT_EQ(s.text(3, 13, 10), std::string(10, ' '));
}

class CorrectedPriceForm : public ::testing::TestWithParam<TypedCase> {};

// The correction takes any number, 0 and negative ones included.
TEST_P(CorrectedPriceForm, IsWrittenAsTyped) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", kOneDay);
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>5<Enter>n1<Enter>") +
                                        GetParam().typed + "<Enter><snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), two_days(GetParam().line)) << fx.load_snapshot("check").screen();
}

INSTANTIATE_TEST_SUITE_P(Values, CorrectedPriceForm,
                         ::testing::Values(TypedCase{"-1", "-1"}, TypedCase{"0", "0"},
                                           TypedCase{"", "0"}, TypedCase{".5", ".5"},
                                           TypedCase{"0.25", ".25"},
                                           TypedCase{"123456.7", "123456.7"},
                                           // A comma is asked again.
                                           TypedCase{"4,512.30<Enter>4512.3", "4512.3"}));

struct ShownCase {
  const char* value;  // the price in the file, or the keys typed
  const char* shown;  // as it stands on the screen
};
std::ostream& operator<<(std::ostream& out, const ShownCase& c) {
  return out << c.value;
}

class LastPriceShown : public ::testing::TestWithParam<ShownCase> {};

// The last price shows through "###.##": right-aligned in six places with
// two decimals, a "%" in front when the number does not fit.
TEST_P(LastPriceShown, ShownThroughThePicture) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", std::string("1,1\r\n\"A\"\r\n") + GetParam().value + "\r\n");
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter><snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("entry");
  const std::string shown = GetParam().shown;
  EXPECT_EQ(s.text(14, 41, static_cast<int>(shown.size()) + 1), shown + " ") << s.screen();
  EXPECT_EQ(s.fg(14, 41), 15);
  EXPECT_EQ(s.bg(14, 41), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, LastPriceShown,
    ::testing::Values(ShownCase{"12.5", " 12.50"}, ShownCase{"8", "  8.00"},
                      ShownCase{"12.346", " 12.35"}, ShownCase{"-3.25", " -3.25"},
                      ShownCase{".004", "  0.00"}, ShownCase{"999.99", "999.99"},
                      ShownCase{"1234.5", "%1234.50"}, ShownCase{"999.999", "%1000.00"}));

class CheckRowNumbers : public ::testing::TestWithParam<ShownCase> {};

// A corrected price on the check screen: a blank or "-", the shortest
// digits, a blank.
TEST_P(CheckRowNumbers, ShownInTheNumberForm) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", kOneDay);
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>5<Enter>n1<Enter>") +
                                        GetParam().value + "<Enter><snap check>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  const std::string shown = std::string(" 1 .) A-") + GetParam().shown;
  EXPECT_EQ(s.text(3, 1, static_cast<int>(shown.size()) + 1), shown + " ") << s.screen();
}

INSTANTIATE_TEST_SUITE_P(Values, CheckRowNumbers,
                         ::testing::Values(ShownCase{"-1", "-1 "}, ShownCase{"0.5", " .5 "},
                                           ShownCase{"0", " 0 "}, ShownCase{"-0.25", "-.25 "},
                                           ShownCase{"15000000", " 1.5E+07 "},
                                           ShownCase{"1234567", " 1234567 "}));

// With ten funds the list takes rows 3 to 6 and fund 10 stands alone.
TEST(CheckRowNumbers, TenFundsEndWithFundTenAlone) {
  Fixture fx;
  fx.make_drive('C');
  std::string bytes = "10,1\r\n";
  std::string keys = "C1<Enter>F<Enter>";
  for (int f = 1; f <= 10; ++f) {
    bytes += "\"N" + std::to_string(f) + "\"\r\n5\r\n";
    keys += std::to_string(f) + "<Enter>";
  }
  fx.write_file("C/F", bytes);
  const auto r = fx.run("vtrega4s", keys + "<snap check>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("check");
  EXPECT_EQ(s.text(6, 1, 15), " 10 .) N10- 10 ") << s.screen();
  EXPECT_EQ(s.text(6, 16, 65), std::string(65, ' '));
  EXPECT_EQ(s.text(5, 53, 12), " 9 .) N9- 9 ");
  EXPECT_EQ(s.text(7, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?");
}

// A fund with an empty name is still asked for, but left out of the check
// list; its place stays blank.
TEST(CheckRowNumbers, EmptyNameLeavesItsPlaceBlank) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "3,1\r\n\"A\"\r\n1\r\n\"\"\r\n2\r\n\"C\"\r\n3\r\n");
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>F<Enter>5<Enter><snap second>6<Enter>7<Enter>"
                        "<snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot second = fx.load_snapshot("second");
  EXPECT_EQ(second.text(20, 33, 17), "RECORD: 2  OF  3 ") << second.screen();
  EXPECT_EQ(second.text(14, 30, 17), "LAST PRICE:  2.00");
  const Snapshot s = fx.load_snapshot("check");
  EXPECT_EQ(s.text(3, 1, 11), " 1 .) A- 5 ") << s.screen();
  EXPECT_EQ(s.text(3, 12, 41), std::string(41, ' '));
  EXPECT_EQ(s.text(3, 53, 11), " 3 .) C- 7 ");
  EXPECT_EQ(s.text(5, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?");
  EXPECT_EQ(fx.read_file("C/F"), "3,2\r\n\"A\"\r\n1\r\n5\r\n\"\"\r\n2\r\n6\r\n\"C\"\r\n3\r\n7\r\n");
}

struct FundNumberCase {
  const char* keys;  // typed at the fund number question, and after
  const char* file;  // the saved file
};
std::ostream& operator<<(std::ostream& out, const FundNumberCase& c) {
  return out << c.keys;
}

class CorrectionFundNumber : public ::testing::TestWithParam<FundNumberCase> {};

// Numbers below 1 or above the fund count are asked again; one that is not
// whole picks the nearest fund.
TEST_P(CorrectionFundNumber, PicksTheFundToCorrect) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "3,1\r\n\"A\"\r\n1\r\n\"B\"\r\n2\r\n\"C\"\r\n3\r\n");
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>5<Enter>6<Enter>7<Enter>n") +
                                        GetParam().keys + "<snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), GetParam().file) << fx.load_snapshot("check").screen();
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CorrectionFundNumber,
    ::testing::Values(
        FundNumberCase{"2.6<Enter>99<Enter>",
                       "3,2\r\n\"A\"\r\n1\r\n5\r\n\"B\"\r\n2\r\n6\r\n\"C\"\r\n3\r\n99\r\n"},
        FundNumberCase{"1.2<Enter>99<Enter>",
                       "3,2\r\n\"A\"\r\n1\r\n99\r\n\"B\"\r\n2\r\n6\r\n\"C\"\r\n3\r\n7\r\n"},
        FundNumberCase{"0.6<Enter>2<Enter>99<Enter>",
                       "3,2\r\n\"A\"\r\n1\r\n5\r\n\"B\"\r\n2\r\n99\r\n\"C\"\r\n3\r\n7\r\n"},
        FundNumberCase{"3.4<Enter>2<Enter>99<Enter>",
                       "3,2\r\n\"A\"\r\n1\r\n5\r\n\"B\"\r\n2\r\n99\r\n\"C\"\r\n3\r\n7\r\n"},
        FundNumberCase{"-1<Enter>abc<Enter><Enter>3<Enter>99<Enter>",
                       "3,2\r\n\"A\"\r\n1\r\n5\r\n\"B\"\r\n2\r\n6\r\n\"C\"\r\n3\r\n99\r\n"}));

// Files laid out in other ways than the programs write them, and what the
// next ordinary save makes of them.
struct LayoutCase {
  const char* what;
  std::string before;
  std::string after;  // after one update with the new price 9 for every fund
};
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
  return out << c.what;
}

// `funds` funds of `days` days, fund f's price on day d being 10 f + d; the
// first line and the name lines as given.
std::string laid_out(const std::string& first, const std::vector<std::string>& name_lines, int days,
                     bool new_day) {
  std::string bytes = first + "\r\n";
  for (std::size_t f = 0; f < name_lines.size(); ++f) {
    bytes += name_lines[f] + "\r\n";
    for (int d = 1; d <= days; ++d) bytes += std::to_string(10 * (f + 1) + d) + "\r\n";
    if (new_day) bytes += "9\r\n";
  }
  return bytes;
}

const std::vector<std::string> kQuoted = {"\"GROWTH\"", "\"BONDS\"", "\"GOLD\""};

class DataFileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DataFileLayout, IsReadAsTheUsualLayout) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", GetParam().before);
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>9<Enter>9<Enter>9<Enter><snap check>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), GetParam().after) << fx.load_snapshot("check").screen();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFileLayout,
    ::testing::Values(
        LayoutCase{"BlanksInTheFirstLine", laid_out(" 3  25 ", kQuoted, 25, false),
                   laid_out("3,26", kQuoted, 25, true)},
        LayoutCase{"FirstLineOverTwoLines", laid_out("3\r\n25", kQuoted, 25, false),
                   laid_out("3,26", kQuoted, 25, true)},
        LayoutCase{"UnquotedNames", laid_out(" 3  25 ", {"GROWTH", "  BONDS", "GOLD"}, 25, false),
                   laid_out("3,26", kQuoted, 25, true)},
        LayoutCase{"QuotedCommaKept", laid_out("3,2", {"\"A, B\"", "\"C,D\"", "\"E\""}, 2, false),
                   laid_out("3,3", {"\"A, B\"", "\"C,D\"", "\"E\""}, 2, true)},
        LayoutCase{"UnquotedNameEndsAtItsComma",
                   "3,1\r\nAB,\r\n11\r\n\"C\"\r\n21\r\n\"E\"\r\n31\r\n",
                   "3,2\r\n\"AB\"\r\n11\r\n9\r\n\"C\"\r\n21\r\n9\r\n\"E\"\r\n31\r\n9\r\n"}));

// A name of 20 characters goes through an ordinary save cut to 13, and the
// file read back holds the 13 characters.
TEST(DataFileLayout, LongNameIsCutByTheOrdinarySaveAndReadBackCut) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"ABCDEFGHIJKLMNOPQRST\"\r\n10\r\n");
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>11<Enter>y<Enter><Space>1<Enter>F<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  EXPECT_EQ(s.text(12, 41, 14), "ABCDEFGHIJKLM ") << s.screen();
  EXPECT_EQ(s.text(14, 41, 6), " 11.00");
}

}  // namespace

namespace {

// Three funds of `days` days that move apart, so the group comparison of
// each day depends on every fund.
std::string moving_apart(int days) {
  std::string bytes = "3," + std::to_string(days) + "\r\n";
  const char* names[3] = {"\"UP\"", "\"DOWN\"", "\"WAVE\""};
  for (int f = 0; f < 3; ++f) {
    bytes += std::string(names[f]) + "\r\n";
    for (int d = 1; d <= days; ++d) {
      const int cents = f == 0 ? 1000 + 7 * d : f == 1 ? 3000 - 9 * d : 2000 + (d * 37) % 300;
      bytes += std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
               std::to_string(cents % 10) + "\r\n";
    }
  }
  return bytes;
}

class GraphsAfterAnUpdate : public ::testing::TestWithParam<int> {};

// After a daily update, with and without the roll-over, the graphs of the
// time-saver menu, indicator screen included, are those of a fresh load of
// the saved file.
TEST_P(GraphsAfterAnUpdate, GraphsFromMemoryMatchAFreshLoad) {
  const int before = GetParam();
  const int after = before == 130 ? 130 : before + 1;
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FILE", moving_apart(before));
  fx.write_file("VTRSETUP.40",
                vt::common::charts::format_settings_file(vt::testing::plain_settings()));
  // The last 31 days of fund 1, then its indicator screen.
  const auto chart = [after](const std::string& prefix) {
    return std::to_string(after - 30) + "<Enter>" + std::to_string(after) + "<Enter>Y<snap " +
           prefix + "chart>I<snap " + prefix + "panels>";
  };
  auto r = fx.run("vtrega4s",
                  "C1<Enter>FILE<Enter>31<Enter>11<Enter>40<Enter>y<Enter>1<Enter><snap sort>"
                  "N<Enter>" +
                      chart("m"));
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string saved = fx.read_file("C/FILE");
  EXPECT_EQ(saved.substr(0, saved.find('\r')), "3," + std::to_string(after));
  r = fx.run("vtrega4s", "C3<Enter>FILE<Enter><Enter>" + chart("f"));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/FILE"), saved);
  EXPECT_NE(fx.load_snapshot("mpanels").find_row("DAY K.G.P.C.I"), 0)
      << fx.load_snapshot("mpanels").screen();
  for (const char* which : {"chart", "panels"}) {
    const Snapshot memory = fx.load_snapshot(std::string("m") + which);
    const Snapshot fresh = fx.load_snapshot(std::string("f") + which);
    ASSERT_EQ(memory.width, 640) << which << "\n" << fx.load_snapshot("sort").screen();
    EXPECT_EQ(memory.rows, fresh.rows) << which << "\n" << memory.screen() << fresh.screen();
    EXPECT_TRUE(memory.pixels == fresh.pixels) << which;
  }
}

INSTANTIATE_TEST_SUITE_P(Days, GraphsAfterAnUpdate, ::testing::Values(130, 59));

}  // namespace
