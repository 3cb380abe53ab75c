// The data file utility menu: heading, option box, prompt line and the
// highlight bar moved with the arrow keys or a digit, confirmed with Enter.
#include "vtrutils/utility_menu.h"

#include <string>

#include "common/program_names.h"
#include "common/screens/bar_menu.h"
#include "common/screens/frames.h"
#include "common/screens/prompts.h"

namespace vt::vtrutils {

namespace {

// Rows 10 to 16 at column 15, digits "1" to "9" ("8" and "9" wrap to option
// 1); the bar in colour 4 on 7, the others 15 on 1.
constexpr common::screens::BarMenu kMenu{kUtilityOptionTexts, 10, 1, 15, 9, 4, 7, 15, 1};

// The double-line box with the product line above it and the menu's title.
void draw_heading(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.color(15, 0);
  common::screens::double_box(d, 5, 24, 7, 57);

  const std::string& version = program.machine.shared.version;
  d.color(7);
  d.locate(4, 30);
  d.print("Valtrend" + (version.empty() ? std::string(common::kVersionText) : version));

  d.color(10);
  d.locate(6, 30);
  d.print("DATA FILE UTILITY MENU");
}

// The blue option box; its blanks paint the inside.
void draw_option_box(services::Display& d) {
  d.color(15, 1);
  common::screens::double_box(d, 9, 10, 17, 70, true);
}

void print_option_texts(services::Display& d) {
  for (int option = 1; option <= kMenu.options(); ++option)
    common::screens::unhighlight(d, kMenu, option);
}

// Moves the bar from option 7 until Enter; the option confirmed becomes the
// active utility option.
int run_selection(UtilityProgram& program) {
  auto& d = program.machine.display;
  int option = kMenu.options();
  common::screens::highlight(d, kMenu, option);
  program.active_option = common::screens::select_option(program.machine, kMenu, option);
  d.color(11, 0);
  return program.active_option;
}

}  // namespace

int utility_menu_entry(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.cls();
  d.set_text_mode();
  d.color(0, 0);
  draw_heading(program);
  draw_option_box(d);
  program.table.clear();
  program.saving_new_file = false;
  print_option_texts(d);
  common::screens::bar_prompt_line(d, 20);
  return run_selection(program);
}

std::string return_to_main_program(UtilityProgram& program) {
  services::Machine& m = program.machine;
  const std::string name =
      m.shared.main_name.empty() ? common::kMainProgramName : m.shared.main_name;
  if (m.program_exists(name)) {
    m.display.cls();
    return name;
  }
  // The main program's file is missing: say so and stay in the utility menu.
  {
    services::ColorSaver keep(m.display);
    m.display.color(12, 0);
    m.display.locate(22, 13);
    m.display.print("CANNOT START " + name + " - PROGRAM NOT FOUND");
    m.display.bell_line();
  }
  common::screens::enter_wait(m);
  return "";
}

}  // namespace vt::vtrutils
