// The keys of a terminal: what terminals send for each key, screened,
// decoded by libtermkey and mapped, gives the PC key the programs expect, the
// same key a key script (and the window) gives; bytes no key sends give
// nothing and leave the keys around them as they are.
#include "services/terminal/terminal_keys.h"

#include <gtest/gtest.h>
#include <termkey.h>
#include <vterm.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "services/keyboard.h"
#include "services/script.h"

namespace vt::services {
namespace {

// The keys decoded from `bytes` as the terminal `term` sends them, in the
// pieces `split` cuts them into (none: all at once), the wait for the rest of
// a sequence over at the end; a key without a PC key is left out.
std::vector<Key> decode(const char* term, const std::string& bytes,
                        const std::vector<std::size_t>& split = {}) {
  terminal::TerminalKeyDecoder decoder(term);
  EXPECT_TRUE(decoder.valid());
  std::size_t from = 0;
  for (std::size_t at : split) {
    decoder.feed(std::string_view(bytes).substr(from, at - from));
    from = at;
  }
  decoder.feed(std::string_view(bytes).substr(from));
  decoder.flush();
  std::vector<Key> keys;
  while (auto key = decoder.take()) keys.push_back(*key);
  return keys;
}

struct SentCase {
  const char* term;
  const char* bytes;
  std::vector<Key> keys;  // the PC keys: {character} or {0, scan code}
};

void PrintTo(const SentCase& c, std::ostream* out) {
  *out << c.term << " sends " << ::testing::PrintToString(std::string(c.bytes));
}

class TerminalKeysSent : public ::testing::TestWithParam<SentCase> {};

TEST_P(TerminalKeysSent, GiveThePcKey) {
  const SentCase& c = GetParam();
  const std::vector<Key> keys = decode(c.term, c.bytes);
  ASSERT_EQ(keys.size(), c.keys.size()) << testing::PrintToString(std::string(c.bytes));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].ch, c.keys[i].ch) << i;
    EXPECT_EQ(keys[i].scan, c.keys[i].scan) << i;
  }
}

const SentCase kSent[] = {
    // Enter, Backspace as DEL and as Ctrl+H, Tab and Shift+Tab, a lone Esc.
    {"xterm-256color", "\r", {{13, 0}}},
    {"xterm-256color", "\x7f", {{8, 0}}},
    {"xterm-256color", "\x08", {{8, 0}}},
    {"xterm-256color", "\t", {{9, 0}}},
    {"xterm-256color", "\033[Z", {{0, 15}}},
    {"xterm-256color", "\033", {{27, 0}}},
    // The cursor block, in the normal and the application mode.
    {"xterm-256color",
     "\033[A\033OA\033[B\033[D\033OC",
     {{0, 72}, {0, 72}, {0, 80}, {0, 75}, {0, 77}}},
    {"xterm-256color", "\033[H\033OH\033[F\033OF", {{0, 71}, {0, 71}, {0, 79}, {0, 79}}},
    {"xterm-256color", "\033[5~\033[6~\033[2~\033[3~", {{0, 73}, {0, 81}, {0, 82}, {0, 83}}},
    // The Linux console's Home and End, and its F1 to F5.
    {"linux", "\033[1~\033[4~", {{0, 71}, {0, 79}}},
    {"linux", "\033[[A\033[[E", {{0, 59}, {0, 63}}},
    // F1 to F10, and with Shift, Ctrl and Alt.
    {"xterm-256color", "\033OP\033OS\033[15~\033[21~", {{0, 59}, {0, 62}, {0, 63}, {0, 68}}},
    {"xterm-256color", "\033[1;2P\033[1;5P\033[1;3P", {{0, 84}, {0, 94}, {0, 104}}},
    {"xterm-256color", "\033[21;2~\033[21;5~\033[21;3~", {{0, 93}, {0, 103}, {0, 113}}},
    // Alt with a letter in either case.
    {"xterm-256color", "\033b\033S\033q\033M", {{0, 48}, {0, 31}, {0, 16}, {0, 50}}},
    // The keypad in its application mode types what is printed on its keys.
    {"xterm-256color",
     "\033Op\033Ow\033Oy\033Ok\033Om\033On\033OM",
     {{'0', 0}, {'7', 0}, {'9', 0}, {'+', 0}, {'-', 0}, {'.', 0}, {13, 0}}},
    // Characters: ASCII, and others as their code page 437 bytes.
    {"xterm-256color", "aZ 7?", {{'a', 0}, {'Z', 0}, {' ', 0}, {'7', 0}, {'?', 0}}},
    {"xterm-256color", "\xc3\xa9\xc2\xa3\xce\xb1", {{0x82, 0}, {0x9c, 0}, {0xe0, 0}}},
    // Nothing for keys the PC's programs never see: F11, F12, Ctrl with a
    // letter, Alt with a digit, a character without a code page 437 byte.
    {"xterm-256color", "\033[23~\033[24~\x01\x1a\0331\xe2\x82\xac", {}},
    // Sequences no key sends, with intermediate or private bytes, too many or
    // too long numbers, or an 8-bit introducer, are dropped whole; the keys
    // around them stay.
    {"xterm-256color", "\033[!P", {}},
    {"xterm-256color", "a\033[1!Pb", {{'a', 0}, {'b', 0}}},
    {"xterm-256color", "\033[ A\033[1$~\033[?1;2A\033[<0;1;1M\033[>P\033[=5~", {}},
    {"xterm-256color", "\033\033[!Q\r\033\033[B", {{13, 0}, {0, 80}}},
    {"xterm-256color",
     "\x9b!P\x9b"
     "A\x8fP\xc3\xa9",
     {{'!', 0}, {'P', 0}, {'A', 0}, {'P', 0}, {0x82, 0}}},
    {"xterm-256color", "\033[1;2;3;4;5;6;7;8;9P\033[99999999999~\033[A", {{0, 72}}},
    {"xterm-256color", "\033[M !x", {{' ', 0}, {'!', 0}, {'x', 0}}},
    // A lone Esc is the Esc key at once: the bytes after a dropped sequence
    // never make a sequence with it.
    {"xterm-256color", "a\033\033\033[%A[%A", {{'a', 0}, {27, 0}, {'[', 0}, {'%', 0}, {'A', 0}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeysSent, ::testing::ValuesIn(kSent));

// A terminal's bytes come in pieces as the reads find them: a sequence cut
// anywhere decodes as it does whole, and a dropped one cut anywhere still
// gives nothing.
TEST(TerminalKeysInPieces, DecodeAsTheyDoWhole) {
  const struct {
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"\033[1;5P\xc3\xa9\033OA", {{0, 94}, {0x82, 0}, {0, 72}}},
      {"x\033[1!Py\033[?25P", {{'x', 0}, {'y', 0}}},
  };
  for (const auto& c : cases) {
    for (std::size_t at = 1; at < c.bytes.size(); ++at) {
      const std::vector<Key> keys = decode("xterm-256color", c.bytes, {at});
      EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes) << " cut at " << at;
    }
  }
}

