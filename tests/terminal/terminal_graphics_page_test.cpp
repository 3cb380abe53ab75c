// A graphics page in a terminal without images: the chart drawn in block
// symbols over the whole terminal, in the chart's colours, with the text the
// program printed on the graphics screen readable at its cells.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;

// The price chart of the first fund of the sample, all 130 days.
constexpr const char* kToChart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>130<Enter>Y";

TEST_F(TerminalRun, TheChartInSymbolsKeepsItsTextReadable) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", kToChart);
  ASSERT_EQ(snap.width, 640) << snap.screen();
  PtyTerminal term(80, 25);
  start(term, "vtrega4s", {"--terminal", "--graphics", "symbols"});
  term.settle();
  term.type(kToChart);
  EXPECT_TRUE(term.wait_for([&] { return graphics_text_differences(term, snap).empty(); }))
      << graphics_text_differences(term, snap);

  // Away from the text, block symbols: every colour the picture holds in
  // more than a few hundred pixels (its curves and frames; a dotted line may
  // thin out) shows in the terminal's cells.
  std::map<int, int> picture_colours;
  for (std::uint8_t p : snap.pixels) ++picture_colours[kTerminalColour[p & 15]];
  std::set<int> shown_colours;
  int symbols = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const ShownCell c = term.cell(row, col);
      if (c.ch >= 0x2580 && c.ch <= 0x259F) ++symbols;
      if (c.ch != U' ' && c.fg >= 0) shown_colours.insert(c.fg);
      if (c.bg >= 0) shown_colours.insert(c.bg);
    }
  }
  EXPECT_GT(symbols, 40) << term.screen_text();
  int colours = 0;
  for (const auto& [colour, pixels] : picture_colours) {
    if (pixels < 600) continue;
    ++colours;
    EXPECT_TRUE(shown_colours.count(colour))
        << "colour " << colour << " (" << pixels << " pixels) does not show";
  }
  EXPECT_GE(colours, 3);
}

TEST_F(TerminalRun, AClearedGraphicsScreenLeavesNoSymbolBehind) {
  // Enter on the chart clears the graphics screen and asks about the next
  // fund in text printed on it.
  const std::string keys = std::string(kToChart) + "<Enter>";
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", keys);
  ASSERT_NE(snap.find_row("WOULD YOU LIKE TO GRAPH"), 0) << snap.screen();
  PtyTerminal term(80, 25);
  start(term, "vtrega4s", {"--terminal", "--graphics", "symbols"});
  term.settle();
  term.type(keys);
  auto symbols_left = [&] {
    int symbols = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const char32_t ch = term.cell(row, col).ch;
        if (ch >= 0x2580 && ch <= 0x259F) ++symbols;
      }
    }
    return symbols;
  };
  EXPECT_TRUE(term.wait_for([&] {
    return graphics_text_differences(term, snap).empty() && symbols_left() == 0;
  })) << graphics_text_differences(term, snap)
      << symbols_left() << " symbols left\n"
      << term.screen_text();
}

// Leaving a graphics page for a text screen: the image goes (cleared from
// the cells, and kitty's kept image deleted) before any text is drawn.
TEST_F(TerminalRun, LeavingAGraphicsPageClearsItsImageBeforeTheText) {
  const struct {
    const char* form;
    const char* image_start;
    std::vector<std::string> clears;
  } cases[] = {
      {"sixel", "\033P", {"\033[2J"}},
      {"kitty", "\033_Ga=T", {"\033_Ga=d", "\033[2J"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    PtyTerminal term(80, 25);
    start(term, "vtrega4s", {"--terminal", "--graphics", c.form});
    term.settle();
    // The chart, then Q and N back to the menu of the text mode.
    term.type(std::string(kToChart) + "<Enter>QN");
    ASSERT_TRUE(term.wait_for([&] {
      return term.screen_text().find("T I M E   S A V E R") != std::string::npos;
    })) << term.screen_text();
    const std::string& sent = term.received();
    const std::size_t text = sent.find("T I M E   S A V E R");
    const std::size_t image = sent.rfind(c.image_start, text);
    ASSERT_NE(image, std::string::npos) << "no image was sent";
    for (const std::string& clear : c.clears) {
      const std::size_t at = sent.find(clear, image + 1);
      EXPECT_LT(at, text) << ::testing::PrintToString(clear) << " comes after the text";
    }
  }
}

}  // namespace
}  // namespace vt::testing
