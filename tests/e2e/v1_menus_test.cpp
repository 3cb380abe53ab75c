// The highlight bars of the main menu, the time-saver menu and the utility
// menu, the quit question and the minimum-days notice, played through the
// real programs and read back from their snapshots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// A file of `funds` funds A, B, ... with `days` days of prices 10, 11, ...
std::string prices_file(int funds, int days) {
  std::string bytes = std::to_string(funds) + "," + std::to_string(days) + "\r\n";
  for (int f = 0; f < funds; ++f) {
    bytes += "\"" + std::string(1, static_cast<char>('A' + f)) + "\"\r\n";
    for (int d = 0; d < days; ++d) bytes += std::to_string(10 + f + d) + "\r\n";
  }
  return bytes;
}

// The option rows of a menu and the colours of its bar and of the others.
struct BarLook {
  int first_row;
  int row_step;
  int options;
  int column;
  int width;
  int bar_fg, bar_bg;
  int plain_fg, plain_bg;
};

constexpr BarLook kMainMenu{14, 1, 5, 15, 50, 4, 7, 15, 1};
constexpr BarLook kTimeSaver{11, 2, 3, 29, 23, 15, 1, 11, 0};
constexpr BarLook kUtilityMenu{10, 1, 7, 15, 50, 4, 7, 15, 1};

// Exactly one option, `option`, wears the bar colours over its whole width.
void expect_bar_on(const Snapshot& s, const BarLook& look, int option, const std::string& what) {
  ASSERT_TRUE(s.exists) << what;
  for (int o = 1; o <= look.options; ++o) {
    const int row = look.first_row + (o - 1) * look.row_step;
    const bool bar = o == option;
    for (int col : {look.column, look.column + look.width - 1}) {
      EXPECT_EQ(s.fg(row, col), bar ? look.bar_fg : look.plain_fg)
          << what << ": option " << o << " column " << col << "\n"
          << s.screen();
      EXPECT_EQ(s.bg(row, col), bar ? look.bar_bg : look.plain_bg)
          << what << ": option " << o << " column " << col;
    }
  }
}

struct BarCase {
  const char* keys;  // typed with the menu on screen
  int option;        // the option under the bar afterwards
};
std::ostream& operator<<(std::ostream& out, const BarCase& c) {
  return out << c.keys;
}

class V1MainMenuBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(V1MainMenuBar, MovesWithDigitsAndArrowsAndWraps) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", std::string("C") + GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kMainMenu, GetParam().option, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, V1MainMenuBar,
    ::testing::Values(BarCase{"", 5}, BarCase{"<Down>", 1}, BarCase{"<Down><Down>", 2},
                      BarCase{"1<Up>", 5}, BarCase{"<Up>", 4}, BarCase{"2", 2}, BarCase{"4", 4},
                      BarCase{"3513", 3}, BarCase{"206789", 2},
                      BarCase{"1<Left><Right><PgUp><Home><F1><Esc>x<Space>", 1},
                      BarCase{"<Up><Up><Up><Up><Up>", 5}));

class V1TimeSaverBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(V1TimeSaverBar, MovesWithDigitsAndArrowsAndWraps) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(1, 9));
  const auto r = fx.run("vtrega4s", std::string("C1<Enter>F<Enter>20<Enter>y<Enter>") +
                                        GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kTimeSaver, GetParam().option, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, V1TimeSaverBar,
                         ::testing::Values(BarCase{"", 1}, BarCase{"<Up>", 3},
                                           BarCase{"3<Down>", 1}, BarCase{"<Down><Down>", 3},
                                           BarCase{"2", 2}, BarCase{"3<Up>", 2},
                                           BarCase{"20459", 2}, BarCase{"2<F1><Left>x", 2}));

class V1UtilityMenuBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(V1UtilityMenuBar, DigitsPastTheLastOptionWrapToTheFirst) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", std::string("C4<Enter>") + GetParam().keys + "<snap bar>");
  EXPECT_EQ(r.status, 3) << r.err;
  expect_bar_on(fx.load_snapshot("bar"), kUtilityMenu, GetParam().option, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, V1UtilityMenuBar,
                         ::testing::Values(BarCase{"", 7}, BarCase{"<Down>", 1},
                                           BarCase{"1<Up>", 7}, BarCase{"6", 6}, BarCase{"8", 1},
                                           BarCase{"39", 1}, BarCase{"50", 5}));

