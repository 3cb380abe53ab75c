#pragma once
// Utility option 3: back up a data file.
#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// Loads a file and saves it again under another name. Starts at `from` (its
// file listing or its file prompt) and returns when the operation goes back
// to the utility menu; failed file and disk operations throw RunError to the
// utility error recovery.
void backup_file(UtilityProgram& program, UtilityEntry from);

}  // namespace vt::vtrutils
