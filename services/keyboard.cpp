#include "services/keyboard.h"

#include "services/display.h"
#include "services/frontend.h"
#include "services/numform.h"

namespace vt::services {

namespace {

// The longest line a line read takes; further characters are ignored.
constexpr std::size_t kMaxLine = 255;

// Takes the cell before the cursor off the screen: the cursor steps back one
// cell (to column 80 of the row above from column 1), a blank is printed
// there and the cursor stays on it.
void erase_previous_cell(Display& display) {
  int row = display.row();
  int col = display.col();
  if (col > 1) {
    --col;
  } else if (row > 1) {
    --row;
    col = kCols;
  } else {
    return;
  }
  display.locate(row, col);
  display.print(" ");
  display.locate(row, col);
}

}  // namespace

std::uint8_t alt_letter_scan(char32_t letter) {
  // The letter rows of the PC keyboard: QWERTYUIOP from 16, ASDFGHJKL from
  // 30, ZXCVBNM from 44.
  static constexpr std::uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= U'a' && letter <= U'z') return kScan[letter - U'a'];
  if (letter >= U'A' && letter <= U'Z') return kScan[letter - U'A'];
  return 0;
}

bool Key::is_letter(char upper) const {
  if (extended()) return false;
  const auto u = static_cast<std::uint8_t>(upper);
  if (ch == u) return true;
  if (u >= 'A' && u <= 'Z') return ch == u + ('a' - 'A');
  if (u >= 'a' && u <= 'z') return ch == u - ('a' - 'A');
  return false;
}

std::optional<Key> Keyboard::inkey() {
  return frontend_.next_key(display_, false);
}

Key Keyboard::wait_key() {
  for (;;) {
    if (auto key = frontend_.next_key(display_, true)) return *key;
  }
}

std::string Keyboard::read_line() {
  // Tells the front-end when the read ends, also when the session ends
  // in the middle of it.
  struct LineInput {
    Frontend& frontend;
    explicit LineInput(Frontend& f) : frontend(f) { frontend.line_input(true); }
    ~LineInput() { frontend.line_input(false); }
  } line_input(frontend_);

  std::string text;
  for (;;) {
    const Key key = wait_key();
    if (key.extended()) continue;
    if (key.ch == kEnter) break;
    if (key.ch == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        erase_previous_cell(display_);
      }
      continue;
    }
    if (key.ch < 32 || key.ch == 127) continue;
    if (text.size() >= kMaxLine) continue;
    text.push_back(static_cast<char>(key.ch));
    display_.print(std::string_view(reinterpret_cast<const char*>(&key.ch), 1));
  }
  display_.newline();
  return text;
}

std::string Keyboard::ask_text() {
  display_.print("? ");
  return read_line();
}

float Keyboard::ask_number() {
  return text_to_number(ask_text());
}

}  // namespace vt::services
