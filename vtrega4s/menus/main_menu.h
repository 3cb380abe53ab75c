#pragma once
// The main menu of VTREGA4S.
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/main_program.h"

namespace vt::menus {

// The main menu entry: clears the tables, draws the menu, runs the selection
// and returns the chosen flow (option 5 asks the quit question itself).
Step main_menu_entry(MainProgram& program);

}  // namespace vt::menus
