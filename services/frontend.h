#pragma once
// What sits behind the machine: the headless script player, the window, a
// terminal, or a test. A program never knows which one it runs on. Only
// next_key must be written; every other method has a body that does nothing,
// which is right for a front-end without that feature.
#include <optional>
#include <stdexcept>
#include <string_view>

#include "services/keyboard.h"

namespace vt::services {

class Display;

// Thrown by a front-end when the session is over: the key script ran out
// (exit status 3) or the window or the terminal was closed (status 0). Programs never catch
// it; it unwinds to the launcher.
class SessionEnd : public std::exception {
 public:
  explicit SessionEnd(int exit_status) : status_(exit_status) {}
  int exit_status() const { return status_; }
  const char* what() const noexcept override { return "session ended"; }

 private:
  int status_;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Called for every key the program reads (the keyboard's only way in);
  // `display` is the screen as it stands, to show or to snapshot first; it
  // returns the next key, waiting for one when `wait` is true, and may return
  // empty only when `wait` is false and no key is there (a script player may
  // always hand out its next key); it throws SessionEnd when the session is
  // over.
  virtual std::optional<Key> next_key(const Display& display, bool wait) = 0;
  // Called for every bell the program sounds (character 7 printed, or
  // Display::bell); it returns at once, never waiting for the sound, and a
  // front-end without sound may do nothing.
  virtual void bell() {}
  // Called with true when a line read starts and false when it ends (also
  // when the session ends during it), so that a front-end can show a
  // blinking cursor at the display's cursor meanwhile; it may do nothing.
  virtual void line_input(bool /*active*/) {}
  // Called when a program ends, with the screen as the program left it; the
  // front-end shows it (and writes the snapshots a script has due), or does
  // nothing when it has nothing to show.
  virtual void present(const Display& /*display*/) {}
  // Called by Machine::notice, after the text is on standard error, with a
  // fact about the host the screen has no room for (where a file is, where a
  // printout went); a front-end may show it beside the screen (in its
  // NoticeStrip, services/notice_strip.h) or ignore it.
  virtual void notice(std::string_view /*text*/) {}
};

}  // namespace vt::services
