// Options 5 and 6: add a fund at the end of a file (with placeholder prices
// for the days already in it) and delete a fund with all its prices. Both
// write the file back at once after a confirmation.
#include "vtrutils/add_delete.h"

#include <string>

#include "common/pricedata/data_file.h"
#include "common/screens/fund_list.h"
#include "common/screens/prompts.h"
#include "vtrutils/utility_common.h"

namespace vt::vtrutils {

namespace {

using common::pricedata::PriceTable;

constexpr FilePromptLines kFileToAddAFundTo{"ENTER FILE YOU WANT TO ADD A FUND (OR STOCK) TO:", "",
                                            "(OR Enter <X> = EXIT TO MAIN MENU): "};

// A5: a full file takes no further fund; nothing is written.
void maximum_funds_in_this_file(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.cls();
  d.locate(12, 16);
  d.print("MAXIMUM FUNDS IN THIS FILE...CREATE A NEW FILE!");
  d.bell_line();
  d.locate(24, 20);
  d.print("< PRESS ANY KEY TO RETURN TO MAIN MENU >");
  common::screens::any_key_wait(program.machine);
}

enum class NewFund { Confirmed, Cancelled, AskAgain };

// A6 to A9 for fund n = fund count + 1. An empty name or "N" at the
// confirmation lowers the fund count again. A name with a double quote would
// end its quoted line early and is treated as an empty one.
NewFund name_for_new_fund(UtilityProgram& program) {
  auto& d = program.machine.display;
  PriceTable& table = program.table;
  table.fund_count += 1;
  const int n = table.funds();
  d.locate(25, 1);
  d.print("NAME FOR NEW FUND / STOCK (X=CANCEL): ");
  std::string name;
  {
    services::ColorSaver keep(d);
    d.color(10);
    name = program.machine.keyboard.read_line();
  }
  if (common::screens::is_way_out(name)) return NewFund::Cancelled;
  if (name.empty() || name.find('"') != std::string::npos) {
    table.fund_count -= 1;
    return NewFund::AskAgain;
  }
  table.names[n] = name;
  common::screens::list_of_funds(program.machine, table);
  d.locate(25, 1);
  d.print("IS EVERYTHING CORRECT <Y/N>?");
  if (common::screens::yes_no(program.machine)) return NewFund::Confirmed;
  table.fund_count -= 1;
  return NewFund::AskAgain;
}

// A10: the next placeholder price for every day of the new fund. The series
// runs 1, 1.1, ..., 1.5, then 1.1 to 1.5 over and over, and goes on across
// the additions of one run.
void placeholder_prices(UtilityProgram& program, int fund) {
  float& offset = program.placeholder_offset;
  for (int day = 1; day <= program.table.days(); ++day) {
    program.table.at(day, fund) = 1 + offset;
    offset = offset + 0.1f;
    if (offset > 0.5f) offset = offset - 0.5f;
  }
}

// D4 and D5: the fund to delete, confirmed; 0 for "X". "N" at the question
// shows the list of funds and the fund question again.
int which_fund_to_delete(UtilityProgram& program) {
  auto& d = program.machine.display;
  for (;;) {
    const int fund = fund_choice(program, "DO YOU WISH TO DELETE:1,2,3..ETC.(X=CANCEL):");
    if (fund == 0) return 0;
    d.locate(24, 1);
    d.print("FILE SELECTED FOR DELETION:");
    {
      services::ColorSaver keep(d);
      d.color(12);
      d.print(program.table.names[fund]);
      d.color(29);
      d.print(" (ARE YOU SURE ? Y/N)");
    }
    if (common::screens::yes_no(program.machine)) return fund;
  }
}

// The table without fund `fund`: the funds after it move up one number.
PriceTable without_fund(const PriceTable& table, int fund) {
  PriceTable rest = table;
  const int funds = table.funds();
  for (int f = fund; f < funds; ++f) {
    rest.names[f] = table.names[f + 1];
    for (int day = 0; day < common::pricedata::kTableDays; ++day)
      rest.at(day, f) = table.at(day, f + 1);
  }
  rest.names[funds].clear();
  for (int day = 0; day < common::pricedata::kTableDays; ++day) rest.at(day, funds) = 0;
  rest.fund_count = table.fund_count - 1;
  return rest;
}

}  // namespace

void add_fund(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!open_file(program, from, kFileToAddAFundTo)) return;
  for (;;) {
    common::screens::list_of_funds(program.machine, program.table);
    if (program.table.funds() >= common::pricedata::kMaxFunds) {
      maximum_funds_in_this_file(program);
      return;
    }
    const NewFund answer = name_for_new_fund(program);
    if (answer == NewFund::Cancelled) return;
    if (answer == NewFund::Confirmed) break;
  }
  placeholder_prices(program, program.table.funds());
  d.cls();
  d.color(11);
  save_current_file(program, "SAVING FILE:");
}

void delete_fund(UtilityProgram& program, UtilityEntry from) {
  auto& d = program.machine.display;
  if (!open_file(program, from, kWhichFileToEdit)) return;
  d.color(11);
  const int fund = which_fund_to_delete(program);
  if (fund == 0) return;
  d.cls();
  d.locate(12, 24);
  services::print_in(d, 28, "DELETING:");
  d.print(program.table.names[fund] + std::string(19, ' '));
  // The delete writes the file itself with whole names, through the same
  // atomic replacement as every save, so an interrupted delete leaves the
  // old file whole.
  PriceTable rest = without_fund(program.table, fund);
  common::pricedata::save_table_bytes(program.machine.drives, program.machine.data_drive(), rest,
                                      common::pricedata::format_data_file(rest, 0));
  program.table.clear();
}

}  // namespace vt::vtrutils
