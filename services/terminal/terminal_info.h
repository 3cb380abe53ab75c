#pragma once
// What the terminfo entry of the terminal tells: whether it has a blink
// attribute, and how its keypad is switched to the application mode and back;
// what the terminal answers about itself; what its environment says.
#include <string>
#include <string_view>

namespace vt::services::terminal {

struct TerminfoFacts {
  bool known = false;  // the terminal has an entry
  bool blink = true;
  std::string keypad_on;
  std::string keypad_off;
};

// Looks up the terminal named by TERM for output on `fd`.
TerminfoFacts read_terminfo(int fd);

// What the terminal answers to CSI 16 t (the size of a cell in pixels,
// CSI 6 ; height ; width t) and to CSI c (its primary device attributes,
// CSI ? attributes c, among which 4 is sixel images).
struct TerminalAnswers {
  bool sixel = false;
  int cell_width = 0;  // 0: not answered
  int cell_height = 0;
  std::string typed;  // the bytes that are no answer: keys typed meanwhile
};

// The question, and whether `reply` holds the whole answer to it (the
// device attributes come last).
inline constexpr std::string_view kTerminalQuestion = "\033[16t\033[c";
bool answered(std::string_view reply);
TerminalAnswers read_answers(std::string_view reply);

// Whether a terminal whose COLORTERM is `colorterm` shows exact RGB colours.
bool shows_true_colour(std::string_view colorterm);

}  // namespace vt::services::terminal
