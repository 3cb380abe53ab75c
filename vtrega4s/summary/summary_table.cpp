// Main-menu option 2 and the time-saver's PRINT / SORT: the percent-change
// summary table and its keys.
#include "vtrega4s/summary/summary_table.h"

#include <cstddef>
#include <string>

#include "common/charts/graph_choices.h"
#include "common/screens/prompts.h"
#include "services/text_screen.h"
#include "vtrega4s/program/notices.h"
#include "vtrega4s/summary/summary_printout.h"
#include "vtrega4s/summary/summary_sort.h"
#include "vtrega4s/summary/summary_values.h"

namespace vt::vtrega4s::summary {
namespace {

using program::Entry;
using program::Flow;
using program::MainProgram;
using program::Step;

// Heading columns of the five changes, in table order, and their colours.
constexpr int kHeadingColumns[6] = {0, 16, 28, 40, 52, 64};
constexpr int kValueColumns[6] = {0, 15, 27, 39, 51, 64};
constexpr int kColours[6] = {0, 14, 12, 7, 10, 13};
// The name column runs to the column before the first value; the fund rows
// from row 4 must stay above the option line on row 23.
constexpr std::size_t kNameColumns = 14;
constexpr int kTableRows = 22 - 4 + 1;

// The screen rows a fund takes: a name longer than the name column pushes
// its values to the next line (a name of 80 characters or more fills lines
// of its own first).
int rows_of(const std::string& name) {
  constexpr auto kLine = static_cast<std::size_t>(services::kCols);
  const std::size_t n = name.size();
  return 1 + static_cast<int>(n / kLine) + (n % kLine > kNameColumns ? 1 : 0);
}

// The order must match the indexes that changes_of_fund fills, or figures would stand under the
// wrong heading.
constexpr const char* kHeadings[6] = {"", "DAY 1-5", "DAY 6-10", "DAY 1-10", "ONE DAY", "ALL DATA"};

// Every entry starts the summary afresh in fund order.
void start_summary_order(MainProgram& program) {
  auto& state = program.summary;
  state = program::SummaryState{};
  for (int f = 1; f <= program.table.funds(); ++f) state.names[f] = program.table.names[f];
  state.sorted = false;
  state.sort_key = 0;
  program.machine.display.color(11);
}

void show_option_line(services::Display& d) {
  d.color(11, 0);
  d.locate(23, 21);
  d.color(14);
  d.print("<S>ort");
  d.color(11);
  d.print("  <V>iew again");
  d.color(9);
  d.print(" <P>rinter");
  d.color(13);
  d.print("  <Q>uit");
}

// The keys of the option line; every way out leads to the time-saver menu.
Step handle_summary_keys(MainProgram& program) {
  auto& m = program.machine;
  for (;;) {
    show_option_line(m.display);
    for (;;) {
      const services::Key key = m.keyboard.wait_key();
      if (key.is_letter('P')) {
        m.display.locate(24, 23);
        m.display.color(10);
        m.display.print("SET UP PRINTER...THEN PRESS A KEY");
        m.display.color(11);
        common::screens::any_key_wait(m);
        print_summary(m, program.summary, program.table);
        return Step{Flow::TimeSaver};
      }
      if (key.is_letter('Q')) return Step{Flow::TimeSaver};
      if (key.is_letter('V')) {
        draw_summary_table(program.machine.display, program.table, program.summary);
        break;
      }
      if (key.is_letter('S')) {
        select_column_and_sort(m, program.table, program.summary);
        break;
      }
    }
  }
}

}  // namespace

void draw_summary_table(services::Display& d, const common::pricedata::PriceTable& table,
                        program::SummaryState& state) {
  d.color(11, 0);
  d.cls();
  d.locate(1, 1);
  d.print("STOCK");
  for (int c = 1; c <= 5; ++c) {
    d.locate(1, kHeadingColumns[c]);
    d.color(kColours[c]);
    d.print("%CHANGE");
  }
  d.locate(2, 1);
  d.color(11);
  d.print("FUND");
  for (int c = 1; c <= 5; ++c) {
    d.locate(2, kHeadingColumns[c]);
    d.color(kColours[c]);
    d.print(kHeadings[c]);
  }
  d.locate(3, 1);
  d.color(13);
  d.print(std::string(73, '-'));
  if (state.sort_key >= 1 && state.sort_key <= 5) {
    d.locate(3, kHeadingColumns[state.sort_key]);
    d.color(15, 1);
    d.print(column_marker(" DONE "));
  }
  d.color(11, 0);
  d.locate(4, 1);
  // Ten long names would bring the table down to the option line: then
  // every name is cut to the name column on this screen instead.
  int rows = 0;
  for (int k = 1; k <= table.funds(); ++k) rows += rows_of(state.names[k]);
  const bool cut_names = rows > kTableRows;
  for (int k = 1; k <= table.funds(); ++k) {
    if (!state.sorted) {
      const auto values = changes_of_fund(table, k);
      for (int c = 1; c <= 5; ++c) state.columns[c][k] = values[c];
    }
    d.color(11);
    d.print(cut_names ? state.names[k].substr(0, kNameColumns) : state.names[k]);
    for (int c = 1; c <= 5; ++c) {
      d.tab(kValueColumns[c]);
      d.color(kColours[c]);
      d.print(value_text(state.columns[c][k]));
    }
    d.newline();
  }
  d.color(11, 0);
}

Step summary_run(MainProgram& program, Entry entry) {
  auto& m = program.machine;
  if (entry != Entry::AfterLoad) {
    if (entry == Entry::Start) common::screens::file_listing_screen(m);
    const std::string name = common::screens::file_prompt(m, "ENTER FILE TO PRINTOUT ",
                                                          "(OR Enter <X> = EXIT to MAIN MENU): ");
    if (common::screens::is_way_out(name)) return Step{Flow::MainMenu};
    common::screens::wait_and_load(m, program.table, name);
  }
  start_summary_order(program);
  if (!common::charts::has_minimum_days(program.table)) {
    program::minimum_days_notice(program.machine, program.table);
    return Step{Flow::MainMenu};
  }
  draw_summary_table(program.machine.display, program.table, program.summary);
  return handle_summary_keys(program);
}

}  // namespace vt::vtrega4s::summary
