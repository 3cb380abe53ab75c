// The calendar beside a graphics page in a terminal: the strip below the
// screen shows the page's first and last dates, and the line cursor's day
// while it moves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/calendar_text.h"
#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(TerminalRun, TheStripShowsThePagesDatesAndTheCursorsDay) {
  // The sample's 130 days: the first and the last dated, the others not.
  std::vector<std::string> dates(130, "-");
  dates.front() = "2026-06-01";
  dates.back() = "2026-12-24";
  shown_.write_file("C/FUNDS", shown_.read_file("C/FUNDS") + calendar(dates));
  PtyTerminal term(80, 26);
  start(term, "vtrega4s", {"--terminal", "--graphics", "blocks"});
  term.settle();
  term.type("C3<Enter>FUNDS<Enter><Enter>1<Enter>130<Enter>Y");
  const auto strip_shows = [&](const std::string& text) {
    return term.wait_for([&] { return term.row_text(26).rfind(text, 0) == 0; });
  };
  EXPECT_TRUE(strip_shows("2026-06-01 to 2026-12-24")) << term.screen_text();
  term.type("L");
  EXPECT_TRUE(strip_shows("day 125: date unknown")) << term.screen_text();
  term.type("6");
  EXPECT_TRUE(strip_shows("day 130: 2026-12-24")) << term.screen_text();
  term.type("B");
  EXPECT_TRUE(strip_shows("2026-06-01 to 2026-12-24")) << term.screen_text();
}

}  // namespace
}  // namespace vt::testing
