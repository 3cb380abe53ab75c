/*
 * Turns the display into colour numbers, one byte per pixel. render_frame hands back the picture
 * itself in the graphics mode and otherwise draws all text rows into a new one through
 * render_text_rows. The cursor is laid over a finished frame afterwards, and the strip of notices
 * is a separate buffer built from UTF-8 text.
 */
#include "services/render.h"

#include <algorithm>

#include "services/cp437.h"

namespace vt::services {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void render_text_rows(Picture& frame, const Display& display, bool blink_visible, int first_row,
                      int last_row) {
  static constexpr Glyph kHidden{};
  const Font& font = display.font();
  for (int row = std::max(first_row, 1); row <= std::min(last_row, kRows); ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = display.cell(row, col);
      // A foreground of 16 or more marks blinking text. In its hidden phase the cell is still
      // drawn, with an empty glyph, so that its background stays.
      const bool shown = cell.fg < 16 || blink_visible;
      frame.draw_cell(row, col, shown ? font.glyphs[cell.ch] : kHidden, cell.fg & 15, cell.bg & 15);
    }
  }
}

std::vector<std::uint8_t> render_frame(const Display& display, bool blink_visible) {
  if (display.mode() == Mode::Graphics) return display.picture();
  Picture frame;
  render_text_rows(frame, display, blink_visible, 1, kRows);
  return std::move(frame).take_pixels();
}

void render_cursor(std::vector<std::uint8_t>& frame, const Display& display, int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  if (frame.size() < static_cast<std::size_t>(kWidth) * kHeight) return;
  const std::uint8_t fg = display.cell(row, col).fg & 15;
  const int x0 = (col - 1) * kCellWidth;
  for (int y = 12; y <= 13; ++y) {
    // Row 25 with y = 13 gives 24 * 14 + 13 = 349, the last line of the frame.
    const int py = (row - 1) * kCellHeight + y;
    for (int x = 0; x < kCellWidth; ++x) frame[static_cast<std::size_t>(py) * kWidth + x0 + x] = fg;
  }
}

std::vector<std::uint8_t> render_strip(const Font& font, std::string_view line, int colour) {
  std::vector<std::uint8_t> strip(static_cast<std::size_t>(kWidth) * kStripHeight, 0);
  std::fill_n(strip.begin(), kWidth, std::uint8_t{8});
  std::vector<std::uint8_t> bytes;
  for (const char32_t c : utf8_decode(line)) {
    const int byte = unicode_to_cp437(c);
    bytes.push_back(static_cast<std::uint8_t>(byte < 0 ? '?' : byte));
  }
  // Each character is one byte by now, so the cut cannot split one: 81 become 77 and three dots,
  // 80 in all.
  if (bytes.size() > static_cast<std::size_t>(kCols)) {
    bytes.resize(kCols - 3);
    bytes.insert(bytes.end(), 3, '.');
  }
  const auto ink = static_cast<std::uint8_t>(colour & 15);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const Glyph& glyph = font.glyphs[bytes[i]];
    for (int y = 0; y < kCellHeight; ++y) {
      // The glyph's 14 rows land on strip rows 1 to 14, below the rule in row 0.
      std::uint8_t* out = &strip[static_cast<std::size_t>(y + 1) * kWidth + i * kCellWidth];
      for (int x = 0; x < kCellWidth; ++x) {
        if (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) out[x] = ink;
      }
    }
  }
  return strip;
}

}  // namespace vt::services
