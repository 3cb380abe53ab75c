#pragma once
// Option 2, correct a price, and the day/price listing and questions that the
// dividend adjustment shares with it.
#include <string_view>

#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// Option 2: correct single prices of one or more funds, saved once at the
// end. Starts at `from` (its file listing or its file prompt) and returns
// when the operation goes back to the utility menu.
void correct_price(UtilityProgram& program, UtilityEntry from);

// Clears the screen and lists every price of fund `fund`: headings on row 1,
// then 22 days to a column from row 2, columns 13 apart. Leaves the cursor
// on the line after the last day.
void day_price_listing(UtilityProgram& program, int fund);

// The listing of `fund`, then `question` at row 25, column 1 and keys until
// "Y" (true) or "N" (false).
bool confirm_on_listing(UtilityProgram& program, int fund, std::string_view question);

// "ANY MORE FUNDS TO CHANGE? <Y/N>": true for "Y" (the caller offers its fund
// choice again); "N" saves the whole table and returns false.
bool any_more_funds(UtilityProgram& program);

}  // namespace vt::vtrutils
