// The strip of notices in a terminal: the row below the screen where the
// terminal has one (below the text screen, or the last row under a graphics
// page), else the terminal's title; a standing notice first, else the
// display's caption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>

#include "services/display.h"
#include "services/terminal/terminal_frontend.h"
#include "tests/terminal/pty_terminal.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kNotice = "printed to /home/me/LPT1.PRN";
constexpr const char* kCaption = "DAY 1 2026-06-01  DAY 20 2026-06-26";

struct StripCase {
  int cols, rows;
  bool graphics;
  bool notice;  // else only the caption
  int row;      // where the strip shows (from 1), 0: in the title
  const char* shown;
};

void PrintTo(const StripCase& c, std::ostream* out) {
  *out << c.cols << " x " << c.rows << (c.graphics ? " graphics" : " text")
       << (c.notice ? " notice" : " caption");
}

class TerminalStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(TerminalStrip, ShowsTheNoticeOrTheCaptionBesideTheScreen) {
  const StripCase& c = GetParam();
  PtyTerminal term(c.cols, c.rows);
  ASSERT_TRUE(term.start_function([&c] {
    std::string error;
    services::TerminalOptions options;
    options.graphics = services::TerminalGraphics::Symbols;
    auto frontend = services::terminal::open_terminal(options, error);
    if (!frontend) _exit(2);
    services::Display display;
    if (c.graphics && !display.set_graphics_mode()) _exit(3);
    display.set_caption(kCaption);
    if (c.notice) frontend->notice(kNotice);
    frontend->present(display);
    frontend->next_key(display, true);  // until the test has looked
  }));
  const std::string shown = c.shown;
  if (c.row == 0) {
    EXPECT_TRUE(term.wait_for([&] {
      return term.received().find("\033]2;ValtrendEGA: " + shown + "\007") != std::string::npos;
    })) << term.received().substr(0, 200);
  } else {
    EXPECT_TRUE(term.wait_for([&] { return term.row_text(c.row).rfind(shown, 0) == 0; }))
        << term.screen_text();
    for (int row = 1; row <= c.rows; ++row) {
      if (row == c.row) continue;
      EXPECT_EQ(term.row_text(row).find(shown), std::string::npos) << row;
    }
  }
  term.send("x");
  EXPECT_EQ(term.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Places, TerminalStrip,
                         ::testing::Values(
                             // The text screen with a row below it, centred in a larger terminal,
                             // and without one.
                             StripCase{80, 26, false, true, 26, kNotice},
                             StripCase{100, 31, false, true, 29, kNotice},
                             StripCase{80, 25, false, true, 0, kNotice},
                             // A graphics page: the notice first, else its dates.
                             StripCase{120, 40, true, true, 40, kNotice},
                             StripCase{120, 40, true, false, 40, kCaption},
                             StripCase{80, 25, true, false, 0, kCaption}));

}  // namespace
}  // namespace vt::testing
