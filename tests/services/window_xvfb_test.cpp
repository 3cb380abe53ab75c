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
#include "tests/support/xvfb.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xvfb::Capture;
using xvfb::Child;
using xvfb::find_program;
using xvfb::read_ppm;
using xvfb::read_text;
using xvfb::WindowUnderXvfb;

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
  // The window is 640 x 496 on this screen: the 350 rows shown in the 4:3
  // shape in its top 480 rows, the strip of notices in the 16 below. Pixel
  // row y of the window shows picture row y * 350 / 480.
  ASSERT_EQ(capture->width, 640);
  ASSERT_EQ(capture->height, 496);
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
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

// The host facts the screen has no room for reach the window title as well
// as standard error: here the place F12 wrote its picture.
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
  for (int tries = 0; tries < 100 && title.find(where) == std::string::npos; ++tries) {
    std::this_thread::sleep_for(50ms);
    title = xdotool({"getwindowname", window_id});
  }
  EXPECT_EQ(title, "ValtrendEGA - " + where + "\n");

  xdotool({"key", "--delay", "60", "Return", "y"});
  EXPECT_EQ(program.wait(15s), 0) << read_text(root_ / "window.log");
  EXPECT_NE(read_text(root_ / "window.log").find(where + "\n"), std::string::npos)
      << read_text(root_ / "window.log");
}

// A first start in a folder without drives: creating a file waits for drive
// C. The window says which folder it wants in the strip below the picture
// (and in the title), and once that folder is made, Enter goes on.
TEST_F(WindowUnderXvfb, TheWaitForADriveNamesItsFolderAndEndsOnceTheFolderIsMade) {
  display_ = start_xvfb();
  ASSERT_FALSE(display_.empty()) << read_text(root_ / "xvfb.log");
  const fs::path home = root_ / "first";
  fs::create_directories(home);
  const std::map<std::string, std::string> env = {
      {"DISPLAY", display_}, {"SDL_AUDIODRIVER", "none-such"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  Child program({VT_VTRUTILS, "--window"}, home, env, root_ / "first.log");
  ASSERT_TRUE(program.started());
  std::istringstream found(xdotool({"search", "--sync", "--onlyvisible", "--name", "ValtrendEGA"}));
  std::string window_id;
  found >> window_id;
  ASSERT_FALSE(window_id.empty()) << read_text(root_ / "first.log");
  xdotool({"windowfocus", "--sync", window_id});
  xdotool({"key", "--delay", "60", "1", "Return"});

  const std::string wanted =
      "drive C is the folder " + fs::canonical(home).string() + "/C, which does not exist";
  std::string title;
  for (int tries = 0; tries < 100 && title.find(wanted) == std::string::npos; ++tries) {
    std::this_thread::sleep_for(50ms);
    title = xdotool({"getwindowname", window_id});
  }
  EXPECT_EQ(title, "ValtrendEGA - " + wanted + "\n") << read_text(root_ / "first.log");

  if (auto import = find_program("import")) {
    // The strip holds the notice in yellow; the picture above it is the
    // text screen's.
    std::this_thread::sleep_for(300ms);
    Child grab({import->string(), "-window", window_id, "-depth", "8",
                "ppm:" + (root_ / "first.ppm").string()},
               root_, {{"DISPLAY", display_}}, root_ / "import.log");
    EXPECT_EQ(grab.wait(15s), 0) << read_text(root_ / "import.log");
    const auto capture = read_ppm(root_ / "first.ppm");
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->height, 496);
    int yellow = 0;
    for (int y = 481; y < 495; ++y) {
      for (int x = 0; x < 640; ++x) {
        yellow += capture->rgb[std::size_t(y) * capture->width + x] == kPalette[14];
      }
    }
    EXPECT_GT(yellow, 100) << "no notice in the strip";
  }

  // The same wait again on Enter while the folder is missing; once it is
  // made, Enter leads on to the file's name, its fund count and its fund.
  xdotool({"key", "--delay", "60", "Return"});
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(fs::exists(home / "C"));
  fs::create_directories(home / "C");
  xdotool({"key", "--delay", "60", "Return"});
  xdotool({"type", "--delay", "60", "NEW"});
  xdotool({"key", "--delay", "60", "Return", "1", "Return"});
  xdotool({"type", "--delay", "60", "FUND"});
  xdotool({"key", "--delay", "60", "Return"});
  for (int tries = 0; tries < 200 && !fs::exists(home / "C" / "NEW"); ++tries) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(read_text(home / "C" / "NEW").substr(0, 3), "1,0") << read_text(root_ / "first.log");
}

}  // namespace
}  // namespace vt::services
#endif
