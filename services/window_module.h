#pragma once
// The window front-end lives in a module of its own, vt_window.so, opened
// only when a window opens: a run without a window never loads SDL2 and the
// libraries beneath it (X11, Wayland, PulseAudio and more).
//
// The module is looked for beside the running program (the build folder),
// then in the library folder of the installation, lib/valtrend/ beside the
// program's bin/ folder (cmake --install puts it there). It carries its own
// copy of the run-time layer's code and of the C++ run time, whose unwinder
// cannot carry an exception into the program's: every call across therefore
// catches what the window throws and hands it over as a WindowOutcome, which
// the program's side throws again. The screen stays the program's, read
// through the Display each call is given. Objects passed across (options,
// strings) are of the one build on both sides and their memory comes from the
// C library's malloc on both, so either side may free what the other made.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/frontend.h"
#include "services/keyboard.h"
#include "services/window/window_frontend.h"

namespace vt::services {

class Display;

inline constexpr char kWindowModuleFile[] = "vt_window.so";
// Raised whenever the calls below or a type they pass changes, so a program
// never drives a module of another build.
inline constexpr int kWindowModuleVersion = 2;

// How a call into the module ended.
struct WindowOutcome {
  enum class Kind { Returned, SessionEnded, Failed };
  Kind kind = Kind::Returned;
  int exit_status = 0;  // SessionEnded: the SessionEnd's status
  std::string message;  // Failed: what() of what was thrown
};

// The window as the module hands it over: the calls of Frontend, each
// reporting in `outcome` instead of throwing.
class ModuleWindow {
 public:
  virtual ~ModuleWindow() = default;
  virtual std::optional<Key> next_key(const Display& display, bool wait,
                                      WindowOutcome& outcome) noexcept = 0;
  virtual void bell(WindowOutcome& outcome) noexcept = 0;
  virtual void line_input(bool active, WindowOutcome& outcome) noexcept = 0;
  virtual void present(const Display& display, WindowOutcome& outcome) noexcept = 0;
  virtual void notice(std::string_view text, WindowOutcome& outcome) noexcept = 0;
};

// Loads the module and opens the window with `options` (it draws with the
// font of the display it is handed). Returns null, with `error` set,
// when the module cannot be loaded or no display can be opened. The module
// stays loaded until the process ends.
std::unique_ptr<Frontend> open_window_module(const WindowOptions& options, std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// opens the window (see
// open_window). Returns null, with `*error` set, when either fails; never
// throws. The caller owns the window returned.
extern "C" vt::services::ModuleWindow* vt_open_window(int version,
                                                      const vt::services::WindowOptions* options,
                                                      std::string* error) noexcept;
