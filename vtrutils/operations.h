#pragma once
// The file operations of the utility menu. Each starts at `from` (its file
// listing, its file prompt or, for option 1, its saving step), works on the
// program's price table and returns when the operation goes back to the
// utility menu. Failed file and disk operations throw RunError to the
// utility error recovery.
#include <string>
#include <string_view>

#include "vtrutils/utility_program.h"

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

// The two prompt lines of a file prompt: `lead`, then `word` in colour 14
// (when there is one) ending the first line; then `way_out` in colour 11,
// without a line end.
struct FilePromptLines {
  std::string_view lead;
  std::string_view word;
  std::string_view way_out;
};

// The file prompt of the dividend adjustment and of the deletion.
inline constexpr FilePromptLines kWhichFileToEdit{"WHICH FILE DO YOU WISH TO ", "EDIT",
                                                  "(OR Enter <X> = EXIT TO MAIN MENU): "};

// The file prompt of an operation: its file listing screen (left out when
// `from` is FilePrompt, the prompt then comes under the message of the
// utility error recovery), the prompt lines, and the file name entry in
// colour 10. Returns the line typed; colour 11 is in force.
std::string file_prompt(UtilityProgram& program, UtilityEntry from, const FilePromptLines& lines);

// The file prompt, then for any name but the way out (an empty one too) the
// wait message and the load of that file, which a name that cannot be opened
// leaves to the utility error recovery. Returns false for "X" or "x".
bool open_file(UtilityProgram& program, UtilityEntry from, const FilePromptLines& lines);

// The fund choice: the list of funds, then at row 23, column 1 "WHICH ",
// "FUND " in colour 14 and `question` in colour 11 with a question read of
// text. An answer that is not a fund number of the file asks again. Returns
// the fund, or 0 for "X" or "x".
int fund_choice(UtilityProgram& program, std::string_view question);

// The numeric value of an answer as a fund or day number: text that is not a
// number counts as 0, a value that is not whole selects the nearest number.
// Returns 0 when the value lies below 1 or above `last`.
int choose_number(const std::string& answer, int last);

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

// Prints `label`, the current file name in colour 10 ending the line, sets
// colour 11 and writes the whole data file from the table.
void save_current_file(UtilityProgram& program, std::string_view label);

}  // namespace vt::utilities
