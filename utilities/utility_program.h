#pragma once
// The utility program VTRUTILS.
#include <string>

#include "services/machine.h"

namespace vt::utilities {

// Runs the utility program until it switches back to the main program
// (returns the main program name of the shared state).
std::string run_utility_program(services::Machine& machine);

}  // namespace vt::utilities
