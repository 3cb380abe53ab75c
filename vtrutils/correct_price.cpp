// Option 2, correct a price: a file, a fund and a day, the stored price and
// the right one, confirmed on the fund's day/price listing. Corrections stay
// in memory until "N" at the more funds question saves the whole file.
#include "vtrutils/correct_price.h"

#include <optional>
#include <string>

#include "common/screens/prompts.h"
#include "vtrutils/utility_common.h"

namespace vt::vtrutils {

namespace {

constexpr FilePromptLines kFileToEdit{"ENTER FILE YOU WISH TO ", "EDIT",
                                      "(OR Enter <X>= EXIT TO MAIN MENU): "};

// Steps 1 and 2: the file prompt; an empty name rings the bell and brings the
// listing back. Returns the name typed, or "X" / "x" for the way out.
std::string enter_file_to_edit(UtilityProgram& program, UtilityEntry from) {
  for (;;) {
    std::string name = file_prompt(program, from, kFileToEdit);
    if (!name.empty()) return name;
    program.machine.display.bell_line();
    from = UtilityEntry::Start;
  }
}

// Step 6: the day to edit, or 0 for "X".
int which_day_to_edit(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  for (;;) {
    day_price_listing(program, fund);
    d.locate(25, 1);
    d.print("WHICH ");
    services::print_in(d, 14, "DAY ");
    d.print("DO YOU WISH TO EDIT 1-");
    d.print_number(static_cast<float>(program.table.day_count));
    d.print(" (X=CANCEL)");
    const std::string answer = program.machine.keyboard.ask_text();
    if (common::screens::is_way_out(answer)) return 0;
    if (int day = choose_number(answer, program.table.days())) return day;
  }
}

// Step 7: the stored price and the entry of the right one, stored at once.
void enter_correct_price(UtilityProgram& program, int fund, int day) {
  auto& d = program.machine.display;
  d.cls();
  d.print_line();
  for (const char* heading : {"FILE", "FUND", "DAY", "FROM:"}) {
    d.print(heading);
    d.next_zone();
  }
  d.print_line("TO:");
  d.print_line(std::string(70, '-'));
  // A price holding a comma is asked again with the row on the next line.
  for (;;) {
    d.print(program.table.file_name);
    d.next_zone();
    d.print(program.table.names[fund]);
    d.next_zone();
    d.print_number(static_cast<float>(day));
    d.next_zone();
    d.print_number(program.table.at(day, fund));
    std::optional<float> price;
    {
      services::ColorSaver keep(d);
      d.color(10);
      d.print("      :");
      price = common::screens::price_entry(program.machine);
    }
    if (price) {
      program.table.at(day, fund) = *price;
      return;
    }
  }
}

}  // namespace

void day_price_listing(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  d.cls();
  d.locate(1, 2);
  d.print("DAY/PRICE");
  for (int col : {15, 28, 41, 54}) {
    d.locate(1, col);
    d.print("DAY/ PRICE");
  }
  d.locate(1, 67);
  d.print("DAY / PRICE");

  int row = 2;
  int col = 1;
  const int days = program.table.days();
  for (int day = 1; day <= days; ++day) {
    d.locate(row, col);
    d.print_number(static_cast<float>(day));
    d.print("/");
    d.print_using("###.##", program.table.at(day, fund));
    d.newline();
    if (day == days) break;
    if (++row == 24) {
      row = 2;
      col += 13;
    }
  }
}

bool confirm_on_listing(UtilityProgram& program, int fund, std::string_view question) {
  auto& d = program.machine.display;
  day_price_listing(program, fund);
  d.locate(25, 1);
  d.print(question);
  return common::screens::yes_no(program.machine);
}

bool any_more_funds(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.cls();
  d.print_line("ANY MORE FUNDS TO CHANGE? <Y/N>");
  if (common::screens::yes_no(program.machine)) return true;
  d.print_line();
  save_current_file(program, "SAVING:");
  return false;
}

void correct_price(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  const std::string name = enter_file_to_edit(program, from);
  if (common::screens::is_way_out(name)) return;
  common::screens::wait_and_load(program.machine, program.table, name);
  for (;;) {
    d.color(11);
    const int fund = fund_choice(program, "DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):");
    if (fund == 0) return;
    for (;;) {
      const int day = which_day_to_edit(program, fund);
      if (day == 0) return;
      enter_correct_price(program, fund, day);
      // The price typed stays in the table after "N"; the user corrects it
      // by choosing the day again.
      if (confirm_on_listing(program, fund, "IS THIS CORRECT? <Y/N>")) break;
    }
    if (!any_more_funds(program)) return;
  }
}

}  // namespace vt::vtrutils
