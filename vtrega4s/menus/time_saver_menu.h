#pragma once
// The time-saver menu: the data in memory to the graphs or the summary.
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/main_program.h"

namespace vt::menus {

// The time-saver menu for the data in memory.
Step time_saver_menu(MainProgram& program);

}  // namespace vt::menus
