#pragma once
// The window front-end in its module, vt_window.so, opened only when a window
// opens: a run without a window never loads SDL2 and the libraries beneath it
// (X11, Wayland, PulseAudio and more). See services/frontend_module.h.
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/frontend_module.h"
#include "services/window/window_frontend.h"

namespace vt::services {

inline constexpr char kWindowModuleFile[] = "vt_window.so";

// Loads the module and opens the window with `options` (it draws with the
// font of the display it is handed). Returns null, with `error` set,
// when the module cannot be loaded or no display can be opened. The module
// stays loaded until the process ends.
std::unique_ptr<Frontend> open_window_module(const window::WindowOptions& options,
                                             std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// opens the window (see open_window). Returns null, with `*error` set, when
// either fails; never throws. The caller owns the window returned.
extern "C" vt::services::ModuleFrontend* vt_open_window(
    int version, const vt::services::window::WindowOptions* options, std::string* error) noexcept;
