// The column selection and sort of the summary table, and the reorder of the
// price table into the order of the last sort before graphing.
#include "vtrega4s/summary/summary_sort.h"

#include <string>

#include "vtrega4s/summary/summary_table.h"
#include "vtrega4s/summary/summary_values.h"

namespace vt::vtrega4s::summary {
namespace {

using common::pricedata::PriceTable;

// Lets the user pick one of the five change columns, sorts the summary by it, and can later put
// the price table into that order for graphing. The key and the sorted flag live in the summary
// state, which the table drawing and the graph question read. Sorting leaves the price table
// alone; only a Y to the graph question reorders it.
constexpr int kFirstColumn = 16;
constexpr int kColumnStep = 12;

void show_sort_marker(services::Display& d, int position) {
  d.locate(3, position);
  d.color(15, 1);
  d.print(column_marker(" SORT "));
}

void show_spacebar_prompt(services::Display& d) {
  d.locate(23, 8);
  d.color(15, 1);
  d.print(" Press ");
  {
    services::ColorSaver keep(d);
    d.color(30, 1);
    d.print("<SPACEBAR>");
  }
  d.print(" to select column to SORT... then press <ENTER> ");
}

// Space moves the marker one column right (back to the first after the
// last); Enter picks the column. Returns its sort key, 1 to 5.
int select_sort_column(services::Machine& m) {
  auto& d = m.display;
  int position = kFirstColumn;
  show_sort_marker(d, position);
  show_spacebar_prompt(d);
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    if (key.is(' ')) {
      // The dashes are as wide as the marker, so they wipe it out before it moves on.
      d.locate(3, position);
      d.color(13, 0);
      d.print(std::string(8, '-'));
      position += kColumnStep;
      // The stops are 16, 28, 40, 52 and 64; the next step gives 76, which wraps to 16.
      if (position >= 70) position = kFirstColumn;
      show_sort_marker(d, position);
    } else if (key.ch == services::kEnter && !key.extended()) {
      // Position 40 gives (40 - 16) / 12 + 1 = 3, the DAY 1-10 column.
      return (position - kFirstColumn) / kColumnStep + 1;
    }
  }
}

void sort_summary(services::Display& d, const PriceTable& table, program::SummaryState& state,
                  int key) {
  // Must be set before the table is drawn: an unsorted state has its columns computed again in
  // fund order, which would no longer match the sorted names.
  state.sorted = true;
  d.color(11, 0);
  d.cls();
  d.locate(12, 34);
  d.color(27, 0);
  d.print("SORTING DATA");
  state.sort_key = key;
  exchange_sort(state, key, table.funds());
  draw_summary_table(d, table, state);
}

}  // namespace

std::string column_marker(std::string_view word) {
  std::string text(1, '\x1A');
  text += word;
  text += '\x1B';
  return text;
}

void select_column_and_sort(services::Machine& m, const PriceTable& table,
                            program::SummaryState& state) {
  const int key = select_sort_column(m);
  sort_summary(m.display, table, state, key);
}

void view_graphs_by_last_sort(services::Machine& m, const program::SummaryState& state,
                              PriceTable& table) {
  // With no sort made there is no order to apply, so the question is skipped.
  if (!state.sorted) return;
  auto& d = m.display;
  for (;;) {
    d.cls();
    d.color(11);
    d.locate(12, 21);
    d.print("VIEW GRAPHS BASED ON LAST SORT?  <Y/N>");
    const services::Key key = m.keyboard.wait_key();
    if (key.is_letter('Y')) {
      {
        services::ColorSaver keep(d);
        d.locate(14, 33);
        d.color(29);
        d.print("VERIFYING SORT");
        reorder_by_summary(state, table);
      }
      return;
    }
    if (key.is_letter('N')) return;
  }
}

}  // namespace vt::vtrega4s::summary
