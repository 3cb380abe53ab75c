// The console font: which glyph of a font's table shows each code page 437
// byte, and the font file itself, gzipped or not, read through --font.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/font.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/render.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

// A version-1 font of 16 glyphs, glyph g filled with the byte 0x10 + g, and
// a table giving each glyph the characters listed for it.
std::vector<std::uint8_t> psf1(const std::vector<std::vector<char16_t>>& table) {
  std::vector<std::uint8_t> d = {0x36, 0x04, 0x02, 14};  // 256 glyphs with a table
  for (int g = 0; g < 256; ++g) d.insert(d.end(), 14, static_cast<std::uint8_t>(0x10 + g));
  for (int g = 0; g < 256; ++g) {
    auto put = [&](char16_t u) {
      d.push_back(static_cast<std::uint8_t>(u & 0xFF));
      d.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    if (g < static_cast<int>(table.size()))
      for (const char16_t u : table[g]) put(u);
    put(0xFFFF);
  }
  return d;
}

struct GlyphCase {
  const char* what;
  std::vector<std::vector<char16_t>> table;  // characters of glyphs 0, 1, 2...
  std::uint8_t byte;                         // the code page 437 byte looked at
  int glyph;                                 // the glyph it shows; -1: blank
};

TEST(FontTable, EachByteShowsTheFirstGlyphListedForItsCharacterOrForItsOtherName) {
  const GlyphCase cases[] = {
      {"listed once", {{}, {u'A'}}, 'A', 1},
      {"listed twice: the first wins", {{}, {}, {u'A'}, {u'B', u'A'}}, 'A', 2},
      {"not listed: blank", {{u'A'}}, 'B', -1},
      {"sharp s shown as beta", {{}, {}, {}, {0x03B2}}, 0xE1, 3},
      {"sharp s of its own before beta", {{}, {0x03B2}, {0x00DF}}, 0xE1, 2},
      {"the right pointer as a triangle", {{}, {0x25B6}}, 0x10, 1},
      {"a box corner among other names", {{u'x', 0x2554, u'y'}}, 0xC9, 0},
      {"the blank shows nothing", {{u' '}}, ' ', -1},
  };
  for (const auto& c : cases) {
    const Font font = font_from_psf(psf1(c.table));
    const std::uint8_t expected = c.glyph < 0 ? 0 : static_cast<std::uint8_t>(0x10 + c.glyph);
    for (int row = 0; row < 14; ++row) {
      ASSERT_EQ(font.glyphs[c.byte][row], expected) << c.what << ", row " << row;
    }
  }
}

// A font whose every glyph is a full block, as bytes of a PSF file.
std::string full_block_font() {
  std::string d = {0x36, 0x04, 0x00, 14};
  d.append(256 * 14, '\xff');
  return d;
}

std::string gzipped(const std::string& bytes, const std::string& path) {
  gzFile file = gzopen(path.c_str(), "wb");
  gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
  return e2e::read_host_file(path);
}

// Whether the first letter of the drive question fills its whole cell.
bool first_letter_is_a_full_block(const e2e::Snapshot& s) {
  for (int row = 1; row <= 25; ++row) {
    const std::string text = s.row(row);
    const std::size_t col = text.find_first_not_of(' ');
    if (col == std::string::npos) continue;
    const int x0 = static_cast<int>(col) * 8;
    const int y0 = (row - 1) * 14;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (s.pixel(x0 + x, y0 + y) != s.fg(row, static_cast<int>(col) + 1)) return false;
      }
    }
    return true;
  }
  return false;
}

struct FontFileCase {
  const char* what;
  int form;  // 0 plain, 1 gzipped, 2 gzipped and cut short
  bool used;
};

TEST(FontFile, AFontGivenWithFontIsReadGzippedOrNotAndADamagedOneEndsTheRun) {
  const FontFileCase cases[] = {
      {"a plain font file", 0, true},
      {"a gzipped font file", 1, true},
      {"a gzipped file cut short", 2, false},
  };
  for (const auto& c : cases) {
    e2e::Fixture fx;
    std::string file = full_block_font();
    if (c.form > 0) file = gzipped(file, fx.path("made.gz").string());
    if (c.form == 2) file.resize(file.size() - 10);
    fx.write_file("font.psf", file);
    const auto r = fx.run("vtrega4s", "<snap start>", {"--font", "font.psf"});
    if (!c.used) {
      // One sentence naming the file, and no screen at all.
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_NE(r.err.find("font.psf"), std::string::npos) << c.what << "\n" << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_FALSE(std::filesystem::exists(fx.path("start.png"))) << c.what;
      continue;
    }
    EXPECT_EQ(r.status, 3) << c.what << "\n" << r.err;
    const auto start = fx.load_snapshot("start");
    ASSERT_FALSE(start.pixels.empty()) << c.what;
    EXPECT_TRUE(first_letter_is_a_full_block(start)) << c.what << "\n" << start.screen();
  }
}

// The machine draws its text with the font it was given: on the graphics
// screen, in the frames of the text screen and in the snapshots, with the
// built-in font when none is given.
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
