/*
 * Turns the price table into percent changes per fund, sorts the summary rows held in
 * SummaryState, and carries that order back to the price table by matching names. Negative
 * infinity stands for an undefined change, so the sort needs no special case for it.
 */
#include "vtrega4s/summary/summary_values.h"

#include <cmath>
#include <limits>
#include <utility>

#include "services/numform.h"

namespace vt::vtrega4s::summary {

float undefined_change() {
  return -std::numeric_limits<float>::infinity();
}

bool is_undefined_change(float v) {
  return std::isinf(v) && v < 0;
}

// From 8 to 10 the steps give 1.25, 125, then 25. An overflow to positive infinity also becomes
// the undefined change, so it cannot sort first.
float percent_change(float earlier, float later) {
  if (earlier == 0) return undefined_change();
  float change = later / earlier;
  change = change * 100.0f;
  change = change - 100.0f;
  if (!std::isfinite(change)) return undefined_change();
  return change;
}

// With 12 days, the first span compares day 3 with day 7; fewer than 10 days would make n - 9 fall
// below day 1.
std::array<float, 6> changes_of_fund(const common::pricedata::PriceTable& table, int fund) {
  const int n = table.days();
  auto change = [&](int a, int b) { return percent_change(table.at(a, fund), table.at(b, fund)); };
  std::array<float, 6> values{};
  values[kDay1to5] = change(n - 9, n - 5);
  values[kDay6to10] = change(n - 4, n);
  values[kDay1to10] = change(n - 9, n);
  values[kOneDay] = change(n - 1, n);
  values[kAllData] = change(1, n);
  return values;
}

void exchange_sort(program::SummaryState& state, int key, int rows) {
  for (int i = 1; i <= rows - 1; ++i) {
    for (int j = i + 1; j <= rows; ++j) {
      if (state.columns[key][i] < state.columns[key][j]) {
        for (int c = 1; c <= 5; ++c) std::swap(state.columns[c][i], state.columns[c][j]);
        std::swap(state.names[i], state.names[j]);
      }
    }
  }
}

// A fund already in place is exchanged with itself, which changes nothing.
void reorder_by_summary(const program::SummaryState& state, common::pricedata::PriceTable& table) {
  const int funds = table.funds();
  for (int k = 1; k <= funds; ++k) {
    for (int j = 1; j <= funds; ++j) {
      if (state.names[k] != table.names[j]) continue;
      std::swap(table.names[k], table.names[j]);
      for (int d = 1; d <= table.days(); ++d) std::swap(table.at(d, k), table.at(d, j));
    }
  }
}

// The padded text is six characters, as wide as the picture, which keeps columns aligned.
std::string value_text(float v) {
  if (is_undefined_change(v)) return "   N/A";
  return services::picture_form("###.##", v);
}

}  // namespace vt::vtrega4s::summary
