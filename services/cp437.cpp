/*
 * Converts text between code page 437 bytes, Unicode characters and UTF-8. One constant table
 * serves both directions: a byte indexes it, and a character is searched for in it, while
 * printable ASCII bypasses it. The string functions work one character at a time through the
 * single-character ones. Those report failure by -1 or a length of 0, which the string functions
 * turn into a silent skip, so a result can hold fewer characters than its input.
 */
#include "services/cp437.h"

#include <array>

namespace vt::services {
namespace {

// The Unicode character of every code page 437 byte. Byte 0 shows as a blank.
constexpr std::array<char32_t, 256> kCp437 = {
    // 0x00
    0x0020,
    0x263A,
    0x263B,
    0x2665,
    0x2666,
    0x2663,
    0x2660,
    0x2022,
    0x25D8,
    0x25CB,
    0x25D9,
    0x2642,
    0x2640,
    0x266A,
    0x266B,
    0x263C,
    // 0x10
    0x25BA,
    0x25C4,
    0x2195,
    0x203C,
    0x00B6,
    0x00A7,
    0x25AC,
    0x21A8,
    0x2191,
    0x2193,
    0x2192,
    0x2190,
    0x221F,
    0x2194,
    0x25B2,
    0x25BC,
    // 0x20 - 0x7e are ASCII, filled in below
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2302,
    // 0x80
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    // 0x90
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    // 0xa0
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    // 0xb0
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    // 0xc0
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    // 0xd0
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    // 0xe0
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    // 0xf0
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
  // Must come before the lookup, since the table holds 0 in these places: without it 'A' would
  // become U+0000. Byte 0x7F is left to the table, which gives U+2302.
  if (byte >= 0x20 && byte < 0x7F) return byte;
  return kCp437[byte];
}

int unicode_to_cp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  // The table has a blank at byte 0, so the search would never find U+0000. Byte 0 itself does not
  // survive a round trip: it becomes U+0020 and returns as 0x20.
  if (c == 0) return 0;
  // Starts at 1 so that the blank in slot 0 is no candidate. The search is linear, at most 255
  // steps for a character.
  for (int b = 1; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    if (kCp437[b] == c) return b;
  }
  // Control characters such as U+000A end here too, because bytes 1 to 31 stand for pictures. A
  // line feed is therefore lost in utf8_to_cp437.
  return -1;
}

// Does not check its argument, which should be a valid Unicode character: a surrogate would be
// encoded into bytes that utf8_decode_one refuses.
std::string utf8_encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+2550 shows the split: 0x2550 >> 12 is 2, giving E2; the middle six bits are 0x15, giving
    // 95; the last six are 0x10, giving 90.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // No character of the table gets here, as they all lie below U+10000.
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  // The cast keeps bytes from 0x80 up from turning negative where char is signed. Byte 0x80
  // becomes U+00C7 and then C3 87.
  for (const char c : text) out += utf8_encode(cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

// On a return of 0, c may already hold a partial value, so use it after a nonzero length and not
// otherwise.
std::size_t utf8_decode_one(std::string_view text, std::size_t at, char32_t& c) {
  // The end of the text gives the same 0 as a malformed character, so a caller must watch the end
  // itself.
  if (at >= text.size()) return 0;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 1;
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  // The leading one bits of the first byte give the length, and the bits after them start the
  // value: E2 means three bytes and a start value of 2.
  if ((lead & 0xE0) == 0xC0) {
    c = lead & 0x1F;
    length = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    c = lead & 0x0F;
    length = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    c = lead & 0x07;
    length = 4;
  } else {
    return 0;  // a stray continuation byte or no lead byte at all
  }
  // Must precede the loop, which reads up to the last byte of the character without a check of its
  // own.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    // For E2 95 90 the value goes from 2 to 0x95 and then to 0x2550.
    c = (c << 6) | (next & 0x3F);
  }
  // The smallest value each length may carry, indexed by length. C0 AF decodes to 0x2F, below
  // 0x80, and is refused as overlong. Lengths 0 and 1 never get this far.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::vector<char32_t> utf8_decode(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = utf8_decode_one(text, i, c);
    if (length == 0) {
      // Steps over one byte, not a whole sequence, so a good character right after a broken one is
      // kept: E2 41 still yields 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  for (const char32_t c : utf8_decode(text)) {
    const int byte = unicode_to_cp437(c);
    // Byte 0 is a valid result, so the test is for negative values and not for zero.
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace vt::services
