#include "services/window/key_mapping.h"

#include "services/cp437.h"

namespace vt::services::window {
namespace {

bool is_letter(SDL_Keycode sym) {
  return sym >= SDLK_a && sym <= SDLK_z;
}

// AltGr: the right Alt key on X11 layouts, Mode on some, Ctrl+right Alt
// elsewhere. Its characters come as text.
bool altgr_held(std::uint16_t mod) {
  return (mod & (KMOD_RALT | KMOD_MODE)) != 0;
}

// The keypad keys with the key each gives when NumLock is off: the cursor
// block of the PC keypad. With NumLock on they type digits, which arrive as
// text. The 5 in the middle gives nothing without NumLock.
std::optional<std::uint8_t> keypad_scan(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return scan::kUp;
    case SDLK_KP_2:
      return scan::kDown;
    case SDLK_KP_4:
      return scan::kLeft;
    case SDLK_KP_6:
      return scan::kRight;
    case SDLK_KP_9:
      return scan::kPgUp;
    case SDLK_KP_3:
      return scan::kPgDn;
    case SDLK_KP_7:
      return scan::kHome;
    case SDLK_KP_1:
      return scan::kEnd;
    case SDLK_KP_0:
      return scan::kIns;
    case SDLK_KP_PERIOD:
      return scan::kDel;
    default:
      return std::nullopt;
  }
}

bool is_keypad_digit_key(SDL_Keycode sym) {
  return sym == SDLK_KP_5 || keypad_scan(sym).has_value();
}

}  // namespace

std::optional<Key> key_from_keydown(SDL_Keycode sym, std::uint16_t mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return char_key(kEnter);
    case SDLK_BACKSPACE:
      return char_key(kBackspace);
    case SDLK_TAB:
      return shift ? extended_key(scan::kBackTab) : char_key(kTab);
    case SDLK_ESCAPE:
      return char_key(kEscape);
    case SDLK_UP:
      return extended_key(scan::kUp);
    case SDLK_DOWN:
      return extended_key(scan::kDown);
    case SDLK_LEFT:
      return extended_key(scan::kLeft);
    case SDLK_RIGHT:
      return extended_key(scan::kRight);
    case SDLK_PAGEUP:
      return extended_key(scan::kPgUp);
    case SDLK_PAGEDOWN:
      return extended_key(scan::kPgDn);
    case SDLK_HOME:
      return extended_key(scan::kHome);
    case SDLK_END:
      return extended_key(scan::kEnd);
    case SDLK_INSERT:
      return extended_key(scan::kIns);
    case SDLK_DELETE:
      return extended_key(scan::kDel);
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const auto n = static_cast<std::uint8_t>(sym - SDLK_F1);
    if (alt && !altgr_held(mod)) return extended_key(scan::kAltF1 + n);
    if (ctrl) return extended_key(scan::kCtrlF1 + n);
    if (shift) return extended_key(scan::kShiftF1 + n);
    return extended_key(scan::kF1 + n);
  }
  if (is_keypad_digit_key(sym)) {
    // Shift turns NumLock round for the moment, as on the PC.
    const bool digits = ((mod & KMOD_NUM) != 0) != shift;
    if (digits) return std::nullopt;
    if (auto code = keypad_scan(sym)) return extended_key(*code);
    return std::nullopt;
  }
  if (is_letter(sym) && (mod & KMOD_LALT) && !altgr_held(mod) && !ctrl) {
    return extended_key(alt_letter_scan(static_cast<char32_t>(sym)));
  }
  return std::nullopt;
}

std::vector<Key> keys_from_text(std::string_view utf8) {
  std::vector<Key> keys;
  for (char32_t c : utf8_decode(utf8)) {
    if (c < 32 || c == 127) continue;  // control characters are not typing
    const int byte = unicode_to_cp437(c);
    if (byte <= 0) continue;
    keys.push_back(char_key(static_cast<std::uint8_t>(byte)));
  }
  return keys;
}

void KeyTranslator::key_down(SDL_Keycode sym, std::uint16_t mod) {
  if (pending_alt_) {
    // The right-Alt press before this one brought no text.
    keys_.push_back(*pending_alt_);
    pending_alt_.reset();
  }
  if (auto key = key_from_keydown(sym, mod)) {
    keys_.push_back(*key);
    swallow_text_ = true;
    return;
  }
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if (is_letter(sym) && (mod & KMOD_RALT) && !(mod & KMOD_MODE) && !(mod & KMOD_LALT) && !ctrl) {
    pending_alt_ = extended_key(alt_letter_scan(static_cast<char32_t>(sym)));
    pending_letter_ = static_cast<char32_t>(sym);
    swallow_text_ = false;
    return;
  }
  // Ctrl or left Alt with a key that gives nothing on the PC: whatever text
  // the layout makes of it is not typing. AltGr's text is.
  swallow_text_ = !altgr_held(mod) && (ctrl || (mod & KMOD_LALT) != 0);
}

void KeyTranslator::text(std::string_view utf8) {
  if (pending_alt_) {
    const auto chars = utf8_decode(utf8);
    const char32_t lower = pending_letter_;
    const char32_t upper = lower - U'a' + U'A';
    if (chars.size() == 1 && (chars[0] == lower || chars[0] == upper)) {
      keys_.push_back(*pending_alt_);
      pending_alt_.reset();
      swallow_text_ = true;
      return;
    }
    pending_alt_.reset();
  }
  if (swallow_text_) return;
  for (const Key& key : keys_from_text(utf8)) keys_.push_back(key);
}

void KeyTranslator::flush() {
  if (pending_alt_) {
    keys_.push_back(*pending_alt_);
    pending_alt_.reset();
  }
}

std::optional<Key> KeyTranslator::pop() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyTranslator::clear() {
  keys_.clear();
  pending_alt_.reset();
  swallow_text_ = false;
}

}  // namespace vt::services::window
