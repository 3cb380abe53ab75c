#include "services/terminal/terminal_keys.h"

#include <algorithm>

#include "services/cp437.h"

namespace vt::services::terminal {
namespace {

std::optional<Key> character(char32_t c) {
  const int byte = unicode_to_cp437(c);
  // Zero is refused along with negative results, because character 0 marks an extended key.
  if (byte <= 0) return std::nullopt;
  return char_key(static_cast<std::uint8_t>(byte));
}

// The order of the tests matters: Ctrl+H must be caught before the general refusal of Ctrl. Ctrl
// and Alt together pass neither special case, so they give nothing. Shift is not looked at.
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

// Folds the high numbers first, then picks the scan code. F29 becomes 29 - 24 = 5 with Ctrl, so
// the result is kCtrlF1 + 4. F37-F48 are left unfolded and give nothing.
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
  // Tested after the folding, so that F23, which becomes Shift+F11, is dropped too. The offset
  // then stays within 0 to 9.
  if (n < 1 || n > 10) return std::nullopt;
  const auto offset = static_cast<std::uint8_t>(n - 1);
  // With several modifiers the first match wins, Alt before Ctrl before Shift: F13 reported with
  // Ctrl gives Ctrl+F1.
  if (modifiers & TERMKEY_KEYMOD_ALT) return extended_key(scan::kAltF1 + offset);
  if (modifiers & TERMKEY_KEYMOD_CTRL) return extended_key(scan::kCtrlF1 + offset);
  if (modifiers & TERMKEY_KEYMOD_SHIFT) return extended_key(scan::kShiftF1 + offset);
  return extended_key(scan::kF1 + offset);
}

std::optional<Key> from_symbol(const TermKeyKey& key) {
  // Tab alone uses a modifier here; Ctrl+Up, for one, gives the same key as Up.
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
      // Relies on libtermkey numbering KP0 to KP9 in sequence: KP7 lies 7 above KP0 and gives '7'.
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

namespace {

constexpr unsigned char kEsc = 0x1b;
// The most a plain sequence holds: numbers, each of a few digits (no key
// needs more than three numbers of two digits), and its length held back.
constexpr int kMostNumbers = 6;
constexpr int kMostDigits = 6;
constexpr std::size_t kMostHeld = 40;

// The bytes of a UTF-8 character that follow a first byte, as libtermkey
// counts them; 0 for a byte that starts none.
int continuation_bytes(unsigned char b) {
  if (b >= 0xc0 && b <= 0xdf) return 1;
  if (b >= 0xe0 && b <= 0xef) return 2;
  if (b >= 0xf0 && b <= 0xf7) return 3;
  if (b >= 0xf8 && b <= 0xfb) return 4;
  if (b >= 0xfc && b <= 0xfd) return 5;
  return 0;
}

bool is_continuation(unsigned char b) {
  return b >= 0x80 && b <= 0xbf;
}

// The byte that ends a control sequence, as libtermkey reads one.
bool is_final(unsigned char b) {
  return b >= 0x40 && b <= 0x7f;
}

}  // namespace

void KeyByteScreen::ground(unsigned char b, std::string& out) {
  if (continuation_left_ > 0 && is_continuation(b)) {
    --continuation_left_;
    out += static_cast<char>(b);
    return;
  }
  continuation_left_ = 0;
  if (b == kEsc) {
    held_.assign(1, static_cast<char>(kEsc));
    state_ = State::Escape;
    return;
  }
  // A continuation byte that continues nothing (among them the 8-bit
  // control sequence introducers) is no key.
  if (is_continuation(b)) return;
  continuation_left_ = continuation_bytes(b);
  out += static_cast<char>(b);
}

bool KeyByteScreen::plain_sequence(unsigned char final_byte) const {
  // ESC [ M alone starts a mouse report, whose next three bytes are raw.
  if (final_byte == 0x7f || (final_byte == 'M' && held_.size() == 2)) return false;
  int numbers = 1;
  int digits = 0;
  for (std::size_t i = 2; i < held_.size(); ++i) {
    const char c = held_[i];
    if (c == ';') {
      if (++numbers > kMostNumbers) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > kMostDigits) return false;
    } else {
      return false;
    }
  }
  return true;
}

void KeyByteScreen::lone_escape(std::string& out) {
  out += static_cast<char>(kEsc);
  cuts_.push_back(out.size());
}

std::string KeyByteScreen::pass(std::string_view bytes) {
  std::string out;
  cuts_.clear();
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Ground:
        ground(b, out);
        break;
      case State::Escape:
        if (b == '[') {
          held_ += '[';
          state_ = State::Sequence;
        } else if (b == kEsc) {
          // Esc, then a key that may be a sequence: Alt with that key, which
          // goes or stays with the sequence.
          if (prefix_) lone_escape(out);
          prefix_ = true;
        } else if (is_continuation(b)) {
          // Dropped, as it would be alone.
        } else {
          if (prefix_) out += static_cast<char>(kEsc);
          out += held_;
          held_.clear();
          prefix_ = false;
          state_ = State::Ground;
          ground(b, out);
        }
        break;
      case State::Sequence:
        if (is_final(b)) {
          if (plain_sequence(b)) {
            if (prefix_) out += static_cast<char>(kEsc);
            out += held_ + static_cast<char>(b);
          }
          held_.clear();
          prefix_ = false;
          state_ = State::Ground;
        } else {
          held_ += static_cast<char>(b);
          if (held_.size() > kMostHeld) {
            held_.clear();
            prefix_ = false;
            state_ = State::Discard;
          }
        }
        break;
      case State::Discard:
        if (is_final(b)) state_ = State::Ground;
        break;
    }
  }
  return out;
}

