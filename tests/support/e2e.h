#pragma once
// End-to-end runs: a fresh temporary folder with drive folders and files, a
// key script played through the real vtrega4s or vtrutils in the headless
// mode, and the snapshots read back.
//
//   vt::e2e::Fixture fx;                       // a new folder, removed at the end
//   fx.make_drive('C');                        // the folder C (drive C:)
//   fx.write_file("C/FUNDS", "2,0\r\n...");    // bytes exactly as given
//   auto r = fx.run("vtrega4s", "C<Enter><snap menu>");
//   EXPECT_EQ(r.status, 3);                    // the keys ran out
//   auto s = fx.load_snapshot("menu");         // also "end", written last
//   EXPECT_EQ(s.text(3, 1, 10), "MAIN MENU ");   // code page 437 bytes
//   EXPECT_EQ(s.fg(3, 1), 14);
//   EXPECT_EQ(fx.read_file("C/FUNDS"), "...");
//
// The program runs with the fixture folder as its working directory, so the
// drives default to ./A to ./D, and the settings file VTRSETUP.40 and the
// printer file LPT1.PRN live in the folder itself. Snapshots go to
// <folder>/snaps. Exit statuses: 0 the program ended by itself, 1 run-time
// failure, 2 bad command line or script, 3 the script ran out.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "services/machine.h"

namespace vt::e2e {

struct RunResult {
  int status = -1;         // the exit status; -1 when killed by a signal or the timeout
  std::string err;         // everything written on standard error
  std::string out;         // everything written on standard output
  bool timed_out = false;  // killed after the time limit (the test is failed too)
};

// One snapshot as written by the headless mode: NAME.txt, NAME.attr, NAME.png.
class Snapshot {
 public:
  bool exists = false;  // NAME.txt was there
  // Rows 1-25 as code page 437 bytes, 80 each (shorter when the file was).
  std::vector<std::string> rows;
  // Rows 1-25 of the attribute file, three characters a cell.
  std::vector<std::string> attrs;
  // The decoded picture (palette indices), empty when NAME.png was missing.
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;

  // Row 1-25; empty for a row that is not there.
  std::string row(int row) const;
  // `len` cells from (row, col), both counted from 1; cut at the row's end.
  std::string text(int row, int col, int len) const;
  // True when `text` (code page 437 bytes) stands at (row, col).
  bool shows(int row, int col, const std::string& text) const;
  // Foreground 0-15 (without the blink), background 0-15, blinking; -1 / false
  // when the cell is not in the attribute file.
  int fg(int row, int col) const;
  int bg(int row, int col) const;
  bool blink(int row, int col) const;
  // The three characters of a cell in the attribute file (foreground and
  // background hex digits, then '*' when blinking else '.'); empty when the
  // cell is not there.
  std::string attr(int row, int col) const;
  // The colour number of a pixel, -1 outside the picture.
  int pixel(int x, int y) const;
  // The first row (1-25) holding `text`, 0 when none does.
  int find_row(const std::string& text) const;
  // All rows joined by "\n", for failure messages.
  std::string screen() const;
};

// A text expected at a cell, printed in `colour` on background 0.
struct CellText {
  int row;
  int col;
  std::string text;
  int colour;
};

// Checks each text at its place, its first cell's foreground and background
// 0; a failure names the text and shows the screen.
void expect_cell_texts(const Snapshot& s, std::span<const CellText> texts);

// The option rows of a menu and the colours of its bar and of the others.
struct BarLook {
  int first_row;
  int row_step;
  int options;
  int column;
  int width;
  int bar_fg, bar_bg;
  int plain_fg, plain_bg;
};

inline constexpr BarLook kMainMenu{14, 1, 5, 15, 50, 4, 7, 15, 1};
inline constexpr BarLook kTimeSaver{11, 2, 3, 29, 23, 15, 1, 11, 0};
inline constexpr BarLook kUtilityMenu{10, 1, 7, 15, 50, 4, 7, 15, 1};

// Exactly one option, `option`, wears the bar colours at both ends of its
// row; `what` names the screen in a failure.
void expect_bar_on(const Snapshot& s, const BarLook& look, int option, const std::string& what);

// The bytes of any file; empty when it does not exist.
std::string read_host_file(const std::filesystem::path& path);

class Fixture {
 public:
  // A new, empty folder under the system's temporary folder, named after the
  // running test.
  Fixture();
  // Removes the folder and everything in it; when the running test has
  // failed and VT_KEEP_FIXTURES is set, leaves it to look at and names it
  // on standard error.
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // <root>/<relative>.
  std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

  // Creates the folder of a drive (A-D); a drive without one has no disk.
  void make_drive(char drive);
  // Writes bytes exactly as given to <root>/<relative>, making folders.
  void write_file(const std::string& relative, const std::string& bytes);
  // The bytes of <root>/<relative>; empty when it does not exist.
  std::string read_file(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // The names in <root>/<relative>, sorted (hidden ones too).
  std::vector<std::string> list(const std::string& relative) const;

  // Runs "vtrega4s" or "vtrutils" (or an executable path) with
  // --headless --keys <script file> --screens <root>/snaps and the extra
  // arguments, in the fixture folder, standard input from /dev/null. A run
  // longer than `timeout_seconds` is killed and fails the test.
  RunResult run(const std::string& program, const std::string& script,
                std::vector<std::string> extra_args = {}, int timeout_seconds = 20);

  // Runs the program with exactly these arguments (no --headless added), in
  // the fixture folder, with no display in its environment.
  RunResult run_args(const std::string& program, std::vector<std::string> args,
                     int timeout_seconds = 20);
  // The same in two halves, so that several runs can go at once: start_args
  // starts the program, finish waits for it (killing it past its time).
  struct Started {
    int pid = -1;
    std::string program;
    int timeout_seconds = 0;
    std::filesystem::path out_file;
    std::filesystem::path err_file;
    std::chrono::steady_clock::time_point deadline;
  };
  Started start_args(const std::string& program, std::vector<std::string> args,
                     int timeout_seconds = 20);
  RunResult finish(const Started& started);

  // Plays the script in this process: a machine whose drives A-D are the
  // fixture's folders, the current folder and printer file inside the
  // fixture, and the headless player writing into <root>/snaps. `setup` may
  // change the machine before the program starts. Returns the same statuses
  // as the program would (0, 1, 2 or 3); `error` receives the message of a
  // status 1 or 2.
  int run_in_process(const std::string& program, const std::string& script,
                     const std::function<void(services::Machine&)>& setup = {},
                     std::string* error = nullptr);

  // Reads <root>/snaps/NAME.*.
  Snapshot load_snapshot(const std::string& name) const;

 private:
  std::filesystem::path root_;
  int runs_started_ = 0;
};

// True when VT_KEEP_FIXTURES is set to anything but "" or "0": the folders
// of failed tests are then kept instead of removed.
bool keep_failed_fixtures();

}  // namespace vt::e2e
