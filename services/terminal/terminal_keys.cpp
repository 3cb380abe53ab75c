#include "services/terminal/terminal_keys.h"

#include "services/cp437.h"

namespace vt::services::terminal {
namespace {

std::optional<Key> character(char32_t c) {
  const int byte = unicode_to_cp437(c);
  if (byte <= 0) return std::nullopt;
  return char_key(static_cast<std::uint8_t>(byte));
}

std::optional<Key> from_unicode(const TermKeyKey& key) {
  const auto c = static_cast<char32_t>(key.code.codepoint);
  const bool alt = (key.modifiers & TERMKEY_KEYMOD_ALT) != 0;
  const bool ctrl = (key.modifiers & TERMKEY_KEYMOD_CTRL) != 0;
  const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  // Ctrl+H is what many terminals send for Backspace.
  if (ctrl && !alt && (c == U'h' || c == U'H')) return char_key(kBackspace);
  if (alt && !ctrl && letter) return extended_key(alt_letter_scan(c));
  // Ctrl or Alt with any other key gives nothing on the PC the programs
  // listen to, as in the window.
  if (ctrl || alt) return std::nullopt;
  if (c < 32 || c == 127) return std::nullopt;
  return character(c);
}

std::optional<Key> from_function(const TermKeyKey& key) {
  int n = key.code.number;
  int modifiers = key.modifiers;
  // The terminfo entries of xterm and its kin number the function keys with
  // a modifier on: F13-F24 are Shift+F1-F12, F25-F36 Ctrl+F1-F12 and F49-F60
  // Alt+F1-F12.
  if (n >= 13 && n <= 24) {
    n -= 12;
    modifiers |= TERMKEY_KEYMOD_SHIFT;
  } else if (n >= 25 && n <= 36) {
    n -= 24;
    modifiers |= TERMKEY_KEYMOD_CTRL;
  } else if (n >= 49 && n <= 60) {
    n -= 48;
    modifiers |= TERMKEY_KEYMOD_ALT;
  }
  if (n < 1 || n > 10) return std::nullopt;
  const auto offset = static_cast<std::uint8_t>(n - 1);
  if (modifiers & TERMKEY_KEYMOD_ALT) return extended_key(scan::kAltF1 + offset);
  if (modifiers & TERMKEY_KEYMOD_CTRL) return extended_key(scan::kCtrlF1 + offset);
  if (modifiers & TERMKEY_KEYMOD_SHIFT) return extended_key(scan::kShiftF1 + offset);
  return extended_key(scan::kF1 + offset);
}

std::optional<Key> from_symbol(const TermKeyKey& key) {
  const bool shift = (key.modifiers & TERMKEY_KEYMOD_SHIFT) != 0;
  switch (key.code.sym) {
    case TERMKEY_SYM_ENTER:
    case TERMKEY_SYM_KPENTER:
      return char_key(kEnter);
    case TERMKEY_SYM_BACKSPACE:
    case TERMKEY_SYM_DEL:
      // The key marked Backspace sends DEL on most terminals.
      return char_key(kBackspace);
    case TERMKEY_SYM_TAB:
      return shift ? extended_key(scan::kBackTab) : char_key(kTab);
    case TERMKEY_SYM_ESCAPE:
      return char_key(kEscape);
    case TERMKEY_SYM_SPACE:
      return char_key(' ');
    case TERMKEY_SYM_UP:
      return extended_key(scan::kUp);
    case TERMKEY_SYM_DOWN:
      return extended_key(scan::kDown);
    case TERMKEY_SYM_LEFT:
      return extended_key(scan::kLeft);
    case TERMKEY_SYM_RIGHT:
      return extended_key(scan::kRight);
    case TERMKEY_SYM_PAGEUP:
      return extended_key(scan::kPgUp);
    case TERMKEY_SYM_PAGEDOWN:
      return extended_key(scan::kPgDn);
    case TERMKEY_SYM_HOME:
    case TERMKEY_SYM_FIND:
      return extended_key(scan::kHome);
    case TERMKEY_SYM_END:
    case TERMKEY_SYM_SELECT:
      return extended_key(scan::kEnd);
    case TERMKEY_SYM_INSERT:
      return extended_key(scan::kIns);
    case TERMKEY_SYM_DELETE:
      return extended_key(scan::kDel);
    // The keypad in its application mode: what its keys type.
    case TERMKEY_SYM_KP0:
    case TERMKEY_SYM_KP1:
    case TERMKEY_SYM_KP2:
    case TERMKEY_SYM_KP3:
    case TERMKEY_SYM_KP4:
    case TERMKEY_SYM_KP5:
    case TERMKEY_SYM_KP6:
    case TERMKEY_SYM_KP7:
    case TERMKEY_SYM_KP8:
    case TERMKEY_SYM_KP9:
      return char_key(static_cast<std::uint8_t>('0' + (key.code.sym - TERMKEY_SYM_KP0)));
    case TERMKEY_SYM_KPPLUS:
      return char_key('+');
    case TERMKEY_SYM_KPMINUS:
      return char_key('-');
    case TERMKEY_SYM_KPMULT:
      return char_key('*');
    case TERMKEY_SYM_KPDIV:
      return char_key('/');
    case TERMKEY_SYM_KPCOMMA:
      return char_key(',');
    case TERMKEY_SYM_KPPERIOD:
      return char_key('.');
    case TERMKEY_SYM_KPEQUALS:
      return char_key('=');
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Key> key_from_termkey(const TermKeyKey& key) {
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
      return from_unicode(key);
    case TERMKEY_TYPE_FUNCTION:
      return from_function(key);
    case TERMKEY_TYPE_KEYSYM:
      return from_symbol(key);
    default:
      return std::nullopt;
  }
}

}  // namespace vt::services::terminal
