// The window: the screen scaled into an SDL2 window, keys from the real
// keyboard (or a key script played as if typed), and the bell as a tone.
#include "services/window/window_frontend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "services/display.h"
#include "services/notice_strip.h"
#include "services/render.h"
#include "services/text_out.h"
#include "services/window/key_mapping.h"
#include "services/window/screen_picture.h"

namespace vt::services::window {
namespace {

// Blinking text and the line-read cursor change phase every 16 frames of
// the original 60 Hz display: a little under two cycles a second.
constexpr std::uint64_t kBlinkHalfPeriodMs = 267;
// While a program only polls for keys the window redraws at most this often.
constexpr std::uint64_t kPollRedrawMs = 16;
// After this many empty polls in a row with nothing new on the screen, a
// poll waits a little for an event instead of spinning.
constexpr int kIdlePolls = 64;
constexpr int kIdlePollWaitMs = 5;

constexpr int kBellRate = 22050;
constexpr int kBellHz = 880;
constexpr int kBellMs = 200;

// The reason SDL gives for a failure, or `fallback` when it gives none.
std::string sdl_reason(const char* fallback) {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : fallback;
}

// SDL falls back on drivers that draw nowhere when no display answers; a
// window there would wait for keys no one can type. They are taken only
// when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool shows_on_a_display(const char* driver) {
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && std::string(asked).find(name) != std::string::npos;
}

// Unless the user names a video driver, SDL tries only the display systems
// the environment names, so that a missing display is reported at once and
// no other system is tried (and heard from) in vain.
void choose_video_drivers() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return;
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  std::string drivers;
  if (x11 && *x11) drivers = "x11";
  if (wayland && *wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// What SDL and the libraries under it would say on standard error (a display
// system not there, a sound server not answering) is kept from the user for
// the life of the object: the window's own sentence says what matters. When
// a library ends the process meanwhile (Xlib does when the display drops the
// connection), standard error comes back for one sentence that says so.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    static const bool registered = std::atexit(speak_at_exit) == 0;
    (void)registered;
    if (outermost_ < 0) outermost_ = saved_;
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ == outermost_) outermost_ = -1;
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  static void speak_at_exit() {
    if (outermost_ < 0) return;
    std::fflush(stderr);
    dup2(outermost_, STDERR_FILENO);
    std::fprintf(stderr,
                 "%s: the display closed the window's connection; run with --headless "
                 "--keys FILE to use the scripted mode.\n",
                 program_invocation_short_name);
    std::fflush(stderr);
  }

  int saved_ = -1;
  static inline int outermost_ = -1;  // standard error as it was, while quiet
};

void no_log(void*, int, SDL_LogPriority, const char*) {}

// SDL wakes its own wait for events by sending an event to the window over a
// second connection to the X display. The server may carry out the window's
// destruction, sent over the first, before that event, and answer it with an
// error that Xlib's default handler turns into the end of the process (status
// 1) while the window is being closed. Errors met once the window is closing
// are about a window that is going anyway and are passed over; any other
// error still goes to the handler that was there before.
class XErrorsWhileClosing {
 public:
  // Called before SDL opens the display, so that SDL's own handler passes
  // errors on to ours.
  static void install() {
    if (installed_) return;
    const char* display = SDL_getenv("DISPLAY");
    if (!display || !*display) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return;
    auto* set = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler"));
    if (!set) return;
    previous_ = set(&handle);
    installed_ = true;
  }
  static void closing(bool now) { closing_ = now; }

 private:
  using Handler = int (*)(void*, void*);
  static int handle(void* display, void* error) {
    if (closing_ || !previous_) return 0;
    return previous_(display, error);
  }
  static inline bool installed_ = false;
  static inline bool closing_ = false;
  static inline Handler previous_ = nullptr;
};

// Where the picture and the strip of notices below it go in a window of a
// given size: the shape of both kept, as large as fits, centred; the rest of
// the window black. At a whole scale the picture fills the window's top and
// the strip its bottom. For each pixel of the picture's rectangle the
// picture's column and row it shows, and for each row of the strip's the
// strip's row (nearest pixel).
struct View {
  SDL_Rect area{0, 0, 0, 0};   // the picture
  SDL_Rect strip{0, 0, 0, 0};  // the strip, as wide as the picture, below it
  std::vector<int> column_of;  // per pixel column of the area (and the strip)
  std::vector<int> row_of;     // per pixel row of the area
  std::vector<int> strip_row_of;

