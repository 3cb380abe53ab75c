#pragma once
// Code page 437: the machine's character set. Texts inside the programs are
// byte strings of code page 437.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt::services {

// The Unicode character of a code page 437 byte; 0 maps to a blank and 1-31,
// 127 to their pictures (smiley, heart, arrows...).
char32_t cp437_to_unicode(std::uint8_t byte);

// The code page 437 byte of a Unicode character, or -1 when it has none.
// Printable ASCII maps to itself.
int unicode_to_cp437(char32_t c);

// UTF-8 text of a code page 437 byte string, and back (characters without a
// code page 437 byte are dropped).
std::string cp437_to_utf8(std::string_view text);
std::string utf8_to_cp437(std::string_view text);

// One UTF-8 encoded character.
std::string utf8_encode(char32_t c);

// Decodes the UTF-8 character that starts at text[at]: returns its length in
// bytes and sets `c`; returns 0 when the bytes there are no well-formed
// character (a stray or missing continuation byte, a cut-off end, an overlong
// form, a surrogate or a value past U+10FFFF).
std::size_t utf8_decode_one(std::string_view text, std::size_t at, char32_t& c);

// The characters of UTF-8 text; a byte that starts no well-formed character
// is skipped.
std::vector<char32_t> utf8_decode(std::string_view text);

}  // namespace vt::services
