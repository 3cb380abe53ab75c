#pragma once
// The time-saver menu: the data in memory to the graphs or the summary.
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::menus {

// The time-saver menu for the data in memory.
program::Step time_saver_menu(program::MainProgram& program);

}  // namespace vt::vtrega4s::menus
