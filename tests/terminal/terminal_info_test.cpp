// What the terminfo entry named by TERM tells the terminal front-end.
#include "services/terminal/terminal_info.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace vt::services {
namespace {

// Sets TERM for the scope and gives the one found back.
class TermFor {
 public:
  explicit TermFor(const char* term) {
    if (const char* found = getenv("TERM")) found_ = found;
    setenv("TERM", term, 1);
  }
  ~TermFor() {
    if (found_) {
      setenv("TERM", found_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }

 private:
  std::optional<std::string> found_;
};

TEST(TerminalInfo, TellsTheBlinkAndTheKeypadModes) {
  const int fd = open("/dev/null", O_WRONLY);
  ASSERT_GE(fd, 0);
  {
    TermFor term("xterm-256color");
    const terminal::TerminfoFacts xterm = terminal::read_terminfo(fd);
    EXPECT_TRUE(xterm.known);
    EXPECT_TRUE(xterm.blink);
    EXPECT_EQ(xterm.keypad_on, "\033[?1h\033=");
    EXPECT_EQ(xterm.keypad_off, "\033[?1l\033>");
  }
  {
    // A terminal of plain lines: no blink, no keypad modes.
    TermFor term("dumb");
    const terminal::TerminfoFacts dumb = terminal::read_terminfo(fd);
    EXPECT_TRUE(dumb.known);
    EXPECT_FALSE(dumb.blink);
    EXPECT_EQ(dumb.keypad_on, "");
  }
  {
    TermFor term("no-such-terminal-here");
    const terminal::TerminfoFacts unknown = terminal::read_terminfo(fd);
    EXPECT_FALSE(unknown.known);
    // Without an entry the blink attribute is tried.
    EXPECT_TRUE(unknown.blink);
  }
  close(fd);
}

}  // namespace
}  // namespace vt::services
