#pragma once
// Utility option 1: create a new data file.
#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// A new data file with its fund count and names, no prices. Starts at `from`
// (its file listing, or its saving step with the answers already given) and
// returns when the operation goes back to the utility menu; failed file and
// disk operations throw RunError to the utility error recovery.
void create_new_file(UtilityProgram& program, UtilityEntry from);

}  // namespace vt::vtrutils
