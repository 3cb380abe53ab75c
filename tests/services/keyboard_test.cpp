// The keyboard: keys without echo, the echoed line read with Backspace, and
// the question reads that print "? " first.
#include "services/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/frontend.h"
#include "services/script.h"

namespace vt::services {
namespace {

// Hands out the keys of a script and notes the line-read signals.
class ScriptKeys : public Frontend {
 public:
  // Only the key of each parsed step is kept, so whatever else a step holds plays no part in these
  // tests.
  explicit ScriptKeys(const std::string& script) {
    for (const auto& step : parse_script(script)) keys.push_back(step.key);
  }
  // The wait flag is noted before the check for the script's end, so even a read that throws
  // leaves its entry in waits.
  std::optional<Key> next_key(const Display&, bool wait) override {
    waits.push_back(wait);
    // A read past the last key throws, so a test whose script is too short stops instead of
    // waiting for input.
    if (next == keys.size()) throw SessionEnd(3);
    return keys[next++];
  }
  void line_input(bool active) override { signals.push_back(active); }

  std::vector<Key> keys;
  std::size_t next = 0;
  std::vector<bool> waits;
  std::vector<bool> signals;
};

// Rows and columns count from 1. The cast to char keeps each cell's byte, so a code page 437
// character such as \x82 can be compared with a string literal.
std::string row_text(const Display& display, int row, int col, int len) {
  std::string text;
  for (int c = col; c < col + len; ++c) text.push_back(static_cast<char>(display.cell(row, c).ch));
  return text;
}

// Members are built in the order they are declared, so display and keys must stay above keyboard,
// whose constructor is given both.
struct KeyboardRun {
  explicit KeyboardRun(const std::string& script) : keys(script), keyboard(display, keys) {}
  Display display;
  ScriptKeys keys;
  Keyboard keyboard;
};

TEST(Keyboard, InkeyAndWaitKeyTakeOneKeyWithoutEcho) {
  KeyboardRun run("a<F1>");
  EXPECT_EQ(run.keyboard.inkey(), (Key{'a', 0}));
  EXPECT_EQ(run.keyboard.wait_key(), (Key{0, 59}));
  // Compared before the last inkey below, which would add a third entry: inkey asks without
  // waiting (false), wait_key waits (true).
  EXPECT_EQ(run.keys.waits, (std::vector<bool>{false, true}));
  EXPECT_EQ(row_text(run.display, 1, 1, 3), "   ");
  EXPECT_THROW(run.keyboard.inkey(), SessionEnd);
}

TEST(Keyboard, LettersMatchInEitherCase) {
  EXPECT_TRUE((Key{'y', 0}).is_letter('Y'));
  EXPECT_TRUE((Key{'Y', 0}).is_letter('Y'));
  EXPECT_FALSE((Key{'n', 0}).is_letter('Y'));
  EXPECT_FALSE((Key{0, 'Y'}).is_letter('Y'));  // an extended key is no letter
  EXPECT_TRUE((Key{'3', 0}).is_letter('3'));
}

TEST(Keyboard, LineReadEditsAndEchoesInTheColourInForce) {
  const struct {
    const char* script;
    const char* text;    // what the read returns
    const char* screen;  // row 5 from column 3, 8 cells
  } cases[] = {
      {"FUNDS<Enter>", "FUNDS", "FUNDS   "},
      {"FUNX<Backspace>DS<Enter>", "FUNDS", "FUNDS   "},
      {"AB<Backspace><Backspace><Backspace>C<Enter>", "C", "C       "},  // one too many
      {"<Backspace>x<Enter>", "x", "x       "},
      {"a<Left><F1><Alt-X>b<Enter>", "ab", "ab      "},  // extended keys ignored
      {"a<Esc><Tab>b\x01<Enter>", "ab", "ab      "},     // control characters ignored
      {"a\x7F"
       "b<Enter>",
       "ab", "ab      "},                          // so is DEL
      {"\xC3\xA9<Enter>", "\x82", "\x82       "},  // code page 437 bytes
      {"<Enter>", "", "        "},
  };
  for (const auto& c : cases) {
    KeyboardRun run(c.script);
    run.display.color(14, 1);
    run.display.locate(5, 3);
    EXPECT_EQ(run.keyboard.read_line(), c.text) << c.script;
    EXPECT_EQ(row_text(run.display, 5, 3, 8), c.screen) << c.script;
    // An empty answer echoes nothing, so there is no cell whose colour could show the one in
    // force.
    if (*c.text != '\0') {
      EXPECT_EQ(run.display.cell(5, 3).fg, 14) << c.script;
      EXPECT_EQ(run.display.cell(5, 3).bg, 1) << c.script;
    }
    EXPECT_EQ(run.display.row(), 6) << c.script;
    EXPECT_EQ(run.display.col(), 1) << c.script;
    // One true when the read starts and one false when it ends, however many keys came between.
    EXPECT_EQ(run.keys.signals, (std::vector<bool>{true, false})) << c.script;
  }
}

// Here a lands in column 79 and b in column 80, which moves the cursor to row 11 for c. The first
// Backspace clears c; the second must go back up to row 10 and clear b, so that Z takes column 80.
TEST(Keyboard, BackspaceAfterTheLineWrappedErasesColumn80OfTheRowAbove) {
  KeyboardRun run("abc<Backspace><Backspace>Z<Enter>");
  run.display.locate(10, 79);
  EXPECT_EQ(run.keyboard.read_line(), "aZ");
  EXPECT_EQ(row_text(run.display, 10, 79, 2), "aZ");
  EXPECT_EQ(row_text(run.display, 11, 1, 2), "  ");
  EXPECT_EQ(run.display.row(), 11);
  EXPECT_EQ(run.display.col(), 1);
}

TEST(Keyboard, LineThatFillsColumn80EndsAtTheStartOfTheNextRow) {
  KeyboardRun run("ab<Enter>");
  run.display.locate(7, 79);
  EXPECT_EQ(run.keyboard.read_line(), "ab");
  // Echoing b in column 80 has already moved the cursor to row 8, so Enter must not add another
  // row and leave it on row 9.
  EXPECT_EQ(run.display.row(), 8);
  EXPECT_EQ(run.display.col(), 1);
}

TEST(Keyboard, LineReadTakesAtMost255Characters) {
  // Of the 300 letters 255 are kept and 45 dropped. Backspace then removes the 255th, not a
  // dropped one, and b takes its place: 254 letters and b.
  KeyboardRun run(std::string(300, 'a') + "<Backspace>b<Enter>");
  EXPECT_EQ(run.keyboard.read_line(), std::string(254, 'a') + "b");
}

TEST(Keyboard, SessionEndingInTheMiddleOfALineReadEndsTheLineInput) {
  KeyboardRun run("ab");
  EXPECT_THROW(run.keyboard.read_line(), SessionEnd);
  // The closing false must be sent even when SessionEnd leaves read_line, or the front-end would
  // still take the line input as active.
  EXPECT_EQ(run.keys.signals, (std::vector<bool>{true, false}));
}

TEST(Keyboard, QuestionReadsPrintQuestionMarkAndBlankFirst) {
  const struct {
    const char* script;
    float number;
  } cases[] = {
      {"12.50<Enter>", 12.5f}, {"  7x<Enter>", 7.0f}, {"abc<Enter>", 0.0f},
      {"<Enter>", 0.0f},       {"-3<Enter>", -3.0f},  {"1,5<Enter>", 1.0f},
  };
  for (const auto& c : cases) {
    KeyboardRun run(c.script);
    run.display.locate(2, 10);
    // The number is the leading part of the answer: "1,5" stops at the comma and gives 1, and an
    // answer without a number gives 0.
    EXPECT_EQ(run.keyboard.ask_number(), c.number) << c.script;
    EXPECT_EQ(row_text(run.display, 2, 10, 2), "? ") << c.script;
  }
  KeyboardRun run("Yes<Enter>");
  run.display.print("CONTINUE");
  EXPECT_EQ(run.keyboard.ask_text(), "Yes");
  // The mark follows the text already printed: 8 cells of CONTINUE, 2 of "? " and 3 of the echoed
  // answer make 13.
  EXPECT_EQ(row_text(run.display, 1, 1, 13), "CONTINUE? Yes");
}

}  // namespace
}  // namespace vt::services