  View() = default;
  View(int window_width, int window_height, int shown_width, int shown_height) {
    const double scale =
        std::min(static_cast<double>(window_width) / shown_width,
                 static_cast<double>(window_height) / (shown_height + kStripHeight));
    area.w = std::clamp(static_cast<int>(shown_width * scale), 1, std::max(1, window_width));
    area.h = std::clamp(static_cast<int>(shown_height * scale), 1, std::max(1, window_height));
    strip.w = area.w;
    strip.h = std::clamp(static_cast<int>(kStripHeight * scale), 1, std::max(1, window_height));
    area.x = (window_width - area.w) / 2;
    area.y = std::max(0, (window_height - area.h - strip.h) / 2);
    strip.x = area.x;
    strip.y = area.y + area.h;
    column_of.resize(static_cast<std::size_t>(area.w));
    row_of.resize(static_cast<std::size_t>(area.h));
    strip_row_of.resize(static_cast<std::size_t>(strip.h));
    for (int x = 0; x < area.w; ++x)
      column_of[x] = static_cast<int>(std::int64_t{x} * kWidth / area.w);
    for (int y = 0; y < area.h; ++y)
      row_of[y] = static_cast<int>(std::int64_t{y} * kHeight / area.h);
    for (int y = 0; y < strip.h; ++y)
      strip_row_of[y] = static_cast<int>(std::int64_t{y} * kStripHeight / strip.h);
  }
  // The first pixel of the area showing picture column (row) `from` or later.
  static int first_showing(const std::vector<int>& map, int from) {
    return static_cast<int>(std::lower_bound(map.begin(), map.end(), from) - map.begin());
  }
};

// The window title; a notice follows it after a dash.
constexpr const char* kWindowTitle = "ValtrendEGA";
// The strip's colours: a standing notice, and the page's caption.
constexpr int kNoticeColour = 14;
constexpr int kCaptionColour = 7;

class WindowFrontend : public Frontend {
 public:
  explicit WindowFrontend(const WindowOptions& options)
      : options_(options), script_(options.script, options.snapshot_folder) {}
  ~WindowFrontend() override;

  bool open(std::string& error);

  std::optional<Key> next_key(const Display& display, bool wait) override;
  void bell() override;
  void line_input(bool active) override;
  void present(const Display& display) override;
  // Shows the notice in the strip below the picture, and in the window
  // title after the program's name.
  void notice(std::string_view text) override;

 private:
  // What the user did, in order: keys, and F12 pictures taken when the
  // program has handled every key typed before them.
  struct Input {
    bool picture = false;
    Key key;
  };

  std::optional<Key> key_at_hand(const Display& display, bool wait);
  std::optional<Key> next_script_key(const Display& display);
  // The next key of the inbox; pictures met on the way are taken.
  std::optional<Key> take_key(const Display& display);
  void collect_keys();
  // Handles the events at hand, or waits up to `timeout_ms` for the first.
  void handle_events(int timeout_ms);
  void handle_event(const SDL_Event& event);
  void take_picture(const Display& display);
  void toggle_full_screen();

  // The clock of the blink: the options' clock, or SDL's.
  std::uint64_t now_ms() const {
    return options_.clock_ms ? options_.clock_ms() : SDL_GetTicks64();
  }
  bool blink_phase() const { return (now_ms() / kBlinkHalfPeriodMs) % 2 == 0; }
  bool blink_matters() const { return has_blink_ || line_input_; }
  int ms_to_next_phase() const;
  // How long a wait may last before the screen or the strip changes by
  // time alone; `longest` when nothing is due sooner.
  int ms_to_next_change(int longest) const;
  // What the strip is to show now, and in which colour.
  std::pair<std::string, int> strip_now(const Display& display) const;
  void draw_strip(const std::vector<std::uint8_t>& strip);
  bool redraw_due(const Display& display) const;
  // Shows the screen: only the pixels that differ from what the window
  // shows, unless the whole window must be drawn again.
  void redraw(const Display& display);
  std::vector<std::uint8_t> next_frame(const Display& display, bool phase,
                                       std::array<bool, kRows>& may_differ) const;
  bool prepare_surface();
  // Draws the picture's columns [x0, x1) of rows [y0, y1) into the surface
  // and returns the window rectangle they cover (empty when none).
  SDL_Rect draw_part(const std::vector<std::uint8_t>& frame, int x0, int x1, int y0, int y1);
  void open_audio();

