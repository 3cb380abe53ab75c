// Funds from several sources aligned on one run of days.
#include "common/pricedata/alignment.h"

#include <algorithm>

namespace vt::common::pricedata {

// For example, closes on keys 1 and 3 for one fund and 2 and 3 for another give keys 1, 2, 3. The
// first fund carries its close forward to 2, the second carries its first close back to 1.
AlignedCloses align_closes(const std::vector<FundClosesView>& funds, std::size_t keep,
                           std::optional<long> after) {
  std::vector<long> keys;
  for (const FundClosesView& fund : funds) {
    for (const auto& [key, price] : fund.closes) {
      if (!after || key > *after) keys.push_back(key);
    }
  }
  std::sort(keys.begin(), keys.end());
  // unique removes only neighbouring duplicates, so the sort must come first.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  AlignedCloses aligned;
  aligned.dropped = keys.size() > keep ? keys.size() - keep : 0;
  aligned.keys.assign(keys.begin() + static_cast<std::ptrdiff_t>(aligned.dropped), keys.end());
  for (const FundClosesView& fund : funds) {
    std::vector<float> row;
    CarryCounts counts;
    // The close in force: the one before the keys, else none until the
    // first close, which the keys before it take.
    std::optional<float> close = fund.before;
    // Every close from here on has its key in the sorted list, so this iterator and the keys
    // advance in step.
    auto next = after ? fund.closes.upper_bound(*after) : fund.closes.begin();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const bool own = next != fund.closes.end() && next->first == keys[k];
      if (own) close = (next++)->second;
      // Dropped keys are still walked, so their last close is in force at the first kept key.
      if (k < aligned.dropped) continue;
      if (own) {
        row.push_back(*close);
      } else if (close) {
        row.push_back(*close);
        ++counts.carried_forward;
      } else if (next != fund.closes.end()) {
        row.push_back(next->second);
        ++counts.carried_back;
      } else {
        row.push_back(0.0f);
      }
    }
    aligned.prices.push_back(std::move(row));
    aligned.counts.push_back(counts);
  }
  return aligned;
}

void place_aligned(const AlignedCloses& aligned, PriceTable& table, int first_day) {
  for (std::size_t f = 0; f < aligned.prices.size(); ++f) {
    const std::vector<float>& row = aligned.prices[f];
    for (std::size_t k = 0; k < row.size(); ++k) {
      table.at(first_day + static_cast<int>(k), static_cast<int>(f) + 1) = row[k];
    }
  }
  // With no keys this becomes the day before first_day.
  table.day_count = first_day + static_cast<int>(aligned.keys.size()) - 1;
}

}  // namespace vt::common::pricedata
