#pragma once
// What the summary leaves behind for the printout and the graph order.
#include <array>
#include <string>

#include "common/pricedata/price_table.h"

namespace vt::vtrega4s::program {

struct SummaryState {
  // Fund names in summary order (rows 1..fund count).
  std::array<std::string, common::pricedata::kMaxFunds + 1> names{};
  // The five percent-change columns, columns[c][row], c = 1..5.
  std::array<std::array<float, common::pricedata::kMaxFunds + 1>, 6> columns{};
  bool sorted = false;
  int sort_key = 0;
};

}  // namespace vt::vtrega4s::program
