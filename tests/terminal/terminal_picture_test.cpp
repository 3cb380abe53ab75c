// The graphics screen in a terminal: the place of an image in the 4:3 shape,
// the picture in block symbols in the terminal's own colours, and the text
// printed on the graphics screen laid over the symbols as text.
#include "services/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/display.h"

namespace vt::services {
namespace {

struct PlaceCase {
  int cols, rows, cell_width, cell_height;
  terminal::ImagePlace expected;
};

TEST(TerminalPicture, AnImageTakesTheLargest4To3PlaceAboveTheLastRow) {
  const PlaceCase cases[] = {
      // 800 x 480 pixels above the last row: the height decides, 640 wide.
      {80, 25, 10, 20, {0, 8, 64, 24, 640, 480}},
      // 1800 x 980: 1304 x 978, 145 columns of 9 (the last one in part),
      // centred in 200.
      {200, 50, 9, 20, {0, 27, 145, 49, 1304, 978}},
      // A tall terminal, 80 x 100 cells of 8 x 16: the width decides,
      // 640 x 480 is 30 rows, centred in the 99 above the last.
      {80, 100, 8, 16, {34, 0, 80, 30, 640, 480}},
  };
  for (const PlaceCase& c : cases) {
    const terminal::ImagePlace p =
        terminal::image_place(c.cols, c.rows, c.cell_width, c.cell_height);
    EXPECT_EQ(p.top, c.expected.top) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.left, c.expected.left) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.cols, c.expected.cols) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.rows, c.expected.rows) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.width, c.expected.width) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.height, c.expected.height) << c.cols << "x" << c.rows;
  }
}

TEST(TerminalPicture, BlocksKeepEachPcColourAsTheTerminalsOwn) {
  // Sixteen stripes of 40 pixels, PC colours 0 to 15 from the left, cut into
  // 16 x 2 cells: each cell shows one stripe.
  std::vector<std::uint8_t> picture(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) picture[y * kWidth + x] = static_cast<std::uint8_t>(x / 40);
  }
  // Black, blue, green, cyan, red, magenta, brown (the terminal's yellow),
  // light grey, then the bright ones, in the terminal's numbering.
  const std::uint32_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  const terminal::TermGrid grid = terminal::picture_blocks(picture, 16, 2, false);
  ASSERT_EQ(grid.width, 16);
  ASSERT_EQ(grid.height, 2);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 16; ++col) {
      const terminal::TermCell& c = grid.at(row, col);
      // A cell of one colour: a blank on it, or a full block in it.
      const bool blank = c.ch == U' ';
      ASSERT_TRUE(blank || c.ch == U'\u2588') << "U+" << std::hex << unsigned(c.ch);
      EXPECT_EQ(blank ? c.bg.value : c.fg.value, expected[col]) << row << "," << col;
      EXPECT_FALSE(c.bg.rgb);
    }
  }
}

TEST(TerminalPicture, TextOnTheGraphicsScreenIsLaidOverTheSymbolsAsText) {
  Display display;
  ASSERT_TRUE(display.set_graphics_mode());
  display.locate(3, 11);
  display.color(14);
  display.print("PRICE  12.50");  // two blanks end the run
  display.locate(25, 71);
  display.color(11);
  display.print("END");
  const std::vector<std::uint8_t> black(kWidth * kHeight, 0);
  // Twice the cells of the text screen: each run starts over its place and
  // goes on cell by cell.
  terminal::TermGrid grid = terminal::picture_blocks(black, 160, 50, false);
  terminal::overlay_graphics_text(grid, terminal::CellArea{0, 0, 160, 50}, display);
  auto text_at = [&](int row, int col, int length) {
    std::u32string text;
    for (int i = 0; i < length; ++i) text += grid.at(row, col + i).ch;
    return text;
  };
  // Row 3 is pixel rows 28-41, its middle 35: terminal row 5. Column 11 is
  // terminal column 20, column 18 is 34.
  EXPECT_EQ(text_at(5, 20, 5), U"PRICE");
  EXPECT_EQ(grid.at(5, 20).fg.value, 11u);  // yellow 14 is the terminal's 11
  EXPECT_EQ(grid.at(5, 20).bg.value, 0u);
  EXPECT_EQ(text_at(5, 34, 5), U"12.50");
  EXPECT_EQ(text_at(49, 140, 3), U"END");
  EXPECT_EQ(grid.at(49, 140).fg.value, 14u);  // cyan 11 is the terminal's 14
}

// Text printed on the graphics screen shows once, as text: wherever the
// picture's pixels of its glyphs fall in the terminal's cells, at any scale,
// the cells hold the laid-over text or nothing, never symbols drawn from the
// glyphs. A line of the picture just above the text stays drawn in Braille.
TEST(TerminalPicture, TextLeavesNoSymbolsOfItsGlyphsAroundIt) {
  Display display;
  ASSERT_TRUE(display.set_graphics_mode());
  display.locate(23, 1);
  display.color(14);
  display.print("ALPHA FUND (DAY 1 - 20 )");
  display.line(0, 300, 639, 300, 15);  // a line in row 22, above the text
  const struct {
    int cols, rows;
    terminal::CellArea area;
  } sizes[] = {{80, 25, {0, 0, 80, 25}}, {160, 50, {0, 15, 130, 49}}, {100, 40, {0, 0, 100, 39}}};
  for (const auto& size : sizes) {
    for (bool braille : {true, false}) {
      SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows) +
                   (braille ? " braille" : " blocks"));
      const terminal::CellArea& a = size.area;
      const terminal::TermGrid grid =
          braille ? terminal::picture_braille(display, size.cols, size.rows, a, false)
                  : terminal::graphics_blocks(display, size.cols, size.rows, a, false);
      std::u32string text;
      for (int y = 22 * 14; y < 23 * 14; ++y) {
        for (int x = 0; x < 24 * 8; ++x) {
          if (display.picture()[y * kWidth + x] == 0) continue;
          const int row = a.top + y * a.rows / kHeight;
          const int col = a.left + x * a.cols / kWidth;
          const char32_t ch = grid.at(row, col).ch;
          const bool symbol = (ch >= 0x2580 && ch <= 0x259F) || (ch >= 0x2800 && ch <= 0x28FF);
          EXPECT_FALSE(symbol) << "a symbol U+" << std::hex << unsigned(ch) << std::dec
                               << " at row " << row << " col " << col;
        }
      }
      const int text_row = a.top + (22 * 14 + 7) * a.rows / kHeight;
      for (int i = 0; i < 24; ++i) text += grid.at(text_row, a.left + i).ch;
      EXPECT_EQ(text, U"ALPHA FUND (DAY 1 - 20 )");
      const int line_row = a.top + 300 * a.rows / kHeight;
      if (braille) {
        EXPECT_NE(grid.at(line_row, a.left + a.cols / 2).ch, U' ');
      }
    }
  }
}

}  // namespace
}  // namespace vt::services
