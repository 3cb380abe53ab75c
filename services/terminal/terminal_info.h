#pragma once
// What the terminfo entry of the terminal tells: whether it has a blink
// attribute, and how its keypad is switched to the application mode and back.
#include <string>

namespace vt::services::terminal {

struct TerminfoFacts {
  bool known = false;  // the terminal has an entry
  bool blink = true;
  std::string keypad_on;
  std::string keypad_off;
};

// Looks up the terminal named by TERM for output on `fd`.
TerminfoFacts read_terminfo(int fd);

}  // namespace vt::services::terminal
