// Dispatch of the commands by their first argument.
#include "app/commands/commands.h"

namespace vt::app {

std::optional<int> run_command(const std::string&, std::span<const std::string>) {
  return std::nullopt;
}

std::string commands_help(const std::string&) {
  return "";
}

}  // namespace vt::app
