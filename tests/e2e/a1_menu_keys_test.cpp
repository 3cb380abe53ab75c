// The main program's keys between its screens: the option the main menu
// starts, the data drive asked once and kept, the Enter wait, the yes/no
// question of the price check and the minimum-days notice of options 2
// and 3.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// One fund A with `days` days of prices 10, 11, ...
std::string one_fund(int days) {
  std::string bytes = "1," + std::to_string(days) + "\r\n\"A\"\r\n";
  for (int d = 0; d < days; ++d) bytes += std::to_string(10 + d) + "\r\n";
  return bytes;
}

struct StartCase {
  const char* keys;  // typed in the main menu before Enter
  int row;           // where the option's prompt shows
  int col;
  const char* prompt;
  bool listing;  // the prompt follows the file listing
};
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
  return out << c.keys;
}

class A1MenuStarts : public ::testing::TestWithParam<StartCase> {};

// Only the last digit before Enter counts.
TEST_P(A1MenuStarts, TheOptionOfTheLastDigit) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", std::string("C") + GetParam().keys + "<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  const std::string prompt = GetParam().prompt;
  EXPECT_EQ(s.text(GetParam().row, GetParam().col, static_cast<int>(prompt.size())), prompt)
      << s.screen();
  if (GetParam().listing) {
    EXPECT_EQ(s.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << s.screen();
  }
}

// An empty drive C: the listing's free-space line is row 5, its border
// row 6, so the prompts follow from row 7 on.
INSTANTIATE_TEST_SUITE_P(
    Keys, A1MenuStarts,
    ::testing::Values(StartCase{"3", 7, 1, "ENTER THE FILE TO BE GRAPHED..", true},
                      StartCase{"351", 8, 1, "ENTER FILE TO UPDATE", true},
                      StartCase{"13", 7, 1, "ENTER THE FILE TO BE GRAPHED..", true},
                      StartCase{"52", 8, 1, "ENTER FILE TO PRINTOUT ", true},
                      StartCase{"3<Down><Down>0", 24, 27, "QUIT: ARE YOU SURE ? <Y/N>", false}));

// Keys at the drive question and the drive they choose, seen in the
// heading of the next file listing.
struct DriveCase {
  const char* keys;
  char drive;
};
std::ostream& operator<<(std::ostream& out, const DriveCase& c) {
  return out << c.keys;
}

class A1DriveQuestion : public ::testing::TestWithParam<DriveCase> {};

TEST_P(A1DriveQuestion, StoresTheUpperCaseLetter) {
  Fixture fx;
  const char drive = GetParam().drive;
  fx.make_drive(drive);
  fx.write_file(std::string(1, drive) + "/F", one_fund(3));
  const auto r = fx.run("vtrega4s", std::string(GetParam().keys) +
                                        "1<Enter><snap list>F<Enter>"
                                        "<snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot list = fx.load_snapshot("list");
  EXPECT_EQ(list.text(2, 26, 26), std::string("CURRENT  FILES (DRIVE -") + drive + "-)")
      << list.screen();
  // The file is read from that drive.
  const Snapshot entry = fx.load_snapshot("entry");
  EXPECT_EQ(entry.text(14, 30, 17), "LAST PRICE: 12.00") << entry.screen();
}

INSTANTIATE_TEST_SUITE_P(Keys, A1DriveQuestion,
                         ::testing::Values(DriveCase{"c", 'C'}, DriveCase{"C", 'C'},
                                           DriveCase{"Ed", 'D'}, DriveCase{"e1<Enter>a", 'A'},
                                           DriveCase{"<Esc><F1>9b", 'B'}));

// The drive question stays on the screen while the keys mean nothing.
TEST(A1DriveQuestion, OtherKeysLeaveTheQuestion) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "E<Enter>1<Esc><snap still>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("still");
  EXPECT_EQ(s.text(24, 17, 46), "WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)") << s.screen();
  EXPECT_EQ(s.find_row("M A I N"), 0);
  EXPECT_EQ(s.find_row("E"), 24);
}

// After the utility program the drive chosen first is used without asking.
TEST(A1DriveQuestion, KeptThroughTheUtilityProgram) {
  Fixture fx;
  fx.make_drive('C');
  fx.make_drive('D');
  fx.write_file("D/F", one_fund(3));
  const auto r =
      fx.run("vtrega4s", "d4<Enter><Enter><snap back>1<Enter><snap list>F<Enter><snap entry>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot back = fx.load_snapshot("back");
  EXPECT_EQ(back.find_row("WHICH DRIVE"), 0) << back.screen();
  EXPECT_EQ(back.text(7, 30, 21), "\xAE M A I N   M E N U \xAF") << back.screen();
  const Snapshot list = fx.load_snapshot("list");
  EXPECT_EQ(list.text(2, 26, 26), "CURRENT  FILES (DRIVE -D-)") << list.screen();
  const Snapshot entry = fx.load_snapshot("entry");
  EXPECT_EQ(entry.text(14, 30, 17), "LAST PRICE: 12.00") << entry.screen();
}

// The Enter wait after a save: only Enter goes on.
TEST(A1EnterWait, OnlyEnterGoesOn) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund(9));
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>F<Enter>20<Enter>y<snap wait><Esc>q<Space>x<F1><Up>"
                        "<snap still><Enter><snap next>");
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char* name : {"wait", "still"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(23, 1, 37), "         PRESS <ENTER> TO CONTINUE...") << name << "\n"
                                                                          << s.screen();
    EXPECT_EQ(s.find_row("T I M E"), 0) << name;
  }
  EXPECT_EQ(fx.load_snapshot("still").row(24), fx.load_snapshot("wait").row(24));
  const Snapshot next = fx.load_snapshot("next");
  EXPECT_NE(next.find_row("T I M E   S A V E R"), 0) << next.screen();
}

