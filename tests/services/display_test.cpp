/*
 * Drives a Display through its printing, cursor, colour, mode and drawing calls and reads the
 * outcome back from cell(), row(), col() and point(). Text rows and columns count from 1, pixels
 * from 0, and in graphics mode a text cell covers 8 by 14 pixels. The tests build a fresh Display
 * and lean on its starting state: text mode, blank cells in colour 7 on 0, the cursor at row 1,
 * column 1. Several follow the end of a full row, where the next line end is absorbed and row 25
 * scrolls only once more output follows.
 */
#include "services/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/font.h"

namespace vt::services {
namespace {

// The characters of one row, columns from..to.
std::string row_text(const Display& d, int row, int from = 1, int to = kCols) {
  std::string s;
  for (int col = from; col <= to; ++col) s.push_back(static_cast<char>(d.cell(row, col).ch));
  return s;
}

// Trailing blanks go, so an untouched row gives "" and printed spaces at the end of a row cannot
// be told from cells never written.
std::string trimmed(const Display& d, int row) {
  std::string s = row_text(d, row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(TextScreen, PrintWritesCellsInTheCurrentColoursAndLeavesTheCursorAfter) {
  Display d;
  d.locate(3, 10);
  d.color(14, 1);
  d.print("Hi");
  EXPECT_EQ(d.cell(3, 10), (Cell{'H', 14, 1}));
  EXPECT_EQ(d.cell(3, 11), (Cell{'i', 14, 1}));
  // The cell after the text keeps 7 on 0: color() counts for later output only and repaints
  // nothing.
  EXPECT_EQ(d.cell(3, 12), (Cell{' ', 7, 0}));
  EXPECT_EQ(d.row(), 3);
  EXPECT_EQ(d.col(), 12);
  d.color(20, 2);
  d.print_line("B");
  EXPECT_EQ(d.cell(3, 12), (Cell{'B', 20, 2}));
  EXPECT_EQ(d.row(), 4);
  EXPECT_EQ(d.col(), 1);
}

// Columns 75 to 80 take six of the ten characters; the other four land in columns 1 to 4 of row 2,
// which leaves the cursor at column 5.
TEST(TextScreen, WrapsAtColumn80) {
  Display d;
  d.locate(1, 75);
  d.print("ABCDEFGHIJ");
  EXPECT_EQ(row_text(d, 1, 75, 80), "ABCDEF");
  EXPECT_EQ(row_text(d, 2, 1, 4), "GHIJ");
  EXPECT_EQ(d.row(), 2);
  EXPECT_EQ(d.col(), 5);
}

TEST(TextScreen, LineEndRightAfterAFullLineLeavesNoEmptyRow) {
  Display d;
  d.print_line(std::string(80, 'x'));
  d.print_line("next");
  EXPECT_EQ(trimmed(d, 1), std::string(80, 'x'));
  EXPECT_EQ(trimmed(d, 2), "next");
  EXPECT_EQ(d.row(), 3);
  // Only the first line end after the wrap is absorbed.
  d.print(std::string(80, 'y'));
  // The 80 characters filled row 3, so the first line end only brings the cursor to row 4 and the
  // second one to row 5.
  d.newline();
  d.newline();
  EXPECT_EQ(d.row(), 5);
  // Moving the cursor after the wrap ends the absorbing.
  d.locate(10, 1);
  d.print(std::string(80, 'z'));
  // Row 11, column 1 is just where the wrap leads anyway, yet the explicit move makes the next
  // line end count, hence row 12.
  d.locate(11, 1);
  d.newline();
  EXPECT_EQ(d.row(), 12);
}

TEST(TextScreen, LineEndOnRow25ScrollsUp) {
  Display d;
  d.color(7, 1);
  d.cls();
  d.print_line("top");
  d.locate(25, 1);
  d.print_line("bottom");
  EXPECT_EQ(trimmed(d, 1), "");
  EXPECT_EQ(trimmed(d, 24), "bottom");
  EXPECT_EQ(trimmed(d, 25), "");
  EXPECT_EQ(d.cell(25, 1).bg, 1);  // the new row is in the current background
  EXPECT_EQ(d.row(), 25);
  EXPECT_EQ(d.col(), 1);
}

// The full row and the line end of print_line together scroll by one row: "above" goes from 24 to
// 23. A second scroll would put it on row 22.
TEST(TextScreen, FullLastRowScrollsOnceAndKeepsTheCursorOnRow25) {
  Display d;
  d.locate(24, 1);
  d.print("above");
  d.locate(25, 1);
  d.print_line(std::string(80, 'L'));
  EXPECT_EQ(trimmed(d, 23), "above");
  EXPECT_EQ(trimmed(d, 24), std::string(80, 'L'));
  EXPECT_EQ(trimmed(d, 25), "");
  EXPECT_EQ(d.row(), 25);
  EXPECT_EQ(d.col(), 1);
}

// A number prints with a place for its sign in front and a blank behind: " 12.5 ", then "-3 ". The
// picture pads 0.75 to six places, "  0.75", which makes three blanks after the -3.
TEST(TextScreen, NumbersAndPicturesPrintAtTheCursor) {
  Display d;
  d.print("P");
  d.print_number(12.5f);
  d.print_number(-3.0f);
  d.print_using("###.##", 0.75f);
  EXPECT_EQ(trimmed(d, 1), "P 12.5 -3   0.75");
}

// The cursor starts on row 3, and row and col are where it must end. The zone test shares this
// struct and leaves target at 0, unused.
struct TabCase {
  int start_col;
  int target;
  int row;
  int col;
};

// Standing on the target column already is no move; one column past it (21 for 20) leads to the
// next row. A target of 99 is held to column 80.
TEST(TextScreen, TabMovesToTheColumnOrToItOnTheNextRow) {
  const TabCase cases[] = {
      {5, 20, 3, 20}, {20, 20, 3, 20}, {21, 20, 4, 20}, {80, 1, 4, 1}, {1, 1, 3, 1}, {5, 99, 3, 80},
  };
  for (const auto& c : cases) {
    Display d;
    d.locate(3, c.start_col);
    d.tab(c.target);
    EXPECT_EQ(d.row(), c.row) << c.start_col << "->" << c.target;
    EXPECT_EQ(d.col(), c.col) << c.start_col << "->" << c.target;
  }
  Display d;
  d.print("abc");
  d.tab(10);
  d.print("d");
  EXPECT_EQ(trimmed(d, 1), "abc      d");
}

// Zones start at columns 1, 15, 29, 43, 57 and 71. From 71 on the next start would be 85, off the
// screen, so the cursor goes to column 1 of the next row.
TEST(TextScreen, NextZoneGoesToTheNextOf14ColumnZones) {
  const TabCase cases[] = {
      {1, 0, 3, 15},  {2, 0, 3, 15}, {15, 0, 3, 29}, {42, 0, 3, 43},
      {70, 0, 3, 71}, {71, 0, 4, 1}, {80, 0, 4, 1},
  };
  for (const auto& c : cases) {
    Display d;
    d.locate(3, c.start_col);
    d.next_zone();
    EXPECT_EQ(d.row(), c.row) << c.start_col;
    EXPECT_EQ(d.col(), c.col) << c.start_col;
  }
}

// One bell comes from the \a inside the text and one from bell(). A and B stay neighbours, so the
// cursor stands at column 3.
TEST(TextScreen, BellTakesNoCell) {
  Display d;
  int bells = 0;
  d.set_bell_handler([&] { ++bells; });
  d.print("A\aB");
  d.bell();
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(trimmed(d, 1), "AB");
  EXPECT_EQ(d.col(), 3);
}

TEST(TextScreen, ClearFillsWithTheCurrentBackgroundAndHomes) {
  Display d;
  d.print("junk");
  d.color(14, 1);
  d.locate(10, 10);
  d.cls();
  for (const Cell& c : d.cells()) ASSERT_EQ(c, (Cell{' ', 14, 1}));
  EXPECT_EQ(d.row(), 1);
  EXPECT_EQ(d.col(), 1);
}

// Colours past the range wrap round (33 and 17 both become 1), whereas positions stop at the
// nearest edge of the screen.
TEST(TextScreen, ColoursAndPositionsOutOfRangeAreHeldToTheScreen) {
  Display d;
  d.color(33, 17);
  EXPECT_EQ(d.foreground(), 1);
  EXPECT_EQ(d.background(), 1);
  d.color(31);
  EXPECT_EQ(d.foreground(), 31);
  d.locate(0, 0);
  EXPECT_EQ(d.row(), 1);
  EXPECT_EQ(d.col(), 1);
  d.locate(99, 99);
  EXPECT_EQ(d.row(), 25);
  EXPECT_EQ(d.col(), 80);
}

TEST(Modes, GraphicsModeClearsAndSetsColour15On0) {
  Display d;
  d.color(4, 2);
  d.print("text");
  ASSERT_TRUE(d.set_graphics_mode());
  EXPECT_EQ(d.mode(), Mode::Graphics);
  EXPECT_EQ(d.foreground(), 15);
  EXPECT_EQ(d.background(), 0);
  EXPECT_EQ(d.cell(1, 1).ch, ' ');
  EXPECT_EQ(d.row(), 1);
  d.pset(5, 5, 3);
  ASSERT_TRUE(d.set_graphics_mode());  // again: the picture is cleared
  EXPECT_EQ(d.point(5, 5), 0);
}

TEST(Modes, TextModeFromGraphicsClearsAndSetsColour7On0) {
  Display d;
  d.color(3, 1);
  d.print("kept");
  d.set_text_mode();  // already text: nothing changes
  EXPECT_EQ(trimmed(d, 1), "kept");
  EXPECT_EQ(d.foreground(), 3);
  d.set_graphics_mode();
  d.color(12);
  d.print("chart");
  d.set_text_mode();
  EXPECT_EQ(d.mode(), Mode::Text);
  EXPECT_EQ(trimmed(d, 1), "");
  EXPECT_EQ(d.foreground(), 7);
  EXPECT_EQ(d.background(), 0);
  EXPECT_EQ(d.cell(1, 1), (Cell{' ', 7, 0}));
}

TEST(Modes, MachineWithoutGraphicsRefusesTheSwitch) {
  Display d;
  d.set_graphics_available(false);
  d.print("menu");
  EXPECT_FALSE(d.set_graphics_mode());
  EXPECT_EQ(d.mode(), Mode::Text);
  EXPECT_EQ(trimmed(d, 1), "menu");
}

// The changes run in order on one Display, so their order matters: the drawing calls follow the
// switch to graphics mode, and the switch back to text comes last, where it has something to
// change.
TEST(Modes, EveryChangeRaisesTheVersion) {
  Display d;
  const std::function<void(Display&)> changes[] = {
      [](Display& s) { s.print("a"); },
      [](Display& s) { s.newline(); },
      [](Display& s) { s.locate(4, 4); },
      [](Display& s) { s.color(3); },
      [](Display& s) { s.color(3, 1); },
      [](Display& s) { s.cls(); },
      [](Display& s) { s.tab(30); },
      [](Display& s) { s.next_zone(); },
      [](Display& s) { s.set_graphics_mode(); },
      [](Display& s) { s.pset(1, 1, 2); },
      [](Display& s) { s.line(0, 0, 9, 9, 2); },
      [](Display& s) { s.line_to(20, 5, 3); },
      [](Display& s) { s.put_xor(0, 0, s.get_image(0, 0, 3, 3)); },
      [](Display& s) { s.print("g"); },
      [](Display& s) { s.set_text_mode(); },
  };
  for (const auto& change : changes) {
    const auto before = d.version();
    change(d);
    EXPECT_GT(d.version(), before);
  }
}

// Cell (2, 2) starts at pixel x = (2 - 1) * 8 = 8 and y = (2 - 1) * 14 = 14. It is filled with
// colour 5 first, so a print that drew only the set bits would leave 5 where 0 is expected.
TEST(GraphicsText, PrintPaintsTheWholeCellWithTheGlyph) {
  Display d;
  d.set_graphics_mode();
  // Lines under the cell are painted over by the print.
  for (int y = 14; y < 28; ++y) d.line(8, y, 15, y, 5);
  d.locate(2, 2);
  d.color(14);
  d.print("A");
  const Font& font = vga_font();
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel, hence the shift by 7 - x.
      const bool on = (font.glyphs['A'][y] >> (7 - x)) & 1;
      ASSERT_EQ(d.point(8 + x, 14 + y), on ? 14 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(d.cell(2, 2), (Cell{'A', 14, 0}));
}

// In graphics mode 18 is stored as 18 - 16 = 2 and the background 4 as 0; text mode keeps a
// foreground such as 20 as it is. Byte 0xdb is the full block, so pixel (0, 0) shows the
// foreground.
TEST(GraphicsText, BlinkingColoursPrintSteadyOnColour0) {
  Display d;
  d.set_graphics_mode();
  d.color(18, 4);
  d.print("\xdb");
  EXPECT_EQ(d.cell(1, 1), (Cell{219, 2, 0}));
  EXPECT_EQ(d.point(0, 0), 2);
  d.cls();
  EXPECT_EQ(d.cell(1, 1), (Cell{' ', 2, 0}));
  EXPECT_EQ(d.point(0, 0), 0);
}

TEST(TextScreen, FillingTheLastCellScrollsOnlyWhenMoreFollows) {
  Display d;
  d.locate(24, 1);
  d.print("above");
  d.locate(25, 43);
  d.print(std::string(38, 'R'));  // ends in column 80 of row 25
  EXPECT_EQ(trimmed(d, 24), "above");
  EXPECT_EQ(d.cell(25, 80).ch, 'R');
  EXPECT_EQ(d.row(), 25);
  // Moving the cursor drops the wrap still owed by the full row, so the same 38 cells are written
  // over without a scroll.
  d.locate(25, 43);  // a readout printed again in place
  d.print(std::string(38, 'S'));
  EXPECT_EQ(trimmed(d, 24), "above");
  d.print("+");  // the next character wraps and scrolls
  EXPECT_EQ(trimmed(d, 23), "above");
  EXPECT_EQ(d.cell(24, 80).ch, 'S');
  EXPECT_EQ(d.cell(25, 1).ch, '+');
  EXPECT_EQ(d.row(), 25);
  EXPECT_EQ(d.col(), 2);
}

// Pixel row 5 lies in the top text row, so even one scroll would push the dot off the screen.
TEST(GraphicsText, FillingTheLastCellKeepsThePictureInPlace) {
  Display d;
  d.set_graphics_mode();
  d.pset(100, 5, 9);
  d.locate(25, 79);
  d.print("ab");
  EXPECT_EQ(d.point(100, 5), 9);
  EXPECT_EQ(d.cell(25, 80).ch, 'b');
}

TEST(GraphicsText, ScrollingMovesThePictureUpOneCell) {
  Display d;
  d.set_graphics_mode();
  d.pset(100, 20, 9);  // in text row 2
  d.pset(100, 5, 9);   // in text row 1
  d.locate(25, 1);
  d.print_line("x");
  // Up one cell is 14 pixel rows: 20 - 14 = 6. The dot at row 5 leaves the screen at the top.
  EXPECT_EQ(d.point(100, 6), 9);
  EXPECT_EQ(d.point(100, 20), 0);
  EXPECT_EQ(d.point(100, 5), 0);
  EXPECT_EQ(d.cell(24, 1).ch, 'x');
  EXPECT_EQ(d.point(0, 349), 0);  // the new bottom band is blank
}

}  // namespace
}  // namespace vt::services
