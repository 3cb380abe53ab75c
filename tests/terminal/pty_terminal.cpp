/*
 * Runs a program on a pseudo-terminal with libvterm as the terminal at the other end, so that a
 * test can type keys and read back the screen. pump is the centre: it moves the program's output
 * from master_ into received_ and the emulator, then flush_answers writes back what the emulator
 * has to send; keys from type leave by that same route. Nothing runs in the background, so the
 * screen moves on only while some call pumps. One of the start calls has to succeed first, as it
 * opens master_ and makes it non-blocking.
 */
#include "tests/terminal/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <thread>

#include "services/cp437.h"

namespace vt::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

PtyTerminal::PtyTerminal(int cols, int rows) : cols_(cols), rows_(rows) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // The callbacks are in place before the reset below, so the properties it sets already reach
  // on_prop.
  callbacks_.settermprop = &PtyTerminal::on_prop;
  callbacks_.bell = &PtyTerminal::on_bell;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // Without this the screen layer keeps no alternate buffer for full-screen programs to switch to.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !status_) {
    // After start_job the program is a grandchild in its own process group, so killing pid_ alone
    // would not reach it. Only pid_ is a direct child that can be waited for.
    if (program_pid_ > 0 && program_pid_ != pid_) kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vt_);
}

// libvterm is a C library and takes plain functions; self is the object handed over in the
// constructor. Returning 1 reports the property as handled.
int PtyTerminal::on_prop(VTermProp prop, VTermValue* value, void* self) {
  auto* term = static_cast<PtyTerminal*>(self);
  if (prop == VTERM_PROP_CURSORVISIBLE) term->cursor_visible_ = value->boolean;
  if (prop == VTERM_PROP_ALTSCREEN) term->alt_screen_ = value->boolean;
  return 1;
}

int PtyTerminal::on_bell(void* self) {
  ++static_cast<PtyTerminal*>(self)->bells_;
  return 1;
}

namespace {

// The child's environment: a terminal that libvterm stands for, no display.
void set_child_environment(const std::map<std::string, std::string>& env) {
  // Runs in the child after the fork, so the test's own environment stays as it was. The entries
  // of env come last and win over the settings made here.
  setenv("TERM", "xterm-256color", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("COLORTERM");
  unsetenv("KITTY_WINDOW_ID");
  unsetenv("TERM_PROGRAM");
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
}

[[noreturn]] void exec_program(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when the exec failed. _exit leaves out the exit handlers and stream buffers
  // copied from the test process.
  _exit(127);
}

}  // namespace

bool PtyTerminal::start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                        const std::map<std::string, std::string>& env) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols_);
  size.ws_row = static_cast<unsigned short>(rows_);
  // The child gets the slave side as its standard streams and controlling terminal, with the size
  // set before the program can ask for it.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    set_child_environment(env);
    exec_program(argv);
  }
  program_pid_ = pid_;
  // pump reads until nothing is left, which on a blocking descriptor would hang after the last
  // byte.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

// Puts a small shell-like process between the test and the program. A terminal's stop signal has
// no effect on an orphaned process group, so the program needs a parent in the same session but in
// another group before it can be suspended. The program's id comes back through the pipe, as the
// test knows only the shell's.
bool PtyTerminal::start_job(const std::vector<std::string>& argv,
                            const std::filesystem::path& folder) {
  int told[2];
  if (pipe(told) != 0) return false;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols_);
  size.ws_row = static_cast<unsigned short>(rows_);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The shell's part: put the program in the foreground and wait for it.
    close(told[0]);
    if (chdir(folder.c_str()) != 0) _exit(126);
    set_child_environment({});
    ::signal(SIGTTOU, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
      // Parent and child both call setpgid, so the group exists whichever runs first. The ignored
      // SIGTTOU would survive the exec, hence its return to the default before the program starts.
      setpgid(0, 0);
      ::signal(SIGTTOU, SIG_DFL);
      exec_program(argv);
    }
    setpgid(program, program);
    tcsetpgrp(STDIN_FILENO, program);
    (void)!write(told[1], &program, sizeof program);
    close(told[1]);
    int status = 0;
    // Without WUNTRACED a stopped program does not end this wait; only its exit or death does.
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    // Passes the program's end on as the shell's own, so wait_exit reports the same number for
    // both ways of starting.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  close(told[1]);
  pid_t program = -1;
  // Blocks until the shell has set up the group and the foreground, so signals can be sent as soon
  // as this returns. If the shell quits early, for instance over a bad folder, the pipe ends and
  // the read comes up short.
  const bool got = read(told[0], &program, sizeof program) == sizeof program;
  close(told[0]);
  program_pid_ = got ? program : -1;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return got;
}

