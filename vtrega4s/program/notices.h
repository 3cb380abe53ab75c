#pragma once
// The notices of the main program that every flow may show.
#include "services/machine.h"
#include "vtrega4s/program/main_program.h"

namespace vt::menus {

// The minimum-days notice; every caller then goes back to the main menu.
void minimum_days_notice(MainProgram& program);

// The adapter notice, shown when the graphics mode is missing.
void adapter_notice(services::Machine& machine);

}  // namespace vt::menus
