// The price table and names table of a loaded data file.
#include "common/pricedata/price_table.h"

namespace vt::common::pricedata {

void PriceTable::clear() {
  for (auto& day : price) day.fill(0.0f);
  for (auto& name : names) name.clear();
  dates.fill(std::nullopt);
  origin_path.clear();
  origin_bytes.clear();
}

}  // namespace vt::common::pricedata