// The body works on the forked copy of the test's memory: what it changes there is not seen by the
// test, which gets only the terminal output and the exit status, 0 or 1 after an exception.
bool PtyTerminal::start_function(const std::function<void()>& body) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols_);
  size.ws_row = static_cast<unsigned short>(rows_);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    set_child_environment({});
    try {
      body();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  program_pid_ = pid_;
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

// The emulator's output holds both encoded keys and its replies to queries from the program. A
// full terminal is retried after a short sleep; another write error drops the rest.
void PtyTerminal::flush_answers() {
  char buffer[4096];
  for (;;) {
    const size_t n = vterm_output_read(vt_, buffer, sizeof buffer);
    if (n == 0) break;
    std::size_t sent = 0;
    while (sent < n) {
      const ssize_t w = write(master_, buffer + sent, n - sent);
      if (w < 0) {
        if (errno == EAGAIN || errno == EINTR) {
          std::this_thread::sleep_for(1ms);
          continue;
        }
        return;
      }
      sent += static_cast<std::size_t>(w);
    }
  }
}

// Only the first poll waits; the loop then drains what is there. After a hang-up poll may report
// the descriptor ready, but with no bytes read the result is false, which ends the callers'
// draining loops.
bool PtyTerminal::pump(int timeout_ms) {
  pollfd ready{master_, POLLIN, 0};
  if (poll(&ready, 1, timeout_ms) <= 0) return false;
  bool got = false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    got = true;
    received_.append(buffer, static_cast<std::size_t>(n));
    vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
  }
  // Has to follow the feeding, since a query just read gets its reply here and the program may be
  // waiting for it.
  flush_answers();
  return got;
}

void PtyTerminal::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  auto last = Clock::now();
  while (Clock::now() < until && Clock::now() - last < quiet) {
    // Output restarts the quiet period: with 150 ms of quiet, bytes arriving at 100 ms put the
    // earliest return at about 250 ms. The limit bounds a program that never falls silent.
    if (pump(10)) last = Clock::now();
  }
}

bool PtyTerminal::wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  for (;;) {
    // Tested before the clock, so the condition is checked at least once and again after the last
    // pump.
    if (done()) return true;
    if (Clock::now() >= until) return false;
    pump(20);
  }
}

void PtyTerminal::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t w = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (w < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        // The program may itself be stuck writing output nobody has read; pumping frees it to take
        // more input.
        pump(1);
        continue;
      }
      return;
    }
    sent += static_cast<std::size_t>(w);
  }
}

namespace {

struct NamedKey {
  const char* name;
  VTermKey key;
};

// Names are in lower case because type lowers the text between the brackets first: "<PgUp>" finds
// "pgup".
constexpr NamedKey kNamedKeys[] = {
    {"enter", VTERM_KEY_ENTER},   {"esc", VTERM_KEY_ESCAPE},  {"backspace", VTERM_KEY_BACKSPACE},
    {"tab", VTERM_KEY_TAB},       {"up", VTERM_KEY_UP},       {"down", VTERM_KEY_DOWN},
    {"left", VTERM_KEY_LEFT},     {"right", VTERM_KEY_RIGHT}, {"pgup", VTERM_KEY_PAGEUP},
    {"pgdn", VTERM_KEY_PAGEDOWN}, {"home", VTERM_KEY_HOME},   {"end", VTERM_KEY_END},
    {"ins", VTERM_KEY_INS},       {"del", VTERM_KEY_DEL},
};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Keys go through libvterm's keyboard and not straight to master_, so their bytes follow the modes
// the program has set, such as application cursor keys. Raw bytes go through send.
void PtyTerminal::type(const std::string& keys) {
  std::size_t at = 0;
  while (at < keys.size()) {
    if (keys[at] == '<') {
      const std::size_t end = keys.find('>', at);
      const std::string name = lower(keys.substr(at + 1, end - at - 1));
      at = end + 1;
      bool known = false;
      for (const NamedKey& k : kNamedKeys) {
        if (name == k.name) {
          vterm_keyboard_key(vt_, k.key, VTERM_MOD_NONE);
          known = true;
        }
      }
      if (name == "space") {
        vterm_keyboard_unichar(vt_, ' ', VTERM_MOD_NONE);
      } else if (name == "lt") {
        vterm_keyboard_unichar(vt_, '<', VTERM_MOD_NONE);
      } else if (name.size() >= 2 && name[0] == 'f' && std::isdigit(name[1])) {
        // "<F10>" is looked up as "f10" and gives function key 10.
        vterm_keyboard_key(vt_,
                           static_cast<VTermKey>(VTERM_KEY_FUNCTION(std::stoi(name.substr(1)))),
                           VTERM_MOD_NONE);
      } else if (name.rfind("alt-", 0) == 0 && name.size() == 5) {
        // The name has been lowered by now, so "<Alt-X>" sends a small x with Alt.
        vterm_keyboard_unichar(vt_, static_cast<std::uint32_t>(name[4]), VTERM_MOD_ALT);
      } else if (name.rfind("kp", 0) == 0 && name.size() == 3 && std::isdigit(name[2])) {
        vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_KP_0 + (name[2] - '0')),
                           VTERM_MOD_NONE);
      } else if (!known) {
        throw std::invalid_argument("no key named " + name);
      }
    } else {
      char32_t c = 0;
      const std::size_t length = services::utf8_decode_one(keys, at, c);
      // A length of 0 still moves on by one byte, so the loop can't stand still.
      at += length > 0 ? length : 1;
      vterm_keyboard_unichar(vt_, c, VTERM_MOD_NONE);
    }
    flush_answers();
    // An Esc on its own is only told from the start of a longer sequence by
    // the pause after it; the settling gives that pause.
    settle(150ms);
  }
}

