#pragma once
// The summary's column sort and the graph order that follows it.
#include <string>
#include <string_view>

#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "vtrega4s/program/summary_state.h"

namespace vt::vtrega4s::summary {

// The eight-character marker over the dashes under a heading: a right arrow,
// the word (" SORT " or " DONE ") and a left arrow.
std::string column_marker(std::string_view word);

// "S": the column selection with its SORT marker, then the sort and the
// table drawn again with the done marker.
void select_column_and_sort(services::Machine& m, const common::pricedata::PriceTable& table,
                            program::SummaryState& state);

// "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>": on yes reorders the price table
// and names table into the order of the last sort in `state`.
void view_graphs_by_last_sort(services::Machine& m, const program::SummaryState& state,
                              common::pricedata::PriceTable& table);

}  // namespace vt::vtrega4s::summary
