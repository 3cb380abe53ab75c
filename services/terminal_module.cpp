#include "services/terminal_module.h"

#include <unistd.h>

namespace vt::services {

bool terminal_available() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

std::unique_ptr<Frontend> open_terminal_module(const TerminalOptions& options, std::string& error) {
  return open_module(kTerminalModule, options, error);
}

}  // namespace vt::services
