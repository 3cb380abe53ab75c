// Main-menu option 1: the daily update. The user picks a data file, types
// today's closing price of every fund, checks and corrects the list, and the
// file is saved with the new day appended (the roll-over save drops the
// oldest day once the file would hold 131 days).
#include "vtrega4s/pricedata/daily_update.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/pricedata/calendar.h"
#include "common/pricedata/data_file.h"
#include "common/screens/frames.h"
#include "common/screens/fund_list.h"
#include "common/screens/prompts.h"
#include "services/numform.h"

namespace vt::vtrega4s::pricedata {
namespace {

using program::Entry;
using program::Flow;
using program::MainProgram;
using program::Step;

void show_entry_screen_frame(services::Display& d) {
  d.color(11);
  d.cls();
  d.color(15);
  common::screens::double_box(d, 2, 18, 4, 63);
  d.color(11, 0);
  d.locate(3, 20);
  d.print("ENTER THE ");
  services::print_in(d, 14, "CLOSING PRICE");
  d.print(" FOR EACH FUND...");
  d.color(10, 0);
  d.locate(6, 17);
  d.print("( Enter <X> to abandon and return to MAIN MENU )");
}

void show_current_data_file(services::Display& d, const common::pricedata::PriceTable& table) {
  d.color(14);
  d.locate(10, 23);
  d.print("CURRENT DATA FILE:");
  d.color(15, 1);
  d.print(table.file_name);
}

// A label at row, column 30 in colour 14 on 0, the rest of the row blanked,
// and the value at column 41 in colour 15 on 1.
void show_fund_line(services::Display& d, int row, const char* label, const std::string& value) {
  d.color(14, 0);
  d.locate(row, 30);
  d.print(label);
  d.color(0, 0);
  d.print(std::string(38, ' '));
  d.locate(row, 41);
  d.color(15, 1);
  d.print(value);
}

void show_record_number(services::Display& d, int fund, int fund_count) {
  d.color(11, 0);
  d.locate(20, 33);
  d.print("RECORD:");
  services::print_in(d, 13, services::number_form(static_cast<float>(fund)));
  d.print(" OF ");
  services::ColorSaver keep(d);
  d.color(13);
  d.print_number(static_cast<float>(fund_count));
}

// The entry box of TODAY'S PRICE: returns the line typed in it.
std::string ask_todays_price(services::Machine& m) {
  auto& d = m.display;
  d.color(11, 0);
  d.locate(16, 27);
  d.print("TODAY'S PRICE:");
  d.locate(16, 41);
  d.color(0, 0);
  d.print(std::string(38, ' '));
  d.locate(16, 41);
  d.color(1, 15);
  d.print(std::string(7, ' '));
  d.locate(16, 42);
  std::string entry = common::screens::text_entry(m);
  d.color(14, 0);
  return entry;
}

// One closing price per fund for the new day. Returns false when the user
// abandons with "X": nothing is saved then.
bool enter_closing_prices(services::Machine& m, common::pricedata::PriceTable& table) {
  auto& d = m.display;
  const int new_day = table.days();
  for (int f = 1; f <= table.funds(); ++f) {
    show_fund_line(d, 12, "FUND/STOCK:", table.names[f]);
    show_fund_line(d, 14,
                   "LAST PRICE:", services::picture_form("###.##", table.at(new_day - 1, f)));
    show_record_number(d, f, table.funds());
    for (;;) {
      const std::string entry = ask_todays_price(m);
      if (common::screens::is_way_out(entry)) {
        d.color(11, 0);
        return false;
      }
      // A zero, a line that is no number, one holding a comma (which would
      // be cut short at it) or one beyond single precision is refused
      // without a word.
      const auto price = common::screens::typed_price(entry);
      if (price && *price != 0) {
        table.at(new_day, f) = *price;
        break;
      }
    }
  }
  return true;
}

// The price check entries: number, name and the price of the new day.
// A name too long for its place (13 characters beside "101.25" in column 1,
// or a longer name a roll-over kept) is cut on this screen, so that the next
// entry never covers the price; the file keeps it whole.
void list_prices_entered(services::Display& d, const common::pricedata::PriceTable& table) {
  common::screens::three_to_a_row(d, table, [&table](int f) {
    const std::string number = services::number_form(static_cast<float>(f)) + ".) ";
    const std::string price = "-" + services::number_form(table.at(table.days(), f));
    // The price's closing blank may go under the next entry.
    const auto room = static_cast<std::ptrdiff_t>(common::screens::three_to_a_row_width(f)) -
                      static_cast<std::ptrdiff_t>(number.size() + price.size() - 1);
    std::string name = table.names[f];
    if (static_cast<std::ptrdiff_t>(name.size()) > room)
      name.resize(static_cast<std::size_t>(std::max<std::ptrdiff_t>(room, 0)));
    return number + name + price;
  });
}

// "ENTER THE FUND TO BE CHANGED" until a fund number of the file, then its
// correct price. Any number is taken as the price.
void correct_one_price(services::Machine& m, common::pricedata::PriceTable& table) {
  auto& d = m.display;
  // A file without funds has nothing to correct; asking for a fund number
  // there could never be answered.
  if (table.funds() < 1) return;
  // A refused number is asked again: the prompt is printed over the same
  // place, where the rest of the line typed before stays.
  int fund = 0;
  while (fund == 0) {
    d.color(11, 0);
    d.locate(22, 1);
    d.print("ENTER THE FUND TO BE CHANGED (1,2,3,...ETC.)");
    const float number = common::screens::number_entry(m);
    if (number >= 1 && number <= static_cast<float>(table.fund_count))
      fund = static_cast<int>(std::rint(number));
  }
  d.color(11, 0);
  d.print_line("ENTER CORRECT PRICE OF:");
  // A price holding a comma is asked again on the next line.
  for (;;) {
    d.color(14, 0);
    d.print(table.names[fund]);
    if (const auto price = common::screens::price_entry(m)) {
      table.at(table.days(), fund) = *price;
      return;
    }
  }
}

// The price check screen, with corrections, until the user says all is right.
void check_the_prices(services::Machine& m, common::pricedata::PriceTable& table) {
  auto& d = m.display;
  for (;;) {
    d.cls();
    d.color(14, 0);
    d.print("PLEASE ");
    d.color(11);
    d.print_line("CHECK THE PRICES YOU HAVE JUST ENTERED...");
    list_prices_entered(d, table);
    d.color(11, 0);
    d.newline();
    d.print("IS EVERYTHING CORRECT..<Y/N> ?");
    if (common::screens::yes_no(m)) return;
    correct_one_price(m, table);
  }
}

// A save that failed (the disk full, the file changed or held by another
// program) keeps the file as it was: the closes typed for it are named in a
// notice, so that they can be typed again.
void tell_the_closes_not_saved(services::Machine& m, const common::pricedata::PriceTable& table) {
  std::string closes;
  for (int f = 1; f <= table.funds(); ++f) {
    if (!closes.empty()) closes += ", ";
    closes += table.names[f] + " " + services::number_digits(table.at(table.days(), f));
  }
  m.notice("the closes typed for " + m.data_path(table.file_name) + " were not saved: " + closes);
}

void save_updated_file(services::Machine& m, common::pricedata::PriceTable& table) {
  auto& d = m.display;
  d.newline();
  d.print("NOW SAVING FILE: ");
  services::print_in(d, 10, table.file_name);
  try {
    common::pricedata::save_with_new_day(m.drives, m.data_drive(), table);
  } catch (const services::RunError&) {
    tell_the_closes_not_saved(m, table);
    throw;
  }
  common::pricedata::build_group_sums(table);
}

// The new day's date: today's when the file has a calendar and today comes
// after its last date; otherwise the day stays without one, and a file with
// a calendar says so.
void date_the_new_day(services::Machine& m, common::pricedata::PriceTable& table) {
  if (!common::pricedata::has_dates(table, 1, table.days() - 1)) return;
  const date::sys_days now = common::pricedata::today();
  const date::sys_days last = *common::pricedata::last_known_date(table, table.days() - 1);
  if (now > last) {
    table.dates[table.days()] = now;
    return;
  }
  m.notice("day " + std::to_string(table.days()) + " of " + m.data_path(table.file_name) +
           " has no date: today, " + common::pricedata::iso_date(now) +
           ", is not after its last date, " + common::pricedata::iso_date(last));
}

}  // namespace

Step daily_update(MainProgram& program, Entry entry) {
  auto& m = program.machine;
  if (entry == Entry::Start) common::screens::file_listing_screen(m);
  const std::string name = common::screens::file_prompt(m, "ENTER FILE TO UPDATE",
                                                        "(OR Enter <X>= EXIT TO MAIN MENU): ");
  if (common::screens::is_way_out(name)) return Step{Flow::MainMenu};
  common::screens::wait_and_load(m, program.table, name);

  show_entry_screen_frame(m.display);
  program.table.day_count += 1;
  program.table.dates[program.table.days()] = std::nullopt;
  date_the_new_day(m, program.table);
  show_current_data_file(m.display, program.table);
  if (!enter_closing_prices(m, program.table)) return Step{Flow::MainMenu};
  check_the_prices(m, program.table);
  save_updated_file(m, program.table);
  common::screens::enter_wait(m);
  return Step{Flow::TimeSaver};
}

}  // namespace vt::vtrega4s::pricedata
