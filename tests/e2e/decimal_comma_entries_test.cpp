// A price typed with a comma ("32,95", "4,512.30") would be cut short at it:
// every price entry of both programs asks such a line again, and the price
// typed next is the one saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// One entry point to try: `script` holds all the keys of a run, a price with a comma followed by
// the plain one, while `before` and `after` are the whole bytes of C/F around it; `what` only
// labels a failure.
struct EntryCase {
  const char* what;
  const char* program;
  std::string script;
  std::string before;
  std::string after;
};

TEST(DecimalCommaEntries, AreAskedAgainAndTheNextEntryIsSaved) {
  const std::string one_day = "1,1\r\n\"A\"\r\n10\r\n";
  const std::string two_days = "1,2\r\n\"A\"\r\n10\r\n11\r\n";
  // In the dividend case 0,5 is refused and .5 taken, and the amount comes off both days: 10
  // becomes 9.5 and 11 becomes 10.5. Had the entry been cut at its comma, the amount would have
  // been 0 and the prices unchanged.
  const EntryCase cases[] = {
      {"today's price", "vtrega4s", "C1<Enter>F<Enter>32,95<Enter>32.95<Enter>y<Enter>", one_day,
       "1,2\r\n\"A\"\r\n10\r\n32.95\r\n"},
      {"the correct price at the check", "vtrega4s",
       "C1<Enter>F<Enter>5<Enter>n1<Enter>4,512.30<Enter>4512.3<Enter>y<Enter>", one_day,
       "1,2\r\n\"A\"\r\n10\r\n4512.3\r\n"},
      {"the utility's correct price", "vtrutils",
       "2<Enter>F<Enter>1<Enter>1<Enter>32,95<Enter>32.95<Enter>yn", two_days,
       "1,2\r\n\"A\"\r\n32.95\r\n11\r\n"},
      {"the dividend amount", "vtrutils", "4<Enter>F<Enter>1<Enter>2<Enter>0,5<Enter>.5<Enter>yn",
       two_days, "1,2\r\n\"A\"\r\n9.5\r\n10.5\r\n"},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, so the C/F saved by one program is not what the next case
    // starts from.
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/F", c.before);
    const auto r = fx.run(c.program, c.script);
    EXPECT_EQ(r.status, 3) << c.what << r.err;
    EXPECT_EQ(fx.read_file("C/F"), c.after) << c.what;
  }
}

TEST(DecimalCommaEntries, TodaysPriceBoxIsClearedForTheNextEntry) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"A\"\r\n10\r\n");
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>32,95<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  EXPECT_EQ(s.text(16, 27, 14), "TODAY'S PRICE:") << s.screen();
  // Forty blanks from column 41 reach column 80, so no character of "32,95" may be left behind.
  EXPECT_EQ(s.text(16, 41, 40), std::string(40, ' ')) << s.screen();
  EXPECT_EQ(s.attr(16, 41), "1f.");
  EXPECT_EQ(s.attr(16, 47), "1f.");
  // The counter still stands at fund 1: a refused entry does not count as the price of the day.
  EXPECT_EQ(s.text(20, 33, 16), "RECORD: 1  OF  1");
}

TEST(DecimalCommaEntries, TheCorrectPriceIsAskedAgainUnderTheName) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", "1,1\r\n\"GROWTH\"\r\n10\r\n");
  const auto r =
      fx.run("vtrega4s", "C1<Enter>F<Enter>5<Enter>n1<Enter>4,512.30<Enter><snap again>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("again");
  const int row = s.find_row("ENTER CORRECT PRICE OF:");
  ASSERT_GT(row, 0) << s.screen();
  // Unlike the price box, this prompt scrolls on: the refused line stays readable and the name is
  // asked again one row below.
  EXPECT_EQ(s.text(row + 1, 1, 16), "GROWTH? 4,512.30");
  EXPECT_EQ(s.text(row + 2, 1, 8), "GROWTH? ") << s.screen();
  EXPECT_EQ(s.fg(row + 2, 1), 14);
}

}  // namespace