  WindowOptions options_;
  ScriptPlayer script_;
  KeyTranslator keys_;
  std::deque<Input> inbox_;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's, valid until its size changes
  View view_;
  std::array<Uint32, 16> colours_{};
  std::vector<std::uint8_t> shown_;  // the frame the window shows

  bool drawn_ = false;
  bool whole_ = true;  // the whole window is to be drawn again
  std::uint64_t drawn_version_ = 0;
  bool drawn_phase_ = true;
  bool drawn_line_input_ = false;
  int drawn_cursor_row_ = 0;  // where the cursor shows, 0 when it does not
  NoticeStrip strip_;
  std::pair<std::string, int> drawn_strip_;
  std::uint64_t last_redraw_ms_ = 0;
  bool has_blink_ = false;
  bool line_input_ = false;
  bool full_screen_ = false;
  int empty_polls_ = 0;

  bool audio_tried_ = false;
  SDL_AudioDeviceID audio_ = 0;
  std::vector<std::int16_t> tone_;
};

WindowFrontend::~WindowFrontend() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  QuietStandardError quiet;
  XErrorsWhileClosing::closing(true);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  XErrorsWhileClosing::closing(false);
}

bool WindowFrontend::open(std::string& error) {
  QuietStandardError quiet;
  SDL_LogSetOutputFunction(no_log, nullptr);
  // Ctrl+C in the terminal ends the program as usual; the saves are atomic.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window's own framebuffer, so that a change of a few cells sends only
  // those cells to the display.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  choose_video_drivers();
  XErrorsWhileClosing::install();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = sdl_reason("the video system did not start");
    return false;
  }
  if (!shows_on_a_display(SDL_GetCurrentVideoDriver())) {
    error = "no display was found";
    return false;
  }
  // The shape shown: 4:3 like the original monitor, or square pixels.
  const int shown_width = kWidth;
  const int shown_height = options_.square_pixels ? kHeight : kWidth * 3 / 4;
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0) {
    scale = first_window_scale(usable.w, usable.h, options_.square_pixels);
  }
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             shown_width * scale, (shown_height + kStripHeight) * scale,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = sdl_reason("no window was made");
    return false;
  }
  SDL_SetWindowMinimumSize(window_, shown_width / 2, (shown_height + kStripHeight) / 2);
  if (!prepare_surface()) {
    error = sdl_reason("the window cannot be drawn");
    return false;
  }
  SDL_StartTextInput();
  return true;
}

bool WindowFrontend::prepare_surface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  const int shown_height = options_.square_pixels ? kHeight : kWidth * 3 / 4;
  view_ = View(surface_->w, surface_->h, kWidth, shown_height);
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const std::uint32_t rgb = kPalette[i];
    colours_[i] = SDL_MapRGB(surface_->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  whole_ = true;
  return true;
}

int WindowFrontend::ms_to_next_phase() const {
  const std::uint64_t now = now_ms();
  return static_cast<int>(kBlinkHalfPeriodMs - now % kBlinkHalfPeriodMs) + 1;
}

int WindowFrontend::ms_to_next_change(int longest) const {
  int timeout = blink_matters() ? std::min(longest, ms_to_next_phase()) : longest;
  const NoticeStrip::Time now(now_ms());
  if (const auto change = strip_.next_change(now)) {
    timeout = std::min<std::int64_t>(timeout, (*change - now).count() + 1);
  }
  return std::max(1, timeout);
}

std::pair<std::string, int> WindowFrontend::strip_now(const Display& display) const {
  const NoticeStrip::Time now(now_ms());
  return {strip_.line(display, now), strip_.notice_stands(now) ? kNoticeColour : kCaptionColour};
}

