// The machine draws its text with the font it was given: on the graphics
// screen, in the frames of the text screen and in the snapshots, with the
// built-in font when none is given.
#include <gtest/gtest.h>

#include "services/font.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/render.h"

namespace vt::services {
namespace {

class NoKeys : public Frontend {
 public:
  std::optional<Key> next_key(const Display&, bool) override { return std::nullopt; }
};

// 'A' a hollow box, 'B' a single pixel in the top-left corner; every other
// character blank.
Font marker_font() {
  Font font;
  font.glyphs['A'] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
                      0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
  font.glyphs['B'][0] = 0x80;
  return font;
}

// The 8 x 14 pixels of the cell at row, col of a frame, as 14 rows of bits.
Glyph cell_bits(const std::vector<std::uint8_t>& frame, int row, int col, int fg) {
  Glyph bits{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>((row - 1) * kCellHeight + y) * kWidth +
                             (col - 1) * kCellWidth + x;
      if (frame[at] == fg) bits[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return bits;
}

TEST(MachineFont, TextIsDrawnWithTheFontTheMachineWasGiven) {
  const Font font = marker_font();
  NoKeys keys;
  Machine machine(keys, font);
  Display& d = machine.display;

  d.color(14, 1);
  d.locate(2, 3);
  d.print("AB");
  const auto text_frame = render_frame(d);
  EXPECT_EQ(cell_bits(text_frame, 2, 3, 14), font.glyphs['A']);
  EXPECT_EQ(cell_bits(text_frame, 2, 4, 14), font.glyphs['B']);
  EXPECT_EQ(text_frame[static_cast<std::size_t>(14) * kWidth + 25], 1) << "background inside B";

  ASSERT_TRUE(d.set_graphics_mode());
  d.color(12);
  d.locate(5, 10);
  d.print("BA");
  EXPECT_EQ(cell_bits(d.picture(), 5, 10, 12), font.glyphs['B']);
  EXPECT_EQ(cell_bits(d.picture(), 5, 11, 12), font.glyphs['A']);
}

TEST(MachineFont, WithoutAFontTheBuiltInOneDrawsEveryCharacter) {
  NoKeys keys;
  Machine machine(keys);
  machine.display.print("A\xDB");
  const auto frame = render_frame(machine.display);
  const Glyph a = cell_bits(frame, 1, 1, 7);
  EXPECT_NE(a, Glyph{}) << "the letter has pixels";
  EXPECT_EQ(a, vga_font().glyphs['A']);
  Glyph block;
  block.fill(0xFF);
  EXPECT_EQ(cell_bits(frame, 1, 2, 7), block);
}

}  // namespace
}  // namespace vt::services
