/*
 * Defines charts_command, which answers every call by throwing UsageError.
 */
#include "app/commands/command_list.h"
#include "app/options.h"
namespace vt::app {
void charts_command(const std::string&, std::span<const std::string>) {
  throw UsageError{"todo"};
}
}  // namespace vt::app
