#pragma once
// The window front-end in its module, vt_window.so, opened only when a window
// opens: a run without a window never loads SDL2 and the libraries beneath it
// (X11, Wayland, PulseAudio and more). See services/frontend_module.h. The
// options are the loader's: the module includes this header, not the reverse.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/frontend.h"
#include "services/frontend_module.h"
#include "services/script.h"

namespace vt::services {

struct WindowOptions {
  bool square_pixels = false;  // default: the 4:3 shape of the original display
  int key_delay_ms = 0;        // between scripted keys in demonstration mode
  bool play_script = false;    // --keys FILE given: play it as if typed
  std::vector<ScriptStep> script;
  std::string snapshot_folder = ".";  // where <snap NAME> steps of the script write
  // The clock the blink keeps time by, in milliseconds; SDL's when empty.
  std::function<std::uint64_t()> clock_ms;
};

inline constexpr FrontendModule<WindowOptions> kWindowModule{"vt_window.so", "vt_open_window",
                                                             "the window module"};

// Loads the module and opens the window with `options` (it draws with the
// font of the display it is handed). Returns null, with `error` set,
// when the module cannot be loaded or no display can be opened. The module
// stays loaded until the process ends.
std::unique_ptr<Frontend> open_window_module(const WindowOptions& options, std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// opens the window (see open_window). Returns null, with `*error` set, when
// either fails; never throws. The caller owns the window returned.
extern "C" vt::services::ModuleFrontend* vt_open_window(int version,
                                                        const vt::services::WindowOptions* options,
                                                        std::string* error) noexcept;
