/*
 * Plays key scripts through the programs in a temporary folder and reads back what they leave
 * there. A run takes one of two paths: run writes the script to a file and goes through run_args,
 * start_args and finish to a child process, while run_in_process builds the machine inside the
 * test. Both paths put their snapshots in the same snaps folder, so load_snapshot reads either
 * kind once the run is over. Snapshot then answers by row and column counted from 1, with an empty
 * or out-of-range value instead of an error for a cell that is not there.
 */
#include "tests/support/e2e.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/cp437.h"
#include "services/errors.h"
#include "services/headless.h"
#include "services/png_io.h"
#include "services/program_switch.h"
#include "services/script.h"
#include "vtrega4s/menus/main_loop.h"
#include "vtrega4s/program/main_program.h"
#include "vtrutils/utility_program.h"

// POSIX leaves this declaration to the program; start_args copies the child's environment from it.
extern "C" char** environ;

namespace vt::e2e {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and the end-of-file mark as they are. A file that cannot be opened gives
// an empty string, so a caller who must tell missing from empty has to check first, as
// load_snapshot does.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Blank lines are kept so that an index stays a row number: "a\n\nb" gives three lines. A last
// line counts with or without its "\n", and a "\r" stays in the line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The process number keeps test processes running at the same time apart, and the counter does so
// for several fixtures within one process.
std::string fixture_name() {
  std::string name = "vt_e2e";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("_") + info->test_suite_name() + "_" + info->name();
  }
  static std::atomic<int> counter{0};
  name += "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  // Names of parameterized tests contain "/", which would otherwise turn the one folder into
  // nested ones.
  for (char& c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) c = '_';
  }
  return name;
}

// Any other name goes to execve as it stands, without a PATH search. The child has changed to the
// fixture folder by then, so a relative path counts from there.
std::string executable(const std::string& program) {
  if (program == "vtrega4s" || program == "VTREGA4S") return VT_VTREGA4S;
  if (program == "vtrutils" || program == "VTRUTILS") return VT_VTRUTILS;
  return program;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The bar must be on `option` and on no other row: with kTimeSaver, option 3 is looked for on row
// 11 + 2 * 2 = 15, at columns 29 and 51. The ASSERT leaves only this function, so the caller goes
// on after a missing snapshot.
void expect_bar_on(const Snapshot& s, const BarLook& look, int option, const std::string& what) {
  ASSERT_TRUE(s.exists) << what;
  for (int o = 1; o <= look.options; ++o) {
    const int row = look.first_row + (o - 1) * look.row_step;
    const bool bar = o == option;
    for (int col : {look.column, look.column + look.width - 1}) {
      EXPECT_EQ(s.fg(row, col), bar ? look.bar_fg : look.plain_fg)
          << what << ": option " << o << " column " << col << "\n"
          << s.screen();
      EXPECT_EQ(s.bg(row, col), bar ? look.bar_bg : look.plain_bg)
          << what << ": option " << o << " column " << col;
    }
  }
}

std::string read_host_file(const fs::path& path) {
  return slurp(path);
}

// --- Snapshot ---

std::string Snapshot::row(int r) const {
  if (r < 1 || r > static_cast<int>(rows.size())) return {};
  return rows[static_cast<std::size_t>(r - 1)];
}

std::string Snapshot::text(int r, int col, int len) const {
  const std::string line = row(r);
  if (col < 1 || col > static_cast<int>(line.size()) || len <= 0) return {};
  return line.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(len));
}

// Text cut at the row's end is shorter than `wanted` and so does not match. An empty `wanted`
// matches everywhere.
bool Snapshot::shows(int r, int col, const std::string& wanted) const {
  return text(r, col, static_cast<int>(wanted.size())) == wanted;
}

int Snapshot::fg(int r, int col) const {
  if (r < 1 || r > static_cast<int>(attrs.size())) return -1;
  const std::string& line = attrs[static_cast<std::size_t>(r - 1)];
  // Three characters a cell: column 5 starts at offset 12. For column 0 the unsigned product wraps
  // round, and adding 3 gives 0, which would pass the size test; hence the separate test of col
  // below.
  const std::size_t at = static_cast<std::size_t>(col - 1) * 3;
  if (col < 1 || at + 3 > line.size()) return -1;
  return hex_digit(line[at]);
}

int Snapshot::bg(int r, int col) const {
  if (r < 1 || r > static_cast<int>(attrs.size())) return -1;
  const std::string& line = attrs[static_cast<std::size_t>(r - 1)];
  const std::size_t at = static_cast<std::size_t>(col - 1) * 3;
  if (col < 1 || at + 3 > line.size()) return -1;
  return hex_digit(line[at + 1]);
}

