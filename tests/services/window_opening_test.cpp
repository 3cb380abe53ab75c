// Opening the window: its first size is the largest whole scale of the
// screen's shape that fits the desktop, and a window that cannot be opened
// is reported in the programs' own sentence alone, without what the display
// and sound libraries would say.
#ifdef VT_HAVE_WINDOW
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "services/window/window_frontend.h"
#include "tests/support/e2e.h"
#include "tests/support/xvfb.h"

namespace vt::xvfb {
namespace {

TEST(WindowFirstSize, TheLargestWholeScaleThatFitsTheUsableArea) {
  struct Case {
    int width, height;  // of the desktop's usable area
    bool square_pixels;
    int scale;
  };
  const Case cases[] = {
      // The screen and the 16 rows of the strip of notices below it.
      {1920, 1488, false, 3},  // exactly three 640 x (480 + 16) high
      {1920, 1487, false, 2}, {1920, 1440, false, 2},
      {1920, 1050, false, 2}, {2560, 1464, true, 4},  // exactly four 640 x (350 + 16) high
      {2560, 1463, true, 3},  {1280, 2000, true, 2},  // held by the width
      {600, 400, false, 1},                           // smaller than the screen: never less than 1
      {0, 0, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services::window::first_window_scale(c.width, c.height, c.square_pixels), c.scale)
        << c.width << " x " << c.height << (c.square_pixels ? " square" : " 4:3");
  }
}

TEST_F(WindowUnderXvfb, TheFirstWindowFillsTheDesktopByAWholeScale) {
  struct Case {
    const char* screen;
    bool square_pixels;
    const char* geometry;
  };
  for (const Case& c :
       {Case{"1920x1488x24", false, "1920x1488"}, Case{"2560x1464x24", true, "2560x1464"}}) {
    display_ = start_xvfb(c.screen);
    ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
    std::vector<std::string> args = {VT_VTREGA4S, "--window"};
    if (c.square_pixels) args.push_back("--square-pixels");
    Child program(args, root_ / "window",
                  {{"DISPLAY", display_},
                   {"SDL_AUDIODRIVER", "none-such"},
                   {"ASAN_OPTIONS", "detect_leaks=0"}},
                  root_ / "window.log");
    std::istringstream found(
        xdotool({"search", "--sync", "--onlyvisible", "--name", "ValtrendEGA"}));
    std::string window_id;
    found >> window_id;
    ASSERT_FALSE(window_id.empty()) << read_text(root_ / "window.log");
    const std::string geometry = xdotool({"getwindowgeometry", window_id});
    EXPECT_NE(geometry.find(std::string("Geometry: ") + c.geometry), std::string::npos)
        << c.screen << ": " << geometry;
    xserver_.reset();
  }
}

TEST(WindowOpenFailure, OnlyTheProgramsOwnSentenceIsSaid) {
  struct Case {
    const char* what;
    std::vector<std::string> env;  // for env(1): -u NAME or NAME=VALUE
    bool window_option;
  };
  const std::vector<Case> cases = {
      {"a Wayland display without its runtime folder",
       {"-u", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY=wayland-none"},
       true},
      {"the same, the window chosen by itself",
       {"-u", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY=wayland-none"},
       false},
      {"no display named at all", {"-u", "XDG_RUNTIME_DIR"}, true},
      {"an X display no server answers", {"DISPLAY=:59999"}, true},
  };
  for (const Case& c : cases) {
    e2e::Fixture fx;
    std::vector<std::string> args = c.env;
    args.insert(args.end(),
                {"SDL_AUDIODRIVER=none-such", "ASAN_OPTIONS=detect_leaks=0", VT_VTREGA4S});
    if (c.window_option) args.push_back("--window");
    const e2e::RunResult r = fx.run_args("/usr/bin/env", args);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err.rfind("vtrega4s: ", 0), 0u) << c.what << ":\n" << r.err;
    EXPECT_NE(r.err.find("--headless --keys FILE"), std::string::npos) << c.what << ":\n" << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": one line:\n" << r.err;
  }
}

}  // namespace
}  // namespace vt::xvfb
#endif
