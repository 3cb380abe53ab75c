#pragma once
// A program on a pseudo-terminal whose other end is libvterm, a real terminal
// emulator: what the program sends is drawn into libvterm's cells, keys are
// typed through libvterm's keyboard (so they come as a terminal in its
// current modes sends them), and libvterm's answers go back to the program.
//
//   PtyTerminal term(80, 25);
//   term.start({VT_VTREGA4S, "--terminal"}, folder);
//   term.type("c<Up>");                    // keys, named as in key scripts
//   term.settle();                         // until the screen stops changing
//   EXPECT_EQ(term.row_text(17), "...");   // UTF-8
//   term.cell(17, 15).fg                   // the cell's colours
#include <sys/types.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt::testing {

// A cell of the emulated screen: its character, its colours as terminal
// colour numbers (0-15; -1 for the default or an RGB colour), and blink.
struct ShownCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool blink = false;
};

class PtyTerminal {
 public:
  PtyTerminal(int cols, int rows);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts the program with the pty as its controlling terminal and its
  // standard input, output and error, in `folder`, TERM=xterm-256color, no
  // display, plus `env`.
  bool start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
             const std::map<std::string, std::string>& env = {});
  // The same as a job of a shell: the program in a process group of its own
  // in the foreground of the terminal, its parent waiting for it, so that a
  // stop signal stops it. signal() goes to the program, wait_exit() tells
  // its status.
  bool start_job(const std::vector<std::string>& argv, const std::filesystem::path& folder);
  // Runs `body` in a child process on the pty (its standard input and output);
  // the child's status is 0 when `body` returns, 1 when it throws.
  bool start_function(const std::function<void()>& body);

  // Types keys: characters as themselves, <Name> as in key scripts (Enter,
  // Esc, Backspace, Tab, Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins,
  // Del, F1-F10, Alt-A to Alt-Z, KP0-KP9 for the keypad, Space, lt). Each
  // key waits until the screen settles, so that no key is typed ahead of the
  // program.
  void type(const std::string& keys);
  // Sends bytes as they are, as a terminal would for a key.
  void send(const std::string& bytes);

  // Takes what the program sends until nothing came for `quiet` or `limit`
  // has passed.
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(250),
              std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Takes what the program sends until `done` holds; false after `limit`.
  bool wait_for(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

  // Changes the terminal's size (the program gets SIGWINCH).
  void resize(int cols, int rows);

  // The program's exit: the status, 128 + the signal when a signal ended it,
  // or empty when it still runs after `limit`. Output is taken meanwhile.
  std::optional<int> wait_exit(std::chrono::milliseconds limit);
  // Whether the program is stopped (a started job), waiting up to `limit`.
  bool wait_stopped(std::chrono::milliseconds limit);
  void signal(int sig);
  pid_t pid() const { return program_pid_; }

  // The emulated screen; rows and columns from 1.
  ShownCell cell(int row, int col) const;
  std::string row_text(int row) const;  // UTF-8, trailing blanks kept
  std::string screen_text() const;      // every row, for failure messages
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int cursor_row() const;
  int cursor_col() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen() const { return alt_screen_; }
  int bells() const { return bells_; }
  // Everything the program sent, as it came.
  const std::string& received() const { return received_; }
  // The terminal's mode as the program left it: line editing and echo on.
  bool line_mode() const;

 private:
  // Takes what is there within `timeout_ms`; false when nothing came.
  bool pump(int timeout_ms);
  void flush_answers();
  static int on_prop(VTermProp prop, VTermValue* value, void* self);
  static int on_bell(void* self);

  int cols_;
  int rows_;
  int master_ = -1;
  pid_t pid_ = -1;          // the child waited for
  pid_t program_pid_ = -1;  // the program signalled (the child itself, or the job's)
  std::optional<int> status_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  bool alt_screen_ = false;
  int bells_ = 0;
  std::string received_;
};

}  // namespace vt::testing
