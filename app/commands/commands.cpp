// The commands of both programs, found by their first argument.
#include "app/commands/commands.h"

#include <string_view>

#include "app/arguments/arguments.h"
#include "app/commands/append_command.h"
#include "app/commands/charts_command.h"
#include "app/commands/command_support.h"
#include "app/commands/csv_commands.h"
#include "app/commands/dates_command.h"
#include "app/commands/summary_command.h"
#include "services/text_out.h"

namespace vt::app::commands {

using arguments::kBadCommandLine;
using arguments::kEnded;
using arguments::kFailed;
using arguments::UsageError;

namespace {

// One row per command, and the single source for both dispatch and help: run_command looks a row
// up by program and name and calls its run, while commands_help prints the synopsis and help of
// the same rows. A command added to the table is therefore runnable and listed at once. The text
// members are views that own nothing, so they must point at storage that outlives the table, as
// string literals do.
struct Command {
  std::string_view program;
  std::string_view name;
  std::string_view synopsis;
  std::string_view help;  // lines joined by '\n'
  // Gets the arguments after the command's name. It has no result: returning means success, and a
  // failure is told by throwing, the type thrown deciding the exit status.
  void (*run)(const std::string& program, std::span<const std::string> args);
};

// Row order is the order of the help, and the first row matching both program and name wins. Each
// synopsis starts with the command's name, since the printing code puts only the program before
// it. Limits in the help, such as 130 days and 13 characters, are plain text that does not follow
// the constants the commands use.
constexpr Command kCommands[] = {
    {"vtrutils", "export", "export FILE [-o OUT]",
     "the data file as CSV (RFC 4180, CR LF, UTF-8) to OUT or standard\n"
     "output: the header DAY and the fund names, then one row per day,\n"
     "1 to the day count, with each fund's price as the file holds it;\n"
     "a file with a calendar has DATE and each day's date (2026-12-24,\n"
     "empty where unknown) in place of DAY and the day numbers",
     export_command},
    {"vtrutils", "import",
     "import CSV... -o FILE [--replace] [--name NAME]... [--column COL] [--days N]",
     "(or: import CSV... --update FILE [--name NAME]... [--column COL])\n"
     "makes the data file FILE from CSV files: a CSV with a date column\n"
     "and a price column (Close, or the column COL) is one fund, named by\n"
     "the next --name or its file name; a CSV whose first column is DAY\n"
     "or a date gives one fund per other column. Dates are 2026-12-24,\n"
     "12/24/2026 (24/12/2026 with --day-first) or 24.12.2026, a time after\n"
     "them passed over, rows in any order; the file keeps them as its\n"
     "calendar. A heading separated by ';' means decimal commas (or say\n"
     "--delimiter ';' --decimal-comma); \"4,503.09\" and $598.12 are read;\n"
     "null, NaN, -, empty (and 0 in a one-fund download) are missing\n"
     "closes, passed over as holidays and counted on standard error.\n"
     "A CSV whose first heading is DATE with some dates empty (as export\n"
     "writes a calendar with unknown days) takes its rows in order as days.\n"
     "Funds are aligned on the union of their dates (a missing date takes\n"
     "the previous close, dates before a fund's first close take that\n"
     "close; each fund's carried days are counted on standard error); the\n"
     "last N dates are kept (default and most 130). An existing FILE is\n"
     "replaced only with --replace; names are cut to 13 characters.\n"
     "--update FILE adds to the dated FILE only the dates after its last\n"
     "date, for its funds matched by name, rolling the oldest days off\n"
     "past 130; a held date's differing close is said, the file's kept",
     import_command},
    {"vtrutils", "append", "append FILE PRICE... [--date YYYY-MM-DD]",
     "one more day: one price per fund in the file's order, stored as the\n"
     "daily update stores it (the oldest day rolls off past 130 days).\n"
     "In a file with a calendar the day is dated DATE (default: today's\n"
     "local date), which must come after the file's last date; a file\n"
     "without one gets its first date only from --date",
     append_command},
    {"vtrutils", "dates", "dates FILE [--set N YYYY-MM-DD | --last YYYY-MM-DD]",
     "the calendar of the file, one line per day: the day number and,\n"
     "after one blank, its date when it is known (12 2026-12-24, or 13);\n"
     "--set N DATE gives day N its date (the known dates must rise from\n"
     "day to day); --last DATE gives a file without dates a calendar,\n"
     "its last day DATE and the days before it the weekdays before it\n"
     "(an estimate: holidays are not known)",
     dates_command},
    {"vtrega4s", "summary", "summary FILE [--csv]",
     "the percent-change summary of the file (at least 10 days) as the\n"
     "summary screen shows it, or as CSV with the columns NAME,DAY 1-5,\n"
     "DAY 6-10,DAY 1-10,ONE DAY,ALL DATA (two decimals, empty for N/A)",
     summary_command},
    {"vtrega4s", "charts",
     "charts FILE -o DIR [--days F-L] [--settings PATH] [--index K] [--scale N] [--dates]",
     "writes NN-NAME-chart.png and NN-NAME-indicators.png for every fund\n"
     "into DIR: the price chart and the indicator screen over days F to L\n"
     "(default all), drawn with the settings file PATH (default\n"
     "VTRSETUP.40), fund K as the index line when the settings ask for\n"
     "one; 640 x 350 as the snapshots, or 640N x 480N with --scale N (1-4);\n"
     "--dates writes the first and last day's dates from the file's\n"
     "calendar in place of their numbers",
     charts_command},
};

// Indents each line of a text and ends it with a line feed, the last one included, so help texts
// need no '\n' at their end. An empty text still gives one line holding just the indent.
void print_indented(services::Text& out, std::string_view text, std::string_view indent) {
  for (;;) {
    const std::size_t end = text.find('\n');
    out << indent << text.substr(0, end) << "\n";
    // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing and
    // print the last line forever.
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<int> run_command(const std::string& program, std::span<const std::string> args) {
  // Guards args[0] below, which an empty span does not have.
  if (args.empty()) return std::nullopt;
  for (const Command& command : kCommands) {
    // Both must match exactly, case included: "export" given to vtrega4s finds no row and ends in
    // the empty result below.
    if (command.program != program || command.name != args[0]) continue;
    try {
      // With the name alone the rest is an empty span, so each command checks for its own missing
      // operands.
      command.run(program, args.subspan(1));
      return kEnded;
    } catch (const UsageError& e) {
      // For export without a file this gives "vtrutils export: export takes one data file", then
      // "Usage: vtrutils export FILE [-o OUT]".
      services::standard_error() << program << " " << command.name << ": " << e.message << "\n"
                                 << "Usage: " << program << " " << command.synopsis << "\n";
      return kBadCommandLine;
    } catch (const CommandFailure& e) {
      // No usage line here. Too many --name options for import also land here with status 1, as
      // they are counted only after the CSV files are read.
      services::standard_error() << program << " " << command.name << ": " << e.sentence << "\n";
      return kFailed;
    } catch (const std::exception& e) {
      // Catches what the library throws, such as std::bad_alloc; a thrown type outside
      // std::exception and the two above would pass on to the caller.
      services::standard_error() << program << " " << command.name << ": " << e.what() << "\n";
      return kFailed;
    }
  }
  return std::nullopt;
}

std::string commands_help(const std::string& program) {
  services::Text out;
  out << "Commands (the first argument; without one the program starts as usual):\n";
  for (const Command& command : kCommands) {
    if (command.program != program) continue;
    out << "  " << program << " " << command.synopsis << "\n";
    print_indented(out, command.help, "      ");
  }
  // Holds for both programs, so it stands outside the loop. The statuses are written out as text
  // and must be kept in step with the constants run_command returns.
  out << "  FILE is a drive name (C:FUNDS; drives as --drive X=DIR sets them, which\n"
      << "  every command takes) or a path. With --data-home, which every command\n"
      << "  takes too, the drives A to D (and VTRSETUP.40) are those of the data\n"
      << "  folder.\n"
      << "  Exit status: 0 done, 1 failed (one sentence naming the file), 2 bad\n"
      << "  command line. A failure leaves every file as it was.\n";
  return out.str();
}

}  // namespace vt::app::commands
