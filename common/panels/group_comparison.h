#pragma once
// The group performance comparison panel: how far the fund's close lies
// above or below the price it would have had, had it moved like the whole
// group of funds of the file over the last k days.
#include "common/panels/panel_curve.h"
#include "common/pricedata/price_table.h"

namespace vt::common::panels {

struct GroupInputs {
  int k = 0;
  float dampening_factor = 0;
  float scale_low = 0;  // the fund's price scale
  float scale_high = 0;
};

// The points of days F + k + 1 .. L at y = 245 - E / (high - low) * 252. A
// day whose point is not a number (a flat price scale, group sums of 0)
// carries a non-finite y and is left out when drawn.
Curve group_comparison_curve(const pricedata::PriceTable& table, int fund, int first_day,
                             int last_day, const GroupInputs& in);

// Zero line and curve of the panel.
void draw_group_comparison_panel(services::Display& display, const pricedata::PriceTable& table,
                                 int fund, int first_day, int last_day, const GroupInputs& in);

// "+", "0", "-" beside the zero line and k with "DAY K.G.P.C.I".
void print_group_comparison_labels(services::Display& display, float days);

}  // namespace vt::common::panels
