#pragma once
// The main program's error recovery: one handler keyed by the active option.
#include "menus/main_program.h"
#include "services/errors.h"

namespace vt::pricedata {

// Shows the message the error calls for and returns where the flow resumes.
// Printer errors show "CHECK PRINTER..THEN PRESS <ENTER>", wait for the
// entry and return a step equal to `retry` ... callers of the printer use
// retry_printer() instead.
menus::Step recover(menus::MainProgram& program, const services::RunError& error);

// For a printer error: the message and the entry; the caller then sends the
// failed output again. Rethrows any other error.
void recover_printer(menus::MainProgram& program, const services::RunError& error);

}  // namespace vt::pricedata
