// Option 1, create a new data file: a name, the number of funds and their
// names, written at once with a day count of 0 and no prices.
#include "vtrutils/create_file.h"

#include <cmath>
#include <string>

#include "common/pricedata/price_table.h"
#include "common/screens/prompts.h"
#include "vtrutils/utility_common.h"

namespace vt::vtrutils {

namespace {

// Steps 1 and 2: the name of the new file. Returns false for the way out.
bool enter_a_new_filename(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    common::screens::file_listing_screen(program.machine);
    d.print("ENTER A");
    services::print_in(d, 15, " NEW ");
    d.print_line("FILENAME TO BE USED:");
    d.print_line("(DO NOT USE A FILENAME LISTED ABOVE!!)...");
    d.print("(OR Enter <X>=EXIT TO MAIN MENU): ");
    std::string name = common::screens::file_name_entry(program.machine);
    if (name.empty()) continue;
    if (common::screens::is_way_out(name)) return false;
    program.table.file_name = name;
    return true;
  }
}

// Steps 3 and 4: the fund count, 1 to 10. A count that is not whole would
// write a first line no reader can take, so it is asked again as well.
void how_many_stocks(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    d.cls();
    d.print_line();
    d.print("HOW ");
    services::print_in(d, 13, "MANY ");
    d.print("STOCKS (OR FUNDS) DO YOU WANT TO TRACK");
    const float count = program.machine.keyboard.ask_number();
    if (count > 0 && count <= common::pricedata::kMaxFunds && count == std::floor(count)) {
      program.table.fund_count = static_cast<int>(count);
      return;
    }
  }
}

// Step 5: one name per fund; an empty name asks again for the same fund. A
// name with a double quote would end its quoted line early, so it is asked
// again too.
void what_is_the_name(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (int n = 1; n <= program.table.funds(); ++n) {
    for (;;) {
      d.print("WHAT IS THE ");
      services::print_in(d, 13, "NAME");
      d.print(" OF FUND NUMBER");
      d.print_number(static_cast<float>(n));
      std::string name;
      {
        services::ColorSaver keep(d);
        d.color(10, 0);
        name = program.machine.keyboard.read_line();
      }
      if (!name.empty() && name.find('"') == std::string::npos) {
        program.table.names[n] = name;
        break;
      }
    }
  }
}

// Step 6: writes the file from the answers given; the utility error recovery
// comes back here with a new name or after the disk was placed.
void now_saving_file(UtilityProgram& program) {
  auto& d = program.machine.display;
  program.table.day_count = 0;
  d.print_line();
  program.saving_new_file = true;
  save_current_file(program, "NOW SAVING FILE: ");
  program.saving_new_file = false;
}

}  // namespace

void create_new_file(UtilityProgram& program, UtilityEntry from) {
  if (from != UtilityEntry::SavingStep) {
    if (!enter_a_new_filename(program)) return;
    how_many_stocks(program);
    what_is_the_name(program);
  }
  now_saving_file(program);
  common::screens::enter_wait(program.machine);
}

}  // namespace vt::vtrutils
