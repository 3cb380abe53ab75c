// The window front-end on SDL's off-screen video driver: keys, closing, key
// scripts, F12 pictures, the shape on screen and the idle wait, all without
// a real display.
#ifdef VT_HAVE_WINDOW
#include "services/window/window_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "services/display.h"
#include "services/host_io.h"
#include "services/png_io.h"
#include "services/render.h"
#include "services/snapshot.h"
#include "services/window/screen_picture.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for the life of the object and puts the old
// values back afterwards.
class ScopedEnv {
 public:
  // The old value is copied before setenv can invalidate getenv's pointer, and only on the first
  // call for a name. Setting a variable again, as the bell test does, therefore still restores
  // what stood there before the object existed.
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value, 1);
  }
  // Goes through set so that the old value is saved, then removes the variable: an empty variable
  // is not the same as an absent one.
  void unset(const char* name) {
    set(name, "");
    unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is removed rather than set to an
  // empty string.
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// The video and input libraries that SDL loads keep allocations of their own
// and are unloaded at SDL_Quit, which the leak checker cannot tell from lost
// memory. What the window allocates itself is freed by its destructor and
// checked in the tests that need no SDL.
void ignore_library_leaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
  // Disabling nests and counts for the calling thread, so each call with true needs one with false
  // on the same thread. Allocations made in between are left out of the leak report.
  if (ignore) {
    __lsan_disable();
  } else {
    __lsan_enable();
  }
#else
  (void)ignore;
#endif
}

class WindowFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, since SDL's libraries allocate as soon as a window opens.
    ignore_library_leaks(true);
    // The drivers have to be chosen before open_window, because SDL reads these variables when it
    // starts. The audio driver named here does not exist, so tests run without sound.
    env_.set("SDL_VIDEODRIVER", "offscreen");
    env_.set("SDL_RENDER_DRIVER", "software");
    env_.set("SDL_AUDIODRIVER", "none-such");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process number keep tests that run at the same time apart.
    folder_ = fs::temp_directory_path() /
              ("vt_window_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    // An aborted run with the same process number may have left files that would upset the picture
    // counts.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    old_cwd_ = fs::current_path();
    fs::current_path(folder_);  // F12 pictures go to the current directory
  }
  void TearDown() override {
    // The window goes first, while its drivers are still set and the leak checker is still off.
    // The current directory is then left before it is removed; env_ restores the environment last,
    // when the fixture is destroyed.
    window_.reset();
    fs::current_path(old_cwd_);
    fs::remove_all(folder_);
    ignore_library_leaks(false);
  }

  Frontend& open(WindowOptions options = {}) {
    std::string error;
    window_ = window::open_window(options, error);
    if (!window_) {
      ADD_FAILURE() << "the off-screen window did not open: " << error;
      throw std::runtime_error(error);
    }
    return *window_;
  }

  // Queues only the key press. For a letter SDL sends the character as a separate text event,
  // which tests add with push_text. SDL_PushEvent copies the event, so a local one will do.
  static void push_key_down(SDL_Keycode sym, std::uint16_t mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  static void push_text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut and still ends in a zero byte.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    SDL_PushEvent(&event);
  }

  std::vector<fs::path> pictures() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // Finding the prefix with rfind at position 0 is a starts-with test; it leaves out snapshots
      // such as same.png in the same folder.
      if (name.rfind("vtr-", 0) == 0 && entry.path().extension() == ".png") {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // What the window shows, as 0xRRGGBB pixels of its whole area.
  static std::vector<std::uint32_t> window_pixels(int& width, int& height) {
    // The Frontend does not hand out its SDL window, so it is looked up by number, trying 1 to 15.
    SDL_Window* window = SDL_GetWindowFromID(1);
    for (Uint32 id = 2; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
    // This surface belongs to the window and must not be freed here; only the converted copy is.
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    // An empty result means failure and leaves width and height alone, so callers check for it
    // before indexing.
    if (!shown) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    width = argb->w;
    height = argb->h;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      // Copied row by row because a surface row may be padded: pitch can be more than width * 4.
      std::memcpy(&pixels[static_cast<std::size_t>(y) * width],
                  static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                  static_cast<std::size_t>(width) * 4);
    }
    SDL_FreeSurface(argb);
    // Clears the alpha byte so that pixels compare equal to kPalette entries.
    for (auto& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }

  // Declared before window_ and so destroyed after it: the window never outlives the environment
  // it was opened in.
  ScopedEnv env_;
  fs::path folder_;
  fs::path old_cwd_;
  std::unique_ptr<Frontend> window_;
  Display display_;
};

TEST(WindowOpen, NoDisplayGivesNullWithAReason) {
  struct Case {
    const char* what;
    const char* video_driver;  // null: not set
    const char* display;       // null: not set
  };
  const Case cases[] = {
      {"a driver that does not exist", "none-such", nullptr},
      {"an X display no server answers", nullptr, ":59999"},
      // SDL would fall back on a driver that shows nothing; a window there
      // would wait for keys forever.
      {"no display at all", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    env.unset("WAYLAND_DISPLAY");
    if (c.video_driver) {
      env.set("SDL_VIDEODRIVER", c.video_driver);
    } else {
      env.unset("SDL_VIDEODRIVER");
    }
    if (c.display) {
      env.set("DISPLAY", c.display);
    } else {
      env.unset("DISPLAY");
    }
    std::string error;
    ignore_library_leaks(true);
    auto window = window::open_window(WindowOptions{}, error);
    ignore_library_leaks(false);
    EXPECT_EQ(window, nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(WindowFrontendTest, KeysArriveInTheOrderTyped) {
  Frontend& window = open();
  // Ten events give six keys. The press of c yields nothing until its text arrives, and with Alt
  // held the key counts while its text b is dropped.
  push_key_down(SDLK_UP);
  push_key_down(SDLK_c);
  push_text("c");
  push_key_down(SDLK_b, KMOD_LALT);
  push_text("b");
  push_key_down(SDLK_KP_2);
  push_key_down(SDLK_RETURN);
  push_key_down(SDLK_e);
  push_text("\xE2\x82\xAC");  // no code page 437 character: nothing typed
  push_key_down(SDLK_s, KMOD_LALT);
  // A key is a character and a scan code. Keys without a character have 0 first, so keypad 2 gives
  // the same {0, 80} as the down arrow, and Enter is character 13.
  const std::vector<Key> expected = {{0, 72}, {'c', 0}, {0, 48}, {0, 80}, {13, 0}, {0, 31}};
  for (const Key& key : expected) {
    EXPECT_EQ(window.next_key(display_, true), key);
  }
  // Shows that the press of e and the euro sign left nothing behind.
  EXPECT_EQ(window.next_key(display_, false), std::nullopt);
}

TEST_F(WindowFrontendTest, ClosingTheWindowEndsTheSessionWithStatusZero) {
  struct Case {
    const char* what;
    SDL_Event event;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  for (const Case& c : {Case{"quit", quit}, Case{"window close", close}}) {
    // The end must come through both when next_key blocks and when it only polls.
    for (bool wait : {true, false}) {
      Frontend& window = open();
      push_text("x");
      // SDL_PushEvent takes a pointer to a non-const event, and c is const.
      SDL_Event event = c.event;
      SDL_PushEvent(&event);
      // Stays -1 if no call throws, which cannot pass for status 0.
      int status = -1;
      try {
        // Keys typed before the close are not handed out after it.
        window.next_key(display_, wait);
        // The first call may hand out x or already end the session; after two calls the end must
        // have come.
        window.next_key(display_, wait);
      } catch (const SessionEnd& end) {
        status = end.exit_status();
      }
      EXPECT_EQ(status, 0) << c.what << (wait ? " while waiting" : " while polling");
      window_.reset();
    }
  }
}

TEST_F(WindowFrontendTest, AKeyScriptPlaysFirstThenRealKeysFollow) {
  WindowOptions options;
  options.play_script = true;
  options.snapshot_folder = (folder_ / "snaps").string();
  fs::create_directories(options.snapshot_folder);
  // Steps c and up set only a key and keep the default kind; a snapshot step has to set its kind.
  ScriptStep c;
  c.key = Key{'c', 0};
  ScriptStep snap;
  snap.kind = ScriptStep::Kind::Snap;
  snap.snap_name = "first";
  ScriptStep up;
  up.key = Key{0, 72};
  options.script = {c, snap, up};
  Frontend& window = open(options);

  push_text("q");  // typed during the demonstration: not part of it
  EXPECT_EQ(window.next_key(display_, true), (Key{'c', 0}));
  // Stands for what a program does with the key. The snapshot after c has to show it, so it cannot
  // be taken when c is handed out, only on the next call.
  display_.print("C");
  EXPECT_FALSE(fs::exists(fs::path(options.snapshot_folder) / "first.txt"));
  // This call first writes the due snapshot, then returns the next scripted key, even without
  // waiting.
  EXPECT_EQ(window.next_key(display_, false), (Key{0, 72}));
  std::ifstream text(fs::path(options.snapshot_folder) / "first.txt");
  std::string first_line;
  std::getline(text, first_line);
  // The C printed after the first key is in the file, so the snapshot was taken after the key was
  // handled.
  EXPECT_EQ(first_line.substr(0, 1), "C");

  // The script is used up and the q typed meanwhile is gone; only keys pushed from now on count.
  EXPECT_EQ(window.next_key(display_, false), std::nullopt);
  push_text("z");
  EXPECT_EQ(window.next_key(display_, true), (Key{'z', 0}));
}

TEST_F(WindowFrontendTest, ScriptedKeysComeAtTheKeyDelay) {
  WindowOptions options;
  options.play_script = true;
  options.key_delay_ms = 60;
  ScriptStep a;
  a.key = Key{'a', 0};
  options.script = {a, a, a};
  Frontend& window = open(options);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window.next_key(display_, true), (Key{'a', 0}));
  // Three keys at 60 ms each: the first is delayed too, or the total would be 120. Only a lower
  // bound is checked, so a slow machine cannot fail it.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(180));
}

TEST_F(WindowFrontendTest, F12SavesThePictureASnapshotWouldOnceEarlierKeysAreHandled) {
  Frontend& window = open();
  // 31 is 16 + 15, blinking white, so the two phases give different pictures and the last checks
  // can tell them apart.
  display_.color(31, 1);
  display_.print("BLINKING");
  display_.color(14, 0);
  display_.locate(12, 30);
  push_text("a");
  // Queued between a and b: the picture is due only once a has been handled, which the program
  // shows by asking for another key.
  push_key_down(SDLK_F12);
  push_text("b");

  EXPECT_EQ(window.next_key(display_, true), (Key{'a', 0}));
  EXPECT_TRUE(pictures().empty()) << "the picture waits until the program has handled 'a'";
  display_.print("AFTER A");  // what the program did with the key
  // The picture is saved on the way to b, after AFTER A was printed. F12 itself is not returned as
  // a key.
  EXPECT_EQ(window.next_key(display_, true), (Key{'b', 0}));

  const auto found = pictures();
  ASSERT_EQ(found.size(), 1u);
  std::vector<std::uint8_t> picture;
  int width = 0, height = 0;
  ASSERT_TRUE(read_palette_png(found[0].string(), picture, width, height));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  write_snapshot(display_, folder_.string(), "same");
  std::vector<std::uint8_t> snapshot;
  ASSERT_TRUE(read_palette_png((folder_ / "same.png").string(), snapshot, width, height));
  // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would try to print the contents of two
  // 224000-pixel vectors.
  EXPECT_TRUE(picture == snapshot) << "the picture differs from the snapshot";
  EXPECT_TRUE(picture == render_frame(display_, true));
  EXPECT_FALSE(picture == render_frame(display_, false)) << "blinking text is shown";
}

TEST_F(WindowFrontendTest, TheWindowShowsTheScreenInItsShape) {
  // A blue screen with a red row 13 (pixel rows 168 to 181 of 350).
  auto paint = [](Display& display) {
    display.color(15, 1);
    display.cls();
    display.color(15, 4);
    display.locate(13, 1);
    display.print(std::string(79, ' '));
  };
  struct Case {
    bool square_pixels;
    int height;  // of the window at scale 1
    int red_y;   // inside row 13
    int blue_y;  // well above it
  };
  for (const Case& c : {Case{false, 480, 239, 215}, Case{true, 350, 175, 160}}) {
    WindowOptions options;
    options.square_pixels = c.square_pixels;
    Frontend& window = open(options);
    Display display;
    paint(display);
    window.present(display);
    int width = 0, height = 0;
    const auto pixels = window_pixels(width, height);
    ASSERT_FALSE(pixels.empty());
    // The screen's shape, and the strip of notices 16 rows high below it.
    const int scale = width / 640;
    ASSERT_EQ(width, 640 * scale);
    ASSERT_EQ(height, (c.height + 16) * scale) << "the window keeps the shape";
    auto at = [&](int x, int y) { return pixels[(y * scale) * width + x * scale]; };
    EXPECT_EQ(at(320, c.red_y), kPalette[4]) << c.square_pixels;
    EXPECT_EQ(at(320, c.blue_y), kPalette[1]) << c.square_pixels;
    EXPECT_EQ(at(636, c.red_y), kPalette[1]) << "column 80 stays blue";
    window_.reset();
  }
}

// A window wider or taller than the shape (drawn larger by the user, or full
// screen on a wide desktop) shows the picture and the strip of 16 rows under
// it in its middle, on black.
TEST_F(WindowFrontendTest, AWideOrTallWindowShowsThePictureInItsMiddle) {
  struct Case {
    int width, height;  // the window
    int x, y, w, h;     // where the 640 x 480 picture stands in it
  };
  for (const Case& c : {Case{1280, 496, 320, 0, 640, 480}, Case{640, 992, 0, 248, 640, 480},
                        Case{1000, 496, 180, 0, 640, 480}}) {
    Frontend& window = open();
    SDL_Window* sdl_window = SDL_GetWindowFromID(1);
    for (Uint32 id = 2; !sdl_window && id < 16; ++id) sdl_window = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl_window, nullptr);
    SDL_SetWindowSize(sdl_window, c.width, c.height);
    Display display;
    display.color(15, 1);
    display.cls();
    window.next_key(display, false);  // takes the new size
    window.present(display);
    int width = 0, height = 0;
    const auto pixels = window_pixels(width, height);
    ASSERT_EQ(width, c.width);
    ASSERT_EQ(height, c.height);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
    const std::uint32_t blue = kPalette[1];
    const int mid_x = c.x + c.w / 2;
    const int mid_y = c.y + c.h / 2;
    EXPECT_EQ(at(c.x, mid_y), blue) << c.width << "x" << c.height;
    EXPECT_EQ(at(c.x + c.w - 1, mid_y), blue) << c.width << "x" << c.height;
    EXPECT_EQ(at(mid_x, c.y), blue) << c.width << "x" << c.height;
    EXPECT_EQ(at(mid_x, c.y + c.h - 1), blue) << c.width << "x" << c.height;
    if (c.x > 0) {
      EXPECT_EQ(at(c.x - 1, mid_y), 0u) << "black on the left";
      EXPECT_EQ(at(c.x + c.w, mid_y), 0u) << "black on the right";
    }
    if (c.y > 0) {
      EXPECT_EQ(at(mid_x, c.y - 1), 0u) << "black above";
      EXPECT_EQ(at(mid_x, c.y + c.h + 16), 0u) << "black below the strip";
    }
    window_.reset();
  }
}

TEST_F(WindowFrontendTest, TheStripBelowThePictureShowsTheNoticeThenTheCaption) {
  // The strip is 16 rows below the 480 of the picture: a rule in colour 8,
  // then one row of 8 x 14 characters. The notice is yellow (14) until five
  // seconds after the next key, then the page's caption shows in grey (7).
  std::uint64_t now = 100'000;
  WindowOptions options;
  options.clock_ms = [&now] { return now; };
  Frontend& window = open(options);
  Display display;
  ASSERT_TRUE(display.set_graphics_mode());
  display.set_caption("IH");
  display.line(0, 0, 639, 349, 12);  // the picture's pixels stay its own

  // Which pixels of the strip's first two cells are lit, and in which colour.
  auto strip_cells = [&](std::uint32_t& ink, std::uint32_t& rule) {
    int width = 0, height = 0;
    const auto pixels = window_pixels(width, height);
    const int scale = width / 640;
    rule = pixels[(480 * scale) * width + 320 * scale];
    std::string lit;
    ink = kPalette[0];
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 16; ++x) {
        const std::uint32_t p = pixels[((481 + y) * scale) * width + x * scale];
        lit += p == kPalette[0] ? '.' : '#';
        if (p != kPalette[0]) ink = p;
      }
    }
    return lit;
  };
  // The same two characters drawn from the font's own bits.
  auto font_cells = [](char a, char b) {
    std::string lit;
    for (int y = 0; y < 14; ++y) {
      for (char c : {a, b}) {
        const auto bits = vga_font().glyphs[static_cast<unsigned char>(c)][y];
        for (int x = 0; x < 8; ++x) lit += (bits & (0x80 >> x)) ? '#' : '.';
      }
    }
    return lit;
  };

  std::uint32_t ink = 0, rule = 0;
  window.present(display);
  EXPECT_EQ(strip_cells(ink, rule), font_cells('I', 'H'));
  EXPECT_EQ(ink, kPalette[7]);
  EXPECT_EQ(rule, kPalette[8]);

  window.notice("OK, the notice");
  window.present(display);
  EXPECT_EQ(strip_cells(ink, rule), font_cells('O', 'K'));
  EXPECT_EQ(ink, kPalette[14]);

  push_text("a");
  ASSERT_EQ(window.next_key(display, true), (Key{'a', 0}));
  now += 4'999;
  window.present(display);
  EXPECT_EQ(strip_cells(ink, rule), font_cells('O', 'K')) << "gone before its five seconds";
  now += 1;
  window.present(display);
  EXPECT_EQ(strip_cells(ink, rule), font_cells('I', 'H')) << "the caption is back";
  EXPECT_EQ(ink, kPalette[7]);

  // The picture above the strip is the display's, pixel for pixel.
  int width = 0, height = 0;
  const auto pixels = window_pixels(width, height);
  const int scale = width / 640;
  EXPECT_EQ(pixels[0], kPalette[12]);
  EXPECT_EQ(pixels[(479 * scale) * width + 639 * scale], kPalette[12]);
  EXPECT_EQ(pixels[(479 * scale) * width + 0], kPalette[0]);
}

TEST_F(WindowFrontendTest, BlinkingTextAndTheLineCursorBlinkAtAboutTwoCyclesASecond) {
  // Cell (1, 1) holds a full block: its middle pixel shows the foreground
  // while visible. Cell (3, 5) is blank, with the cursor there during a line
  // read: the cursor rows 12 and 13 of the cell show in the foreground.
  // The window keeps time by a clock the test moves, so what each frame
  // shows is what the window decided for that moment, however slowly the
  // test runs.
  struct Case {
    const char* what;
    int fg;
    bool line_read;
    int x, y;     // picture pixel watched
    int visible;  // its colour in the visible phase
    int hidden;   // and in the hidden phase
  };
  // A steady case stands beside each blinking one, so a window that blinked everything, or drew
  // the cursor all the time, would fail. The cursor pixel is x = 35, y = 40.
  const std::vector<Case> cases = {
      {"blinking text", 31, false, 4, 7, 15, 0},
      {"steady text", 15, false, 4, 7, 15, 15},
      // The cursor takes the colour of its cell, never printed: 7.
      {"cursor during a line read", 15, true, 4 * 8 + 3, 2 * 14 + 12, 7, 0},
      {"no cursor outside a line read", 15, false, 4 * 8 + 3, 2 * 14 + 12, 0, 0},
  };
  // The phase changes every 267 ms (16 frames of the 60 Hz display): a
  // little under two cycles a second. The clock starts on a phase edge.
  constexpr std::uint64_t kHalfPeriod = 267;
  // An even multiple of the half period, so the test starts at the beginning of a visible phase.
  constexpr std::uint64_t kStart = 40 * kHalfPeriod;
  for (const Case& c : cases) {
    std::uint64_t now = kStart;
    WindowOptions options;
    options.square_pixels = true;
    // The window keeps a reference to now, so it has to be destroyed before now goes out of scope;
    // the reset at the end of the loop does that.
    options.clock_ms = [&now] { return now; };
    Frontend& window = open(options);
    Display display;
    display.color(c.fg, 0);
    display.print("\xDB");
    display.color(15, 0);
    display.locate(3, 5);
    window.line_input(c.line_read);
    int wrong = 0;
    // Samples run from 0 to 1980 ms and reach into the eighth half period, so several changes each
    // way are seen.
    for (std::uint64_t t = 0; t <= 2000; t += 30) {
      now = kStart + t;
      // Polling is also what redraws the window, so each new clock value is followed by a call
      // before the pixels are read.
      EXPECT_EQ(window.next_key(display, false), std::nullopt);
      int width = 0, height = 0;
      const auto pixels = window_pixels(width, height);
      ASSERT_FALSE(pixels.empty());
      const int scale = width / 640;
      const std::uint32_t shown = pixels[(c.y * scale) * width + c.x * scale];
      // t = 240 falls in half period 0, visible; 270 in 1, hidden; 540 in 2, visible again.
      const bool visible_phase = (t / kHalfPeriod) % 2 == 0;
      const std::uint32_t expected = kPalette[visible_phase ? c.visible : c.hidden];
      // Counts every wrong sample but reports only the first three.
      if (shown != expected && ++wrong <= 3) {
        ADD_FAILURE() << c.what << " at " << t << " ms shows " << std::hex << shown;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
    window_.reset();
  }
}

TEST_F(WindowFrontendTest, F11TogglesFullScreenAndF12AndF11AreNoKeys) {
  Frontend& window = open();
  SDL_Window* sdl_window = SDL_GetWindowFromID(1);
  ASSERT_NE(sdl_window, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  push_key_down(SDLK_F11);
  // Gives the waiting call something to return; F11 is handled on the way and yields no key
  // itself.
  push_text("1");
  EXPECT_EQ(window.next_key(display_, true), (Key{'1', 0}));
  // The desktop full-screen flag is made of more than one bit, so the masked value is compared
  // with the whole flag.
  EXPECT_EQ(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            SDL_WINDOW_FULLSCREEN_DESKTOP);
  push_key_down(SDLK_F11);
  // Saves a picture too, which lands in the test's temporary current directory.
  push_key_down(SDLK_F12);
  push_text("2");
  EXPECT_EQ(window.next_key(display_, true), (Key{'2', 0}));
  EXPECT_FALSE(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(WindowFrontendTest, SnapshotsDueWhenTheProgramEndsAreWritten) {
  WindowOptions options;
  options.play_script = true;
  options.snapshot_folder = folder_.string();
  ScriptStep snap;
  snap.kind = ScriptStep::Kind::Snap;
  snap.snap_name = "last";
  ScriptStep key;
  key.key = Key{'x', 0};
  // Copied from snap to keep its kind; only the name changes.
  ScriptStep later = snap;
  later.snap_name = "after-x";
  options.script = {snap, key, later};
  Frontend& window = open(options);
  display_.print("BYE");
  // No key is ever asked for: showing the screen is enough to write a snapshot that no key stands
  // before.
  window.present(display_);
  EXPECT_TRUE(fs::exists(folder_ / "last.png"));
  EXPECT_FALSE(fs::exists(folder_ / "after-x.png")) << "that one waits for the key x";
}

TEST_F(WindowFrontendTest, WaitingForAKeyUsesNextToNoProcessorTime) {
  Frontend& window = open();
  display_.color(31, 0);
  display_.print("blinking text keeps a redraw due now and then");
  // SDL allows events to be pushed from another thread. The delay makes next_key really wait,
  // about 800 ms.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The rest of the text is zero from the initializer, so the string is terminated.
    event.text.text[0] = 'k';
    SDL_PushEvent(&event);
  });
  // std::clock counts the processor time of the process, not the time that passes, so a sleeping
  // wait adds almost nothing.
  const std::clock_t cpu_start = std::clock();
  const auto key = window.next_key(display_, true);
  const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  // Joined before any check; leaving the test with the thread still running would end the whole
  // process.
  typist.join();
  EXPECT_EQ(key, (Key{'k', 0}));
  EXPECT_LT(cpu_ms, 300.0) << "busy waiting";
}

TEST_F(WindowFrontendTest, PollingWithoutKeysDoesNotSpin) {
  Frontend& window = open();
  const std::clock_t cpu_start = std::clock();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) {
    // Without waiting, the call returns empty-handed again and again for 600 ms. It must pause a
    // little itself, or the loop would use nearly all of that as processor time.
    EXPECT_EQ(window.next_key(display_, false), std::nullopt);
  }
  const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  EXPECT_LT(cpu_ms, 300.0);
}

TEST_F(WindowFrontendTest, TheBellNeitherFailsNorHoldsUpTheProgram) {
  // No sound device at all, and SDL's silent device that plays in real time.
  for (const char* audio : {"none-such", "dummy"}) {
    // Replaces the driver from SetUp and has to come before open, when SDL picks its audio driver.
    env_.set("SDL_AUDIODRIVER", audio);
    Frontend& window = open();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) window.bell();
    // One limit for all five bells together: a bell may start a tone but not wait for it to end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
        << "five bells waited for their tones with " << audio;
    push_text("k");
    EXPECT_EQ(window.next_key(display_, true), (Key{'k', 0})) << audio;
    window_.reset();
  }
}

TEST(ScreenPicture, NamedAfterTheLocalDateAndTime) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* name;
  };
  for (const Case& c : {Case{2026, 12, 22, 10, 45, 12, "vtr-20261222-104512.png"},
                        Case{2027, 1, 2, 3, 4, 5, "vtr-20270102-030405.png"}}) {
    std::tm when{};
    when.tm_year = c.year - 1900;
    when.tm_mon = c.month - 1;
    when.tm_mday = c.day;
    when.tm_hour = c.hour;
    when.tm_min = c.minute;
    when.tm_sec = c.second;
    EXPECT_EQ(window::screen_picture_name(when), c.name);
  }
}

TEST(ScreenPicture, ASecondPictureInTheSameSecondKeepsTheFirst) {
  const fs::path folder = fs::temp_directory_path() / ("vt_pictures_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Display display;
  display.print("ONE");
  const std::time_t now = std::time(nullptr);
  const std::string first = window::save_screen_picture(display, folder.string(), now);
  display.print(" TWO");
  const std::string second = window::save_screen_picture(display, folder.string(), now);
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(second).filename().string(), fs::path(first).stem().string() + "-2.png");
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(read_palette_png(first, pixels, width, height));
  EXPECT_FALSE(pixels == render_frame(display)) << "the first picture was overwritten";
  ASSERT_TRUE(read_palette_png(second, pixels, width, height));
  EXPECT_TRUE(pixels == render_frame(display));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2) << "no temporary file is left";
  fs::remove_all(folder);
}

