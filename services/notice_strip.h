#pragma once
// The strip of notices: one short line that every front-end with room for it
// shows beside the screen (the window below the picture, the terminal on the
// row below the screen or in its title, the browser below its screen), so
// that the host facts a program reports through Machine::notice (a drive's
// folder that does not exist, where a printout went, a file written) reach
// the person at the screen and not only standard error.
//
// The rule, the same for every front-end:
// - A notice stands from the moment it is given until the next notice
//   replaces it, or until kLinger after the first key read after it,
//   whichever comes first. Keys read later do not lengthen it; a notice given
//   again (a wait that reports on every retry) stands anew.
// - While no notice stands, the strip shows the display's caption
//   (Display::caption(): a graphics page's dates, the line cursor's date),
//   and nothing when that is empty.
//
// The strip keeps no clock: every call that depends on time takes `now`, the
// time of any steady clock the front-end uses throughout (SDL's ticks, a
// std::chrono::steady_clock's time since its epoch, a test's own numbers).
//
// A front-end owns one strip and:
//   strip.notice(text);                    // from Frontend::notice
//   strip.key_read(now);                   // each time it hands out a key
//   const std::string shown = strip.line(display, now);  // what to draw now
//   strip.next_change(now);                // when to wake to draw it again
// It draws again whenever `line` gives a text other than the one it shows.
//
// The line is UTF-8 without control characters: a notice's control bytes
// (a newline, an escape in a hostile file name) and bytes that are no
// well-formed UTF-8 each show as "?", so a front-end may print it as it is.
// It is never cut; a front-end shows as much of it as fits.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vt::services {

class Display;

class NoticeStrip {
 public:
  using Time = std::chrono::milliseconds;
  // How long a notice stays after the first key read after it.
  static constexpr Time kLinger{5000};

  // A new notice, standing at once in place of any other.
  void notice(std::string_view text);
  // A key was handed to the program at `now`.
  void key_read(Time now);

  // The line to show at `now`: the standing notice, else `caption`.
  std::string line(std::string_view caption, Time now) const;
  // The same with the display's caption.
  std::string line(const Display& display, Time now) const;
  // Whether a notice stands at `now`.
  bool notice_stands(Time now) const;
  // The time after `now` at which the line changes by time alone (the end
  // of the standing notice), or empty when only a call can change it.
  std::optional<Time> next_change(Time now) const;

 private:
  std::string notice_;  // as shown: sanitised
  bool standing_ = false;
  std::optional<Time> ends_;  // set by the first key after the notice
};

// `text` as a strip shows it: UTF-8 with every control character and every
// byte that starts no well-formed character shown as "?".
std::string strip_text(std::string_view text);

}  // namespace vt::services
