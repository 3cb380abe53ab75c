// vtrutils dates: the calendar of a data file.
#include "app/commands/dates_command.h"

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "common/pricedata/calendar.h"
#include "common/pricedata/data_file.h"
#include "services/text_out.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace {

// Lists the calendar of a data file, dates one of its days, or estimates the dates of an undated
// file. dates_command reads the options into DatesArgs, locates the file and loads its table, then
// takes one of three paths. With --set or --last it changes the dates in memory, writes the file
// through save_dates and returns; otherwise calendar_lines goes to standard output. The refusals
// for a bad day or date are thrown before save_dates, so they leave the file as it was.
struct DatesArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> words;  // FILE, and the date of --set
  std::optional<int> set_day;
  std::optional<date::sys_days> last;
};

// --set takes only N as its value. The date stays among the plain words, where dates_command
// expects the file first and the date second, as in FILE --set 5 1999-03-01.
constexpr OptionRow<DatesArgs> kDatesRows[] = {
    {"--set", "", "N", "with a date after it: day N takes that date",
     [](DatesArgs& a, const std::string& v) {
       char* end = nullptr;
       const long n = std::strtol(v.c_str(), &end, 10);
       // A rest such as the x of "12x" leaves end short of the terminator. A number too big for
       // long comes back as the largest or smallest long, so the range test refuses it too.
       // Whether the file has that many days is checked after loading.
       if (v.empty() || *end != '\0' || n < 1 || n > common::pricedata::kMaxDays) {
         throw UsageError{"--set wants a day number from 1 to 130 and a date"};
       }
       a.set_day = static_cast<int>(n);
     }},
    {"--last", "", "YYYY-MM-DD",
     "an undated file's last day has this date, the days before\n"
     "it the weekdays before it (an estimate)",
     [](DatesArgs& a, const std::string& v) { a.last = option_date("--last", v); }},
    arguments::drive_row<DatesArgs>(),
    arguments::data_home_row<DatesArgs>(),
};

// The calendar, one line per day: the day number, and after one blank its
// date when it is known.
std::string calendar_lines(const common::pricedata::PriceTable& table) {
  std::string out;
  for (int d = 1; d <= table.days(); ++d) {
    out += std::to_string(d);
    if (table.dates[d]) out += " " + common::pricedata::iso_date(*table.dates[d]);
    out += "\n";
  }
  return out;
}

// Rewrites the whole file from the table, so the table must have been loaded from the same ref
// while the file was held.
void save_dates(const DataFileRef& ref, const common::pricedata::PriceTable& table) {
  // Only the dates change: the names are written whole.
  save_bytes(ref, common::pricedata::format_data_file(table, 0));
}

}  // namespace

void dates_command(const std::string& program, std::span<const std::string> args) {
  const DatesArgs a = arguments::read_arguments(kDatesRows, args, &DatesArgs::words);
  if (a.set_day && a.last) throw UsageError{"--set and --last cannot be given together"};
  // The exact count also makes the later uses of words[0] and, with --set, words[1] valid.
  const std::size_t wanted = a.set_day ? 2 : 1;
  if (a.words.size() != wanted) {
    throw UsageError{a.set_day ? "--set N takes a date after it, and dates one data file"
                               : "dates takes one data file"};
  }
  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " dates");
  const DataFileRef ref = locate_file(a.words[0], drives.folders, program + " dates");
  // A change of the dates holds the file from the read to the save.
  const services::FileHold hold = a.set_day || a.last ? lock_file(ref) : nullptr;
  // Loading before the hold could lose a change saved in between, since the save writes the whole
  // table back.
  common::pricedata::PriceTable table = load_table(ref, program + " dates");
  if (a.set_day) {
    const auto when = option_date("--set", a.words[1]);
    const int day = *a.set_day;
    if (day > table.days()) {
      throw CommandFailure{ref.shown + " has " + std::to_string(table.days()) +
                           " days, so it has no day " + std::to_string(day)};
    }
    // Zero means no day conflicts, which works because days count from 1. If day 3 is 1999-03-05,
    // giving day 5 the date 1999-03-02 is refused and day 3 is named.
    if (const int other = common::pricedata::day_in_the_way(table, day, when)) {
      throw CommandFailure{"day " + std::to_string(day) + " of " + ref.shown + " cannot be " +
                           common::pricedata::iso_date(when) + ": day " + std::to_string(other) +
                           " is " + common::pricedata::iso_date(*table.dates[other]) +
                           ", and the dates must rise from day to day"};
    }
    table.dates[day] = when;
    save_dates(ref, table);
    return;
  }
  if (a.last) {
    // The estimate is for undated files only, so it cannot replace dates already entered.
    if (common::pricedata::has_dates(table)) {
      throw CommandFailure{ref.shown + " has dates already; give a day its date with --set N " +
                           "YYYY-MM-DD"};
    }
    if (table.days() == 0) throw CommandFailure{ref.shown + " has no days to date"};
    // With three days and a last date of Monday 1999-03-08, the days before it are Friday the 5th
    // and Thursday the 4th.
    common::pricedata::estimate_weekdays(table, *a.last);
    save_dates(ref, table);
    // The notice follows the save, so it appears only once the estimated dates have been handed to
    // the file.
    services::standard_error() << program << " dates: the dates of " << ref.shown
                               << " are an estimate: day " << table.days() << " is "
                               << common::pricedata::iso_date(*a.last)
                               << " and the days before it the weekdays before it"
                               << " (holidays not known); mend a day with --set N YYYY-MM-DD\n";
    return;
  }
  const std::string out = calendar_lines(table);
  if (!services::write_text(1, out))
    throw CommandFailure{"the dates of " + ref.shown + " could not be written out"};
}

}  // namespace vt::app::commands
