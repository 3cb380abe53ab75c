// The host facts the screen has no room for reach the window title as well
// as standard error: here the place F12 wrote its picture. Skipped where Xvfb
// or xdotool is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/xvfb.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xvfb::Child;
using xvfb::read_text;
using xvfb::WindowUnderXvfb;

// Runs the program in a window on a virtual display, has F12 save a picture, and looks for that
// picture's full path in the title and in the log. The display must be up before the program
// starts, and the window must have the focus before keys are sent.
TEST_F(WindowUnderXvfb, F12NamesTheWholePathOfItsPictureInTheTitleAndOnStandardError) {
  display_ = start_xvfb();
  ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
  const std::map<std::string, std::string> env = {
      {"DISPLAY", display_}, {"SDL_AUDIODRIVER", "none-such"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  Child program({VT_VTREGA4S, "--window"}, root_ / "window", env, root_ / "window.log");
  ASSERT_TRUE(program.started());
  std::istringstream found(xdotool({"search", "--sync", "--onlyvisible", "--name", "ValtrendEGA"}));
  std::string window_id;
  found >> window_id;
  ASSERT_FALSE(window_id.empty()) << read_text(root_ / "window.log");
  xdotool({"windowfocus", "--sync", window_id});
  xdotool({"key", "--delay", "60", "c", "F12"});
  const auto picture = wait_for_picture(root_ / "window");
  ASSERT_TRUE(picture) << "F12 saved no picture\n" << read_text(root_ / "window.log");

  const std::string where = "the picture of the screen is " + fs::canonical(*picture).string();
  std::string title;
  // The title may follow the file with a delay, so it is read up to 100 times, 50 ms apart, which
  // makes about 5 s of waiting.
  for (int tries = 0; tries < 100 && title.find(where) == std::string::npos; ++tries) {
    std::this_thread::sleep_for(50ms);
    title = xdotool({"getwindowname", window_id});
  }
  // The final newline is xdotool's, not part of the title.
  EXPECT_EQ(title, "ValtrendEGA - " + where + "\n");

  xdotool({"key", "--delay", "60", "Return", "y"});
  // The log is searched only once the program has ended, when its output is complete.
  EXPECT_EQ(program.wait(15s), 0) << read_text(root_ / "window.log");
  EXPECT_NE(read_text(root_ / "window.log").find(where + "\n"), std::string::npos)
      << read_text(root_ / "window.log");
}

}  // namespace
}  // namespace vt::services