// What libvterm, as a terminal, sends for a key in the keypad and cursor mode
// the front-end sets (or in the plain mode), decoded.
std::vector<Key> typed_in_vterm(void (*press)(VTerm*), bool application_mode) {
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  vterm_obtain_screen(vt);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  if (application_mode) {
    const std::string modes = "\033[?1h\033=";
    vterm_input_write(vt, modes.data(), modes.size());
  }
  press(vt);
  char buffer[64];
  const std::size_t n = vterm_output_read(vt, buffer, sizeof buffer);
  vterm_free(vt);
  return decode("xterm-256color", std::string(buffer, n));
}

struct NamedCase {
  const char* script;  // the key as a key script names it
  void (*press)(VTerm*);
};

#define PRESS_KEY(k) \
  [](VTerm* vt) { vterm_keyboard_key(vt, static_cast<VTermKey>(k), VTERM_MOD_NONE); }

const NamedCase kNamed[] = {
    {"<Enter>", PRESS_KEY(VTERM_KEY_ENTER)},
    {"<Backspace>", PRESS_KEY(VTERM_KEY_BACKSPACE)},
    {"<Tab>", PRESS_KEY(VTERM_KEY_TAB)},
    {"<Esc>", PRESS_KEY(VTERM_KEY_ESCAPE)},
    {"<Up>", PRESS_KEY(VTERM_KEY_UP)},
    {"<Down>", PRESS_KEY(VTERM_KEY_DOWN)},
    {"<Left>", PRESS_KEY(VTERM_KEY_LEFT)},
    {"<Right>", PRESS_KEY(VTERM_KEY_RIGHT)},
    {"<PgUp>", PRESS_KEY(VTERM_KEY_PAGEUP)},
    {"<PgDn>", PRESS_KEY(VTERM_KEY_PAGEDOWN)},
    {"<Home>", PRESS_KEY(VTERM_KEY_HOME)},
    {"<End>", PRESS_KEY(VTERM_KEY_END)},
    {"<Ins>", PRESS_KEY(VTERM_KEY_INS)},
    {"<Del>", PRESS_KEY(VTERM_KEY_DEL)},
    {"<F1>", PRESS_KEY(VTERM_KEY_FUNCTION(1))},
    {"<F2>", PRESS_KEY(VTERM_KEY_FUNCTION(2))},
    {"<F5>", PRESS_KEY(VTERM_KEY_FUNCTION(5))},
    {"<F9>", PRESS_KEY(VTERM_KEY_FUNCTION(9))},
    {"<F10>", PRESS_KEY(VTERM_KEY_FUNCTION(10))},
    {"<Alt-B>", [](VTerm* vt) { vterm_keyboard_unichar(vt, 'b', VTERM_MOD_ALT); }},
    {"<Alt-S>", [](VTerm* vt) { vterm_keyboard_unichar(vt, 's', VTERM_MOD_ALT); }},
    {"<Space>", [](VTerm* vt) { vterm_keyboard_unichar(vt, ' ', VTERM_MOD_NONE); }},
    {"5", PRESS_KEY(VTERM_KEY_KP_5)},
    {"+", PRESS_KEY(VTERM_KEY_KP_PLUS)},
};

void PrintTo(const NamedCase& c, std::ostream* out) {
  *out << c.script;
}

class TerminalNamedKeys : public ::testing::TestWithParam<NamedCase> {};

TEST_P(TerminalNamedKeys, GiveTheKeyOfTheKeyScript) {
  const NamedCase& c = GetParam();
  const std::vector<ScriptStep> steps = parse_script(c.script);
  ASSERT_EQ(steps.size(), 1u);
  for (bool application_mode : {false, true}) {
    const std::vector<Key> keys = typed_in_vterm(c.press, application_mode);
    ASSERT_EQ(keys.size(), 1u) << c.script << (application_mode ? " (application mode)" : "");
    EXPECT_EQ(keys[0], steps[0].key) << c.script << (application_mode ? " (application mode)" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalNamedKeys, ::testing::ValuesIn(kNamed));

}  // namespace
}  // namespace vt::services
