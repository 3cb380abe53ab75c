#include "services/terminal/terminal_cells.h"

#include <array>

#include "services/cp437.h"

namespace vt::services::terminal {

TermColour terminal_colour(int pc_colour) {
  // The PC's colour bits are blue 1, green 2, red 4; the terminal's are red
  // 1, green 2, blue 4. Intensity 8 is the same in both.
  static constexpr std::array<std::uint32_t, 8> kHue = {0, 4, 2, 6, 1, 5, 3, 7};
  const int c = pc_colour & 15;
  return TermColour{false, (c & 8) | kHue[c & 7]};
}

TermGrid text_screen_cells(const Display& display, bool has_blink) {
  TermGrid grid(kCols, kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const Cell& cell = display.cell(row + 1, col + 1);
      TermCell& out = grid.at(row, col);
      out.ch = cp437_to_unicode(cell.ch);
      out.fg = terminal_colour(cell.fg & 15);
      const bool blinking = cell.fg >= 16;
      out.blink = blinking && has_blink;
      out.bg = terminal_colour(blinking && !has_blink ? (cell.bg | 8) : cell.bg);
    }
  }
  return grid;
}

namespace {

void append_colour(std::string& out, const TermColour& colour, bool background) {
  if (colour.rgb) {
    out += background ? "48;2;" : "38;2;";
    out += std::to_string((colour.value >> 16) & 255) + ";" +
           std::to_string((colour.value >> 8) & 255) + ";" + std::to_string(colour.value & 255);
    return;
  }
  const unsigned index = colour.value & 15;
  const unsigned base = index < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  out += std::to_string(base + (index & 7));
}

// Arrows and the symbols of code page 437's first row (smileys, suits,
// notes) are drawn two cells wide by some terminals' emoji fonts: the cell
// after one is placed anew.
bool may_be_wide(char32_t ch) {
  return ch >= 0x2190 && !(ch >= 0x2500 && ch <= 0x25FF);
}

std::string cursor_to(int row, int col) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

std::string cell_attributes(const TermCell& cell) {
  std::string out = "\033[0;";
  if (cell.blink) out += "5;";
  append_colour(out, cell.fg, false);
  out += ';';
  append_colour(out, cell.bg, true);
  out += 'm';
  return out;
}

void CellWriter::forget() {
  shown_ = TermGrid();
  top_ = -1;
  left_ = -1;
}

std::string CellWriter::update(const TermGrid& grid, int top, int left) {
  const bool all =
      shown_.width != grid.width || shown_.height != grid.height || top != top_ || left != left_;
  std::string out;
  bool have_attributes = false;
  TermCell attributes;
  // Where the terminal's cursor stands, -1 when not known (after the last
  // column the terminal may wait to wrap).
  int at_row = -1;
  int at_col = -1;
  for (int row = 0; row < grid.height; ++row) {
    for (int col = 0; col < grid.width; ++col) {
      const TermCell& cell = grid.at(row, col);
      if (!all && shown_.at(row, col) == cell) continue;
      if (at_row != top + row || at_col != left + col) out += cursor_to(top + row, left + col);
      if (!have_attributes || cell.fg != attributes.fg || cell.bg != attributes.bg ||
          cell.blink != attributes.blink) {
        out += cell_attributes(cell);
        attributes = cell;
        have_attributes = true;
      }
      out += utf8_encode(cell.ch < 32 ? U' ' : cell.ch);
      at_row = top + row;
      at_col = col + 1 < grid.width && !may_be_wide(cell.ch) ? left + col + 1 : -1;
    }
  }
  if (have_attributes) out += "\033[0m";
  shown_ = grid;
  top_ = top;
  left_ = left;
  return out;
}

}  // namespace vt::services::terminal
