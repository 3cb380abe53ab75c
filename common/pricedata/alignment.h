#pragma once
// Funds from several sources aligned on one run of days: the union of their
// keys (dates, or day numbers), a key a fund lacks taking its previous close
// and the keys before its first close taking that first close.
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "common/pricedata/price_table.h"

namespace vt::common::pricedata {

// What was made up for a fund over the kept keys.
struct CarryCounts {
  int carried_back = 0;     // keys before its first close, given that close
  int carried_forward = 0;  // keys it lacks after a close, given the previous one
};

struct AlignedCloses {
  std::vector<long> keys;                  // the kept keys, oldest first
  std::vector<std::vector<float>> prices;  // prices[fund][k], the price for keys[k]
  std::vector<CarryCounts> counts;         // one per fund
  std::size_t dropped = 0;                 // the oldest keys left out by `keep`
};

// One fund's closes where they are kept, by key: a date as days since
// 1970-01-01, or a day number; and the close in force before the first key
// when the fund already has one (a data file brought up to date): carried
// forward instead of the first close being carried back.
struct FundClosesView {
  const std::map<long, float>& closes;
  std::optional<float> before;
};

// The funds aligned on the union of their keys above `after` (every key
// when none is given), the newest `keep` of them kept. A fund without any
// close and without `before` gets 0 on every key.
AlignedCloses align_closes(const std::vector<FundClosesView>& funds, std::size_t keep,
                           std::optional<long> after = std::nullopt);

// Writes the aligned prices into the table from `first_day` on, fund k of
// `aligned` as fund k + 1 of the table; the day count becomes the last day
// written. The table must have room for them.
void place_aligned(const AlignedCloses& aligned, PriceTable& table, int first_day);

}  // namespace vt::common::pricedata
