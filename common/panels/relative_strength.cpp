/*
 * Computes and draws a smoothed share of rises in all price moves. Plain averages over the
 * start-up window seed the curve, which then updates both averages day by day and turns each pair
 * into a height.
 */
#include "common/panels/relative_strength.h"

#include <cmath>

namespace vt::common::panels {
namespace {

// The guide lines depend on this base: index 70 falls at y 140, 50 at 160 and 30 at 180.
constexpr float kBase = 210;

float change(const pricedata::PriceTable& table, int fund, int day) {
  return table.at(day, fund) - table.at(day - 1, fund);
}

}  // namespace

Averages start_up_averages(const pricedata::PriceTable& table, int fund, int first_day, int n) {
  float gain_sum = 0;
  float loss_sum = 0;
  for (int d = first_day + 1; d <= first_day + n && d < pricedata::kTableDays; ++d) {
    const float c = change(table, fund, d);
    if (c > 0) {
      gain_sum = gain_sum + c;
    } else {
      loss_sum = loss_sum + c;
    }
  }
  const float days = static_cast<float>(n);
  Averages a{gain_sum / days, std::fabs(loss_sum) / days};
  // With a gain of 0.5 and no loss, the loss becomes 0.05 and the index would be about 91 rather
  // than 100. If both are 0, both stay 0.
  if (a.gain == 0) a.gain = a.loss * 0.1f;
  if (a.loss == 0) a.loss = a.gain * 0.1f;
  return a;
}

Curve relative_strength_curve(const pricedata::PriceTable& table, int fund, int first_day,
                              int last_day, int n) {
  Curve curve;
  if (n < 1 || first_day + n + 1 > last_day || last_day >= pricedata::kTableDays) return curve;
  Averages a = start_up_averages(table, fund, first_day, n);
  const float days = static_cast<float>(n);
  const float span = static_cast<float>(last_day - first_day);
  const float day_width = kPlotWidth / span;
  float x = kLeftEdge + days / span * kPlotWidth;
  for (int d = first_day + n + 1; d <= last_day; ++d) {
    float c = change(table, fund, d);
    // Both averages shrink by (n - 1) / n and the move is added to its own side. For n = 14,
    // averages of 0.5 each and a rise of 1.4 give 0.564 and 0.464, an index of about 54.9. An
    // unchanged day shrinks both alike and leaves the index as it was.
    if (c > 0) {
      a.gain = ((days - 1) * a.gain + c) / days;
      a.loss = (days - 1) * a.loss / days;
    } else {
      c = std::fabs(c);
      a.loss = ((days - 1) * a.loss + c) / days;
      a.gain = (days - 1) * a.gain / days;
    }
    const float total = a.gain + a.loss;
    const float index = total == 0 ? 50.0f : a.gain / total * 100;
    x = x + day_width;
    curve.push_back({d, x, kBase - index});
  }
  return curve;
}

void draw_relative_strength_panel(services::Display& display, const pricedata::PriceTable& table,
                                  int fund, int first_day, int last_day, float days) {
  level_line(display, 140, 14, 61936);
  level_line(display, 180, 14, 61936);
  level_line(display, 160, 4, 13107);
  // The curve uses the setting cut to whole days, while the label below prints the setting itself.
  draw_curve(display, relative_strength_curve(table, fund, first_day, last_day, whole_days(days)),
             7, 13);
  display.locate(14, 7);
  display.color(7);
  display.print_number(days);
  display.print("DAY R.S.I.");
  display.color(14);
  print_label(display, 10, 4, "70%");
  print_label(display, 13, 4, "30%");
}

}  // namespace vt::common::panels
