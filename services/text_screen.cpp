#include "services/text_screen.h"

#include <algorithm>
#include <cstring>

namespace vt::services {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kLastZone = 71;

}  // namespace

// A blank in the current colours; the graphics screen has no blinking and
// no background but colour 0.
Cell TextScreen::blank_cell() const {
  if (graphics_cells_) return Cell{' ', static_cast<std::uint8_t>(fg_ & 15), 0};
  return Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void TextScreen::clear() {
  // One blank, then copies of what is done, doubling: a cell of three bytes
  // is filled a byte at a time otherwise.
  cells_[0] = blank_cell();
  for (std::size_t done = 1; done < cells_.size(); done *= 2)
    std::memcpy(&cells_[done], &cells_[0], std::min(done, cells_.size() - done) * sizeof(Cell));
  row_ = 1;
  col_ = 1;
  wrapped_ = false;
  pending_wrap_ = false;
  ++version_;
}

void TextScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  wrapped_ = false;
  pending_wrap_ = false;
  ++version_;
}

void TextScreen::color(int fg) {
  fg_ = fg & 31;
  ++version_;
}

void TextScreen::color(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 15;
  ++version_;
}

// A print that fills column 80 of row 25 leaves the cursor there; the move to
// the next row, and the scroll it brings, wait for the next character or
// line end. Filling the last cell therefore never scrolls the screen (a
// chart's readout on row 25 stays where it is).
void TextScreen::resolve_pending_wrap() {
  if (!pending_wrap_) return;
  pending_wrap_ = false;
  col_ = 1;
  advance_row();
  wrapped_ = true;
}

void TextScreen::put_char(std::uint8_t ch) {
  resolve_pending_wrap();
  Cell& cell = cells_[(row_ - 1) * kCols + (col_ - 1)];
  if (graphics_cells_) {
    cell = Cell{ch, static_cast<std::uint8_t>(fg_ & 15), 0};
  } else {
    cell = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
  if (listener_) listener_->cell_written(row_, col_, cell);
  wrapped_ = false;
  if (++col_ > kCols) {
    if (row_ == kRows) {
      col_ = kCols;
      pending_wrap_ = true;
    } else {
      col_ = 1;
      advance_row();
      wrapped_ = true;
    }
  }
  ++version_;
}

void TextScreen::newline() {
  resolve_pending_wrap();
  if (wrapped_) {
    wrapped_ = false;
    return;
  }
  col_ = 1;
  advance_row();
  ++version_;
}

void TextScreen::tab(int col) {
  resolve_pending_wrap();
  col = std::clamp(col, 1, kCols);
  if (col_ > col) newline();
  col_ = col;
  wrapped_ = false;
  ++version_;
}

void TextScreen::next_zone() {
  resolve_pending_wrap();
  for (int zone = 1; zone <= kLastZone; zone += kZoneWidth) {
    if (zone > col_) {
      col_ = zone;
      wrapped_ = false;
      ++version_;
      return;
    }
  }
  newline();
  wrapped_ = false;
}

void TextScreen::advance_row() {
  if (++row_ > kRows) {
    scroll_up();
    row_ = kRows;
  }
}

void TextScreen::scroll_up() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), blank_cell());
  if (listener_) listener_->scrolled_up();
  ++version_;
}

}  // namespace vt::services
