#pragma once
// The 80 x 25 text screen: the cells, the cursor, the colours in force, and
// printing with its wraps and scrolls.
#include <array>
#include <cstdint>
#include <string_view>

namespace vt::services {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// One text cell. `fg` is 0-15, or 16-31 for the same colour blinking.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  // Told of what printing does, so the graphics screen can draw it.
  class Listener {
   public:
    virtual ~Listener() = default;
    // A character was written into the cell at row 1-25, column 1-80.
    virtual void cell_written(int row, int col, const Cell& cell) = 0;
    // Every row moved up one, row 25 is blank now.
    virtual void scrolled_up() = 0;
  };

  TextScreen() { cells_.fill(Cell{}); }
  void set_listener(Listener* listener) { listener_ = listener; }
  // The cells of the graphics screen: no blinking, and every cell on colour
  // 0 whatever background is in force.
  void set_graphics_cells(bool graphics) { graphics_cells_ = graphics; }

  // Every cell a blank in the current colours, the cursor home.
  void clear();
  // Rows 1-25, columns 1-80; a place off the screen is held to its nearest
  // edge.
  void locate(int row, int col);
  // The foreground keeps its low five bits (0-31), the background its low
  // four (0-15).
  void color(int fg);
  void color(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // Writes code page 437 bytes at the cursor in the current colours, every
  // byte a picture (character 7 too: the bell is the display's business).
  // Writing column 80 moves the cursor at once to column 1 of the next row;
  // on row 25 that move waits for the next character or line end, which then
  // scrolls the screen up one row and leaves the cursor on row 25.
  void put_char(std::uint8_t ch);
  // The cursor to column 1 of the next row (scrolling on row 25); right
  // after a print that filled column 80, nothing more.
  void newline();
  // To column `col` (held to 1-80), or that column of the next row when the
  // cursor is already past it.
  void tab(int col);
  // To the next 14-column print zone, or the start of the next row.
  void next_zone();
  int row() const { return row_; }
  int col() const { return col_; }

  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }
  // The cell at row 1-25, column 1-80; a blank for a place off the screen.
  const Cell& cell(int row, int col) const {
    static const Cell kOffScreen{};
    if (row < 1 || row > kRows || col < 1 || col > kCols) return kOffScreen;
    return cells_[(row - 1) * kCols + (col - 1)];
  }
  // Raised by every change.
  std::uint64_t version() const { return version_; }

 private:
  Cell blank_cell() const;
  void advance_row();
  void resolve_pending_wrap();
  void scroll_up();

  std::array<Cell, kRows * kCols> cells_{};
  Listener* listener_ = nullptr;
  bool graphics_cells_ = false;
  int row_ = 1;
  int col_ = 1;
  bool wrapped_ = false;       // the last print filled column 80 and wrapped
  bool pending_wrap_ = false;  // column 80 of row 25 was filled; the wrap waits
  int fg_ = 7;
  int bg_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace vt::services
