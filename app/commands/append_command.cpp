// vtrutils append: one more day of closing prices, stored as the daily
// update stores them.
#include "app/commands/append_command.h"

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "common/pricedata/calendar.h"
#include "common/pricedata/data_file.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace {

struct AppendArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> words;  // FILE, then the prices
  std::optional<date::sys_days> date;
};

constexpr OptionRow<AppendArgs> kAppendRows[] = {
    {"--date", "", "YYYY-MM-DD", "the new day's date (default: today's local date)",
     [](AppendArgs& a, const std::string& v) { a.date = option_date("--date", v); }},
    arguments::drive_row<AppendArgs>(),
    arguments::data_home_row<AppendArgs>(),
};

}  // namespace

void append_command(const std::string& program, std::span<const std::string> args) {
  const AppendArgs a = arguments::read_arguments(kAppendRows, args, &AppendArgs::words);
  if (a.words.size() < 2) throw UsageError{"append takes a data file and its prices"};
  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " append");
  const DataFileRef ref = locate_file(a.words[0], drives.folders, program + " append");
  const services::FileHold hold = lock_file(ref);
  common::pricedata::PriceTable table = load_table(ref, program + " append");
  const std::size_t given = a.words.size() - 1;
  if (given != static_cast<std::size_t>(table.funds())) {
    throw CommandFailure{ref.shown + " holds " + std::to_string(table.funds()) +
                         (table.funds() == 1 ? " fund" : " funds") + " but " +
                         std::to_string(given) + (given == 1 ? " price was" : " prices were") +
                         " given"};
  }
  // A file with a calendar dates its new day (today unless --date says
  // otherwise) after its last date, so that no day is entered twice; a file
  // without one starts its calendar only from a date given.
  std::optional<date::sys_days> when = a.date;
  if (common::pricedata::has_dates(table)) {
    if (!when) when = common::pricedata::today();
    const date::sys_days last = *common::pricedata::last_known_date(table);
    if (*when <= last) {
      throw CommandFailure{ref.shown + " holds " + common::pricedata::iso_date(last) +
                           " as its last date, so a day dated " +
                           common::pricedata::iso_date(*when) + " cannot follow it"};
    }
  }
  // The new day, as the daily update adds it: one day more, each price in
  // single precision through the run time's conversion.
  table.day_count += 1;
  const int day = table.days();
  for (int f = 1; f <= table.funds(); ++f) {
    const std::string& text = a.words[static_cast<std::size_t>(f)];
    const TypedPrice price = price_value(text);
    if (!price.value) {
      throw CommandFailure{"the price " + quoted_input(text) + " for fund " + std::to_string(f) +
                           " of " + ref.shown + " " + price.fault};
    }
    if (*price.value <= 0) {
      throw CommandFailure{"the price " + text + " for fund " + std::to_string(f) + " of " +
                           ref.shown + " is not above 0"};
    }
    table.at(day, f) = *price.value;
  }
  table.dates[day] = when;
  try {
    common::pricedata::save_with_new_day(ref.drives, ref.drive, table);
  } catch (const services::RunError& e) {
    throw CommandFailure{failure_sentence(ref, e)};
  }
}

}  // namespace vt::app::commands
