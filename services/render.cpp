#include "services/render.h"

#include "services/font.h"

namespace vt::services {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::vector<std::uint8_t> render_frame(const Display& display, bool blink_visible) {
  if (display.mode() == Mode::Graphics) return display.picture();
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight, 0);
  const Font* font = try_vga_font();
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = display.cell(row, col);
      const bool shown = cell.fg < 16 || blink_visible;
      const std::uint8_t fg = cell.fg & 15;
      const std::uint8_t bg = cell.bg & 15;
      const int x0 = (col - 1) * kCellWidth;
      const int y0 = (row - 1) * kCellHeight;
      for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = (font && shown) ? font->glyphs[cell.ch][y] : 0;
        std::uint8_t* out = &frame[static_cast<std::size_t>(y0 + y) * kWidth + x0];
        for (int x = 0; x < kCellWidth; ++x) out[x] = ((bits >> (7 - x)) & 1) ? fg : bg;
      }
    }
  }
  return frame;
}

void render_cursor(std::vector<std::uint8_t>& frame, const Display& display, int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  if (frame.size() < static_cast<std::size_t>(kWidth) * kHeight) return;
  const std::uint8_t fg = display.cell(row, col).fg & 15;
  const int x0 = (col - 1) * kCellWidth;
  for (int y = 12; y <= 13; ++y) {
    const int py = (row - 1) * kCellHeight + y;
    for (int x = 0; x < kCellWidth; ++x) frame[static_cast<std::size_t>(py) * kWidth + x0 + x] = fg;
  }
}

}  // namespace vt::services
