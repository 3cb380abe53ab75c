#pragma once
// Pieces every utility operation shares: the file prompt, the fund choice,
// the reading of fund and day numbers and the save of the current file.
#include <string>
#include <string_view>

#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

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

// The fund choice: the fund question (pricedata::which_fund_question) with a
// question read of text. An answer that is not a fund number of the file asks again. Returns
// the fund, or 0 for "X" or "x".
int fund_choice(UtilityProgram& program, std::string_view question);

// The numeric value of an answer as a fund or day number: text that is not a
// number counts as 0, a value that is not whole selects the nearest number.
// Returns 0 when the value lies below 1 or above `last`.
int choose_number(const std::string& answer, int last);

// Prints `label`, the current file name in colour 10 ending the line, sets
// colour 11 and writes the whole data file from the table.
void save_current_file(UtilityProgram& program, std::string_view label);

}  // namespace vt::vtrutils
