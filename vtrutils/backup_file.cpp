// Option 3, back up a file: the source is loaded into the price table and
// written again under the name of the copy, so the copy holds exactly what a
// save of the source would hold. The source is never written.
#include "vtrutils/backup_file.h"

#include <string>

#include "common/screens/prompts.h"
#include "vtrutils/utility_common.h"

namespace vt::vtrutils {

namespace {

constexpr FilePromptLines kFileToBackUp{"ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)",
                                        "", "(OR Enter <X> = EXIT TO MAIN MENU): "};

// Steps 4 and 5: the name of the copy, asked again when empty. Returns false
// for "X".
bool enter_file_name_for_back_up(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    d.cls();
    d.print("ENTER FILE NAME FOR BACK UP..(X=CANCEL): ");
    std::string name = common::screens::file_name_entry(program.machine);
    if (common::screens::is_way_out(name)) return false;
    if (name.empty()) continue;
    program.table.file_name = name;
    return true;
  }
}

}  // namespace

void backup_file(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!open_file(program, from, kFileToBackUp)) return;
  d.color(11);
  if (!enter_file_name_for_back_up(program)) return;
  d.print_line();
  save_current_file(program, "NOW SAVING FILE: ");
}

}  // namespace vt::vtrutils
