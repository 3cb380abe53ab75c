#pragma once
// The utility error recovery: one handler for every failed file or disk
// operation of the utility program, keyed by the error code and the active
// utility option.
#include "services/errors.h"
#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// Shows what the error calls for and returns where the interrupted operation
// resumes. Errors that no row of the recovery names (a full or
// write-protected disk, a damaged file, ...) show a message, wait for Enter
// and go back to the utility menu; a data file that breaks the layout is
// refused with the file listing and a message, then the operation's file
// prompt. Never throws RunError: an error raised while the recovery shows
// the file listing is answered as an unnamed error.
UtilityEntry recover(UtilityProgram& program, const services::RunError& error);

}  // namespace vt::vtrutils
