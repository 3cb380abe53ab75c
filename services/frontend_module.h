#pragma once
// Front-ends that live in modules of their own, opened with dlopen only when
// they are used: the window (vt_window.so, SDL2 and the libraries beneath
// it) and the terminal (vt_terminal.so, libtermkey, libchafa, GLib and
// terminfo). A run that uses neither, the headless mode above all, loads none
// of those libraries.
//
// A module is looked for beside the running program (the build folder), then
// in the module folder of the installation, lib/valtrend/ beside the
// program's bin/ folder (cmake --install puts it there). It carries its own
// copy of the run-time layer's code and of the C++ run time, whose unwinder
// cannot carry an exception into the program's: every call across therefore
// catches what the front-end throws and hands it over as a ModuleOutcome,
// which the program's side throws again. The screen stays the program's,
// read through the Display each call is given. Objects passed across
// (options, strings) are of the one build on both sides and their memory
// comes from the C library's malloc on both, so either side may free what the
// other made.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/frontend.h"
#include "services/keyboard.h"

namespace vt::services {

class Display;

// Raised whenever the calls below, a module's factory or a type they pass
// changes, so a program never drives a module of another build.
inline constexpr int kFrontendModuleVersion = 4;

// How a call into a module ended.
struct ModuleOutcome {
  enum class Kind { Returned, SessionEnded, Failed };
  Kind kind = Kind::Returned;
  int exit_status = 0;  // SessionEnded: the SessionEnd's status
  std::string message;  // Failed: what() of what was thrown
};

// A front-end as a module hands it over: the calls of Frontend, each
// reporting in `outcome` instead of throwing.
class ModuleFrontend {
 public:
  virtual ~ModuleFrontend() = default;
  virtual std::optional<Key> next_key(const Display& display, bool wait,
                                      ModuleOutcome& outcome) noexcept = 0;
  virtual void bell(ModuleOutcome& outcome) noexcept = 0;
  virtual void line_input(bool active, ModuleOutcome& outcome) noexcept = 0;
  virtual void present(const Display& display, ModuleOutcome& outcome) noexcept = 0;
  virtual void notice(std::string_view text, ModuleOutcome& outcome) noexcept = 0;
};

// The program's side: the address of `symbol` in the module `file` (e.g.
// "vt_window.so"), loaded once and never closed (the front-end it makes and
// what it registers to run at exit live in it); null, with `error` set,
// when the module is not found or cannot be loaded or lacks the symbol.
void* module_symbol(const char* file, const char* symbol, std::string& error);

// The program's side: the front-end a module made, as a Frontend that throws
// again what the module caught. Owns `frontend`.
std::unique_ptr<Frontend> adopt_module_frontend(ModuleFrontend* frontend);

// The module's side: `frontend` behind the boundary, every call guarded.
ModuleFrontend* guard_module_frontend(std::unique_ptr<Frontend> frontend);

// A front-end module: its file, the name of its one exported function, which
// takes the module's options (a type of the loader's side, in the header that
// declares that function), and the module as a sentence names it. A new
// front-end is one more such constant, one exported function made with
// module_entry, and its options.
template <typename Options>
struct FrontendModule {
  const char* file;   // "vt_window.so"
  const char* entry;  // "vt_open_window"
  const char* named;  // "the window module"
};

// The exported function of a module that opens its front-end with `options`.
template <typename Options>
using ModuleEntry = ModuleFrontend* (*)(int version, const Options* options,
                                        std::string* error) noexcept;

// The program's side: loads the module, opens its front-end with `options`.
// Null, with `error` set, when the module cannot be loaded or the front-end
// cannot open.
template <typename Options>
std::unique_ptr<Frontend> open_module(const FrontendModule<Options>& module, const Options& options,
                                      std::string& error) {
  auto open =
      reinterpret_cast<ModuleEntry<Options>>(module_symbol(module.file, module.entry, error));
  if (open == nullptr) return nullptr;
  ModuleFrontend* frontend = open(kFrontendModuleVersion, &options, &error);
  if (frontend == nullptr) return nullptr;
  return adopt_module_frontend(frontend);
}

// The module's side, the body of its exported function: checks `version`,
// opens the front-end with `open` and hands it over guarded. Never throws.
template <typename Options>
ModuleFrontend* module_entry(const FrontendModule<Options>& module, int version,
                             const Options* options, std::string* error,
                             std::unique_ptr<Frontend> (*open)(const Options&,
                                                               std::string&)) noexcept {
  if (version != kFrontendModuleVersion) {
    *error = std::string(module.named) + " belongs to another build";
    return nullptr;
  }
  try {
    std::unique_ptr<Frontend> frontend = open(*options, *error);
    if (!frontend) return nullptr;
    return guard_module_frontend(std::move(frontend));
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}

}  // namespace vt::services
