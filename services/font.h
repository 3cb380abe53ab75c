#pragma once
// The 8 x 14 VGA console font, indexed by code page 437 byte.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vt::services {

// The 14 rows of one character's picture, bit 7 the leftmost of 8 pixels.
using Glyph = std::array<std::uint8_t, 14>;

struct Font {
  // glyphs[ch][row]: 14 rows of 8 pixels, bit 7 the leftmost pixel.
  std::array<Glyph, 256> glyphs{};
};

// The font built into the programs: console-setup's Uni2-VGA14, mapped to
// code page 437 by load_font when the programs were built.
const Font& vga_font();

// The font of a PSF console font file (version 1 or 2, gzipped or not), or
// of Uni2-VGA14.psf.gz in the folder `path`. Throws std::runtime_error, with
// one sentence naming the file, when it cannot be read or is no such font.
Font load_font(const std::string& path);

// A font built from the bytes of an unpacked PSF file (version 1 or 2, with
// or without a Unicode table). Throws std::runtime_error on a damaged file.
Font font_from_psf(const std::vector<std::uint8_t>& data);

}  // namespace vt::services
