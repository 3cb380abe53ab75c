#pragma once
// The main program's error recovery: one handler keyed by the active option.
#include "services/errors.h"
#include "services/machine.h"
#include "vtrega4s/program/flow.h"

namespace vt::vtrega4s::program {

// Shows the message the error calls for and returns where the flow resumes:
// a file prompt or the start of the flow of `active_option` (the main-menu
// option last confirmed), or the main menu
// for the errors without a recovery of their own. Printer output is sent
// again in place through recover_printer(); a printer error that reaches
// this handler has no output to send again and goes back to the main menu
// after "CHECK PRINTER..THEN PRESS <ENTER>" and its entry.
Step recover(services::Machine& m, int active_option, const services::RunError& error);

// For a printer error: the message and the entry; the caller then sends the
// failed output again. Rethrows any other error.
void recover_printer(services::Machine& m, const services::RunError& error);

}  // namespace vt::vtrega4s::program