// F12 pictures are for others to look at too: readable as the umask allows.
// They are written under a hidden temporary name first, so that a picture
// half written never shows among the pictures.
TEST(ScreenPicture, ThePictureTakesTheModeTheUmaskAllowsThroughAHiddenTemporaryFile) {
  e2e::Fixture fx;
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
  std::time_t when = 1766659512;  // any fixed moment, one second more for each case
  for (const auto& c : cases) {
    const mode_t old = ::umask(c.umask);
    Display display;
    const std::string picture = window::save_screen_picture(display, fx.root().string(), when++);
    std::string temporary;
    const int fd = create_temporary_file(fx.root().string(), temporary);
    ::umask(old);
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct stat info {};
    ASSERT_EQ(::stat(picture.c_str(), &info), 0) << picture;
    EXPECT_EQ(info.st_mode & 0777, c.mode) << "the picture, umask 0" << std::oct << c.umask;
    ASSERT_EQ(::stat(temporary.c_str(), &info), 0) << temporary;
    EXPECT_EQ(info.st_mode & 0777, c.mode) << "the temporary file, umask 0" << std::oct << c.umask;
    EXPECT_EQ(fs::path(temporary).parent_path(), fx.root());
    EXPECT_EQ(fs::path(temporary).filename().string()[0], '.') << temporary << " is not hidden";
    fs::remove(temporary);
  }
}

