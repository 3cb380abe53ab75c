// The main program in a real window on a virtual X server: keys typed with
// xdotool answer the drive question and move the menu bar, F12 saves the
// same picture the headless mode writes for the same keys, and the window
// shows it. Skipped where Xvfb or xdotool is not installed.
#ifdef VT_HAVE_WINDOW
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "services/png_io.h"
#include "services/render.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<fs::path> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A child process started by the test; killed (by its id) if still running
// when the object goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const fs::path& cwd,
        const std::map<std::string, std::string>& env, const fs::path& output, int keep_fd = -1) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      FILE* out = std::fopen(output.c_str(), "w");
      if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
      }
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
  ~Child() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGTERM);
      if (!wait(3000ms)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
  }
  // The exit status, or empty when the child is still running after `limit`.
  std::optional<int> wait(std::chrono::milliseconds limit) {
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
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The picture of a window taken by ImageMagick's import, as binary PPM.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

std::optional<Capture> read_ppm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0 || max != 255) return std::nullopt;
  Capture capture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
  for (auto& pixel : capture.rgb) {
    unsigned char rgb[3];
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) return std::nullopt;
    pixel = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
  }
  return capture;
}

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = find_program("Xvfb");
    xdotool_ = find_program("xdotool");
    if (!xvfb_ || !xdotool_) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    root_ = fs::temp_directory_path() / ("vt_xvfb_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "window" / "C");
    fs::create_directories(root_ / "headless" / "C");
  }
  void TearDown() override {
    if (!root_.empty() && !HasFailure()) fs::remove_all(root_);
  }

  // Starts the X server and returns its display name (":N").
  std::string start_xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    xserver_ = std::make_unique<Child>(
        std::vector<std::string>{xvfb_->string(), "-displayfd", std::to_string(fds[1]), "-screen",
                                 "0", "1024x768x24", "-nolisten", "tcp"},
        root_, std::map<std::string, std::string>{}, root_ / "xvfb.log", fds[1]);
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

  // Runs xdotool with `args` and returns its output; empty on failure.
  std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {xdotool_->string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const fs::path out = root_ / "xdotool.out";
    Child run(argv, root_, {{"DISPLAY", display_}}, out);
    const auto status = run.wait(15s);
    if (status != 0) return {};
    return read_text(out);
  }

  std::optional<fs::path> wait_for_picture(const fs::path& folder) {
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

  std::optional<fs::path> xvfb_;
  std::optional<fs::path> xdotool_;
  fs::path root_;
  std::string display_;
  std::unique_ptr<Child> xserver_;
};

// The attribute cell of a snapshot: foreground, background, blink mark.
std::string attr_cell(const std::string& attr, int row, int col) {
  std::istringstream lines(attr);
  std::string line;
  for (int r = 1; r <= row; ++r) std::getline(lines, line);
  return line.substr(std::size_t(col - 1) * 3, 3);
}

