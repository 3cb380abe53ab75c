// The exported factory of the terminal module (see services/terminal_module.h).
#include "services/terminal_module.h"

#include "services/terminal/terminal_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_terminal(
    int version, const vt::services::TerminalOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  return module_entry(kTerminalModule, version, options, error, &terminal::open_terminal);
}
