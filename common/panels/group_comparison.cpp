/*
 * Plots how far a fund's close lies from the price it would have if it had followed the group sums
 * since k days earlier. The curve is computed first as plain points and then handed to the shared
 * curve drawing; the labels are printed by a separate call.
 */
#include "common/panels/group_comparison.h"

namespace vt::common::panels {

Curve group_comparison_curve(const pricedata::PriceTable& table, int fund, int first_day,
                             int last_day, const GroupInputs& in) {
  Curve curve;
  const int k = in.k;
  // With k at least 1, the three-day mean never reads past day d. The second test also keeps the
  // span at 2 or more, so the day width is finite.
  if (k < 1 || first_day + k + 1 > last_day || last_day >= pricedata::kTableDays) return curve;
  const auto& z = table.group_sums;
  const float span = static_cast<float>(last_day - first_day);
  const float day_width = kPlotWidth / span;
  // Starts one day width before the first point, since the loop adds a width before each push.
  float x = static_cast<float>(k) / span * kPlotWidth + kLeftEdge;
  for (int d = first_day + k + 1; d <= last_day; ++d) {
    const float a =
        (table.at(d - k - 1, fund) + table.at(d - k, fund) + table.at(d - k + 1, fund)) / 3;
    const float b = (z[d - k - 1] + z[d - k] + z[d - k + 1]) / 3;
    // With a = 10, b = 200 and a group sum of 220, the implied price is 11. A close of 12 and a
    // dampening factor of 1.5 give a deviation of 0.67.
    const float implied = a * z[d] / b;
    const float deviation = (table.at(d, fund) - implied) / in.dampening_factor;
    x = x + day_width;
    curve.push_back({d, x, 245 - deviation / (in.scale_high - in.scale_low) * 252});
  }
  return curve;
}

void draw_group_comparison_panel(services::Display& display, const pricedata::PriceTable& table,
                                 int fund, int first_day, int last_day, const GroupInputs& in) {
  level_line(display, 245, 7, 13107);
  draw_curve(display, group_comparison_curve(table, fund, first_day, last_day, in), 10, 10);
}

void print_group_comparison_labels(services::Display& display, float days) {
  display.color(7);
  print_label(display, 18, 5, "0");
  print_label(display, 16, 5, "+");
  print_label(display, 20, 5, "-");
  display.locate(19, 7);
  display.print_number(days);
  display.print("DAY K.G.P.C.I");
}

}  // namespace vt::common::panels
