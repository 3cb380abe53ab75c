#pragma once
// The terminal's cells: what each one should show (a character, its colours,
// whether it blinks), and the writer that sends a terminal only the cells that
// changed since it last drew them.
#include <cstdint>
#include <string>
#include <vector>

#include "services/display.h"

namespace vt::services::terminal {

// A colour as the terminal is told it: one of its 16 colours (in the
// terminal's own order: black, red, green, yellow, blue, magenta, cyan, white,
// then the bright ones), or an exact RGB value.
struct TermColour {
  bool rgb = false;
  std::uint32_t value = 0;  // 0-15, or 0xRRGGBB
  bool operator==(const TermColour&) const = default;
};

struct TermCell {
  char32_t ch = U' ';
  TermColour fg{false, 7};
  TermColour bg{false, 0};
  bool blink = false;
  bool operator==(const TermCell&) const = default;
};

// A rectangle of cells, row by row.
struct TermGrid {
  int width = 0;
  int height = 0;
  std::vector<TermCell> cells;

  TermGrid() = default;
  TermGrid(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h) {}
  TermCell& at(int row, int col) { return cells[static_cast<std::size_t>(row) * width + col]; }
  const TermCell& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row) * width + col];
  }
};

// The terminal colour of a PC colour number 0-15 (blue 1 is the terminal's
// blue 4, brown 6 its yellow 3, and so on).
TermColour terminal_colour(int pc_colour);

// The 80 x 25 text cells of the display as the terminal shows them: code page
// 437 as Unicode, the 16 colours, and blinking text with the blink attribute,
// or, when the terminal has none (`has_blink` false), in its colour on the
// bright form of its background.
TermGrid text_screen_cells(const Display& display, bool has_blink);

// Sends a grid to a terminal at a place of the terminal's screen, each time
// only the cells that differ from what it sent before.
class CellWriter {
 public:
  // The escape sequences and characters that bring the terminal from what
  // was last sent to `grid`, drawn with its top-left cell at terminal row
  // `top`, column `left` (both from 0). After forget() or a change of the
  // grid's size or place every cell is sent.
  std::string update(const TermGrid& grid, int top, int left);
  // The terminal's screen is no longer known (cleared, resized, resumed).
  void forget();

 private:
  TermGrid shown_;
  int top_ = -1;
  int left_ = -1;
};

// The SGR sequence that sets a cell's colours and blink from plain.
std::string cell_attributes(const TermCell& cell);

}  // namespace vt::services::terminal
