#pragma once
// The relative strength panel: a smoothed ratio of the day-to-day rises to
// all day-to-day moves of the fund, 0 to 100, with guide lines at 70, 50, 30.
#include "common/panels/panel_curve.h"
#include "common/pricedata/price_table.h"

namespace vt::common::panels {

// The average gain and loss after the start-up window, days F + 1 .. F + n,
// with the tenth rule for a side that never moved.
struct Averages {
  float gain = 0;
  float loss = 0;
};
Averages start_up_averages(const pricedata::PriceTable& table, int fund, int first_day, int n);

// The index of the days F + n + 1 .. L, each at y = 210 - index. Nothing
// when the start-up window reaches past L. A day where both averages are 0
// (no price moved since the window began) reads 50, the middle line.
Curve relative_strength_curve(const pricedata::PriceTable& table, int fund, int first_day,
                              int last_day, int n);

// Guide lines, curve and labels of the panel.
void draw_relative_strength_panel(services::Display& display, const pricedata::PriceTable& table,
                                  int fund, int first_day, int last_day, float days);

}  // namespace vt::common::panels
