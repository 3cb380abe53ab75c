#pragma once
// The choices a graph pass makes before it draws a page, the same for the
// graph run's screens and the charts command: whether the file holds enough
// days, the index fund, the range of days.
#include "common/charts/chart.h"
#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"

namespace vt::common::charts {

// The fewest days the graphs (and the summary) are drawn from: a file of
// fewer is refused.
inline constexpr int kMinimumDays = 10;
bool has_minimum_days(const pricedata::PriceTable& table);

// The index fund chosen for a graph pass and the copy of its prices taken
// when it was chosen (index fund 0: none chosen).
struct IndexChoice {
  int fund = 0;
  DaySeries prices{};
};

// The index flag as a graph pass takes it: a value other than 1 is off (0).
void settle_index_flag(Settings& settings);

// Whether `number` names a fund of the table: a whole number from 1 to the
// fund count.
bool is_fund_number(float number, const pricedata::PriceTable& table);

// Fund `fund` of the table as the index, with a copy of its prices.
IndexChoice index_choice(const pricedata::PriceTable& table, int fund);

// Whether days `first` to `last`, as typed, are a graph range of a table of
// `days` days: whole days, 1 <= first < last <= days.
bool is_graph_range(float first, float last, int days);

}  // namespace vt::common::charts