bool WindowFrontend::redraw_due(const Display& display) const {
  if (!drawn_ || whole_ || display.version() != drawn_version_) return true;
  if (line_input_ != drawn_line_input_) return true;
  if (strip_now(display) != drawn_strip_) return true;
  return blink_matters() && blink_phase() != drawn_phase_;
}

void WindowFrontend::draw_strip(const std::vector<std::uint8_t>& strip) {
  const int bytes = surface_->format->BytesPerPixel;
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  const SDL_Rect& r = view_.strip;
  for (int y = 0; y < r.h && r.y + y < surface_->h; ++y) {
    const std::uint8_t* source = &strip[static_cast<std::size_t>(view_.strip_row_of[y]) * kWidth];
    std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(r.y + y) * surface_->pitch +
                        static_cast<std::ptrdiff_t>(r.x) * bytes;
    for (int x = 0; x < r.w; ++x, out += bytes) {
      const Uint32 colour = colours_[source[view_.column_of[x]] & 15];
      std::memcpy(out, &colour, static_cast<std::size_t>(bytes));
    }
  }
}

SDL_Rect WindowFrontend::draw_part(const std::vector<std::uint8_t>& frame, int x0, int x1, int y0,
                                   int y1) {
  const int left = View::first_showing(view_.column_of, x0);
  const int right = View::first_showing(view_.column_of, x1);
  const int top = View::first_showing(view_.row_of, y0);
  const int bottom = View::first_showing(view_.row_of, y1);
  if (left >= right || top >= bottom) return SDL_Rect{0, 0, 0, 0};
  const int bytes = surface_->format->BytesPerPixel;
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* source = &frame[static_cast<std::size_t>(view_.row_of[y]) * kWidth];
    std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(view_.area.y + y) * surface_->pitch +
                        static_cast<std::ptrdiff_t>(view_.area.x + left) * bytes;
    if (bytes == 4) {
      auto* row = reinterpret_cast<Uint32*>(out);
      for (int x = left; x < right; ++x) *row++ = colours_[source[view_.column_of[x]] & 15];
    } else {
      for (int x = left; x < right; ++x, out += bytes) {
        const Uint32 colour = colours_[source[view_.column_of[x]] & 15];
        std::memcpy(out, &colour, static_cast<std::size_t>(bytes));
      }
    }
  }
  return SDL_Rect{view_.area.x + left, view_.area.y + top, right - left, bottom - top};
}

// The frame the window is to show, and which text rows of it may differ
// from what it shows: all of them, unless the screen is as it was drawn and
// only the blink phase or the cursor moved on, which changes only the rows
// holding blinking text and the cursor's rows, drawn again alone.
std::vector<std::uint8_t> WindowFrontend::next_frame(const Display& display, bool phase,
                                                     std::array<bool, kRows>& may_differ) const {
  const bool cursor = line_input_ && phase;
  may_differ.fill(true);
  if (whole_ || shown_.size() != static_cast<std::size_t>(kWidth) * kHeight ||
      display.version() != drawn_version_) {
    return window_frame(display, phase, cursor);
  }
  const bool text = display.mode() == Mode::Text;
  for (int row = 1; row <= kRows; ++row) {
    bool blinking = false;
    for (int col = 1; text && col <= kCols && !blinking; ++col) {
      blinking = display.cell(row, col).fg >= 16;
    }
    may_differ[row - 1] = blinking || row == drawn_cursor_row_ || row == display.row();
  }
  std::vector<std::uint8_t> frame = shown_;
  if (text) {
    Picture picture(std::move(frame));
    for (int row = 1; row <= kRows; ++row) {
      if (may_differ[row - 1]) render_text_rows(picture, display, phase, row, row);
    }
    frame = std::move(picture).take_pixels();
  } else {
    const std::size_t band = static_cast<std::size_t>(kWidth) * kCellHeight;
    for (int row = 1; row <= kRows; ++row) {
      if (!may_differ[row - 1]) continue;
      const auto from = display.picture().begin() + static_cast<std::ptrdiff_t>(band * (row - 1));
      std::copy(from, from + static_cast<std::ptrdiff_t>(band),
                frame.begin() + static_cast<std::ptrdiff_t>(band * (row - 1)));
    }
  }
  if (cursor) render_cursor(frame, display, display.row(), display.col());
  return frame;
}

