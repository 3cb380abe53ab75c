#pragma once
// The main program VTREGA4S: start-up and the loop of its flows.
#include <string>

#include "services/machine.h"

namespace vt::vtrega4s::menus {

// Runs the main program until it ends ("") or switches ("VTRUTILS").
std::string run_main_program(services::Machine& machine);

}  // namespace vt::vtrega4s::menus