TEST(V1QuitQuestion, ColoursRefusalAndYes) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s",
                        "C<Enter><snap asked>q<Esc><snap still>n<snap erased><Enter>"
                        "<snap again>Y<snap never>");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* name : {"asked", "still", "again"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(24, 27, 26), "QUIT: ARE YOU SURE ? <Y/N>") << name << "\n" << s.screen();
    EXPECT_EQ(s.fg(24, 27), 12) << name;
    EXPECT_FALSE(s.blink(24, 27)) << name;
    EXPECT_EQ(s.fg(24, 32), 15) << name;
    EXPECT_TRUE(s.blink(24, 32)) << name;
    EXPECT_TRUE(s.blink(24, 46)) << name;
    EXPECT_EQ(s.fg(24, 47), 12) << name;
    EXPECT_FALSE(s.blink(24, 47)) << name;
    EXPECT_EQ(s.bg(24, 27), 0) << name;
  }
  const Snapshot erased = fx.load_snapshot("erased");
  EXPECT_EQ(erased.row(24), std::string(80, ' ')) << erased.screen();
  EXPECT_FALSE(erased.blink(24, 32));
  expect_bar_on(erased, kMainMenu, 5, "after n");
  // "Y" clears the screen and ends the program.
  const Snapshot ended = fx.load_snapshot("never");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ended.row(row), std::string(80, ' ')) << row;
}

// Option 2 of the time-saver menu goes straight to the summary of the data
// in memory: no listing, no file prompt, no wait message.
TEST(V1TimeSaver, PrintSortSummarisesTheFileJustUpdated) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", prices_file(2, 10));
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>30<Enter>40<Enter>y<Enter>2<Enter><snap sum>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("sum");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.find_row("CURRENT  FILES"), 0) << s.screen();
  EXPECT_EQ(s.find_row("ENTER FILE TO PRINTOUT"), 0) << s.screen();
  EXPECT_EQ(s.find_row("HOLD ON NOW"), 0) << s.screen();
  EXPECT_EQ(s.find_row("T I M E"), 0) << s.screen();
  EXPECT_EQ(fx.read_file("C/F").substr(0, 6), "2,11\r\n");
}

// Days below ten end the update with the notice; ten days give the menu.
struct DaysCase {
  int days_before;  // in the file; one more after the update
  bool notice;
};
std::ostream& operator<<(std::ostream& out, const DaysCase& c) {
  return out << c.days_before << " days";
}

class V1MinimumDays : public ::testing::TestWithParam<DaysCase> {};

TEST_P(V1MinimumDays, NoticeOrTimeSaverMenu) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", prices_file(1, GetParam().days_before));
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>FUNDS<Enter>20<Enter>y<Enter><snap next><Space>"
                        "<snap after>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("next");
  ASSERT_TRUE(s.exists);
  if (!GetParam().notice) {
    EXPECT_EQ(s.find_row("A MINIMUM OF 10 DAYS"), 0) << s.screen();
    const std::string title = "      T I M E   S A V E R   O P T I O N S    M E N U ";
    EXPECT_EQ(s.text(3, 11, static_cast<int>(title.size())), title) << s.screen();
    EXPECT_EQ(s.fg(3, 17), 3);
    expect_bar_on(s, kTimeSaver, 1, "ten days");
    return;
  }
  const std::string days = std::to_string(GetParam().days_before + 1);
  const std::string row10 = "THE FILE, <FUNDS> CURRENTLY HAS ONLY  " + days + "  DAYS OF DATA.";
  EXPECT_EQ(s.text(10, 10, static_cast<int>(row10.size())), row10) << s.screen();
  // File name and day count in colour 12, the words in colour 11.
  EXPECT_EQ(s.fg(10, 10), 11);
  EXPECT_EQ(s.fg(10, 21), 12);
  EXPECT_EQ(s.fg(10, 26), 11);
  EXPECT_EQ(s.fg(10, 47), 12);
  EXPECT_EQ(s.fg(10, 50), 11);
  EXPECT_EQ(s.text(11, 10, 59), "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH.");
  EXPECT_EQ(s.text(20, 19, 41), "< PRESS A KEY TO RETURN TO MAIN MENU... >");
  // Any key leads to the main menu.
  const Snapshot after = fx.load_snapshot("after");
  expect_bar_on(after, kMainMenu, 5, "after the notice");
}

INSTANTIATE_TEST_SUITE_P(Days, V1MinimumDays,
                         ::testing::Values(DaysCase{0, true}, DaysCase{8, true},
                                           DaysCase{9, false}));

}  // namespace
