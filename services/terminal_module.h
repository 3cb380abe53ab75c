#pragma once
// The terminal front-end in its module, vt_terminal.so, opened only when the
// programs run in a terminal: any other run never loads libtermkey, libchafa,
// GLib and terminfo. See services/frontend_module.h.
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/frontend_module.h"
#include "services/terminal/terminal_frontend.h"

namespace vt::services {

inline constexpr char kTerminalModuleFile[] = "vt_terminal.so";

// Whether standard input and standard output are both a terminal.
bool terminal_available();

// Loads the module and takes the terminal with `options`. Returns null, with
// `error` set, when the module cannot be loaded or input or output is no
// terminal. The module stays loaded until the process ends.
std::unique_ptr<Frontend> open_terminal_module(const terminal::TerminalOptions& options,
                                               std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// takes the terminal (see open_terminal). Returns null, with `*error` set,
// when either fails; never throws. The caller owns the front-end returned.
extern "C" vt::services::ModuleFrontend* vt_open_terminal(
    int version, const vt::services::terminal::TerminalOptions* options,
    std::string* error) noexcept;
