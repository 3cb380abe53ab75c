#pragma once
// The day labels over the frame of both graph pages.
#include "common/pricedata/price_table.h"
#include "services/display.h"

namespace vt::common::charts {

// Row 2: the first day at column 7 and the last at column 73, in the number
// form; with `dates`, a day's ISO date in place of its number where the
// calendar knows it (the last one ending at column 79, within the screen).
void print_day_labels(services::Display& d, const pricedata::PriceTable& table, int first_day,
                      int last_day, bool dates);

}  // namespace vt::common::charts
