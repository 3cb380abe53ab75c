#pragma once
// The terminal front-end in its module, vt_terminal.so, opened only when the
// programs run in a terminal: any other run never loads libtermkey, libchafa,
// GLib and terminfo. See services/frontend_module.h. The options are the
// loader's: the module includes this header, not the reverse.
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/frontend_module.h"
#include "services/signals.h"

namespace vt::services {

// How the graphics screen is shown: found out from the terminal, or named.
// Symbols (the choice where the terminal shows no images) are Braille dots,
// Blocks libchafa's block symbols.
enum class TerminalGraphics { Detect, Sixel, Kitty, Iterm, Symbols, Blocks };

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::Detect;
  int input_fd = 0;
  int output_fd = 1;
  // The process's own signal policy (services/signals.h), through which the
  // terminal is handed back before SIGHUP, SIGTERM or SIGINT ends the
  // program. Set where the options are made, so a module reaches the
  // program's policy and not its own copy of it.
  void (*hand_back_before_ending)(void (*)()) = &set_hand_back_before_ending;
};

inline constexpr FrontendModule<TerminalOptions> kTerminalModule{
    "vt_terminal.so", "vt_open_terminal", "the terminal module"};

// Whether standard input and standard output are both a terminal.
bool terminal_available();

// Loads the module and takes the terminal with `options`. Returns null, with
// `error` set, when the module cannot be loaded or input or output is no
// terminal. The module stays loaded until the process ends.
std::unique_ptr<Frontend> open_terminal_module(const TerminalOptions& options, std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// takes the terminal (see open_terminal). Returns null, with `*error` set,
// when either fails; never throws. The caller owns the front-end returned.
extern "C" vt::services::ModuleFrontend* vt_open_terminal(
    int version, const vt::services::TerminalOptions* options, std::string* error) noexcept;
