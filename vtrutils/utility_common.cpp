// Pieces every utility operation shares: the file prompt, the fund choice, the reading of fund and
// day numbers and the save of the current file.
#include "vtrutils/utility_common.h"

#include <cmath>

#include "common/pricedata/data_file.h"
#include "common/screens/fund_list.h"
#include "common/screens/prompts.h"
#include "services/numform.h"

namespace vt::vtrutils {

std::string file_prompt(UtilityProgram& program, UtilityEntry from, const FilePromptLines& lines) {
  auto& d = program.machine.display;
  if (from != UtilityEntry::FilePrompt) common::screens::file_listing_screen(program.machine);
  d.print(lines.lead);
  if (!lines.word.empty()) {
    d.color(14);
    d.print(lines.word);
  }
  d.newline();
  d.color(11);
  d.print(lines.way_out);
  return common::screens::file_name_entry(program.machine);
}

bool open_file(UtilityProgram& program, UtilityEntry from, const FilePromptLines& lines) {
  const std::string name = file_prompt(program, from, lines);
  // The way out is tested before the load, so X never reaches the drive as a file name.
  if (common::screens::is_way_out(name)) return false;
  // A failed load throws past this function, so true means the table holds the file.
  common::screens::wait_and_load(program.machine, program.table, name);
  return true;
}

int fund_choice(UtilityProgram& program, std::string_view question) {
  for (;;) {
    common::screens::which_fund_question(program.machine, program.table, question);
    const std::string answer = program.machine.keyboard.ask_text();
    if (common::screens::is_way_out(answer)) return 0;
    // Fund numbers start at 1, which leaves 0 free to mean a refused answer here and the way out
    // to the caller.
    if (int fund = choose_number(answer, program.table.funds())) return fund;
  }
}

int choose_number(const std::string& answer, int last) {
  const float value = services::text_to_number(answer);
  // The range is tested before rounding: with `last` 5, 4.6 gives 5, but 5.4 and 0.6 give 0
  // although their nearest numbers are in range.
  if (value < 1 || value > static_cast<float>(last)) return 0;
  // In the default rounding mode a half goes to the even number, so 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::rint(value));
}

void save_current_file(UtilityProgram& program, std::string_view label) {
  auto& d = program.machine.display;
  d.print(label);
  d.color(10);
  d.print_line(program.table.file_name);
  d.color(11);
  // The table is written as it stands, so changes must be in it before the call.
  common::pricedata::save_data_file(program.machine.drives, program.machine.data_drive(),
                                    program.table);
}

}  // namespace vt::vtrutils
