#pragma once
// The Williams %R panel: where the close of each day stands within the
// lowest-to-highest range of the last w + 1 closes.
#include "common/panels/panel_curve.h"
#include "common/pricedata/price_table.h"

namespace vt::common::panels {

// The points of days F + w .. L at y = 328 - (1 - R) * 28. A flat window
// keeps the R of the day before; a flat first window takes R = 0 (the top
// line), as a close that equals the whole window's high and low.
Curve williams_curve(const pricedata::PriceTable& table, int fund, int first_day, int last_day,
                     int w);

// Level lines and curve of the panel (its labels come last on the screen).
void draw_williams_panel(services::Display& display, const pricedata::PriceTable& table, int fund,
                         int first_day, int last_day, float days);

// "WMS ", w, " DAY % R" at row 25; "0.00" at row 22; "-100" at row 24.
void print_williams_labels(services::Display& display, float days);

}  // namespace vt::common::panels
