#pragma once
// The lines of the summary printout, built as text before they go to the
// printer: 132 columns, condensed print switched on by the first heading.
#include <string>
#include <vector>

#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "vtrega4s/program/summary_state.h"

namespace vt::vtrega4s::summary {

// "P": the date question, the printout of the table's funds in the summary
// order of `state` on the printer, and the Enter wait.
void print_summary(services::Machine& m, const program::SummaryState& state,
                   const common::pricedata::PriceTable& table);

// The three heading lines (condensed-print bytes 27 and 15 in front of the
// first; they take no column on paper).
std::vector<std::string> printout_headings(const std::string& date);

// The line of fund f: its name, then the closes of the last ten days and the
// five changes, each through "###.##". A name of 14 or more characters puts
// the values on a second line ("\r\n" inside the text), right after the part
// of the name the printer breaks onto it past column 132; a value too wide for
// its picture shifts the rest of the line to the right.
std::string printout_row(const common::pricedata::PriceTable& table, int fund);

// The funds in the order they are printed: for every row of the summary
// order, every fund whose name is that row's name.
std::vector<int> printout_funds(const program::SummaryState& state,
                                const common::pricedata::PriceTable& table);

}  // namespace vt::vtrega4s::summary
