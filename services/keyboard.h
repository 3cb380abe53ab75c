#pragma once
// The keyboard: single keys without echo, echoed line reads and the question
// read that prints "? " first.
#include <cstdint>
#include <optional>
#include <string>

namespace vt::services {

class Display;
class Frontend;

// One key: a character (code page 437 byte, 13 for Enter), or character 0
// with a PC scan code for an extended key.
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool extended() const { return ch == 0; }
  bool is(char c) const { return !extended() && ch == static_cast<std::uint8_t>(c); }
  // Letters in either case: is_letter('Y') matches "Y" and "y".
  bool is_letter(char upper) const;
  bool is_scan(std::uint8_t code) const { return extended() && scan == code; }
  bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kPgUp = 73, kPgDn = 81,
                              kHome = 71, kEnd = 79, kIns = 82, kDel = 83, kF1 = 59, kF10 = 68,
                              kAltB = 48, kAltS = 31;
inline constexpr std::uint8_t kBackTab = 15;  // Shift+Tab
// The first of ten codes, F1 to F10, with Shift, Ctrl or Alt held.
inline constexpr std::uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
}  // namespace scan
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEscape = 27;

// The key of a PC scan code and the key of a character.
inline Key extended_key(std::uint8_t code) {
  return Key{0, code};
}
inline Key char_key(std::uint8_t ch) {
  return Key{ch, 0};
}

// The PC scan code of a letter key ('a' to 'z', either case), the code that
// comes with character 0 when the letter is pressed with Alt; 0 for anything
// else.
std::uint8_t alt_letter_scan(char32_t letter);

class Keyboard {
 public:
  Keyboard(Display& display, Frontend& frontend) : display_(display), frontend_(frontend) {}

  // Reads one key without waiting and without echo; empty when none is there.
  std::optional<Key> inkey();
  // Reads keys until one arrives and returns it (no echo).
  Key wait_key();
  // Reads a line with echo at the cursor in the colour in force, ended by
  // Enter (not part of the text); Backspace removes the last character.
  // Extended keys are ignored. Afterwards the cursor is at the start of the
  // next line.
  std::string read_line();
  // Prints "? " at the cursor, then read_line().
  std::string ask_text();
  // Prints "? ", reads a line and converts it with text_to_number (an empty
  // line gives 0).
  float ask_number();

 private:
  Display& display_;
  Frontend& frontend_;
};

}  // namespace vt::services
