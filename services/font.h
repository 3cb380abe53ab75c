#pragma once
// The 8 x 14 VGA console font, indexed by code page 437 byte.
#include <array>
#include <cstdint>
#include <string>

namespace vt::services {

struct Font {
  // glyphs[ch][row]: 14 rows of 8 pixels, bit 7 the leftmost pixel.
  std::array<std::array<std::uint8_t, 14>, 256> glyphs{};
};

// The font loaded once from console-setup's Uni2-VGA14 font (a gzipped PSF
// file with a Unicode table, mapped to code page 437). Looks in the folder
// named by set_font_path, then /usr/share/consolefonts and
// /usr/share/kbd/consolefonts. Throws std::runtime_error when none is found.
const Font& vga_font();
void set_font_path(const std::string& path);

}  // namespace vt::services
