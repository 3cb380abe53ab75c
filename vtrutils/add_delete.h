#pragma once
// Utility options 5 and 6: add and delete funds.
#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// Option 5: appends a fund with placeholder prices. Option 6: removes a fund
// with all its prices. Each starts at `from` (its file listing or its file
// prompt) and returns when the operation goes back to the utility menu;
// failed file and disk operations throw RunError to the utility error
// recovery.
void add_fund(UtilityProgram& program, UtilityEntry from);
void delete_fund(UtilityProgram& program, UtilityEntry from);

}  // namespace vt::vtrutils
