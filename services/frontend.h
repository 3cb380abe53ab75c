#pragma once
// What sits behind the machine: the headless script player, the window, the
// terminal, or a test. A program never knows which one it runs on.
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
  // The next key. With `wait` false a front-end may return empty when no key
  // is there; the headless player always takes the next key of its script.
  // `display` is the screen as it stands, to show or to snapshot.
  virtual std::optional<Key> next_key(const Display& display, bool wait) = 0;
  // Sounds the bell without holding up the program.
  virtual void bell() {}
  // Tells the front-end that a line read starts (true) or ends (false), so a
  // window can show a blinking cursor where typing goes.
  virtual void line_input(bool /*active*/) {}
  // Shows the screen as it stands (called when a program ends).
  virtual void present(const Display& /*display*/) {}
  // Shows a notice about the host (where a file is, where a printout went)
  // beside the screen, e.g. in the window title. Machine::notice has already
  // written it to standard error; a front-end may ignore it.
  virtual void notice(std::string_view /*text*/) {}
};

}  // namespace vt::services
