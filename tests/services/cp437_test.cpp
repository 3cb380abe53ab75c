#include "services/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "services/font.h"

namespace vt::services {
namespace {

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte)), byte) << b;
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), b) << b;
  }
}

TEST(Cp437, ByteZeroShowsAsABlank) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
}

TEST(Cp437, ControlBytesShowTheirPictures) {
  std::string controls;
  for (int b = 1; b < 32; ++b) controls.push_back(static_cast<char>(b));
  controls.push_back(static_cast<char>(127));
  EXPECT_EQ(cp437_to_utf8(controls), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
}

struct ByteCase {
  int byte;
  const char* utf8;
};

TEST(Cp437, FramesArrowsAndLettersOfTheScreens) {
  const ByteCase cases[] = {
      {179, "│"}, {196, "─"}, {218, "┌"},      {191, "┐"}, {192, "└"}, {217, "┘"}, {186, "║"},
      {205, "═"}, {201, "╔"}, {187, "╗"},      {200, "╚"}, {188, "╝"}, {24, "↑"},  {25, "↓"},
      {174, "«"}, {175, "»"}, {219, "█"},      {176, "░"}, {130, "é"}, {225, "ß"}, {227, "π"},
      {241, "±"}, {248, "°"}, {255, "\u00a0"}, {'A', "A"}, {'~', "~"}, {' ', " "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.byte;
  }
}

TEST(Cp437, CharactersWithoutAByteAreDropped) {
  EXPECT_EQ(unicode_to_cp437(U'€'), -1);
  EXPECT_EQ(utf8_to_cp437("a€b"), "ab");
  // A cut or broken sequence loses only itself.
  EXPECT_EQ(utf8_to_cp437("x\xe2\x94"), "x");
  EXPECT_EQ(utf8_to_cp437("x\x80y"), "xy");
  EXPECT_EQ(utf8_to_cp437("\xc3(z"), "(z");
}

TEST(Cp437, Utf8EncodingOfEveryLength) {
  EXPECT_EQ(utf8_encode(U'A'), "A");
  EXPECT_EQ(utf8_encode(U'é'), "\xc3\xa9");
  EXPECT_EQ(utf8_encode(U'─'), "\xe2\x94\x80");
  EXPECT_EQ(utf8_encode(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

struct DecodeCase {
  const char* bytes;
  std::size_t length;  // 0: no well-formed character starts there
  char32_t c;
};

TEST(Cp437, Utf8DecodingOfOneCharacterRefusesMalformedBytes) {
  const DecodeCase cases[] = {
      {"A", 1, U'A'},
      {"\xc3\xa9", 2, U'\u00e9'},
      {"\xe2\x94\x80x", 3, U'\u2500'},
      {"\xf0\x9f\x98\x80", 4, U'\U0001F600'},
      {"\x80", 0, 0},              // a stray continuation byte
      {"\xff", 0, 0},              // no lead byte
      {"\xe2\x94", 0, 0},          // cut off
      {"\xc3(", 0, 0},             // a missing continuation byte
      {"\xc0\xaf", 0, 0},          // overlong '/'
      {"\xe0\x80\xaf", 0, 0},      // overlong '/'
      {"\xed\xa0\x80", 0, 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    char32_t decoded = 0;
    EXPECT_EQ(utf8_decode_one(c.bytes, 0, decoded), c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(decoded, c.c) << c.bytes;
    }
  }
  char32_t decoded = 0;
  EXPECT_EQ(utf8_decode_one("ab", 2, decoded), 0u);
  EXPECT_EQ(utf8_decode_one("a\xc3\xa9", 1, decoded), 2u);
  // Text decoding skips each byte that starts nothing and goes on.
  EXPECT_EQ(utf8_decode("x\x80y\xc0\xafz\xe2\x94"), (std::vector<char32_t>{U'x', U'y', U'z'}));
}

bool glyph_empty(const Font& font, int ch) {
  for (const auto row : font.glyphs[ch]) {
    if (row != 0) return false;
  }
  return true;
}

TEST(VgaFont, GlyphsAreMappedThroughCodePage437) {
  const Font& font = vga_font();
  EXPECT_FALSE(glyph_empty(font, 'A'));
  EXPECT_TRUE(glyph_empty(font, ' '));
  EXPECT_TRUE(glyph_empty(font, 0));
  for (const auto row : font.glyphs[219]) EXPECT_EQ(row, 0xFF);  // full block
  // The lower half block fills exactly the lower rows.
  EXPECT_EQ(font.glyphs[220][0], 0x00);
  EXPECT_EQ(font.glyphs[220][13], 0xFF);
  // The horizontal frame line crosses the whole cell on one row at least.
  bool crossing = false;
  for (const auto row : font.glyphs[196]) crossing = crossing || row == 0xFF;
  EXPECT_TRUE(crossing);
  // Every printable byte has a picture, but for the signs the console font
  // holds no picture of (pilcrow, whose glyph is empty, peseta, reversed
  // not, infinity, intersection, identical to, superscript n), and different
  // letters differ.
  const std::set<int> missing = {20, 158, 169, 236, 239, 240, 252};
  for (int b = 1; b < 256; ++b) {
    if (b == ' ' || b == 255 || missing.count(b)) continue;
    EXPECT_FALSE(glyph_empty(font, b)) << b;
  }
  EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

// A tiny version-1 font of 256 glyphs with a Unicode table that puts the
// glyph for 'A' at position 5 and the full block at position 9.
std::vector<std::uint8_t> tiny_psf1(bool with_table) {
  std::vector<std::uint8_t> d = {0x36, 0x04, static_cast<std::uint8_t>(with_table ? 0x02 : 0x00),
                                 14};
  for (int g = 0; g < 256; ++g) {
    for (int row = 0; row < 14; ++row) d.push_back(static_cast<std::uint8_t>(g == 9 ? 0xFF : g));
  }
  if (with_table) {
    for (int g = 0; g < 256; ++g) {
      auto put = [&](std::uint16_t u) {
        d.push_back(static_cast<std::uint8_t>(u & 0xFF));
        d.push_back(static_cast<std::uint8_t>(u >> 8));
      };
      if (g == 5) put('A');
      if (g == 9) put(0x2588);
      put(0xFFFF);
    }
  }
  return d;
}

TEST(VgaFont, FontFileTableDecidesWhichGlyphShowsACharacter) {
  const Font mapped = font_from_psf(tiny_psf1(true));
  EXPECT_EQ(mapped.glyphs['A'][0], 5);
  EXPECT_EQ(mapped.glyphs[219][0], 0xFF);
  EXPECT_TRUE(glyph_empty(mapped, 'B'));  // not in the table: left blank
  const Font in_order = font_from_psf(tiny_psf1(false));
  EXPECT_EQ(in_order.glyphs['A'][0], 'A');
}

// A version-2 font of three glyphs with a UTF-8 table: 'A', the full block,
// and a glyph that only shows a sequence of two characters.
std::vector<std::uint8_t> tiny_psf2() {
  std::vector<std::uint8_t> d = {0x72, 0xb5, 0x4a, 0x86};
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(0);   // version
  u32(32);  // header size
  u32(1);   // has a Unicode table
  u32(3);   // glyphs
  u32(14);  // bytes per glyph
  u32(14);  // height
  u32(8);   // width
  for (int g = 0; g < 3; ++g) {
    for (int row = 0; row < 14; ++row) d.push_back(static_cast<std::uint8_t>(0x10 + g));
  }
  const std::vector<std::uint8_t> table = {'A', 0xFF, 0xE2, 0x96, 0x88, 0xFF, 0xFE, 'B', 'C', 0xFF};
  d.insert(d.end(), table.begin(), table.end());
  return d;
}

TEST(VgaFont, Version2FontsWithAUtf8Table) {
  const Font font = font_from_psf(tiny_psf2());
  EXPECT_EQ(font.glyphs['A'][13], 0x10);
  EXPECT_EQ(font.glyphs[219][0], 0x11);
  EXPECT_TRUE(glyph_empty(font, 'B'));
  EXPECT_TRUE(glyph_empty(font, 'C'));
}

TEST(VgaFont, DamagedFontFilesAreRefused) {
  std::vector<std::uint8_t> cut = tiny_psf1(true);
  cut.resize(100);
  EXPECT_THROW(font_from_psf(cut), std::runtime_error);
  EXPECT_THROW(font_from_psf({1, 2, 3}), std::runtime_error);
  EXPECT_THROW(font_from_psf({}), std::runtime_error);
}

TEST(VgaFont, FontFilesCutAtAnyLengthNeverReadPastTheirEnd) {
  for (const auto& whole : {tiny_psf1(true), tiny_psf2()}) {
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + length);
      try {
        font_from_psf(cut);
      } catch (const std::runtime_error&) {
      }
    }
  }
  // A header that claims glyph rows wider than its glyphs is refused.
  std::vector<std::uint8_t> wide = tiny_psf2();
  wide[28] = 64;  // 64 pixels wide in 14-byte glyphs
  EXPECT_THROW(font_from_psf(wide), std::runtime_error);
}

}  // namespace
}  // namespace vt::services
