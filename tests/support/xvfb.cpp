/*
 * Runs helper programs as child processes and lets a test drive windows on a private X server. The
 * fixture's SetUp looks up both tools on PATH and makes a folder tree for the test; start_xvfb
 * then launches the server and returns its display name. That name is not stored, so the test has
 * to put it in display_ before calling xdotool. Each program is held by a Child, whose destructor
 * ends it if it has not been reaped.
 */
#include "tests/support/xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/e2e.h"

namespace vt::xvfb {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<fs::path> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / name;
    // An empty PATH entry is passed over, since it would turn the candidate into a path relative
    // to the current folder.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<Capture> read_ppm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  // Exactly one whitespace byte separates the header from the samples. Skipping more could swallow
  // pixel bytes that happen to look like blanks.
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0 || max != 255) return std::nullopt;
  Capture capture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
  for (auto& pixel : capture.rgb) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) return std::nullopt;
    // Bytes 255, 128, 0 become 0xFF8000.
    pixel = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
  }
  return capture;
}

Child::Child(const std::vector<std::string>& argv, const fs::path& cwd,
             const std::map<std::string, std::string>& env, const fs::path& output, int keep_fd) {
  pid_ = fork();
  if (pid_ == 0) {
    // A failed setup leaves through _exit, so the forked copy of the test never runs the parent's
    // exit handlers. Status 126 means the folder could not be entered, 127 that the program could
    // not be executed.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    FILE* out = std::fopen(output.c_str(), "w");
    if (out) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    // Drops descriptors inherited from the test, such as the read end of start_xvfb's pipe; the
    // default keep_fd of -1 matches none.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keep_fd && (!out || fd != fileno(out))) close(fd);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
}

Child::~Child() {
  // Once status_ is set the process has been reaped and its id may belong to another one, so no
  // signal is sent.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGTERM);
    if (!wait(3000ms)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
}

// Polls every 20 ms and remembers the result, so later calls return at once. A child ended by
// SIGTERM (15) gives 143.
std::optional<int> Child::wait(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(20ms);
  }
  return status_;
}

void WindowUnderXvfb::SetUp() {
  xvfb_ = find_program("Xvfb");
  xdotool_ = find_program("xdotool");
  // The skip returns before root_ is set, which TearDown takes as nothing to clean up.
  if (!xvfb_ || !xdotool_) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = fs::temp_directory_path() /
          ("vt_xvfb_" + std::string(info->name()) + "_" + std::to_string(getpid()));
  fs::remove_all(root_);
  fs::create_directories(root_ / "window" / "C");
  fs::create_directories(root_ / "headless" / "C");
}

void WindowUnderXvfb::TearDown() {
  if (root_.empty()) return;
  if (HasFailure() && e2e::keep_failed_fixtures()) {
    std::fprintf(stderr, "kept the fixture folder %s\n", root_.c_str());
    return;
  }
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string WindowUnderXvfb::start_xvfb(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  xserver_ = std::make_unique<Child>(
      std::vector<std::string>{xvfb_->string(), "-displayfd", std::to_string(fds[1]), "-screen",
                               "0", screen, "-nolisten", "tcp"},
      root_, std::map<std::string, std::string>{}, root_ / "xvfb.log", fds[1]);
  // With the parent's write end closed, a server that dies early gives end of file here instead of
  // a wait for the full poll timeout.
  close(fds[1]);
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  while (poll(&ready, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

std::string WindowUnderXvfb::xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {xdotool_->string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path out = root_ / "xdotool.out";
  Child run(argv, root_, {{"DISPLAY", display_}}, out);
  const auto status = run.wait(15s);
  // A timeout leaves status empty, which also differs from 0.
  if (status != 0) return {};
  return read_text(out);
}

std::optional<fs::path> WindowUnderXvfb::wait_for_picture(const fs::path& folder) {
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < until) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("vtr-", 0) == 0 && entry.path().extension() == ".png") {
        return entry.path();
      }
    }
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

}  // namespace vt::xvfb
