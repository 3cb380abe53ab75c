// Kept apart: the terminfo header defines macros with everyday names.
#include "services/terminal/terminal_info.h"

#include <curses.h>
#include <term.h>

namespace vt::services::terminal {
namespace {

std::string capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both become empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

TerminfoFacts read_terminfo(int fd) {
  TerminfoFacts facts;
  int status = 0;
  // Without a status pointer, setupterm would print an error and exit the program.
  if (setupterm(nullptr, fd, &status) != OK) return facts;
  facts.known = true;
  facts.blink = !capability("blink").empty();
  facts.keypad_on = capability("smkx");
  facts.keypad_off = capability("rmkx");
  // Frees the entry, so the strings had to be copied first.
  del_curterm(cur_term);
  return facts;
}

}  // namespace vt::services::terminal
