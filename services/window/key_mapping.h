#pragma once
// How the window turns SDL keyboard events into the keys a PC keyboard
// gives: printable characters come through SDL's text input (so keyboard
// layouts work) and are mapped to code page 437; Enter, Backspace, Tab, Esc,
// the cursor block, the keypad and F1 to F10 come from key-down events; Alt
// with a letter gives character 0 and the letter's PC scan code.
//
// Nothing here needs a display: the functions take the event fields and the
// tests feed them directly.
#include <SDL_keyboard.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "services/keyboard.h"

namespace vt::services::window {

// The key a key-down event gives by itself, or empty when the key gives none
// on its own (printable keys, which arrive as text; modifiers; F11 and F12,
// which belong to the window). `mod` is the event's modifier state.
std::optional<Key> key_from_keydown(SDL_Keycode sym, std::uint16_t mod);

// The keys of a text-input event (UTF-8): one per character, mapped to code
// page 437; characters it lacks are left out.
std::vector<Key> keys_from_text(std::string_view utf8);

// Puts the events of one key press together. A key-down that gives a key by
// itself swallows the text the same press produces (Alt+B types no "b").
// Right Alt is AltGr on many layouts: with a letter it waits for the text of
// the press; a character other than the letter itself (AltGr+Q gives "@")
// wins, otherwise the press is Alt with the letter.
class KeyTranslator {
 public:
  void key_down(SDL_Keycode sym, std::uint16_t mod);
  void text(std::string_view utf8);
  // Called once the events at hand are handled: a right-Alt letter still
  // waiting for its text becomes the Alt key.
  void flush();

  bool empty() const { return keys_.empty(); }
  std::optional<Key> pop();
  void clear();

 private:
  std::deque<Key> keys_;
  bool swallow_text_ = false;
  std::optional<Key> pending_alt_;
  char32_t pending_letter_ = 0;
};

}  // namespace vt::services::window
