#include "services/font.h"

#include <fcntl.h>
#include <isa-l/igzip_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "services/cp437.h"
#include "services/isal_library.h"

namespace vt::services {

namespace {

constexpr const char* kFontFile = "Uni2-VGA14.psf.gz";

// The bytes of a file; empty when it cannot be read.
std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::vector<std::uint8_t> data;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return data;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      info.st_size < (64 << 20)) {
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < data.size()) {
      const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
  }
  ::close(fd);
  return data;
}

// The whole file, unpacked when it is gzipped (one member, its size taken
// from the trailer and its CRC checked); empty when it cannot be read.
std::vector<std::uint8_t> read_gzip(const std::string& path) {
  std::vector<std::uint8_t> packed = read_bytes(path);
  if (packed.size() < 18 || packed[0] != 0x1F || packed[1] != 0x8B) return packed;
  const std::size_t end = packed.size();
  const std::uint32_t size = packed[end - 4] | packed[end - 3] << 8 | packed[end - 2] << 16 |
                             static_cast<std::uint32_t>(packed[end - 1]) << 24;
  std::vector<std::uint8_t> data;
  if (size == 0 || size > (64u << 20)) return data;
  data.resize(size);
  std::string why;
  const IsalCalls* isal = isal_calls(why);
  if (isal == nullptr) return data;
  auto state = std::make_unique_for_overwrite<inflate_state>();
  isal->inflate_init(state.get());
  state->crc_flag = ISAL_GZIP;
  state->next_in = packed.data();
  state->avail_in = static_cast<std::uint32_t>(packed.size());
  state->next_out = data.data();
  state->avail_out = size;
  if (isal->inflate(state.get()) != ISAL_DECOMP_OK || state->block_state != ISAL_BLOCK_FINISH ||
      state->total_out != size) {
    data.clear();
  }
  return data;
}

// A console font: where its glyphs are and whether a Unicode table follows.
struct ConsoleFont {
  int height = 0;
  int glyph_bytes = 0;
  int width_bytes = 1;
  std::size_t glyph_count = 0;
  std::size_t glyph_start = 0;
  std::size_t table = 0;  // 0: no Unicode table
  bool utf8_table = false;
};

// Reads the header of a PSF (version 1 or 2) font. Throws std::runtime_error
// on a file that is not one.
ConsoleFont parse_psf(const std::vector<std::uint8_t>& d) {
  ConsoleFont f;
  auto fail = [] { throw std::runtime_error("the console font file is damaged"); };
  std::size_t& table = f.table;
  bool& utf8_table = f.utf8_table;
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
  return f;
}

// Calls `entry(c, g)` for every Unicode character c of the font's table and
// the glyph g that shows it, in the table's order; without a table the
// glyphs are taken to be in code page 437 order.
template <typename Entry>
void for_each_table_entry(const std::vector<std::uint8_t>& d, const ConsoleFont& f, Entry&& entry) {
  if (f.table == 0) {
    for (std::size_t g = 0; g < 256 && g < f.glyph_count; ++g)
      entry(cp437_to_unicode(static_cast<std::uint8_t>(g)), g);
    return;
  }
  std::size_t at = f.table;
  for (std::size_t g = 0; g < f.glyph_count && at < d.size(); ++g) {
    bool in_sequence = false;  // sequences of several characters are skipped
    if (!f.utf8_table) {
      while (at + 1 < d.size()) {
        const char32_t c = d[at] | d[at + 1] << 8;
        at += 2;
        if (c == 0xFFFF) break;
        if (c == 0xFFFE) in_sequence = true;
        if (!in_sequence) entry(c, g);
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
        if (!in_sequence) entry(c, g);
      }
    }
  }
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

// A Unicode character looked for in the font's table, with the code page 437
// bytes it shows (several: byte 0 and the blank are both U+0020) or, for a
// character a font may show under another name, -1.
struct Wanted {
  char32_t c;
  int byte;
};

constexpr std::size_t kNoGlyph = static_cast<std::size_t>(-1);

Font build_font(const std::vector<std::uint8_t>& data) {
  const ConsoleFont f = parse_psf(data);
  // The characters of the 256 bytes and of the other names in a small hash
  // table, so each entry of the font's table is looked up at once; those of
  // one character are chained. The first glyph listed for a character shows
  // it.
  std::array<Wanted, 256 + std::size(kAlternatives)> wanted{};
  for (int b = 0; b < 256; ++b) wanted[b] = {cp437_to_unicode(static_cast<std::uint8_t>(b)), b};
  for (std::size_t i = 0; i < std::size(kAlternatives); ++i)
    wanted[256 + i] = {kAlternatives[i].shown_as, -1};
  constexpr std::size_t kSlots = 1024;
  std::array<std::uint16_t, kSlots> first{};        // 1 + index into `wanted`; 0: empty
  std::array<std::uint16_t, wanted.size()> next{};  // the same for the next of a chain
  auto slot_of = [&](char32_t c) {
    std::size_t slot = (static_cast<std::uint32_t>(c) * 2654435761u) >> 22;
    while (first[slot] != 0 && wanted[first[slot] - 1].c != c) slot = (slot + 1) % kSlots;
    return slot;
  };
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::size_t slot = slot_of(wanted[i].c);
    next[i] = first[slot];
    first[slot] = static_cast<std::uint16_t>(i + 1);
  }
  std::array<std::size_t, 256> glyph_of_byte;
  glyph_of_byte.fill(kNoGlyph);
  std::array<std::size_t, std::size(kAlternatives)> glyph_of_alternative;
  glyph_of_alternative.fill(kNoGlyph);
  for_each_table_entry(data, f, [&](char32_t c, std::size_t g) {
    for (std::uint16_t k = first[slot_of(c)]; k != 0; k = next[k - 1]) {
      const Wanted& w = wanted[k - 1];
      if (w.byte >= 0) {
        if (glyph_of_byte[w.byte] == kNoGlyph) glyph_of_byte[w.byte] = g;
      } else {
        for (std::size_t i = 0; i < std::size(kAlternatives); ++i) {
          if (kAlternatives[i].shown_as == c && glyph_of_alternative[i] == kNoGlyph)
            glyph_of_alternative[i] = g;
        }
      }
    }
  });
  Font font;
  for (int b = 0; b < 256; ++b) {
    std::size_t g = glyph_of_byte[b];
    if (g == kNoGlyph) {
      const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
      for (std::size_t i = 0; i < std::size(kAlternatives); ++i) {
        if (kAlternatives[i].wanted == c) g = glyph_of_alternative[i];
      }
    }
    if (g == kNoGlyph) continue;  // left blank
    const std::uint8_t* glyph = &data[f.glyph_start + g * f.glyph_bytes];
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

// vga_font() is generated by the build (tools/font_table.cpp).

}  // namespace vt::services
