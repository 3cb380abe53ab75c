// Option 3, back up a file: the source is loaded into the price table and
// written again under the name of the copy, so the copy holds exactly what a
// save of the source would hold. The source is never written.
#include <string>

#include "menus/prompts.h"
#include "pricedata/data_file.h"
#include "utilities/operations.h"

namespace vt::utilities {

namespace {

// Steps 1 and 2. Returns false for the way out; any other name, an empty one
// too, goes on to the load.
bool enter_file_to_back_up(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (from == UtilityEntry::Start) menus::file_listing_screen(program.machine);
  d.print_line("ENTER FILE TO BACK-UP (MAX DATA CAPACITY/FILE= 130 DAYS)");
  d.print("(OR Enter <X> = EXIT TO MAIN MENU): ");
  std::string name = read_file_name(program);
  if (menus::is_way_out(name)) return false;
  program.table.file_name = name;
  return true;
}

// Steps 4 and 5: the name of the copy, asked again when empty. Returns false
// for "X".
bool enter_file_name_for_back_up(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    d.cls();
    d.print("ENTER FILE NAME FOR BACK UP..(X=CANCEL): ");
    std::string name = read_file_name(program);
    if (menus::is_way_out(name)) return false;
    if (name.empty()) continue;
    program.table.file_name = name;
    return true;
  }
}

}  // namespace

void backup_file(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!enter_file_to_back_up(program, from)) return;
  load_current_file(program);
  d.color(11);
  if (!enter_file_name_for_back_up(program)) return;
  d.print_line();
  d.print("NOW SAVING FILE: ");
  d.color(10);
  d.print_line(program.table.file_name);
  d.color(11);
  pricedata::save_data_file(program.machine.drives, program.machine.data_drive(), program.table);
}

}  // namespace vt::utilities
