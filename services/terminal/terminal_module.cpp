// The exported factory of the terminal module (see services/terminal_module.h).
#include "services/terminal_module.h"

#include <exception>
#include <memory>
#include <utility>

#include "services/terminal/terminal_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_terminal(
    int version, const vt::services::terminal::TerminalOptions* options,
    std::string* error) noexcept {
  using namespace vt::services;
  if (version != kFrontendModuleVersion) {
    *error = "the terminal module belongs to another build";
    return nullptr;
  }
  try {
    std::unique_ptr<Frontend> terminal = open_terminal(*options, *error);
    if (!terminal) return nullptr;
    return guard_module_frontend(std::move(terminal));
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}
