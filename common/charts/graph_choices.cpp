/*
 * Tests the inputs of a graph pass against the price table and copies out the index fund's prices,
 * stored by day number.
 */
#include "common/charts/graph_choices.h"

#include <cmath>

namespace vt::common::charts {
namespace {

bool is_whole(float v) {
  return std::floor(v) == v;
}

}  // namespace

bool has_minimum_days(const pricedata::PriceTable& table) {
  return table.days() >= kMinimumDays;
}

void settle_index_flag(Settings& settings) {
  if (!settings.index_flag.yes) settings.index_flag = 0;
}

bool is_fund_number(float number, const pricedata::PriceTable& table) {
  return number >= 1 && number <= static_cast<float>(table.funds()) && is_whole(number);
}

IndexChoice index_choice(const pricedata::PriceTable& table, int fund) {
  IndexChoice choice;
  choice.fund = fund;
  // Slot 0 stays zero because days count from 1.
  for (int day = 1; day <= table.days(); ++day) choice.prices[day] = table.at(day, fund);
  return choice;
}

bool is_graph_range(float first, float last, int days) {
  // The strict first < last matters because day_width divides by their difference: days 5 to 5 are
  // refused.
  return is_whole(first) && is_whole(last) && first >= 1 && last <= static_cast<float>(days) &&
         first < last;
}

}  // namespace vt::common::charts
