// Option 2, correct a price: a file, a fund and a day, the stored price and
// the right one, confirmed on the fund's day/price listing. Corrections stay
// in memory until "N" at the more funds question saves the whole file.
#include <string>

#include "menus/prompts.h"
#include "pricedata/data_file.h"
#include "pricedata/fund_list.h"
#include "utilities/operations.h"

namespace vt::utilities {

namespace {

// Steps 1 and 2: the file prompt. Returns false for the way out.
bool enter_file_to_edit(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  for (;;) {
    if (from == UtilityEntry::Start) menus::file_listing_screen(program.machine);
    from = UtilityEntry::Start;
    d.print("ENTER FILE YOU WISH TO ");
    d.color(14);
    d.print_line("EDIT");
    d.color(11);
    d.print("(OR Enter <X>= EXIT TO MAIN MENU): ");
    std::string name = read_file_name(program);
    if (menus::is_way_out(name)) return false;
    if (name.empty()) {
      d.print_line("\a");
      continue;
    }
    program.table.file_name = name;
    return true;
  }
}

// Step 5: the fund to change, or 0 for "X".
int which_fund_to_change(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    pricedata::list_of_funds(program.machine, program.table);
    d.locate(23, 1);
    d.print("WHICH ");
    d.color(14);
    d.print("FUND ");
    d.color(11);
    d.print("DO YOU WISH TO CHANGE..1,2,3,.ETC. (X=CANCEL):");
    const std::string answer = program.machine.keyboard.ask_text();
    if (menus::is_way_out(answer)) return 0;
    if (int fund = choose_number(answer, program.table.funds())) return fund;
  }
}

// Step 6: the day to edit, or 0 for "X".
int which_day_to_edit(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  for (;;) {
    day_price_listing(program, fund);
    d.locate(25, 1);
    d.print("WHICH ");
    d.color(14);
    d.print("DAY ");
    d.color(11);
    d.print("DO YOU WISH TO EDIT 1-");
    d.print_number(program.table.day_count);
    d.print(" (X=CANCEL)");
    const std::string answer = program.machine.keyboard.ask_text();
    if (menus::is_way_out(answer)) return 0;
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
  d.print(program.table.file_name);
  d.next_zone();
  d.print(program.table.names[fund]);
  d.next_zone();
  d.print_number(static_cast<float>(day));
  d.next_zone();
  d.print_number(program.table.at(day, fund));
  d.color(10);
  d.print("      :");
  program.table.at(day, fund) = program.machine.keyboard.ask_number();
  d.color(11);
}

// Step 8: the listing with the new price and "IS THIS CORRECT? <Y/N>".
bool is_this_correct(UtilityProgram& program, int fund) {
  auto& d = program.machine.display;
  day_price_listing(program, fund);
  d.locate(25, 1);
  d.print("IS THIS CORRECT? <Y/N>");
  return menus::yes_no(program.machine);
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

bool any_more_funds(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.cls();
  d.print_line("ANY MORE FUNDS TO CHANGE? <Y/N>");
  if (menus::yes_no(program.machine)) return true;
  d.print_line();
  d.print("SAVING:");
  d.color(10);
  d.print_line(program.table.file_name);
  d.color(11);
  pricedata::save_data_file(program.machine.drives, program.machine.data_drive(), program.table);
  return false;
}

void correct_price(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!enter_file_to_edit(program, from)) return;
  load_current_file(program);
  for (;;) {
    d.color(11);
    const int fund = which_fund_to_change(program);
    if (fund == 0) return;
    for (;;) {
      const int day = which_day_to_edit(program, fund);
      if (day == 0) return;
      enter_correct_price(program, fund, day);
      if (is_this_correct(program, fund)) break;
    }
    if (!any_more_funds(program)) return;
  }
}

}  // namespace vt::utilities
