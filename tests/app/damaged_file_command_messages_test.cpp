// A damaged data file named to a command is one line on standard error: the
// fault and its place in the file, which the screen shows on two lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace vt::app {
namespace {

TEST(DamagedFileCommandMessages, TheFaultAndItsLineAreOneSentence) {
  e2e::Fixture fx;
  fx.make_drive('C');
  // 10,04: a decimal comma on fund 1, day 2 (line 4); then a fund added by
  // hand past the declared count (line 5); then a file cut short.
  fx.write_file("C/COMMA", "1,2\r\n\"A\"\r\n10\r\n10,04\r\n");
  fx.write_file("C/EXTRA", "1,2\r\n\"A\"\r\n10\r\n11\r\n\"B\"\r\n1\r\n2\r\n");
  fx.write_file("C/SHORT", "1,3\r\n\"A\"\r\n10\r\n11\r\n");
  const struct {
    std::vector<std::string> command;
    std::string err;
  } cases[] = {
      {{"vtrutils", "export", "C:COMMA"},
       "vtrutils export: FILE C:COMMA IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 "
       "BELONGS; AT LINE 4 OF THE FILE\n"},
      {{"vtrutils", "append", "C:EXTRA", "12"},
       "vtrutils append: FILE C:EXTRA IS DAMAGED: MORE THAN THE FIRST LINE DECLARES; AT LINE 5 "
       "OF THE FILE\n"},
      {{"vtrega4s", "summary", "C:SHORT"},
       "vtrega4s summary: FILE C:SHORT IS DAMAGED: THE PRICE OF FUND 1, DAY 3 IS MISSING; THE "
       "FILE ENDS AT LINE 4\n"},
      {{"vtrega4s", "charts", "C:COMMA", "-o", "pictures"},
       "vtrega4s charts: FILE C:COMMA IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 "
       "BELONGS; AT LINE 4 OF THE FILE\n"},
  };
  for (const auto& c : cases) {
    const auto r =
        fx.run_args(c.command[0], std::vector<std::string>(c.command.begin() + 1, c.command.end()));
    EXPECT_EQ(r.status, 1) << c.command[1];
    EXPECT_EQ(r.err, c.err) << c.command[1];
    EXPECT_EQ(r.out, "") << c.command[1];
  }
  EXPECT_EQ(fx.read_file("C/EXTRA"), "1,2\r\n\"A\"\r\n10\r\n11\r\n\"B\"\r\n1\r\n2\r\n")
      << "the refused file is left as it was";
  EXPECT_FALSE(fx.exists("pictures/01-A-chart.png"));
}

}  // namespace
}  // namespace vt::app
