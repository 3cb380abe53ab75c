#pragma once
// The main program's error recovery: one handler keyed by the active option.
#include "vtrega4s/program/main_program.h"
#include "services/errors.h"

namespace vt::pricedata {

// Shows the message the error calls for and returns where the flow resumes:
// a file prompt or the start of the active option's flow, or the main menu
// for the errors without a recovery of their own. Printer output is sent
// again in place through recover_printer(); a printer error that reaches
// this handler has no output to send again and goes back to the main menu
// after "CHECK PRINTER..THEN PRESS <ENTER>" and its entry.
menus::Step recover(menus::MainProgram& program, const services::RunError& error);

// For a printer error: the message and the entry; the caller then sends the
// failed output again. Rethrows any other error.
void recover_printer(menus::MainProgram& program, const services::RunError& error);

}  // namespace vt::pricedata