bool Snapshot::blink(int r, int col) const {
  if (r < 1 || r > static_cast<int>(attrs.size())) return false;
  const std::string& line = attrs[static_cast<std::size_t>(r - 1)];
  const std::size_t at = static_cast<std::size_t>(col - 1) * 3;
  if (col < 1 || at + 3 > line.size()) return false;
  return line[at + 2] == '*';
}

std::string Snapshot::attr(int r, int col) const {
  if (r < 1 || r > static_cast<int>(attrs.size())) return {};
  const std::string& line = attrs[static_cast<std::size_t>(r - 1)];
  const std::size_t at = static_cast<std::size_t>(col - 1) * 3;
  if (col < 1 || at + 3 > line.size()) return {};
  return line.substr(at, 3);
}

int Snapshot::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  // Pixels lie row by row: in a picture 10 wide, (3, 2) is at 2 * 10 + 3 = 23. The size test below
  // covers a buffer shorter than width and height promise.
  const std::size_t at =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  return at < pixels.size() ? pixels[at] : -1;
}

// Compares bytes within one row, so `needle` must be in code page 437 and cannot run over a row's
// end.
int Snapshot::find_row(const std::string& needle) const {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].find(needle) != std::string::npos) return static_cast<int>(r) + 1;
  }
  return 0;
}

std::string Snapshot::screen() const {
  std::string all;
  for (const auto& r : rows) all += services::cp437_to_utf8(r) + "\n";
  return all;
}

// --- Fixture ---

Fixture::Fixture() : root_(fs::temp_directory_path() / fixture_name()) {
  // Process numbers come round again, so a kept folder from an earlier run may bear the same name;
  // its files must not show up in this test.
  fs::remove_all(root_);
  fs::create_directories(root_ / "snaps");
}

bool keep_failed_fixtures() {
  const char* keep = std::getenv("VT_KEEP_FIXTURES");
  return keep && *keep && std::string(keep) != "0";
}

Fixture::~Fixture() {
  if (::testing::Test::HasFailure() && keep_failed_fixtures()) {
    std::fprintf(stderr, "kept the fixture folder %s\n", root_.c_str());
    return;
  }
  // With an error code the removal reports failure without throwing; an exception leaving a
  // destructor would end the whole test process.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void Fixture::make_drive(char drive) {
  fs::create_directories(root_ / std::string(1, drive));
}

void Fixture::write_file(const std::string& relative, const std::string& bytes) {
  const fs::path target = root_ / relative;
  // This also makes the drive folder: writing "C/FUNDS" needs no make_drive('C') before it.
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write the fixture file " << target;
}

std::string Fixture::read_file(const std::string& relative) const {
  return slurp(root_ / relative);
}

bool Fixture::exists(const std::string& relative) const {
  return fs::exists(root_ / relative);
}

// A missing folder gives an empty list, because the error code turns the iterator into an end
// iterator. Directory order is unspecified, hence the sort.
std::vector<std::string> Fixture::list(const std::string& relative) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_ / relative, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

RunResult Fixture::run(const std::string& program, const std::string& script,
                       std::vector<std::string> extra_args, int timeout_seconds) {
  const fs::path keys = root_ / ".run" / "keys.txt";
  fs::create_directories(keys.parent_path());
  {
    // The block closes the stream, so the script is written out before the program starts. Each
    // call overwrites this one file, which works because run waits for its program to end.
    std::ofstream out(keys, std::ios::binary | std::ios::trunc);
    out.write(script.data(), static_cast<std::streamsize>(script.size()));
  }
  std::vector<std::string> args = {"--headless", "--keys", keys.string(), "--screens",
                                   (root_ / "snaps").string()};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return run_args(program, std::move(args), timeout_seconds);
}

RunResult Fixture::run_args(const std::string& program, std::vector<std::string> arguments,
                            int timeout_seconds) {
  return finish(start_args(program, std::move(arguments), timeout_seconds));
}

