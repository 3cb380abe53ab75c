#pragma once
// The terminal while a program runs in it: input without echo or line editing,
// the alternate screen, the cursor hidden, and standard error held back (so
// notices do not scribble over the screen) until the terminal is handed back.
//
// A process has one such session at a time. Its state is kept where signal
// handlers can reach it: SIGINT, SIGTERM and SIGHUP end the program as the
// process's signal policy says (services/signals.h: after a save under way),
// the terminal handed back first; where the process has no handler for one
// of them, and for SIGQUIT, the session hands the terminal back and ends the
// process by the same signal; SIGTSTP hands it back
// and stops; SIGCONT takes it again and asks for a redraw; SIGWINCH asks for
// a new look at the size; a fault signal (SIGSEGV, SIGABRT, ...) hands the
// terminal back before the signal's earlier action runs. The handlers do only
// async-signal-safe calls: write, tcsetattr, dup2, lseek, read, sigaction,
// raise.
#include <string>

namespace vt::services::terminal {

struct TerminalSessionSetup {
  int input_fd = 0;
  int output_fd = 1;
  // Sent after the terminal is taken and before it is handed back (keypad
  // and screen modes); each is sent again after a stop.
  std::string enter;
  std::string leave;
  // Where the process's signal policy takes the hand-back (see
  // set_hand_back_before_ending); null: none.
  void (*hand_back_before_ending)(void (*)()) = nullptr;
};

// Takes the terminal. Returns false (with `error` set) when input is no
// terminal or the session is already open.
bool begin_terminal_session(const TerminalSessionSetup& setup, std::string& error);

// Hands the terminal back as it was found and sends what standard error
// received meanwhile to the real standard error. Safe to call twice.
void end_terminal_session();

// Adds text sent before the terminal is handed back (e.g. removing images);
// set before the first stop or signal matters, not from a handler.
void set_terminal_leave_extra(const std::string& text);

// The read end of a pipe that becomes readable when a signal asks for
// attention; take_terminal_events() empties it.
int terminal_event_fd();

struct TerminalEvents {
  bool resized = false;  // SIGWINCH: look at the size again
  bool resumed = false;  // SIGCONT: the screen is to be drawn anew
};
TerminalEvents take_terminal_events();

// Writes all of `text` to the session's output, with the session's signals
// held back meanwhile so that a stop never cuts a sequence in two.
void write_terminal(const std::string& text);

}  // namespace vt::services::terminal
