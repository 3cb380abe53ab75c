#pragma once
// The arithmetic of the summary: percent changes over the five spans, the
// exchange sort of the table and the reorder of the price table into the
// order of the last sort.
#include <array>
#include <string>

#include "common/pricedata/price_table.h"
#include "vtrega4s/program/summary_state.h"

namespace vt::vtrega4s::summary {

// The five columns, numbered as their sort keys.
enum Column : int { kDay1to5 = 1, kDay6to10 = 2, kDay1to10 = 3, kOneDay = 4, kAllData = 5 };

// What a change shows when its earlier price is 0 (a missing price): the
// change is undefined, and it sorts below every real value.
float undefined_change();
bool is_undefined_change(float v);

// later / earlier * 100 - 100, in that order in single precision; the
// undefined change when the earlier price is 0 or the result is not finite.
float percent_change(float earlier, float later);

// The five changes of fund f of the table (index by Column; [0] unused).
// Needs a day count of at least 10.
std::array<float, 6> changes_of_fund(const common::pricedata::PriceTable& table, int fund);

// Sorts rows 1..rows on column `key`, largest first, by exchanging whole
// rows (all five columns and the name) whenever row i is below row j.
void exchange_sort(program::SummaryState& state, int key, int rows);

// Exchanges the funds of the table (names and the prices of days 1..day
// count) so that fund k carries the name of row k of the summary order,
// scanning every fund for every row and exchanging at every match.
void reorder_by_summary(const program::SummaryState& state, common::pricedata::PriceTable& table);

// A change or price through "###.##" ("%" and the full value when it does
// not fit); the undefined change shows as "   N/A".
std::string value_text(float v);

}  // namespace vt::vtrega4s::summary
