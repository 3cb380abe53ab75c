#include "services/terminal_module.h"

#include <unistd.h>

namespace vt::services {

bool terminal_available() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

std::unique_ptr<Frontend> open_terminal_module(const terminal::TerminalOptions& options,
                                               std::string& error) {
  auto* open = reinterpret_cast<decltype(&vt_open_terminal)>(
      module_symbol(kTerminalModuleFile, "vt_open_terminal", error));
  if (open == nullptr) return nullptr;
  ModuleFrontend* terminal = open(kFrontendModuleVersion, &options, &error);
  if (terminal == nullptr) return nullptr;
  return adopt_module_frontend(terminal);
}

}  // namespace vt::services
