#pragma once
// How the terminal front-end turns the bytes a terminal sends into the keys a
// PC keyboard gives, the same keys the window gives for the same presses:
// characters as code page 437 bytes, Enter, Backspace, Tab, Esc, the cursor
// block and the keypad, F1 to F10 (with Shift, Ctrl or Alt), and Alt with a
// letter as character 0 with the letter's scan code.
//
// libtermkey decodes the sequences, but only after the bytes are screened:
// any byte may come from a terminal (or from whoever writes to it), and
// libtermkey reads past its tables for control sequences of shapes no key
// sends (intermediate or private bytes, such as ESC [ ! P). Only plain
// control sequences (digits and semicolons, a few short numbers) reach it;
// the others are dropped whole, as are stray UTF-8 continuation bytes, which
// libtermkey would take for 8-bit control introducers.
#include <termkey.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/keyboard.h"

namespace vt::services::terminal {

// The key of one decoded press, or empty when the PC has none for it (mouse
// reports, F11 and up, Ctrl with a letter, characters without a code page 437
// byte).
std::optional<Key> key_from_termkey(const TermKeyKey& key);

// The screen in front of libtermkey: passes on the bytes it can take whole,
// holds back an escape sequence until it is known whole, and drops the rest.
// It frames the bytes exactly as libtermkey does, so both always agree on
// where a key starts.
class KeyByteScreen {
 public:
  // The bytes of `bytes` (following what came before) that may go on now.
  std::string pass(std::string_view bytes);
  // Where the bytes of the last pass must be taken as keys before the next
  // ones go on (offsets into them, after a lone Esc): an Esc left waiting
  // would start a sequence with bytes the screen passed as plain ones.
  const std::vector<std::size_t>& cuts() const { return cuts_; }
  // The wait for the rest of a sequence is over: what is held back and may go
  // on as it is (a lone Esc, an unfinished plain sequence), and the next byte
  // starts a key.
  std::string flush();
  // Whether a sequence is held back, waiting for its end.
  bool holding() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, Escape, Sequence, Discard };
  void ground(unsigned char b, std::string& out);
  void lone_escape(std::string& out);
  bool plain_sequence(unsigned char final_byte) const;

  State state_ = State::Ground;
  int continuation_left_ = 0;  // UTF-8 bytes still to come of a character
  bool prefix_ = false;        // an Esc (Alt) came before the held sequence
  std::string held_;           // from its Esc
  std::vector<std::size_t> cuts_;
};

// The decoding of a terminal's bytes into PC keys, as one piece: the screen
// above, then libtermkey (for the terminal TERM names), then the mapping.
class TerminalKeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // For the terminal named `term` (its terminfo keys); see valid().
  explicit TerminalKeyDecoder(const char* term);
  ~TerminalKeyDecoder();
  TerminalKeyDecoder(const TerminalKeyDecoder&) = delete;
  TerminalKeyDecoder& operator=(const TerminalKeyDecoder&) = delete;

  // False when libtermkey could not be set up.
  bool valid() const { return termkey_ != nullptr; }

  // Decodes bytes as they came; the keys complete in them are queued.
  void feed(std::string_view bytes);
  // How long, from `now`, the decoder waits for the rest of a sequence before
  // taking it as it stands (0: time is up); -1 when nothing waits.
  int wait_ms(Clock::time_point now) const;
  // Takes what waits as it stands (a lone Esc is the Esc key).
  void flush();
  // The next decoded key, if any.
  std::optional<Key> take();

 private:
  void push(std::string_view bytes);
  void decode(bool force);

  TermKey* termkey_ = nullptr;
  KeyByteScreen screen_;
  std::deque<Key> keys_;
  bool termkey_waits_ = false;
  bool waiting_ = false;
  Clock::time_point waiting_since_{};
};

}  // namespace vt::services::terminal