Fixture::Started Fixture::start_args(const std::string& program, std::vector<std::string> arguments,
                                     int timeout_seconds) {
  Started started;
  started.program = program;
  started.timeout_seconds = timeout_seconds;
  // Each run its own output files, so that runs may overlap.
  const fs::path work = root_ / ".run" / std::to_string(runs_started_++);
  fs::create_directories(work);
  started.out_file = work / "stdout.txt";
  started.err_file = work / "stderr.txt";
  std::vector<std::string> args = {executable(program)};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which must not change or grow from here on. Both
  // arrays are built before the fork because the child may not allocate memory, and execve needs
  // the null at their end.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment without a display, so that only --window could try one.
  std::vector<std::string> env_texts;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env_texts.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : env_texts) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t child = ::fork();
  // The process number stays -1 here, and finish then returns a default result at once.
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return started;
  }
  // A child that cannot set itself up ends with 126, and one whose program cannot be executed with
  // 127; finish reports these like any other exit status.
  if (child == 0) {
    // In the child only async-signal-safe calls until exec.
    if (::chdir(root_.c_str()) != 0) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(started.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(started.err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  started.pid = child;
  // The time runs from the start, not from the call of finish, so waiting for one run also uses up
  // the time of the others.
  started.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  return started;
}

// Call it once for each started run: it collects the child, and a second waitpid on the same
// number would fail the test.
RunResult Fixture::finish(const Started& started) {
  RunResult result;
  if (started.pid <= 0) return result;
  int status = 0;
  for (;;) {
    // Asked before the deadline is looked at, so a program that has already ended is not taken for
    // a late one, however late finish is called. A result of 0 means it is still running.
    const pid_t done = ::waitpid(started.pid, &status, WNOHANG);
    if (done == started.pid) break;
    if (done < 0 && errno != EINTR) {
      ADD_FAILURE() << "waitpid failed";
      return result;
    }
    if (std::chrono::steady_clock::now() > started.deadline) {
      ::kill(started.pid, SIGKILL);
      ::waitpid(started.pid, &status, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.out = slurp(started.out_file);
  result.err = slurp(started.err_file);
  if (result.timed_out) {
    ADD_FAILURE() << started.program << " did not end within " << started.timeout_seconds
                  << " s; stderr:\n"
                  << result.err;
    return result;
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

int Fixture::run_in_process(const std::string& program, const std::string& script,
                            const std::function<void(services::Machine&)>& setup,
                            std::string* error) {
  std::vector<services::ScriptStep> steps;
  try {
    // A script that does not parse ends the call with 2 before a machine exists, so `setup` is not
    // called either.
    steps = services::parse_script(script);
  } catch (const services::ScriptError& e) {
    if (error) *error = e.what();
    return 2;
  }
  services::HeadlessFrontend frontend(std::move(steps), (root_ / "snaps").string());
  services::Machine machine(frontend);
  for (char d = 'A'; d <= 'D'; ++d) machine.drives.set_folder(d, root_ / std::string(1, d));
  machine.drives.set_current_folder(root_);
  machine.printer.set_target((root_ / "LPT1.PRN").string());
  services::ProgramSwitch programs;
  programs.add("VTREGA4S", vtrega4s::menus::run_main_program);
  programs.add("VTRUTILS", vtrutils::run_utility_program);
  // Holds a reference to the local `programs`, so the function must not be used after this call
  // returns.
  machine.program_exists = [&programs](const std::string& name) { return programs.has(name); };
  // Comes after the drives, printer and program check are set, so that a test can replace any of
  // them.
  if (setup) setup(machine);
  std::string first = program;
  // The programs are registered in capitals, so "vtrutils" has to become "VTRUTILS" to be found.
  for (char& c : first) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  try {
    programs.run(machine, first);
    return 0;
  } catch (const services::SessionEnd& end) {
    return end.exit_status();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return 1;
  }
}

Snapshot Fixture::load_snapshot(const std::string& name) const {
  Snapshot snap;
  const fs::path base = root_ / "snaps" / name;
  const fs::path txt = fs::path(base.string() + ".txt");
  // The text file alone decides `exists`. Without the attribute file the colours read as -1, and
  // without the picture the pixels do.
  if (!fs::exists(txt)) return snap;
  snap.exists = true;
  for (const auto& line : split_lines(slurp(txt))) {
    // In code page 437 each character is one byte, so a column number is also a byte position.
    snap.rows.push_back(services::utf8_to_cp437(line));
  }
  snap.attrs = split_lines(slurp(fs::path(base.string() + ".attr")));
  const std::string png = base.string() + ".png";
  if (fs::exists(png) && !services::read_palette_png(png, snap.pixels, snap.width, snap.height)) {
    // A picture that fails to decode is dropped whole, so pixel() gives -1 rather than values from
    // a partial read.
    snap.pixels.clear();
    snap.width = snap.height = 0;
  }
  return snap;
}

// EXPECT rather than ASSERT, so one run reports every text that is wrong.
void expect_cell_texts(const Snapshot& s, std::span<const CellText> texts) {
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(s.text(t.row, t.col, static_cast<int>(t.text.size())), t.text) << s.screen();
    EXPECT_EQ(s.fg(t.row, t.col), t.colour);
    EXPECT_EQ(s.bg(t.row, t.col), 0);
  }
}

}  // namespace vt::e2e
