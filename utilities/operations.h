#pragma once
// The file operations of the utility menu. Each starts at `from` (its file
// listing, its file prompt or, for option 1, its saving step), works on the
// program's price table and returns when the operation goes back to the
// utility menu. Failed file and disk operations throw RunError to the
// utility error recovery.
#include <string>

#include "utilities/utility_program.h"

namespace vt::utilities {

// Option 1: a new data file with its fund count and names, no prices.
void create_new_file(UtilityProgram& program, UtilityEntry from);
// Option 2: correct single prices of one or more funds, saved once at the end.
void correct_price(UtilityProgram& program, UtilityEntry from);
// Option 3: load a file and save it again under another name.
void backup_file(UtilityProgram& program, UtilityEntry from);
// Option 4: subtract a dividend or capital gain from a fund's earlier prices.
void dividend_adjustment(UtilityProgram& program, UtilityEntry from);
// Option 5: append a fund with placeholder prices.
void add_fund(UtilityProgram& program, UtilityEntry from);
// Option 6: remove a fund with all its prices.
void delete_fund(UtilityProgram& program, UtilityEntry from);

// Clears the screen and lists every price of fund `fund`: headings on row 1,
// then 22 days to a column from row 2, columns 13 apart. Leaves the cursor
// on the line after the last day.
void day_price_listing(UtilityProgram& program, int fund);

// "ANY MORE FUNDS TO CHANGE? <Y/N>": true for "Y" (the caller offers its fund
// choice again); "N" saves the whole table and returns false.
bool any_more_funds(UtilityProgram& program);

// The numeric value of an answer as a fund or day number: text that is not a
// number counts as 0, a value that is not whole selects the nearest number.
// Returns 0 when the value lies below 1 or above `last`.
int choose_number(const std::string& answer, int last);

// The file name entry of every file prompt: colour 10, a line read, colour 11.
std::string read_file_name(UtilityProgram& program);

// Clears the table (so no slot of an earlier file shows through), shows the
// wait message and loads the current file name from the data drive.
void load_current_file(UtilityProgram& program);

}  // namespace vt::utilities
