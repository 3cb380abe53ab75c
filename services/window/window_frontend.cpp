// The window: the screen scaled into an SDL2 window, keys from the real
// keyboard (or a key script played as if typed), and the bell as a tone.
#include "services/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <deque>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/render.h"
#include "services/window/key_mapping.h"
#include "services/window/screen_picture.h"

namespace vt::services {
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

// Room left for the title bar and frame when the first size is chosen: the
// largest whole multiple of the shape that fits the desktop.
constexpr int kDecorations = 48;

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

 private:
  // What the user did, in order: keys, and F12 pictures taken when the
  // program has handled every key typed before them.
  struct Input {
    bool picture = false;
    Key key;
  };

  std::optional<Key> next_script_key(const Display& display);
  // The next key of the inbox; pictures met on the way are taken.
  std::optional<Key> take_key(const Display& display);
  void collect_keys();
  // Handles the events at hand, or waits up to `timeout_ms` for the first.
  void handle_events(int timeout_ms);
  void handle_event(const SDL_Event& event);
  void take_picture(const Display& display);
  void toggle_full_screen();

  bool blink_phase() const { return (SDL_GetTicks64() / kBlinkHalfPeriodMs) % 2 == 0; }
  bool blink_matters() const { return has_blink_ || line_input_; }
  int ms_to_next_phase() const;
  bool redraw_due(const Display& display) const;
  void redraw(const Display& display);
  bool create_texture();
  void open_audio();

  WindowOptions options_;
  ScriptPlayer script_;
  KeyTranslator keys_;
  std::deque<Input> inbox_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> argb_;

  bool drawn_ = false;
  bool dirty_ = true;
  std::uint64_t drawn_version_ = 0;
  bool drawn_phase_ = true;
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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool WindowFrontend::open(std::string& error) {
  // Ctrl+C in the terminal ends the program as usual; the saves are atomic.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  choose_video_drivers();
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
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(1, std::min(usable.w / shown_width, (usable.h - kDecorations) / shown_height));
  }
  window_ = SDL_CreateWindow("ValtrendEGA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             shown_width * scale, shown_height * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = sdl_reason("no window was made");
    return false;
  }
  SDL_SetWindowMinimumSize(window_, shown_width / 2, shown_height / 2);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = sdl_reason("the window cannot be drawn");
    return false;
  }
  // The logical size keeps the shape and letterboxes the rest of the window.
  SDL_RenderSetLogicalSize(renderer_, shown_width, shown_height);
  if (!create_texture()) {
    error = sdl_reason("the window cannot be drawn");
    return false;
  }
  argb_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0xFF000000u);
  SDL_StartTextInput();
  return true;
}

bool WindowFrontend::create_texture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kWidth, kHeight);
  if (!texture_) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

int WindowFrontend::ms_to_next_phase() const {
  const std::uint64_t now = SDL_GetTicks64();
  return static_cast<int>(kBlinkHalfPeriodMs - now % kBlinkHalfPeriodMs) + 1;
}

bool WindowFrontend::redraw_due(const Display& display) const {
  if (!drawn_ || dirty_ || display.version() != drawn_version_) return true;
  return blink_matters() && blink_phase() != drawn_phase_;
}

void WindowFrontend::redraw(const Display& display) {
  const bool phase = blink_phase();
  const std::vector<std::uint8_t> frame = window_frame(display, phase, line_input_ && phase);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    argb_[i] = 0xFF000000u | kPalette[frame[i] & 15];
  }
  has_blink_ = false;
  if (display.mode() == Mode::Text) {
    for (const Cell& cell : display.cells()) {
      if (cell.fg >= 16) {
        has_blink_ = true;
        break;
      }
    }
  }
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), kWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  drawn_ = true;
  dirty_ = false;
  drawn_version_ = display.version();
  drawn_phase_ = phase;
  last_redraw_ms_ = SDL_GetTicks64();
}

void WindowFrontend::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw SessionEnd(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw SessionEnd(0);
      dirty_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      dirty_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      create_texture();
      dirty_ = true;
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

void WindowFrontend::take_picture(const Display& display) {
  try {
    const std::string path = save_screen_picture(display, ".", std::time(nullptr));
    std::cerr << "screen saved as " << path << "\n";
  } catch (const std::exception& e) {
    std::cerr << "the screen could not be saved: " << e.what() << "\n";
  }
}

void WindowFrontend::toggle_full_screen() {
  full_screen_ = !full_screen_;
  SDL_SetWindowFullscreen(window_, full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  dirty_ = true;
}

std::optional<Key> WindowFrontend::next_script_key(const Display& display) {
  const std::optional<Key> key = script_.next_key(display);
  if (!key) return std::nullopt;
  // Show the screen, then let the delay pass with the window alive; keys
  // typed meanwhile are not part of the demonstration.
  if (redraw_due(display)) redraw(display);
  const std::uint64_t until =
      SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(0, options_.key_delay_ms));
  for (;;) {
    const std::uint64_t now = SDL_GetTicks64();
    int timeout = now < until ? static_cast<int>(until - now) : 0;
    if (timeout > 0 && blink_matters()) timeout = std::min(timeout, ms_to_next_phase());
    handle_events(timeout);
    while (take_key(display)) {
    }
    if (redraw_due(display)) redraw(display);
    if (SDL_GetTicks64() >= until) break;
  }
  return key;
}

std::optional<Key> WindowFrontend::next_key(const Display& display, bool wait) {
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
    if (redraw_due(display) && SDL_GetTicks64() - last_redraw_ms_ >= kPollRedrawMs) {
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
    // Nothing to do until an event comes or the blink changes phase.
    const int timeout = blink_matters() ? ms_to_next_phase() : 1000;
    handle_events(timeout);
    if (auto key = take_key(display)) return key;
  }
}

void WindowFrontend::line_input(bool active) {
  if (line_input_ != active) dirty_ = true;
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

std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error) {
  auto window = std::make_unique<WindowFrontend>(options);
  if (!window->open(error)) return nullptr;
  return window;
}

}  // namespace vt::services
