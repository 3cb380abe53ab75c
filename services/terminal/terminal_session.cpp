/*
 * Switches a terminal into a program's own modes and hands it back at the normal end, on an ending
 * or fault signal, or on a stop from the keyboard. begin_terminal_session fills the one global
 * Session before it installs the handlers, which then work from that memory alone. leave_terminal
 * and enter_terminal change between the two states, and `taken` makes repeated calls harmless.
 * Resize and resume handlers set a flag and write to a pipe; the main loop waits on
 * terminal_event_fd and collects the flags with take_terminal_events.
 */
#include "services/terminal/terminal_session.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <array>

namespace vt::services::terminal {
namespace {

// Fixed room, because a signal handler must not allocate memory. copy_sequence cuts longer text to
// this length.
constexpr std::size_t kSequenceRoom = 512;

// Everything the handlers need, in plain memory.
struct Session {
  volatile sig_atomic_t open = 0;
  volatile sig_atomic_t taken = 0;  // the terminal is in the session's modes now
  int input_fd = -1;
  int output_fd = -1;
  // The modes to restore, and the session's modes made from them.
  termios found{};
  termios raw{};
  char enter[kSequenceRoom] = {};
  std::size_t enter_length = 0;
  char leave[kSequenceRoom] = {};
  std::size_t leave_length = 0;
  // The pipe that turns a signal into something the main loop can wait for.
  int wake_read = -1;
  int wake_write = -1;
  int real_stderr = -1;  // the standard error found, while it is held back
  int held_stderr = -1;  // the temporary file standard error goes to meanwhile
  volatile sig_atomic_t pending_resize = 0;
  volatile sig_atomic_t pending_resume = 0;
  // The actions found for each signal, by signal number, to be put back at the end.
  std::array<struct sigaction, NSIG> previous{};
  void (*hand_back_before_ending)(void (*)()) = nullptr;
};

// Global because a signal handler is given no pointer to its data.
Session g_session;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Those of them the process's signal policy may handle (services/signals.h).
constexpr bool policy_signal(int sig) {
  // SIGQUIT is not among them, so install replaces a handler already set for it.
  return sig == SIGINT || sig == SIGTERM || sig == SIGHUP;
}
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Continues after partial writes and interruptions, and waits a millisecond when a non-blocking
// descriptor is full. On any other error the rest is dropped.
void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        usleep(1000);
        continue;
      }
      return;
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void wake() {
  // The handler may have interrupted code that is about to read errno. A full pipe needs no byte
  // more, since those in it already wake the reader.
  const int saved = errno;
  const char byte = 1;
  if (g_session.wake_write >= 0) (void)!write(g_session.wake_write, &byte, 1);
  errno = saved;
}

// Sends what standard error received while it was held back to the real one,
// and starts the holding file empty again.
void release_stderr() {
  if (g_session.held_stderr < 0 || g_session.real_stderr < 0) return;
  // Standard error goes back to the terminal first, because the copy below is written through it.
  dup2(g_session.real_stderr, STDERR_FILENO);
  if (lseek(g_session.held_stderr, 0, SEEK_SET) == 0) {
    char buffer[1024];
    for (;;) {
      const ssize_t n = read(g_session.held_stderr, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      write_all(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    }
  }
  (void)!ftruncate(g_session.held_stderr, 0);
  // Standard error shares this offset once it is held again; without the rewind, new text would
  // start after a gap of zero bytes.
  lseek(g_session.held_stderr, 0, SEEK_SET);
}

void hold_stderr() {
  if (g_session.held_stderr >= 0) dup2(g_session.held_stderr, STDERR_FILENO);
}

// Hands the terminal back (async-signal-safe).
void leave_terminal() {
  if (!g_session.taken) return;
  // Cleared before the work, so that a signal arriving in the middle does not hand the terminal
  // back twice. The leave sequence goes out first, TCSADRAIN waits for it before the modes change,
  // and held messages then appear on the restored screen.
  g_session.taken = 0;
  write_all(g_session.output_fd, g_session.leave, g_session.leave_length);
  tcsetattr(g_session.input_fd, TCSADRAIN, &g_session.found);
  release_stderr();
}

// Takes the terminal again (async-signal-safe).
void enter_terminal() {
  // After a stop both on_continue and on_stop_signal come here; the second call finds the terminal
  // taken and does nothing.
  if (g_session.taken || !g_session.open) return;
  tcsetattr(g_session.input_fd, TCSADRAIN, &g_session.raw);
  write_all(g_session.output_fd, g_session.enter, g_session.enter_length);
  hold_stderr();
  g_session.taken = 1;
}

// Raises `sig` again with its default action and unblocked, as if no handler
// had been there.
void raise_by_default(int sig) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(sig, &plain, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  // A signal is blocked while its own handler runs; unblocked, it acts inside raise. For SIGTSTP
  // the process stops there and raise returns once it is continued.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void on_ending_signal(int sig) {
  leave_terminal();
  // End by the same signal.
  raise_by_default(sig);
}

void on_fault_signal(int sig) {
  leave_terminal();
  // The signal is still blocked here, so the raised one waits until this handler returns and then
  // meets the action found before the session.
  sigaction(sig, &g_session.previous[static_cast<std::size_t>(sig)], nullptr);
  raise(sig);
}

void on_stop_signal(int sig);

void install(int sig, void (*handler)(int), bool keep_previous) {
  if (keep_previous) {
    // A signal the process was told to ignore (nohup, a background job)
    // stays ignored.
    struct sigaction& before = g_session.previous[static_cast<std::size_t>(sig)];
    // Stored even when nothing is installed below, so end_terminal_session can restore each signal
    // without knowing which were taken over.
    sigaction(sig, nullptr, &before);
    if (before.sa_handler == SIG_IGN) return;
    // The process's own policy for the signals that end it holds.
    if (policy_signal(sig) && before.sa_handler != SIG_DFL) return;
  }
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action,
            keep_previous ? &g_session.previous[static_cast<std::size_t>(sig)] : nullptr);
}

void on_stop_signal(int sig) {
  const int saved = errno;
  leave_terminal();
  raise_by_default(sig);
  // Continued, or never stopped (a process group without a shell to
  // continue it ignores the stop): the terminal is taken again and drawn anew.
  install(sig, on_stop_signal, false);
  // `false` above keeps the saved action, which would otherwise be overwritten by the default one
  // just set.
  enter_terminal();
  g_session.pending_resume = 1;
  wake();
  errno = saved;
}

void on_continue(int) {
  const int saved = errno;
  enter_terminal();
  g_session.pending_resume = 1;
  wake();
  errno = saved;
}

void on_resize(int) {
  // The flag is set before the byte is sent, so that a reader woken by the byte finds it.
  g_session.pending_resize = 1;
  wake();
}

void copy_sequence(const std::string& text, char* room, std::size_t& length) {
  length = std::min(text.size(), kSequenceRoom);
  memcpy(room, text.data(), length);
}

// The fault signals are left out: a real fault while blocked would end the process without running
// the handler that hands the terminal back.
sigset_t session_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

bool begin_terminal_session(const TerminalSessionSetup& setup, std::string& error) {
  if (g_session.open) {
    error = "the terminal is in use already";
    return false;
  }
  termios found{};
  if (!isatty(setup.input_fd) || tcgetattr(setup.input_fd, &found) != 0) {
    error = "the input is no terminal";
    return false;
  }
  if (!isatty(setup.output_fd)) {
    error = "the output is no terminal";
    return false;
  }
  int wake_fds[2];
  if (pipe(wake_fds) != 0) {
    error = "no pipe for the signals";
    return false;
  }
  for (int fd : wake_fds) {
    // Non-blocking at both ends: a handler cannot hang on a full pipe, and take_terminal_events
    // can read until it is empty.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  g_session.input_fd = setup.input_fd;
  g_session.output_fd = setup.output_fd;
  g_session.found = found;
  // Keys one by one without echo; Ctrl+C, Ctrl+Z and Ctrl+\ keep their
  // signals. Output is left as it was.
  termios raw = found;
  // Without ICRNL, Enter arrives as a carriage return; without IXON, Ctrl+S and Ctrl+Q reach the
  // program as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_session.raw = raw;
  copy_sequence(setup.enter, g_session.enter, g_session.enter_length);
  copy_sequence(setup.leave, g_session.leave, g_session.leave_length);
  g_session.wake_read = wake_fds[0];
  g_session.wake_write = wake_fds[1];
  g_session.pending_resize = 0;
  g_session.pending_resume = 0;

  // Standard error goes to a file while the screen is shown, when it is the
  // terminal itself.
  if (isatty(STDERR_FILENO)) {
    FILE* held = tmpfile();
    if (held) {
      // The duplicate keeps the temporary file alive after fclose. Either both descriptors are
      // kept or neither, which release_stderr relies on.
      g_session.held_stderr = dup(fileno(held));
      fclose(held);
      g_session.real_stderr = dup(STDERR_FILENO);
      if (g_session.held_stderr < 0 || g_session.real_stderr < 0) {
        if (g_session.held_stderr >= 0) close(g_session.held_stderr);
        if (g_session.real_stderr >= 0) close(g_session.real_stderr);
        g_session.held_stderr = g_session.real_stderr = -1;
      } else {
        fcntl(g_session.held_stderr, F_SETFD, FD_CLOEXEC);
        fcntl(g_session.real_stderr, F_SETFD, FD_CLOEXEC);
      }
    }
  }

  // Set before enter_terminal, which does nothing without it. The signals stay blocked until every
  // handler is in place, and one that comes meanwhile is delivered when the mask is restored.
  g_session.open = 1;
  const sigset_t signals = session_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &signals, &before);
  g_session.hand_back_before_ending = setup.hand_back_before_ending;
  if (g_session.hand_back_before_ending) g_session.hand_back_before_ending(leave_terminal);
  enter_terminal();
  for (int sig : kEndingSignals) install(sig, on_ending_signal, true);
  for (int sig : kFaultSignals) install(sig, on_fault_signal, true);
  install(SIGTSTP, on_stop_signal, true);
  install(SIGCONT, on_continue, true);
  install(SIGWINCH, on_resize, true);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return true;
}

void end_terminal_session() {
  if (!g_session.open) return;
  const sigset_t signals = session_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &signals, &before);
  // The terminal is handed back while `found` and the descriptors are still valid. The pipe is
  // closed only after the old actions are back, so no handler writes to a closed descriptor.
  leave_terminal();
  if (g_session.hand_back_before_ending) g_session.hand_back_before_ending(nullptr);
  g_session.hand_back_before_ending = nullptr;
  for (int sig : kEndingSignals) sigaction(sig, &g_session.previous[sig], nullptr);
  for (int sig : kFaultSignals) sigaction(sig, &g_session.previous[sig], nullptr);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) sigaction(sig, &g_session.previous[sig], nullptr);
  g_session.open = 0;
  if (g_session.held_stderr >= 0) close(g_session.held_stderr);
  if (g_session.real_stderr >= 0) close(g_session.real_stderr);
  g_session.held_stderr = g_session.real_stderr = -1;
  close(g_session.wake_read);
  close(g_session.wake_write);
  g_session.wake_read = g_session.wake_write = -1;
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void set_terminal_leave_extra(const std::string& text) {
  const sigset_t signals = session_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &signals, &before);
  // The new text goes before what is there, so repeated calls add up, with the latest sent first.
  // The signals are blocked so that no handler sends a half-written sequence.
  std::string leave = text + std::string(g_session.leave, g_session.leave_length);
  copy_sequence(leave, g_session.leave, g_session.leave_length);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

int terminal_event_fd() {
  return g_session.wake_read;
}

TerminalEvents take_terminal_events() {
  char buffer[64];
  // Emptied before the flags are read: a signal that comes later puts in a new byte and makes the
  // descriptor readable again.
  while (g_session.wake_read >= 0 && read(g_session.wake_read, buffer, sizeof buffer) > 0) {
  }
  TerminalEvents events;
  events.resized = g_session.pending_resize != 0;
  events.resumed = g_session.pending_resume != 0;
  g_session.pending_resize = 0;
  g_session.pending_resume = 0;
  return events;
}

void write_terminal(const std::string& text) {
  // Output is dropped while the terminal is handed back. Blocking the signals keeps a handler's
  // leave sequence from landing in the middle of this text.
  if (!g_session.taken) return;
  const sigset_t signals = session_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &signals, &before);
  write_all(g_session.output_fd, text.data(), text.size());
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace vt::services::terminal
