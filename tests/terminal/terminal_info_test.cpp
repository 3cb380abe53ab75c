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

// The answers to CSI 16 t and CSI c, as terminals give them, with keys typed
// around them.
TEST(TerminalAnswers, TellTheSixelImagesAndTheCellSize) {
  const struct {
    const char* reply;
    bool sixel;
    int cell_width;
    int cell_height;
    const char* typed;
  } cases[] = {
      // xterm with sixel: attribute 4; the cell 10 wide and 20 high.
      {"\033[6;20;10t\033[?63;1;2;4;6;9;15;22c", true, 10, 20, ""},
      {"\033[6;17;8t\033[?62;4c", true, 8, 17, ""},
      // Attributes without 4 (14 and 42 are not 4): no sixel.
      {"\033[?64;1;2;14;42c", false, 0, 0, ""},
      {"\033[?1;2c", false, 0, 0, ""},
      // A key typed before the answers, and one between them.
      {"C\033[6;16;7tx\033[?4c", true, 7, 16, "Cx"},
      // No answer at all: nothing known, the keys kept.
      {"ab", false, 0, 0, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.reply)));
    EXPECT_TRUE(terminal::answered(c.reply) || std::string(c.reply).find('?') == std::string::npos);
    const terminal::TerminalAnswers answers = terminal::read_answers(c.reply);
    EXPECT_EQ(answers.sixel, c.sixel);
    EXPECT_EQ(answers.cell_width, c.cell_width);
    EXPECT_EQ(answers.cell_height, c.cell_height);
    EXPECT_EQ(answers.typed, c.typed);
  }
}

TEST(TerminalAnswers, ColourTermTellsTheExactColours) {
  const struct {
    const char* colorterm;
    bool rgb;
  } cases[] = {{"truecolor", true}, {"24bit", true}, {"", false}, {"256", false}, {"yes", false}};
  for (const auto& c : cases)
    EXPECT_EQ(terminal::shows_true_colour(c.colorterm), c.rgb) << c.colorterm;
}

}  // namespace
}  // namespace vt::services