void WindowFrontend::redraw(const Display& display) {
  const bool phase = blink_phase();
  if (!surface_ && !prepare_surface()) return;
  std::array<bool, kRows> may_differ{};
  std::vector<std::uint8_t> frame = next_frame(display, phase, may_differ);
  has_blink_ = false;
  if (display.mode() == Mode::Text) {
    for (const Cell& cell : display.cells()) {
      if (cell.fg >= 16) {
        has_blink_ = true;
        break;
      }
    }
  }
  auto strip = strip_now(display);
  const bool strip_changed = strip != drawn_strip_;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  if (whole_ || shown_.size() != frame.size()) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    draw_part(frame, 0, kWidth, 0, kHeight);
    draw_strip(render_strip(display.font(), strip.first, strip.second));
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    SDL_UpdateWindowSurface(window_);
  } else {
    // Only the changed span of each text row goes to the display: at a line
    // read, the blinking cursor is one cell.
    std::vector<SDL_Rect> changed;
    for (int band = 0; band < kRows; ++band) {
      if (!may_differ[band]) continue;
      int first = kWidth;
      int last = -1;
      for (int y = band * kCellHeight; y < (band + 1) * kCellHeight; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * kWidth;
        for (int x = 0; x < kWidth; ++x) {
          if (frame[start + x] != shown_[start + x]) {
            first = std::min(first, x);
            last = std::max(last, x);
          }
        }
      }
      if (last < 0) continue;
      const SDL_Rect rect =
          draw_part(frame, first, last + 1, band * kCellHeight, (band + 1) * kCellHeight);
      if (rect.w > 0 && rect.h > 0) changed.push_back(rect);
    }
    if (strip_changed) {
      draw_strip(render_strip(display.font(), strip.first, strip.second));
      changed.push_back(view_.strip);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (!changed.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
  }
  shown_ = std::move(frame);
  drawn_ = true;
  whole_ = false;
  drawn_version_ = display.version();
  drawn_phase_ = phase;
  drawn_line_input_ = line_input_;
  drawn_cursor_row_ = line_input_ && phase ? display.row() : 0;
  drawn_strip_ = std::move(strip);
  last_redraw_ms_ = now_ms();
}

void WindowFrontend::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw SessionEnd(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw SessionEnd(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          surface_ = nullptr;  // made again at the new size
          whole_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          whole_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) toggle_full_screen();
      } else if (event.key.keysym.sym == SDLK_F12) {
        if (event.key.repeat == 0) {
          keys_.flush();
          collect_keys();
          inbox_.push_back(Input{true, Key{}});
        }
      } else {
        keys_.key_down(event.key.keysym.sym, event.key.keysym.mod);
        collect_keys();
      }
      break;
    case SDL_TEXTINPUT:
      keys_.text(event.text.text);
      collect_keys();
      break;
    default:
      break;
  }
}

void WindowFrontend::handle_events(int timeout_ms) {
  SDL_Event event;
  if (timeout_ms > 0) {
    if (SDL_WaitEventTimeout(&event, timeout_ms)) handle_event(event);
  }
  while (SDL_PollEvent(&event)) handle_event(event);
  keys_.flush();
  collect_keys();
}

void WindowFrontend::collect_keys() {
  while (auto key = keys_.pop()) inbox_.push_back(Input{false, *key});
}

std::optional<Key> WindowFrontend::take_key(const Display& display) {
  while (!inbox_.empty()) {
    const Input input = inbox_.front();
    inbox_.pop_front();
    if (!input.picture) return input.key;
    take_picture(display);
  }
  return std::nullopt;
}

void WindowFrontend::notice(std::string_view text) {
  strip_.notice(text);
  const std::string title = std::string(kWindowTitle) + " - " + std::string(text);
  SDL_SetWindowTitle(window_, title.c_str());
}

void WindowFrontend::take_picture(const Display& display) {
  std::string line;
  try {
    const std::string path = save_screen_picture(display, ".", std::time(nullptr));
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(path, ec).lexically_normal();
    line = "the picture of the screen is " + (ec ? path : where.string());
  } catch (const std::exception& e) {
    line = std::string("the screen could not be saved: ") + e.what();
  }
  standard_error() << line << "\n";
  notice(line);
}