TEST(ScreenPicture, AFolderThatCannotBeWrittenIsReported) {
  Display display;
  const fs::path folder = fs::temp_directory_path() / "vt_pictures_missing" / "deeper";
  EXPECT_THROW(window::save_screen_picture(display, folder.string(), std::time(nullptr)),
               std::runtime_error);
  EXPECT_FALSE(fs::exists(folder));
}

// Pictures are written under a temporary name no one can plant a link at
// beforehand: a link waiting at a name the picture could take is never
// followed, and the file it points to keeps its bytes.
TEST(ScreenPicture, ALinkPlantedInTheFolderIsNotFollowed) {
  e2e::Fixture fx;
  const std::time_t now = 1766659512;  // any fixed moment
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = window::screen_picture_name(local);
  struct Case {
    const char* what;
    std::string planted;  // the name a link waits at
  };
  const std::vector<Case> cases = {
      {"the temporary name of earlier versions", "." + name + ".tmp"},
      {"the picture's own name, pointing nowhere yet", name},
  };
  for (const Case& c : cases) {
    const fs::path folder = fx.path(std::string("pictures-") + (c.planted[0] == '.' ? "t" : "n"));
    fs::create_directories(folder);
    fx.write_file("victim.txt", "keep me\n");
    fs::remove(fx.path("absent.txt"));
    const fs::path target = c.planted[0] == '.' ? fx.path("victim.txt") : fx.path("absent.txt");
    fs::create_symlink(target, folder / c.planted);

    Display display;
    display.print("PICTURE");
    const std::string path = window::save_screen_picture(display, folder.string(), now);

    EXPECT_EQ(fx.read_file("victim.txt"), "keep me\n") << c.what;
    EXPECT_FALSE(fs::exists(fx.path("absent.txt"))) << c.what << ": nothing written through it";
    EXPECT_TRUE(fs::is_symlink(folder / c.planted)) << c.what << ": the link stays as it was";
    EXPECT_FALSE(fs::is_symlink(path)) << c.what;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(read_palette_png(path, pixels, width, height)) << c.what;
    EXPECT_TRUE(pixels == render_frame(display)) << c.what;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), 2u) << c.what << ": the link and the picture, no temporary file";
  }
}

}  // namespace
}  // namespace vt::services
#endif
