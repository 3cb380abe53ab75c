#pragma once
// The 8 x 14 VGA console font, indexed by code page 437 byte.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vt::services {

struct Font {
  // glyphs[ch][row]: 14 rows of 8 pixels, bit 7 the leftmost pixel.
  std::array<std::array<std::uint8_t, 14>, 256> glyphs{};
};

// The font loaded once from console-setup's Uni2-VGA14 font (a gzipped PSF
// file with a Unicode table, mapped to code page 437). Looks first at the
// path given to set_font_path (a font file, gzipped or not, or a folder
// holding Uni2-VGA14.psf.gz), then in /usr/share/consolefonts and
// /usr/share/kbd/consolefonts; a missing or damaged file is passed over.
// Throws std::runtime_error when none can be loaded.
const Font& vga_font();
// The same font, or nullptr when it cannot be loaded (cells then stay blank).
const Font* try_vga_font();
// The file or folder looked at first; takes effect when the font is first
// loaded.
void set_font_path(const std::string& path);

// A font built from the bytes of an unpacked PSF file (version 1 or 2, with
// or without a Unicode table). Throws std::runtime_error on a damaged file.
Font font_from_psf(const std::vector<std::uint8_t>& data);

}  // namespace vt::services
