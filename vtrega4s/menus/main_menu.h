#pragma once
// The main menu of VTREGA4S.
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::menus {

// The main menu entry: clears the tables, draws the menu, runs the selection
// and returns the chosen flow (option 5 asks the quit question itself).
program::Step main_menu_entry(program::MainProgram& program);

}  // namespace vt::vtrega4s::menus