TEST_F(WindowUnderXvfb, KeysMoveTheMenuBarAndF12SavesTheHeadlessSnapshot) {
  display_ = start_xvfb();
  ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
  // A machine without sound: the bell must stay silent, never fail.
  const std::map<std::string, std::string> env = {
      {"DISPLAY", display_}, {"SDL_AUDIODRIVER", "none-such"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  Child program({VT_VTREGA4S, "--window"}, root_ / "window", env, root_ / "window.log");
  ASSERT_TRUE(program.started());

  std::istringstream found(xdotool({"search", "--sync", "--onlyvisible", "--name", "ValtrendEGA"}));
  std::string window_id;
  found >> window_id;
  ASSERT_FALSE(window_id.empty()) << read_text(root_ / "window.log");
  xdotool({"windowfocus", "--sync", window_id});
  // Drive C, the bar up from option 5 to option 4, then the picture.
  xdotool({"key", "--delay", "60", "c", "Up", "F12"});
  const auto picture = wait_for_picture(root_ / "window");
  ASSERT_TRUE(picture) << "F12 saved no picture\n" << read_text(root_ / "window.log");

  // What the window itself shows, where ImageMagick can take it.
  std::optional<Capture> capture;
  if (auto import = find_program("import")) {
    std::this_thread::sleep_for(300ms);
    Child grab({import->string(), "-window", window_id, "-depth", "8",
                "ppm:" + (root_ / "cap.ppm").string()},
               root_, {{"DISPLAY", display_}}, root_ / "import.log");
    EXPECT_EQ(grab.wait(15s), 0) << read_text(root_ / "import.log");
    capture = read_ppm(root_ / "cap.ppm");
    EXPECT_TRUE(capture) << "import gave no picture of the window";
  }

  // Back down to option 5, Enter, and yes to the quit question.
  xdotool({"key", "--delay", "60", "Down", "Return", "y"});
  EXPECT_EQ(program.wait(15s), 0) << read_text(root_ / "window.log");

  // The same keys in the headless mode, with a snapshot where F12 was.
  {
    std::ofstream script(root_ / "headless" / "keys.txt");
    script << "c<Up><snap menu>";
  }
  Child headless({VT_VTREGA4S, "--headless", "--keys", "keys.txt", "--screens", "snaps"},
                 root_ / "headless", {}, root_ / "headless.log");
  EXPECT_EQ(headless.wait(30s), 3) << read_text(root_ / "headless.log");
  const fs::path snaps = root_ / "headless" / "snaps";
  const std::string attr = read_text(snaps / "menu.attr");
  ASSERT_FALSE(attr.empty()) << read_text(root_ / "headless.log");
  EXPECT_EQ(attr_cell(attr, 17, 15), "47.") << "the bar is on option 4";
  EXPECT_EQ(attr_cell(attr, 18, 15), "f1.") << "option 5 is plain again";

  std::vector<std::uint8_t> shot, snap;
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(read_palette_png(picture->string(), shot, w1, h1));
  ASSERT_TRUE(read_palette_png((snaps / "menu.png").string(), snap, w2, h2));
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(h1, h2);
  EXPECT_TRUE(shot == snap) << "the F12 picture differs from the headless snapshot";

  if (!capture) {
    std::cout << "ImageMagick's import is not installed: the window's own pixels go unchecked\n";
    return;
  }
  // The window is 640 x 480 on this screen: the 350 rows shown in the 4:3
  // shape. Pixel row y of the window shows picture row y * 350 / 480.
  ASSERT_EQ(capture->width, 640);
  ASSERT_EQ(capture->height, 480);
  int differing = 0;
  for (int y = 0; y < capture->height; ++y) {
    for (int x = 0; x < capture->width; ++x) {
      const std::uint32_t shown = capture->rgb[std::size_t(y) * capture->width + x];
      // Rounding of the scaling may take a neighbouring picture row.
      bool near = false;
      const int row = y * 350 / 480;
      for (int r = std::max(0, row - 1); r <= std::min(349, row + 1); ++r) {
        near = near || shown == kPalette[snap[std::size_t(r) * 640 + x] & 15];
      }
      differing += near ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0) << "pixels of the window unlike the picture";
}

TEST_F(WindowUnderXvfb, AKeyScriptPlaysInTheWindowAndItsSnapshotsMatchTheHeadlessOnes) {
  display_ = start_xvfb();
  ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
  for (const char* folder : {"window", "headless"}) {
    std::ofstream script(root_ / folder / "keys.txt");
    script << "c<Up><snap menu><Down><Enter>y";
  }
  const std::map<std::string, std::string> env = {
      {"DISPLAY", display_}, {"SDL_AUDIODRIVER", "none-such"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  Child program(
      {VT_VTREGA4S, "--window", "--keys", "keys.txt", "--key-delay", "20", "--screens", "snaps"},
      root_ / "window", env, root_ / "window.log");
  // The script ends with the quit question answered: the program ends by
  // itself, with no key typed by anyone.
  EXPECT_EQ(program.wait(30s), 0) << read_text(root_ / "window.log");
  Child headless({VT_VTREGA4S, "--headless", "--keys", "keys.txt", "--screens", "snaps"},
                 root_ / "headless", {}, root_ / "headless.log");
  EXPECT_EQ(headless.wait(30s), 0) << read_text(root_ / "headless.log");
  for (const char* part : {"menu.txt", "menu.attr"}) {
    const std::string shown = read_text(root_ / "window" / "snaps" / part);
    EXPECT_FALSE(shown.empty()) << part;
    EXPECT_EQ(shown, read_text(root_ / "headless" / "snaps" / part)) << part;
  }
  std::vector<std::uint8_t> a, b;
  int w = 0, h = 0;
  ASSERT_TRUE(read_palette_png((root_ / "window" / "snaps" / "menu.png").string(), a, w, h));
  ASSERT_TRUE(read_palette_png((root_ / "headless" / "snaps" / "menu.png").string(), b, w, h));
  EXPECT_TRUE(a == b);
}

TEST(WindowWithoutDisplay, TheProgramSaysSoInOneSentenceAndEndsWithStatusOne) {
  const fs::path root = fs::temp_directory_path() / ("vt_nodisplay_" + std::to_string(getpid()));
  fs::create_directories(root);
  // A display name that no server answers.
  Child program({VT_VTREGA4S}, root,
                {{"DISPLAY", ":59999"},
                 {"WAYLAND_DISPLAY", ""},
                 {"SDL_AUDIODRIVER", "none-such"},
                 {"ASAN_OPTIONS", "detect_leaks=0"}},
                root / "out.log");
  EXPECT_EQ(program.wait(30s), 1);
  const std::string said = read_text(root / "out.log");
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  fs::remove_all(root);
}

}  // namespace
}  // namespace vt::services
#endif