std::string KeyByteScreen::flush() {
  std::string out;
  if (state_ == State::Escape || (state_ == State::Sequence && plain_sequence('@'))) {
    // Unfinished, a plain sequence is taken as Alt with [ and characters.
    if (prefix_) out += static_cast<char>(kEsc);
    out += held_;
  }
  held_.clear();
  prefix_ = false;
  state_ = State::Ground;
  continuation_left_ = 0;
  return out;
}

TerminalKeyDecoder::TerminalKeyDecoder(const char* term)
    : termkey_(termkey_new_abstract(term ? term : "", TERMKEY_FLAG_UTF8)) {}

TerminalKeyDecoder::~TerminalKeyDecoder() {
  if (termkey_) termkey_destroy(termkey_);
}

void TerminalKeyDecoder::decode(bool force) {
  for (;;) {
    TermKeyKey key{};
    const TermKeyResult result =
        force ? termkey_getkey_force(termkey_, &key) : termkey_getkey(termkey_, &key);
    if (result == TERMKEY_RES_KEY) {
      if (auto mapped = key_from_termkey(key)) keys_.push_back(*mapped);
      continue;
    }
    termkey_waits_ = result == TERMKEY_RES_AGAIN;
    return;
  }
}

void TerminalKeyDecoder::push(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = termkey_push_bytes(termkey_, bytes.data(), bytes.size());
    decode(false);
    // Its buffer is full of one unfinished sequence: it is taken as it is.
    if (taken == 0) decode(true);
    bytes.remove_prefix(std::min(taken, bytes.size()));
  }
}

void TerminalKeyDecoder::feed(std::string_view bytes) {
  if (!termkey_) return;
  const std::string passed = screen_.pass(bytes);
  std::size_t from = 0;
  for (const std::size_t cut : screen_.cuts()) {
    push(std::string_view(passed).substr(from, cut - from));
    decode(true);
    from = cut;
  }
  push(std::string_view(passed).substr(from));
  const bool waiting = termkey_waits_ || screen_.holding();
  if (waiting && !waiting_) waiting_since_ = Clock::now();
  waiting_ = waiting;
}

int TerminalKeyDecoder::wait_ms(Clock::time_point now) const {
  if (!waiting_) return -1;
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - waiting_since_).count();
  return static_cast<int>(std::max<long long>(0, termkey_get_waittime(termkey_) - waited));
}

void TerminalKeyDecoder::flush() {
  if (!termkey_) return;
  const std::string held = screen_.flush();
  termkey_push_bytes(termkey_, held.data(), held.size());
  decode(true);
  termkey_waits_ = false;
  waiting_ = false;
}

std::optional<Key> TerminalKeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace vt::services::terminal