void WindowFrontend::toggle_full_screen() {
  full_screen_ = !full_screen_;
  SDL_SetWindowFullscreen(window_, full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  surface_ = nullptr;
  whole_ = true;
}

std::optional<Key> WindowFrontend::next_script_key(const Display& display) {
  const std::optional<Key> key = script_.next_key(display);
  if (!key) return std::nullopt;
  // Show the screen, then let the delay pass with the window alive; keys
  // typed meanwhile are not part of the demonstration.
  if (redraw_due(display)) redraw(display);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::milliseconds(std::max(0, options_.key_delay_ms));
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    int timeout = std::max(0, static_cast<int>(left.count()));
    if (timeout > 0) timeout = ms_to_next_change(timeout);
    handle_events(timeout);
    while (take_key(display)) {
    }
    if (redraw_due(display)) redraw(display);
    if (Clock::now() >= until) break;
  }
  return key;
}

std::optional<Key> WindowFrontend::next_key(const Display& display, bool wait) {
  std::optional<Key> key = key_at_hand(display, wait);
  if (key) strip_.key_read(NoticeStrip::Time(now_ms()));
  return key;
}

std::optional<Key> WindowFrontend::key_at_hand(const Display& display, bool wait) {
  if (options_.play_script && !script_.finished()) {
    if (auto key = next_script_key(display)) return key;
  }
  handle_events(0);
  if (auto key = take_key(display)) {
    empty_polls_ = 0;
    return key;
  }
  if (!wait) {
    // A program polling for keys while it works: keep the window current
    // without redrawing on every poll, and do not spin when it only waits.
    if (display.version() != drawn_version_) empty_polls_ = 0;
    if (redraw_due(display) && (!drawn_ || now_ms() - last_redraw_ms_ >= kPollRedrawMs)) {
      redraw(display);
    }
    if (++empty_polls_ >= kIdlePolls) {
      if (SDL_WaitEventTimeout(nullptr, kIdlePollWaitMs)) handle_events(0);
    }
    return take_key(display);
  }
  empty_polls_ = 0;
  for (;;) {
    if (redraw_due(display)) redraw(display);
    // Nothing to do until an event comes, the blink changes phase or the
    // strip's notice ends.
    const int timeout = ms_to_next_change(1000);
    handle_events(timeout);
    if (auto key = take_key(display)) return key;
  }
}

void WindowFrontend::line_input(bool active) {
  line_input_ = active;
}

void WindowFrontend::present(const Display& display) {
  // The program has ended: snapshots the script asks for before its next
  // key show the screen as the program left it.
  if (options_.play_script) script_.write_due_snapshots(display);
  redraw(display);
  SDL_PumpEvents();
}

void WindowFrontend::open_audio() {
  audio_tried_ = true;
  QuietStandardError quiet;
  // No sound device means a silent bell, never a failure.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kBellRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = nullptr;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // A square wave like the PC speaker, faded in and out to spare the clicks.
  const int samples = kBellRate * kBellMs / 1000;
  const int fade = kBellRate / 200;
  const int half_wave = kBellRate / (2 * kBellHz);
  tone_.resize(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const int level = (i / half_wave) % 2 == 0 ? 5000 : -5000;
    const int edge = std::min({i, samples - 1 - i, fade});
    tone_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(level * edge / fade);
  }
}

void WindowFrontend::bell() {
  if (!audio_tried_) open_audio();
  if (audio_ == 0) return;
  const Uint32 bytes = static_cast<Uint32>(tone_.size() * sizeof(std::int16_t));
  // Bells rung in a burst do not pile up into seconds of sound.
  if (SDL_GetQueuedAudioSize(audio_) > bytes / 2) return;
  SDL_QueueAudio(audio_, tone_.data(), bytes);
  SDL_PauseAudioDevice(audio_, 0);
}

}  // namespace

int first_window_scale(int usable_width, int usable_height, bool square_pixels) {
  const int shown_height = (square_pixels ? kHeight : kWidth * 3 / 4) + kStripHeight;
  return std::max(1, std::min(usable_width / kWidth, usable_height / shown_height));
}

std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error) {
  auto window = std::make_unique<WindowFrontend>(options);
  if (!window->open(error)) return nullptr;
  return window;
}

}  // namespace vt::services::window
