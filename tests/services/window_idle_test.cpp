// An idle window costs next to nothing on every kind of screen: a menu that
// polls for keys, a question waiting for one key, and a line read whose
// cursor blinks, where only the cursor's cell is drawn again at each blink.
#ifdef VT_HAVE_WINDOW
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xvfb.h"

namespace vt::xvfb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The processor time a process has used so far, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto after_name = stat.rfind(')');
  if (after_name == std::string::npos) return -1;
  std::istringstream fields(stat.substr(after_name + 2));
  std::string field;
  long user = 0, system = 0;
  // Fields 3 to 13, then utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST_F(WindowUnderXvfb, AnIdleWindowUsesUnderOnePercentOfACore) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // typed to reach the screen
  };
  const std::vector<Case> cases = {
      {"the drive question", {}},
      {"the main menu", {"c"}},
      {"the file prompt's line read with its blinking cursor", {"c", "1", "Return"}},
  };
  // A large desktop, so the window is large (three times the 4:3 screen).
  display_ = start_xvfb("1920x1440x24");
  ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
  for (const Case& c : cases) {
    Child program({VT_VTREGA4S, "--window"}, root_ / "window",
                  {{"DISPLAY", display_},
                   {"SDL_AUDIODRIVER", "none-such"},
                   {"ASAN_OPTIONS", "detect_leaks=0"}},
                  root_ / "window.log");
    ASSERT_TRUE(program.started());
    std::istringstream found(
        xdotool({"search", "--sync", "--onlyvisible", "--name", "ValtrendEGA"}));
    std::string window_id;
    found >> window_id;
    ASSERT_FALSE(window_id.empty()) << read_text(root_ / "window.log");
    if (!c.keys.empty()) {
      xdotool({"windowfocus", "--sync", window_id});
      std::vector<std::string> args = {"key", "--delay", "80"};
      args.insert(args.end(), c.keys.begin(), c.keys.end());
      xdotool(args);
    }
    std::this_thread::sleep_for(700ms);  // the screen drawn, the window idle
    const double cpu_before = cpu_seconds(program.pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    const double cpu = cpu_seconds(program.pid()) - cpu_before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GE(cpu_before, 0) << c.what;
    EXPECT_LT(cpu / wall, 0.01) << c.what << ": " << cpu << " s of processor time in " << wall
                                << " s";
    EXPECT_EQ(program.wait(0ms), std::nullopt) << c.what << ": the program is still running\n"
                                               << read_text(root_ / "window.log");
  }
}

}  // namespace
}  // namespace vt::xvfb
#endif
