// Pieces every utility operation shares: the file name entry, the load and
// the reading of fund and day numbers.
#include <cmath>

#include "menus/prompts.h"
#include "pricedata/data_file.h"
#include "services/numform.h"
#include "utilities/operations.h"

namespace vt::utilities {

int choose_number(const std::string& answer, int last) {
  const float value = services::text_to_number(answer);
  if (value < 1 || value > static_cast<float>(last)) return 0;
  return static_cast<int>(std::nearbyint(value));
}

std::string read_file_name(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.color(10);
  std::string name = program.machine.keyboard.read_line();
  d.color(11);
  return name;
}

void load_current_file(UtilityProgram& program) {
  const std::string name = program.table.file_name;
  program.table.clear();
  program.table.fund_count = 0;
  program.table.day_count = 0;
  program.table.file_name = name;
  menus::wait_message(program.machine);
  pricedata::load_data_file(program.machine.drives, program.machine.data_drive(), program.table);
}

}  // namespace vt::utilities
