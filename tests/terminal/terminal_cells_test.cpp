// The text cells as a terminal shows them, drawn into libvterm: only the
// cells that changed are sent, blinking text falls back on a bright
// background where the terminal has no blink, and code page 437 comes out as
// its Unicode characters.
#include "services/terminal/terminal_cells.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "services/display.h"

namespace vt::services {
namespace {

// A bare libvterm screen to draw into.
class Screen {
 public:
  Screen() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Screen() { vterm_free(vt_); }
  void write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    return c;
  }
  char32_t ch(int row, int col) const { return cell(row, col).chars[0]; }
  static int index(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

TEST(TerminalCells, OnlyTheCellsThatChangedAreSent) {
  Display display;
  display.locate(3, 10);
  display.print("PRICE");
  terminal::CellWriter writer;
  Screen screen;
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  EXPECT_EQ(screen.ch(3, 10), U'P');

  // Paint over everything the terminal shows, then change two cells: the
  // paint stays wherever nothing changed.
  screen.write("\033[H" + std::string(80 * 25 - 1, '#'));
  display.locate(3, 10);
  display.print("T");
  display.locate(25, 80);
  display.print("Z");
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  EXPECT_EQ(screen.ch(3, 10), U'T');
  EXPECT_EQ(screen.ch(3, 11), U'#');
  EXPECT_EQ(screen.ch(1, 1), U'#');
  EXPECT_EQ(screen.ch(25, 79), U'#');
  EXPECT_EQ(screen.ch(25, 80), U'Z');

  // Unchanged, nothing is sent at all.
  EXPECT_EQ(writer.update(terminal::text_screen_cells(display, true), 0, 0), "");

  // After the terminal's screen is forgotten every cell is sent again.
  writer.forget();
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  EXPECT_EQ(screen.ch(3, 11), U'R');
  EXPECT_EQ(screen.ch(1, 1), U' ');
}

TEST(TerminalCells, BlinkingTextBlinksOrTakesTheBrightBackground) {
  Display display;
  display.color(16 + 14, 1);  // blinking yellow on blue
  display.print("Y");
  display.color(4, 6);  // plain red on brown
  display.print("N");
  struct Expect {
    bool has_blink;
    bool blink;
    int fg;
    int bg;
  };
  // Terminal colours: yellow 3 + 8, blue 4 (bright 12), red 1, brown as 3.
  for (const Expect& e : {Expect{true, true, 11, 4}, Expect{false, false, 11, 12}}) {
    terminal::CellWriter writer;
    Screen screen;
    screen.write(writer.update(terminal::text_screen_cells(display, e.has_blink), 0, 0));
    const VTermScreenCell y = screen.cell(1, 1);
    EXPECT_EQ(y.attrs.blink != 0, e.blink) << e.has_blink;
    EXPECT_EQ(Screen::index(y.fg), e.fg) << e.has_blink;
    EXPECT_EQ(Screen::index(y.bg), e.bg) << e.has_blink;
    const VTermScreenCell n = screen.cell(1, 2);
    EXPECT_FALSE(n.attrs.blink);
    EXPECT_EQ(Screen::index(n.fg), 1);
    EXPECT_EQ(Screen::index(n.bg), 3);
  }
}

TEST(TerminalCells, EachPcColourIsTheTerminalsOwn) {
  // PC colour -> terminal colour: the PC's blue bit is the terminal's 4, its
  // red bit the terminal's 1; dark grey 8 is the terminal's bright black.
  const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  Display display;
  for (int c = 0; c < 16; ++c) {
    display.color(c, 15 - c);
    display.print("#");
  }
  terminal::CellWriter writer;
  Screen screen;
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(Screen::index(screen.cell(1, c + 1).fg), terminal[c]) << "PC colour " << c;
    EXPECT_EQ(Screen::index(screen.cell(1, c + 1).bg), terminal[15 - c]) << "PC colour " << c;
  }
}

// Some terminals' fonts draw arrows and card suits two cells wide and move
// on by two: the cell after one is placed anew, so it stays in its column.
TEST(TerminalCells, ACellAfterAGlyphDrawnWideStaysInItsColumn) {
  Display display;
  // Up arrow, heart, spade, right arrow, each followed by a letter.
  display.print(
      std::string("\x18"
                  "A\x03"
                  "B\x06"
                  "C\x1a"
                  "D"));
  terminal::CellWriter writer;
  std::string sent = writer.update(terminal::text_screen_cells(display, true), 0, 0);
  // Such a terminal: after each of those glyphs the cursor moves on one more.
  for (const char* wide : {"\u2191", "\u2665", "\u2660", "\u2192"}) {
    for (std::size_t at = sent.find(wide); at != std::string::npos; at = sent.find(wide, at)) {
      at += std::string(wide).size();
      sent.insert(at, "\033[C");
    }
  }
  Screen screen;
  screen.write(sent);
  EXPECT_EQ(screen.ch(1, 2), U'A');
  EXPECT_EQ(screen.ch(1, 4), U'B');
  EXPECT_EQ(screen.ch(1, 6), U'C');
  EXPECT_EQ(screen.ch(1, 8), U'D');
  EXPECT_EQ(screen.ch(1, 9), U' ');
}

TEST(TerminalCells, CodePage437ShowsAsItsUnicodeCharacters) {
  Display display;
  // A smiley, a heart, light shade, full block, double corner, alpha, pound;
  // byte 0 shows as a blank.
  display.print(std::string("\x01\x03\xb0\xdb\xc9\xe0\x9c", 7));
  display.print(std::string(1, '\0'));
  terminal::CellWriter writer;
  Screen screen;
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  const char32_t expected[] = {0x263A, 0x2665, 0x2591, 0x2588, 0x2554, 0x03B1, 0x00A3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(screen.ch(1, i + 1), expected[i]) << i;
  EXPECT_TRUE(screen.ch(1, 8) == 0 || screen.ch(1, 8) == U' ');
}

TEST(TerminalCells, TheLastCellIsWrittenWithoutScrollingTheScreen) {
  Display display;
  display.print("AB");
  display.locate(25, 80);
  display.print("Z");
  terminal::CellWriter writer;
  Screen screen;
  screen.write(writer.update(terminal::text_screen_cells(display, true), 0, 0));
  EXPECT_EQ(screen.ch(1, 1), U'A');
  EXPECT_EQ(screen.ch(1, 2), U'B');
  EXPECT_EQ(screen.ch(25, 80), U'Z');
  EXPECT_EQ(screen.ch(24, 80), U' ');
}

}  // namespace
}  // namespace vt::services
