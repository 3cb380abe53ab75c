#pragma once
// vtrutils dates: a data file's calendar shown, a day's date set, or an
// undated file given estimated dates.
// Each command is a function of its arguments (the command's name left out).
// It writes its result, returns on success and throws UsageError (status 2)
// or CommandFailure (status 1); `program` prefixes the notices it writes on
// standard error.
#include <span>
#include <string>

namespace vt::app::commands {

void dates_command(const std::string& program, std::span<const std::string> args);

}  // namespace vt::app::commands
