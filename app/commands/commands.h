#pragma once
// The commands of both programs: one job per command line, for people and
// for cron, sharing the programs' own reader, save, number form and screens.
#include <optional>
#include <span>
#include <string>

namespace vt::app::commands {

// Runs the command named by args[0] when it is one of the program's
// ("vtrega4s" or "vtrutils"); returns its exit status (0 done, 1 failed,
// with one sentence on standard error, 2 bad command line). Returns nothing
// when args[0] names no command: the program then starts interactively.
std::optional<int> run_command(const std::string& program, std::span<const std::string> args);

// The part of --help that lists the program's commands.
std::string commands_help(const std::string& program);

}  // namespace vt::app::commands
