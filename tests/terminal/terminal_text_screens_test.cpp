// The text screens in a terminal: the same keys typed through libvterm's
// keyboard into the programs on a pseudo-terminal leave libvterm's cells,
// colours and blink exactly as the headless snapshot of the same screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <utility>

#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;

struct ScreenCase {
  const char* name;
  const char* program;
  const char* keys;             // the key script of the headless run
  const char* typed = nullptr;  // what is typed in the terminal, when not the same
};

class TerminalTextScreens : public TerminalRun, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TerminalTextScreens, ShowTheCellsOfTheHeadlessSnapshot) {
  const ScreenCase& c = GetParam();
  const e2e::Snapshot snap = headless_snapshot(c.program, c.keys);
  PtyTerminal term(80, 25);
  start(term, c.program);
  term.settle();
  term.type(c.typed ? c.typed : c.keys);
  const bool same = term.wait_for([&] { return screen_differences(term, snap).empty(); });
  EXPECT_TRUE(same) << screen_differences(term, snap);
  EXPECT_TRUE(term.alternate_screen());
}

const ScreenCase kScreens[] = {
    {"MenuBarMovedUp", "vtrega4s", "C<Up>"},
    {"MenuBarUpAndDownAgain", "vtrega4s", "C<Up><Up><Down>"},
    // Blinking text: the question's Y and N.
    {"QuitQuestionBlinks", "vtrega4s", "C<Enter>"},
    // A program switch: the utility program draws into the same terminal.
    {"UtilityMenuAfterTheSwitch", "vtrega4s", "C4<Enter>"},
    {"UtilityMenuStartedByItself", "vtrutils", ""},
    {"SummaryTable", "vtrega4s", "C2<Enter>FUNDS<Enter>"},
    // Typing, and Backspace taking a character back, in a line entry.
    {"PriceTypedWithACharacterTakenBack", "vtrega4s", "C1<Enter>FUNDS<Enter>12.5X<Backspace>"},
    // The keypad's digits choose a menu option like the digit keys.
    {"KeypadDigitChoosesTheOption", "vtrega4s", "C2<Enter>", "C<KP2><Enter>"},
};

INSTANTIATE_TEST_SUITE_P(Screens, TerminalTextScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalRun, LineEntryShowsTheCursorWhereTheTypingGoes) {
  PtyTerminal term(80, 25);
  start(term, "vtrega4s");
  term.settle();
  term.type("C1<Enter>FUNDS<Enter>12.5");
  ASSERT_TRUE(term.wait_for([&] { return term.screen_text().find("12.5") != std::string::npos; }))
      << term.screen_text();
  int row = 0;
  for (int r = 1; r <= 25 && row == 0; ++r) {
    if (term.row_text(r).find("TODAY'S PRICE:") != std::string::npos) row = r;
  }
  ASSERT_NE(row, 0) << term.screen_text();
  const std::size_t typed = term.row_text(row).find("12.5");
  ASSERT_NE(typed, std::string::npos) << term.row_text(row);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_row(), row);
  // The row is ASCII up to the typing: its byte offset is its column.
  EXPECT_EQ(term.cursor_col(), static_cast<int>(typed) + 1 + 4);

  // The screen drawn anew meanwhile (a look at the size): the cursor goes
  // back to the entry.
  const std::size_t before = term.received().size();
  term.signal(SIGWINCH);
  ASSERT_TRUE(
      term.wait_for([&] { return term.received().find("\033[2J", before) != std::string::npos; }));
  term.settle();
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_row(), row);
  EXPECT_EQ(term.cursor_col(), static_cast<int>(typed) + 1 + 4);
  // A key that redraws the cell behind the cursor: the cursor stays at the
  // entry, not after the cell drawn.
  term.type("<Backspace>");
  EXPECT_TRUE(term.wait_for([&] { return term.cursor_col() == static_cast<int>(typed) + 1 + 3; }))
      << term.cursor_col();
  EXPECT_EQ(term.row_text(row).substr(typed, 4), "12. ");
  term.type("5");

  // Out of the line entry the cursor is hidden again: X abandons the update.
  term.type("<Backspace><Backspace><Backspace><Backspace>X<Enter>");
  EXPECT_TRUE(term.wait_for([&] { return !term.cursor_visible(); })) << term.screen_text();
}

TEST_F(TerminalRun, AKeyTypedWhileTheTerminalIsAskedAboutItselfIsKept) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", "C<Up>");
  PtyTerminal term(80, 25);
  start(term, "vtrega4s");
  // Typed before the terminal answers the front-end's question.
  term.send("C");
  term.settle();
  term.type("<Up>");
  EXPECT_TRUE(term.wait_for([&] { return screen_differences(term, snap).empty(); }))
      << screen_differences(term, snap);
}

TEST_F(TerminalRun, ALargerTerminalShowsTheScreenInItsMiddle) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", "C<Up>");
  PtyTerminal term(100, 31);
  start(term, "vtrega4s");
  term.settle();
  term.type("C<Up>");
  EXPECT_TRUE(term.wait_for([&] { return screen_differences(term, snap, 4, 11).empty(); }))
      << screen_differences(term, snap, 4, 11);
}

TEST_F(TerminalRun, ASmallTerminalAsksForMoreRoomUntilItIsResized) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", "C<Up>");
  PtyTerminal term(60, 20);
  start(term, "vtrega4s");
  term.settle();
  const std::string asked = "Please make this window at least 80 x 25 characters";
  EXPECT_EQ(term.row_text(1).rfind(asked.substr(0, 60), 0), 0u) << term.screen_text();
  for (int row = 2; row <= 20; ++row) {
    EXPECT_EQ(term.row_text(row), std::string(60, ' ')) << "only one line, row " << row;
  }
  // Keys still reach the program meanwhile.
  term.type("C<Up>");
  term.resize(80, 25);
  EXPECT_TRUE(term.wait_for([&] { return screen_differences(term, snap).empty(); }))
      << screen_differences(term, snap);
  // Smaller again by a column or a row, then back.
  for (const auto& [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}}) {
    term.resize(cols, rows);
    EXPECT_TRUE(term.wait_for([&] { return term.row_text(1).rfind("Please make", 0) == 0; }))
        << cols << " x " << rows << "\n"
        << term.screen_text();
    term.resize(80, 25);
    EXPECT_TRUE(term.wait_for([&] { return screen_differences(term, snap).empty(); }))
        << screen_differences(term, snap);
  }
}

TEST_F(TerminalRun, TheBellIsTheTerminalsBell) {
  // The utility program's file question rings the bell for an empty name.
  PtyTerminal term(80, 25);
  start(term, "vtrutils");
  term.settle();
  EXPECT_EQ(term.bells(), 0);
  term.type("2<Enter><Enter>");
  EXPECT_TRUE(term.wait_for([&] { return term.bells() == 1; })) << term.bells();
}

TEST_F(TerminalRun, QuittingHandsTheTerminalBack) {
  PtyTerminal term(80, 25);
  start(term, "vtrega4s");
  term.settle();
  ASSERT_TRUE(term.alternate_screen());
  EXPECT_FALSE(term.line_mode());
  term.type("C<Enter>y");
  EXPECT_EQ(term.wait_exit(10s), 0);
  EXPECT_FALSE(term.alternate_screen());
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(term.line_mode());
}

}  // namespace
}  // namespace vt::testing
