#include "services/font.h"

#include <zlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "services/cp437.h"

namespace vt::services {

// The unpacked Uni2-VGA14 file, generated into the build from the installed
// console font.
extern const std::uint8_t kBuiltinFontPsf[];
extern const std::size_t kBuiltinFontPsfSize;

namespace {

constexpr const char* kFontFile = "Uni2-VGA14.psf.gz";

// The whole file, unpacked; empty when it cannot be read.
std::vector<std::uint8_t> read_gzip(const std::string& path) {
  std::vector<std::uint8_t> data;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return data;
  std::uint8_t buffer[4096];
  for (;;) {
    const int n = gzread(file, buffer, sizeof buffer);
    if (n < 0) {
      data.clear();
      break;
    }
    if (n == 0) break;
    data.insert(data.end(), buffer, buffer + n);
  }
  gzclose(file);
  return data;
}

// A console font: its glyphs and, for each Unicode character of its table,
// the glyph that shows it.
struct ConsoleFont {
  int height = 0;
  int glyph_bytes = 0;
  int width_bytes = 1;
  std::size_t glyph_count = 0;
  std::size_t glyph_start = 0;
  std::map<char32_t, std::size_t> glyph_of;
};

// Reads the header and the Unicode table of a PSF (version 1 or 2) font.
// Throws std::runtime_error on a file that is not one.
ConsoleFont parse_psf(const std::vector<std::uint8_t>& d) {
  ConsoleFont f;
  auto fail = [] { throw std::runtime_error("the console font file is damaged"); };
  std::size_t table = 0;
  bool utf8_table = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const std::uint8_t mode = d[2];
    f.height = d[3];
    f.glyph_bytes = d[3];
    f.glyph_count = (mode & 0x01) ? 512 : 256;
    f.glyph_start = 4;
    table = (mode & 0x06) ? f.glyph_start + f.glyph_count * f.glyph_bytes : 0;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    auto u32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
             static_cast<std::uint32_t>(d[at + 2]) << 16 |
             static_cast<std::uint32_t>(d[at + 3]) << 24;
    };
    f.glyph_start = u32(8);
    const std::uint32_t flags = u32(12);
    f.glyph_count = u32(16);
    f.glyph_bytes = static_cast<int>(u32(20));
    f.height = static_cast<int>(u32(24));
    const std::uint32_t width = u32(28);
    f.width_bytes = static_cast<int>((width + 7) / 8);
    if (f.glyph_count > 65536 || f.glyph_bytes > 4096 || width == 0) fail();
    table = (flags & 1) ? f.glyph_start + f.glyph_count * f.glyph_bytes : 0;
    utf8_table = true;
  } else {
    fail();
  }
  if (f.height <= 0 || f.glyph_start < 4 || f.height * f.width_bytes > f.glyph_bytes ||
      f.glyph_start + f.glyph_count * f.glyph_bytes > d.size()) {
    fail();
  }
  if (table == 0) {
    // Without a table the glyphs are taken to be in code page 437 order.
    for (std::size_t g = 0; g < 256 && g < f.glyph_count; ++g) {
      f.glyph_of.emplace(cp437_to_unicode(static_cast<std::uint8_t>(g)), g);
    }
    return f;
  }
  std::size_t at = table;
  for (std::size_t g = 0; g < f.glyph_count && at < d.size(); ++g) {
    bool in_sequence = false;  // sequences of several characters are skipped
    if (!utf8_table) {
      while (at + 1 < d.size()) {
        const char32_t c = d[at] | d[at + 1] << 8;
        at += 2;
        if (c == 0xFFFF) break;
        if (c == 0xFFFE) in_sequence = true;
        if (!in_sequence) f.glyph_of.emplace(c, g);
      }
    } else {
      while (at < d.size()) {
        const std::uint8_t b = d[at];
        if (b == 0xFF) {
          ++at;
          break;
        }
        if (b == 0xFE) {
          in_sequence = true;
          ++at;
          continue;
        }
        int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && at + k < d.size(); ++k) c = (c << 6) | (d[at + k] & 0x3F);
        at += length;
        if (!in_sequence) f.glyph_of.emplace(c, g);
      }
    }
  }
  return f;
}

// Characters a font may show under another name.
struct Alternative {
  char32_t wanted;
  char32_t shown_as;
};
constexpr Alternative kAlternatives[] = {
    {0x00DF, 0x03B2},  // sharp s as beta
    {0x00B5, 0x03BC},  // micro as mu
    {0x03B5, 0x2208},  // epsilon as element of
    {0x2219, 0x00B7},  // bullet operator as middle dot
    {0x00A0, 0x0020},  // no-break space as a blank
    {0x03A9, 0x2126},  // omega as ohm
    {0x25BA, 0x25B6},  // the pointers as triangles
    {0x25C4, 0x25C0},
};

char32_t alternative(char32_t c) {
  for (const auto& a : kAlternatives) {
    if (a.wanted == c) return a.shown_as;
  }
  return 0;
}

Font build_font(const std::vector<std::uint8_t>& data) {
  const ConsoleFont f = parse_psf(data);
  Font font;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
    auto it = f.glyph_of.find(c);
    if (it == f.glyph_of.end() && alternative(c) != 0) it = f.glyph_of.find(alternative(c));
    if (it == f.glyph_of.end()) continue;  // left blank
    const std::uint8_t* glyph = &data[f.glyph_start + it->second * f.glyph_bytes];
    // Fonts of another height are cut or padded to the 14 rows of a cell.
    for (int row = 0; row < 14 && row < f.height; ++row) {
      font.glyphs[b][row] = glyph[row * f.width_bytes];
    }
  }
  // Byte 0 and the blank show nothing whatever the font holds for them.
  font.glyphs[0] = {};
  font.glyphs[32] = {};
  return font;
}

}  // namespace

const Font& vga_font() {
  static const Font font =
      build_font(std::vector<std::uint8_t>(kBuiltinFontPsf, kBuiltinFontPsf + kBuiltinFontPsfSize));
  return font;
}

Font load_font(const std::string& path) {
  std::error_code error;
  const std::string file =
      std::filesystem::is_directory(path, error) ? path + "/" + kFontFile : path;
  const std::vector<std::uint8_t> data = read_gzip(file);
  if (data.empty()) throw std::runtime_error("the font " + file + " cannot be read");
  try {
    return build_font(data);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("the font " + file + " is not a PSF console font");
  }
}

Font font_from_psf(const std::vector<std::uint8_t>& data) {
  return build_font(data);
}

}  // namespace vt::services
