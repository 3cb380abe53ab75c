// The data file utility menu: heading, option box, prompt line and the
// highlight bar moved with the arrow keys or a digit, confirmed with Enter.
#include "utilities/utility_menu.h"

#include <string>

#include "menus/prompts.h"

namespace vt::utilities {

namespace {

constexpr int kFirstRow = 10;  // option 1
constexpr int kLastRow = 16;   // option 7
constexpr int kMenuColumn = 15;

std::string repeat(int count, unsigned char ch) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(ch));
}

std::string chr(unsigned char ch) {
  return std::string(1, static_cast<char>(ch));
}

// The double-line box with the product line above it and the menu's title.
void draw_heading(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.color(15, 0);
  d.locate(5, 24);
  d.print(chr(201) + repeat(32, 205) + chr(187));
  d.locate(6, 24);
  d.print(chr(186));
  d.locate(6, 57);
  d.print(chr(186));
  d.locate(7, 24);
  d.print(chr(200) + repeat(32, 205) + chr(188));

  const std::string& version = program.machine.shared.version;
  d.color(7);
  d.locate(4, 30);
  d.print("Valtrend" + (version.empty() ? std::string(kDefaultVersion) : version));

  d.color(10);
  d.locate(6, 30);
  d.print("DATA FILE UTILITY MENU");
}

// The blue option box; its blanks paint the inside.
void draw_option_box(services::Display& d) {
  d.color(15, 1);
  d.locate(9, 10);
  d.print(chr(201) + repeat(59, 205) + chr(187));
  for (int row = 10; row <= 16; ++row) {
    d.locate(row, 10);
    d.print(chr(186) + std::string(59, ' ') + chr(186));
  }
  d.locate(17, 10);
  d.print(chr(200) + repeat(59, 205) + chr(188));
}

void print_option_texts(services::Display& d) {
  d.color(15, 1);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    d.locate(row, kMenuColumn);
    d.print(kUtilityOptionTexts[row - kFirstRow]);
  }
}

void print_prompt_line(services::Display& d) {
  d.color(15, 4);
  d.locate(20, 13);
  d.print(" Press " + chr(24) + chr(25) + " or number to select option, then <ENTER>... ");
}

void highlight(services::Display& d, int& row) {
  if (row > kLastRow) row = kFirstRow;
  if (row < kFirstRow) row = kLastRow;
  d.color(4, 7);
  d.locate(row, kMenuColumn);
  d.print(std::string(50, ' '));
  d.locate(row, kMenuColumn);
  d.print(kUtilityOptionTexts[row - kFirstRow]);
}

void unhighlight(services::Display& d, int row) {
  d.color(15, 1);
  d.locate(row, kMenuColumn);
  d.print(kUtilityOptionTexts[row - kFirstRow]);
}

// Moves the bar until Enter; returns the option of the row it stands on.
int run_selection(UtilityProgram& program) {
  auto& d = program.machine.display;
  int row = kLastRow;
  highlight(d, row);
  for (;;) {
    const services::Key key = menus::any_key_wait(program.machine);
    int next = 0;
    if (key.is_scan(services::scan::kUp)) {
      next = row - 1;
    } else if (key.is_scan(services::scan::kDown)) {
      next = row + 1;
    } else if (!key.extended() && key.ch >= '1' && key.ch <= '9') {
      next = kFirstRow - 1 + (key.ch - '0');
    } else if (key.is(static_cast<char>(services::kEnter))) {
      program.active_option = row - (kFirstRow - 1);
      d.color(11, 0);
      return program.active_option;
    } else {
      continue;
    }
    unhighlight(d, row);
    row = next;
    highlight(d, row);
  }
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
  print_prompt_line(d);
  return run_selection(program);
}

std::string return_to_main_program(UtilityProgram& program) {
  services::Machine& m = program.machine;
  const std::string name = m.shared.main_name.empty() ? kDefaultMainName : m.shared.main_name;
  if (m.program_exists(name)) {
    m.display.cls();
    return name;
  }
  // The main program's file is missing: say so and stay in the utility menu.
  m.display.color(12, 0);
  m.display.locate(22, 13);
  m.display.print("CANNOT START " + name + " - PROGRAM NOT FOUND");
  m.display.print_line("\a");
  m.display.color(11, 0);
  menus::enter_wait(m);
  return "";
}

}  // namespace vt::utilities