void PtyTerminal::resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  // The emulator changes size first, so that the redraw the program makes on the kernel's SIGWINCH
  // lands on a screen of the new size.
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::optional<int> PtyTerminal::wait_exit(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (Clock::now() >= until) break;
    // Reading on while waiting matters: a program blocked on a full terminal would never get to
    // its exit.
    pump(20);
  }
  // What was sent before the end.
  while (pump(50)) {
  }
  return status_;
}

// Reads the state from /proc because waitpid can't follow the program when it is a grandchild.
bool PtyTerminal::wait_stopped(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  const std::string stat = "/proc/" + std::to_string(program_pid_) + "/stat";
  for (;;) {
    std::ifstream in(stat);
    std::string line;
    std::getline(in, line);
    // pid (name) state ...: the state follows the last ')'.
    const std::size_t name_end = line.rfind(')');
    if (name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T') {
      while (pump(50)) {
      }
      return true;
    }
    if (Clock::now() >= until) return false;
    pump(20);
  }
}

// After start_job this reaches the program and not the shell process waiting for it.
void PtyTerminal::signal(int sig) {
  kill(program_pid_, sig);
}

ShownCell PtyTerminal::cell(int row, int col) const {
  VTermScreenCell cell{};
  // Rows and columns count from 1 here and from 0 in libvterm.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  ShownCell shown;
  // A cell nothing was written to holds 0 and is shown as a blank. Only the first code point is
  // taken, so combining marks are left out.
  shown.ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
  auto index = [](const VTermColor& colour, bool background) {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
      return -1;
    }
    // Only palette colours have an index; a direct RGB colour gives -1, just like the default
    // colour.
    return VTERM_COLOR_IS_INDEXED(&colour) ? static_cast<int>(colour.indexed.idx) : -1;
  };
  shown.fg = index(cell.fg, false);
  shown.bg = index(cell.bg, true);
  shown.blink = cell.attrs.blink != 0;
  return shown;
}

// Blanks at the end are kept, so a column's place in the text is its place on the screen as long
// as characters are one byte each in UTF-8.
std::string PtyTerminal::row_text(int row) const {
  std::string text;
  for (int col = 1; col <= cols_; ++col) text += services::utf8_encode(cell(row, col).ch);
  return text;
}

std::string PtyTerminal::screen_text() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += row_text(row) + "\n";
  return text;
}

int PtyTerminal::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  // Counted from 1, to match cell.
  return pos.row + 1;
}

int PtyTerminal::cursor_col() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

// The terminal's modes can be read through the master side too. Both flags must be on, as they are
// in a shell's usual line input; a failed query counts as false.
bool PtyTerminal::line_mode() const {
  termios mode{};
  if (tcgetattr(master_, &mode) != 0) return false;
  return (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
}

}  // namespace vt::testing
