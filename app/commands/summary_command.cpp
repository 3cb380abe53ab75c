// vtrega4s summary: the percent-change summary of a file on standard output,
// as the summary screen shows it or as CSV.
#include "app/commands/summary_command.h"

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "app/commands/csv_text.h"
#include "common/charts/graph_choices.h"
#include "services/cp437.h"
#include "services/display.h"
#include "services/snapshot.h"
#include "services/text_out.h"
#include "vtrega4s/program/summary_state.h"
#include "vtrega4s/summary/summary_table.h"
#include "vtrega4s/summary/summary_values.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace {

struct SummaryArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> files;
  bool csv = false;
};

constexpr OptionRow<SummaryArgs> kSummaryRows[] = {
    {"--csv", "", "", "the summary as CSV",
     [](SummaryArgs& a, const std::string&) { a.csv = true; }},
    arguments::drive_row<SummaryArgs>(),
    arguments::data_home_row<SummaryArgs>(),
};

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows of the summary screen, drawn on a machine of its own, down to the
// last row that shows anything; trailing blanks cut, LF line ends.
std::string screen_rows(const common::pricedata::PriceTable& table) {
  services::Display display;
  // The summary starts in fund order, unsorted.
  vtrega4s::program::SummaryState state;
  for (int f = 1; f <= table.funds(); ++f) state.names[f] = table.names[f];
  vtrega4s::summary::draw_summary_table(display, table, state);
  const std::string text = services::snapshot_text(display);
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    rows.push_back(without_trailing_blanks(text.substr(start, end - start)));
    start = end + 1;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

// A value as the screen rounds it, without its blanks and the "%" of a value
// too wide for its column; empty for N/A.
std::string csv_value(float v) {
  if (vtrega4s::summary::is_undefined_change(v)) return "";
  std::string text = vtrega4s::summary::value_text(v);
  text.erase(0, text.find_first_not_of(" %"));
  return without_trailing_blanks(text);
}

std::string summary_csv(const common::pricedata::PriceTable& table) {
  std::string out = "NAME,DAY 1-5,DAY 6-10,DAY 1-10,ONE DAY,ALL DATA\r\n";
  for (int f = 1; f <= table.funds(); ++f) {
    out += csv_field(without_trailing_blanks(services::cp437_to_utf8(table.names[f])));
    const auto values = vtrega4s::summary::changes_of_fund(table, f);
    for (int c = vtrega4s::summary::kDay1to5; c <= vtrega4s::summary::kAllData; ++c)
      out += "," + csv_value(values[c]);
    out += "\r\n";
  }
  return out;
}

}  // namespace

void summary_command(const std::string& program, std::span<const std::string> args) {
  const SummaryArgs a = arguments::read_arguments(kSummaryRows, args, &SummaryArgs::files);
  if (a.files.size() != 1) throw UsageError{"summary takes one data file"};
  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " summary");
  const DataFileRef ref = locate_file(a.files[0], drives.folders);
  const common::pricedata::PriceTable table = load_table(ref, program + " summary");
  if (!common::charts::has_minimum_days(table)) {
    throw CommandFailure{ref.shown + " holds " + std::to_string(table.days()) +
                         (table.days() == 1 ? " day" : " days") + "; the summary needs at least " +
                         std::to_string(common::charts::kMinimumDays)};
  }
  const std::string out = a.csv ? summary_csv(table) : screen_rows(table);
  if (!services::write_text(1, out))
    throw CommandFailure{"the summary of " + ref.shown + " could not be written out"};
}

}  // namespace vt::app::commands
