// A graphics page in a real xterm that shows sixel images (`xterm -ti vt340`)
// on a virtual X server: the front-end finds out by itself that the terminal
// shows sixel, and the chart is on the screen as a picture, in its colours and
// in the 4:3 shape. Skipped where Xvfb, xterm, xdotool or ImageMagick's
// import is not installed.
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

#include "services/render.h"
#include "tests/support/xvfb.h"
#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using xvfb::Capture;
using xvfb::Child;
using xvfb::find_program;
using xvfb::read_ppm;
using xvfb::read_text;

// Whether two colours are alike within what the sixel palette's percentages
// lose.
bool alike(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
    if (d < -4 || d > 4) return false;
  }
  return true;
}

class TerminalInXterm : public TerminalRun {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "import"}) {
      auto found = find_program(tool);
      if (!found) GTEST_SKIP() << tool << " is not installed";
      tools_[tool] = found->string();
    }
    TerminalRun::SetUp();
  }

  std::string start_xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    xserver_ = std::make_unique<Child>(
        std::vector<std::string>{tools_["Xvfb"], "-displayfd", std::to_string(fds[1]), "-screen",
                                 "0", "1024x768x24", "-nolisten", "tcp"},
        shown_.root(), std::map<std::string, std::string>{}, shown_.path("xvfb.log"), fds[1]);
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

  std::string run_tool(const std::string& tool, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {tools_[tool]};
    argv.insert(argv.end(), args.begin(), args.end());
    Child run(argv, shown_.root(), {{"DISPLAY", display_}}, shown_.path(tool + ".out"));
    if (run.wait(15s) != 0) return {};
    return read_text(shown_.path(tool + ".out"));
  }

  std::optional<Capture> capture_screen() {
    const fs::path file = shown_.path("screen.ppm");
    run_tool("import", {"-window", "root", "-depth", "8", "ppm:" + file.string()});
    return read_ppm(file);
  }

  std::map<std::string, std::string> tools_;
  std::string display_;
  std::unique_ptr<Child> xserver_;
};

// The pixels of a capture in a colour, and the box around them.
struct Found {
  long count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Found find_colour(const Capture& capture, std::uint32_t colour) {
  Found found;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      if (!alike(capture.rgb[std::size_t(y) * capture.width + x], colour)) continue;
      ++found.count;
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
  }
  return found;
}

TEST_F(TerminalInXterm, TheChartIsASixelPictureInThe4To3Shape) {
  const char* keys = "C3<Enter>FUNDS<Enter><Enter>1<Enter>130<Enter>Y";
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", keys);
  ASSERT_EQ(snap.width, 640);
  // The colours the chart holds most of, besides black.
  std::map<int, long> held;
  for (std::uint8_t p : snap.pixels) ++held[p & 15];

  display_ = start_xvfb();
  ASSERT_FALSE(display_.empty()) << read_text(shown_.path("xvfb.log"));
  // The X server is a display, so the terminal is named; how it shows the
  // graphics pages is left to the front-end to find out.
  Child xterm(
      {tools_["xterm"], "-ti", "vt340", "-geometry", "100x40", "-e", VT_VTREGA4S, "--terminal"},
      shown_.root(), {{"DISPLAY", display_}, {"ASAN_OPTIONS", "detect_leaks=0"}},
      shown_.path("xterm.log"));
  std::istringstream found(run_tool("xdotool", {"search", "--sync", "--class", "xterm"}));
  std::string window;
  found >> window;
  ASSERT_FALSE(window.empty()) << read_text(shown_.path("xterm.log"));
  run_tool("xdotool", {"windowfocus", "--sync", window});
  // The program asks for the drive in bright yellow, xterm's 0xFFFF00: then
  // it reads the keys one by one.
  bool taken = false;
  for (auto until = std::chrono::steady_clock::now() + 20s;
       !taken && std::chrono::steady_clock::now() < until;) {
    if (auto shown = capture_screen()) taken = find_colour(*shown, 0xFFFF00).count > 50;
    if (!taken) std::this_thread::sleep_for(200ms);
  }
  ASSERT_TRUE(taken) << read_text(shown_.path("xterm.log"));
  for (const char* key : {"c", "3", "Return", "F", "U", "N", "D", "S", "Return", "Return", "1",
                          "Return", "1", "3", "0", "Return", "Y"}) {
    run_tool("xdotool", {"key", key});
    std::this_thread::sleep_for(120ms);
  }

  // The chart's colours, as the picture holds them, on the screen.
  std::optional<Capture> capture;
  Found blue;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until) {
    capture = capture_screen();
    if (capture) {
      blue = find_colour(*capture, services::kPalette[1]);
      if (blue.count > held[1] / 2) break;
    }
    std::this_thread::sleep_for(500ms);
  }
  ASSERT_TRUE(capture) << "import gave no picture";
  ASSERT_GT(blue.count, held[1] / 2) << "the chart's blue is not on the screen\n"
                                     << read_text(shown_.path("xterm.log"));
  for (int colour : {10, 12, 14, 15}) {
    if (held[colour] < 300) continue;
    const Found f = find_colour(*capture, services::kPalette[static_cast<std::size_t>(colour)]);
    EXPECT_GT(f.count, held[colour] / 3) << "colour " << colour;
  }
  // The chart's frame (blue) spans most of the picture: its box is wider
  // than high by about 4:3 of the 640 x 350 picture's share the frame takes.
  const double frame_shape = double(blue.right - blue.left + 1) / (blue.bottom - blue.top + 1);
  const Found snap_blue = [&] {
    Found f;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        if ((snap.pixels[std::size_t(y) * 640 + x] & 15) != 1) continue;
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y);
      }
    }
    return f;
  }();
  // In the picture the frame's box is w x h pixels of a 640 x 350 screen
  // shown 4:3: on the screen it is w x (h * 480 / 350).
  const double wanted = double(snap_blue.right - snap_blue.left + 1) /
                        ((snap_blue.bottom - snap_blue.top + 1) * 480.0 / 350.0);
  EXPECT_NEAR(frame_shape, wanted, 0.06);
}

}  // namespace
}  // namespace vt::testing
