// The keys the window makes of SDL keyboard events, without a display.
#ifdef VT_HAVE_WINDOW
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/window/key_mapping.h"

namespace vt::services {
namespace {

// An extended key has character 0 and carries its meaning in the scan code, so ext(72) stands for
// Up and ext(48) for Alt+B.
Key ext(std::uint8_t scan) {
  return Key{0, scan};
}
// The scan half stays 0, and the tests compare whole keys. Enter must therefore come out as 13
// with scan 0; a result that also carried a scan code would fail.
Key chr(std::uint8_t ch) {
  return Key{ch, 0};
}

struct KeyDownCase {
  const char* what;
  SDL_Keycode sym;
  std::uint16_t mod;
  // Empty when the key-down alone makes no key: its character comes as text instead, the window
  // keeps the key for itself, or the combination means nothing.
  std::optional<Key> expected;
};

// Function keys take a different run of scan codes for each modifier: plain F1 to F10 are 59 to
// 68, Shift starts at 84, Ctrl at 94 and Alt at 104. So Ctrl+F10 is 94 + 9 = 103 and Alt+F2 is 104
// + 1 = 105.
TEST(WindowKeyMapping, KeyDownGivesThePcKeys) {
  const std::vector<KeyDownCase> cases = {
      {"Enter", SDLK_RETURN, KMOD_NONE, chr(13)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, chr(13)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, chr(8)},
      {"Tab", SDLK_TAB, KMOD_NONE, chr(9)},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, ext(15)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, chr(27)},
      {"Up", SDLK_UP, KMOD_NONE, ext(72)},
      {"Down", SDLK_DOWN, KMOD_NONE, ext(80)},
      {"Left", SDLK_LEFT, KMOD_NONE, ext(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, ext(77)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, ext(73)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
      {"Home", SDLK_HOME, KMOD_NONE, ext(71)},
      {"End", SDLK_END, KMOD_NONE, ext(79)},
      {"Ins", SDLK_INSERT, KMOD_NONE, ext(82)},
      {"Del", SDLK_DELETE, KMOD_NONE, ext(83)},
      {"Up with Shift", SDLK_UP, KMOD_RSHIFT, ext(72)},
      {"F1", SDLK_F1, KMOD_NONE, ext(59)},
      {"F5", SDLK_F5, KMOD_NONE, ext(63)},
      {"F10", SDLK_F10, KMOD_NONE, ext(68)},
      {"Shift+F1", SDLK_F1, KMOD_LSHIFT, ext(84)},
      {"Ctrl+F10", SDLK_F10, KMOD_LCTRL, ext(103)},
      {"Alt+F2", SDLK_F2, KMOD_LALT, ext(105)},
      {"F11 belongs to the window", SDLK_F11, KMOD_NONE, std::nullopt},
      {"F12 belongs to the window", SDLK_F12, KMOD_NONE, std::nullopt},
      {"Alt+B", SDLK_b, KMOD_LALT, ext(48)},
      {"Alt+S", SDLK_s, KMOD_LALT, ext(31)},
      {"Alt+S with Shift", SDLK_s, KMOD_LALT | KMOD_LSHIFT, ext(31)},
      {"a plain letter comes as text", SDLK_a, KMOD_NONE, std::nullopt},
      {"a shifted letter comes as text", SDLK_a, KMOD_LSHIFT, std::nullopt},
      {"Ctrl+Alt+B is no key", SDLK_b, KMOD_LCTRL | KMOD_LALT, std::nullopt},
      {"a modifier alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      // The keypad: NumLock on types digits (as text), off gives the
      // cursor keys; Shift turns it round for the moment.
      {"keypad 8, NumLock off", SDLK_KP_8, KMOD_NONE, ext(72)},
      {"keypad 2, NumLock off", SDLK_KP_2, KMOD_NONE, ext(80)},
      {"keypad 4, NumLock off", SDLK_KP_4, KMOD_NONE, ext(75)},
      {"keypad 6, NumLock off", SDLK_KP_6, KMOD_NONE, ext(77)},
      {"keypad 9, NumLock off", SDLK_KP_9, KMOD_NONE, ext(73)},
      {"keypad 3, NumLock off", SDLK_KP_3, KMOD_NONE, ext(81)},
      {"keypad 7, NumLock off", SDLK_KP_7, KMOD_NONE, ext(71)},
      {"keypad 1, NumLock off", SDLK_KP_1, KMOD_NONE, ext(79)},
      {"keypad 0, NumLock off", SDLK_KP_0, KMOD_NONE, ext(82)},
      {"keypad dot, NumLock off", SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
      {"keypad 5, NumLock off", SDLK_KP_5, KMOD_NONE, std::nullopt},
      {"keypad 8, NumLock on", SDLK_KP_8, KMOD_NUM, std::nullopt},
      {"keypad 8, NumLock on, Shift", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, ext(72)},
      {"keypad 8, NumLock off, Shift", SDLK_KP_8, KMOD_LSHIFT, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::key_from_keydown(c.sym, c.mod), c.expected) << c.what;
  }
}

TEST(WindowKeyMapping, AltLetterScanCodesFollowThePcRows) {
  // Scan codes run along the keyboard rows, not the alphabet: Q to P are 16 to 25, A to L 30 to
  // 38, Z to M 44 to 50. The gaps between the rows rule out working a code out from the letter's
  // place in the alphabet.
  std::istringstream table(
      "Q16 W17 E18 R19 T20 Y21 U22 I23 O24 P25 A30 S31 D32 F33 G34 H35 J36 K37 L38 Z44 X45 "
      "C46 V47 B48 N49 M50");
  std::string entry;
  int seen = 0;
  while (table >> entry) {
    const char upper = entry[0];
    const int code = std::stoi(entry.substr(1));
    // SDL's key code for a letter is its lower-case character, while the table lookup is asked
    // with the capital. For Q, 81 - 65 + 97 = 113, which is SDLK_q.
    const char lower = static_cast<char>(upper - 'A' + 'a');
    EXPECT_EQ(alt_letter_scan(static_cast<char32_t>(upper)), code) << upper;
    EXPECT_EQ(window::key_from_keydown(static_cast<SDL_Keycode>(lower), KMOD_LALT),
              ext(static_cast<std::uint8_t>(code)))
        << "Alt+" << upper;
    ++seen;
  }
  // The rows hold 10 + 9 + 7 letters. Without this count, a lost table entry or a loop that
  // stopped early would pass unnoticed.
  EXPECT_EQ(seen, 26);
  // Zero is the answer for a character that is not a letter.
  EXPECT_EQ(alt_letter_scan(U'1'), 0);
}

struct TextCase {
  const char* what;
  std::string utf8;
  std::vector<Key> expected;
};

// The text arrives as UTF-8 and each character is looked up by itself: C3 A9 is U+00E9, which is
// 130 in the code page, while E2 82 AC has no place there and yields nothing without disturbing
// its neighbours. The literal with the euro sign is split before the b because b is a hex digit
// and would otherwise be read as part of the escape.
TEST(WindowKeyMapping, TextIsTypedInCodePage437) {
  const std::vector<TextCase> cases = {
      {"a letter", "c", {chr('c')}},
      {"a capital", "C", {chr('C')}},
      {"a blank", " ", {chr(' ')}},
      {"two characters of one event", "1.", {chr('1'), chr('.')}},
      {"e acute", "\xC3\xA9", {chr(130)}},
      {"one half", "\xC2\xBD", {chr(171)}},
      {"pound sign", "\xC2\xA3", {chr(156)}},
      {"the euro sign is not in the code page", "\xE2\x82\xAC", {}},
      {"a character outside it between two inside",
       "a\xE2\x82\xAC"
       "b",
       {chr('a'), chr('b')}},
      {"control characters are not typing", "\t\r\x7F", {}},
      {"a malformed byte is skipped", "\xFFx", {chr('x')}},
      {"a cut-off character is dropped", "y\xC3", {chr('y')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::keys_from_text(c.utf8), c.expected) << c.what;
  }
}

// One key press as SDL reports it: the key-down, then (perhaps) its text.
struct Press {
  SDL_Keycode sym;
  // Only the key-down carries the modifiers; the text that follows has none, so the translator
  // must remember them to drop the b of Alt+B.
  std::uint16_t mod;
  const char* text;  // null: the press brings no text
};

struct PressCase {
  const char* what;
  // All of them go through one translator, so what one press leaves behind can affect the next.
  std::vector<Press> presses;
  std::vector<Key> expected;
};

// A new translator for each call keeps a pending press of one case out of the next.
std::vector<Key> translate(const std::vector<Press>& presses) {
  window::KeyTranslator translator;
  for (const Press& p : presses) {
    translator.key_down(p.sym, p.mod);
    if (p.text) translator.text(p.text);
  }
  // No event follows the last press, so the translator is told that the input has ended before its
  // keys are taken out.
  translator.flush();
  std::vector<Key> keys;
  while (auto key = translator.pop()) keys.push_back(*key);
  return keys;
}

// Right Alt is settled by the text that comes with it: Q with @ is a typed @, but B with its own
// letter b, or with no text, is Alt+B. In the latter case its 48 must still come before the z of
// the next press.
TEST(WindowKeyMapping, KeyPressesMakeOneKeyEach) {
  const std::vector<PressCase> cases = {
      {"typed letters",
       {{SDLK_c, KMOD_NONE, "c"}, {SDLK_a, KMOD_LSHIFT, "A"}},
       {chr('c'), chr('A')}},
      {"Alt+B types no b", {{SDLK_b, KMOD_LALT, "b"}}, {ext(48)}},
      {"Alt+S without text", {{SDLK_s, KMOD_LALT, nullptr}}, {ext(31)}},
      {"Ctrl with a digit types nothing", {{SDLK_1, KMOD_LCTRL, "1"}}, {}},
      {"left Alt with a digit types nothing", {{SDLK_1, KMOD_LALT, "1"}}, {}},
      {"Enter then a letter",
       {{SDLK_RETURN, KMOD_NONE, nullptr}, {SDLK_x, KMOD_NONE, "x"}},
       {chr(13), chr('x')}},
      {"keypad digits with NumLock come as text",
       {{SDLK_KP_1, KMOD_NUM, "1"}, {SDLK_KP_PERIOD, KMOD_NUM, "."}},
       {chr('1'), chr('.')}},
      {"keypad without NumLock gives the cursor keys",
       {{SDLK_KP_8, KMOD_NONE, nullptr}, {SDLK_KP_3, KMOD_NONE, nullptr}},
       {ext(72), ext(81)}},
      {"AltGr+Q on a layout that types @", {{SDLK_q, KMOD_RALT, "@"}}, {chr('@')}},
      {"right Alt+B on a layout without AltGr", {{SDLK_b, KMOD_RALT, "b"}}, {ext(48)}},
      {"right Alt+B without text, then a letter",
       {{SDLK_b, KMOD_RALT, nullptr}, {SDLK_z, KMOD_NONE, "z"}},
       {ext(48), chr('z')}},
      {"AltGr reported as Mode types its character", {{SDLK_s, KMOD_MODE, "\xC3\x9F"}}, {chr(225)}},
      {"AltGr as Ctrl+right Alt types its character",
       {{SDLK_2, KMOD_LCTRL | KMOD_RALT, "@"}},
       {chr('@')}},
  };
  for (const auto& c : cases) {
    // The whole list is compared, so an extra key fails as surely as a missing one: Alt+B giving
    // 48 and then b would not pass.
    EXPECT_EQ(translate(c.presses), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vt::services
#endif
