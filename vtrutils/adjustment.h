#pragma once
// Utility option 4: the dividend / capital-gain adjustment.
#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// Subtracts a dividend or capital gain from a fund's earlier prices. Starts
// at `from` (its file listing or its file prompt) and returns when the
// operation goes back to the utility menu; failed file and disk operations
// throw RunError to the utility error recovery.
void dividend_adjustment(UtilityProgram& program, UtilityEntry from);

}  // namespace vt::vtrutils