struct AnswerCase {
  const char* keys;  // typed at IS EVERYTHING CORRECT
  bool saved;
};
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
  return out << c.keys;
}

class A1CheckAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(A1CheckAnswer, YesInEitherCaseOtherKeysWait) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund(2));
  const auto r =
      fx.run("vtrega4s", std::string("C1<Enter>F<Enter>20<Enter>") + GetParam().keys + "<snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  EXPECT_EQ(s.text(4, 1, 30), "IS EVERYTHING CORRECT..<Y/N> ?") << s.screen();
  if (GetParam().saved) {
    EXPECT_EQ(fx.read_file("C/F"), "1,3\r\n\"A\"\r\n10\r\n11\r\n20\r\n");
    EXPECT_EQ(s.text(5, 1, 18), "NOW SAVING FILE: F") << s.screen();
    EXPECT_EQ(s.fg(5, 1), 11);
    EXPECT_EQ(s.fg(5, 18), 10);
  } else {
    EXPECT_EQ(fx.read_file("C/F"), one_fund(2));
    EXPECT_EQ(s.find_row("NOW SAVING"), 0) << s.screen();
    EXPECT_EQ(s.text(4, 31, 50), std::string(50, ' ')) << "no key echoed";
    EXPECT_EQ(s.text(3, 1, 14), " 1 .) A- 20   ");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, A1CheckAnswer,
                         ::testing::Values(AnswerCase{"y", true}, AnswerCase{"Y", true},
                                           AnswerCase{"Q", false},
                                           AnswerCase{"Q<Esc>1<Enter>", false},
                                           AnswerCase{"Qy", true}, AnswerCase{"<Space>Y", true}));

class A1MinimumDays : public ::testing::TestWithParam<const char*> {};

// A file FUNDS with 7 days at options 2 and 3 (which reads its settings
// file first).
TEST_P(A1MinimumDays, SevenDaysNotice) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("VTRSETUP.40", vt::charts::format_settings_file(vt::testing::plain_settings()));
  fx.write_file("C/FUNDS", one_fund(7));
  const auto r = fx.run(
      "vtrega4s", std::string("C") + GetParam() + "<Enter>FUNDS<Enter><snap notice>q<snap menu>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("notice");
  const std::string row10 = "THE FILE, <FUNDS> CURRENTLY HAS ONLY  7  DAYS OF DATA.";
  EXPECT_EQ(s.text(10, 1, 80), std::string(9, ' ') + row10 + std::string(71 - row10.size(), ' '))
      << s.screen();
  EXPECT_EQ(s.fg(10, 10), 11);
  EXPECT_EQ(s.fg(10, 21), 12);
  EXPECT_EQ(s.fg(10, 26), 11);
  EXPECT_EQ(s.fg(10, 46), 11);
  EXPECT_EQ(s.fg(10, 47), 12);
  EXPECT_EQ(s.fg(10, 48), 12);
  EXPECT_EQ(s.fg(10, 50), 11);
  EXPECT_EQ(s.text(11, 10, 59), "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH.");
  EXPECT_EQ(s.text(20, 19, 41), "< PRESS A KEY TO RETURN TO MAIN MENU... >");
  const Snapshot menu = fx.load_snapshot("menu");
  EXPECT_EQ(menu.text(18, 15, 50), " 5.) EXIT TO DOS                                  ")
      << menu.screen();
  EXPECT_EQ(menu.bg(18, 15), 7);
}

INSTANTIATE_TEST_SUITE_P(Options, A1MinimumDays, ::testing::Values("2", "3"));

}  // namespace

namespace {

// The time-saver menu comes back with option 1 under the bar after the
// summary it started.
TEST(A1TimeSaverAgain, StartsOnOptionOne) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", one_fund(12));
  const auto r =
      fx.run("vtrega4s", "C2<Enter>F<Enter>q<snap first>2<Enter><snap sum>q<snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot sum = fx.load_snapshot("sum");
  EXPECT_EQ(sum.find_row("T I M E"), 0) << sum.screen();
  for (const char* name : {"first", "again"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(11, 29, 23), " 1.) GRAPH DATA        ") << name << "\n" << s.screen();
    EXPECT_EQ(s.attr(11, 29), "f1.") << name;
    EXPECT_EQ(s.attr(13, 29), "b0.") << name;
    EXPECT_EQ(s.attr(15, 29), "b0.") << name;
  }
}

}  // namespace
