// The utility program: start-up, the utility menu, the dispatch of its
// options and the one recovery handler that every operation relies on.
#include "vtrutils/utility_program.h"

#include "services/errors.h"
#include "vtrutils/add_delete.h"
#include "vtrutils/adjustment.h"
#include "vtrutils/backup_file.h"
#include "vtrutils/correct_price.h"
#include "vtrutils/create_file.h"
#include "vtrutils/utility_menu.h"
#include "vtrutils/utility_recovery.h"

namespace vt::vtrutils {

namespace {

// Dispatches on the stored option rather than a parameter, so a resumed operation is the one that
// failed; `from` only tells it where to go on.
void run_operation(UtilityProgram& program, UtilityEntry from) {
  switch (program.active_option) {
    case 1:
      create_new_file(program, from);
      break;
    case 2:
      correct_price(program, from);
      break;
    case 3:
      backup_file(program, from);
      break;
    case 4:
      dividend_adjustment(program, from);
      break;
    case 5:
      add_fund(program, from);
      break;
    case 6:
      delete_fund(program, from);
      break;
    default:
      break;
  }
}

}  // namespace

std::string run_utility_program(services::Machine& machine) {
  // Declared outside the loop so that the table, the option and the save flag survive a caught
  // error, which the saving step needs.
  UtilityProgram program(machine);
  UtilityEntry next = UtilityEntry::Menu;
  for (;;) {
    try {
      if (next == UtilityEntry::Menu) {
        if (utility_menu_entry(program) == 7) {
          std::string name = return_to_main_program(program);
          if (!name.empty()) return name;
          // `next` is still Menu here, so the menu is drawn again.
          continue;
        }
        next = UtilityEntry::Start;
      }
      run_operation(program, next);
      next = UtilityEntry::Menu;
    } catch (const services::RunError& error) {
      // A missing file in option 2, for example, yields FilePrompt, and the next pass skips the
      // menu and calls correct_price again.
      next = recover(program, error);
    }
  }
}

}  // namespace vt::vtrutils
