/*
 * Finds each day's position between the highest and lowest close of its window and draws it as a
 * curve between two level lines. The labels have their own call, so the caller decides when they
 * are printed.
 */
#include "common/panels/williams.h"

namespace vt::common::panels {

Curve williams_curve(const pricedata::PriceTable& table, int fund, int first_day, int last_day,
                     int w) {
  Curve curve;
  if (w < 1 || first_day + w > last_day || last_day >= pricedata::kTableDays) return curve;
  const float span = static_cast<float>(last_day - first_day);
  const float day_width = kPlotWidth / span;
  float x = (static_cast<float>(w) * kPlotWidth - kPlotWidth) / span + kLeftEdge;
  // Lives outside the loop so that a flat window can reuse the value of the day before.
  float r = 0;
  for (int d = first_day + w; d <= last_day; ++d) {
    // The window holds w + 1 closes: this one from day d - w and the w read below, up to day d.
    float lowest = table.at(d - w, fund);
    float highest = lowest;
    for (int k = 1; k <= w; ++k) {
      const float v = table.at(d - k + 1, fund);
      if (v < lowest) lowest = v;
      if (v > highest) highest = v;
    }
    // A high of 20, a low of 10 and a close of 18 give R = 0.2, which is drawn at y 305.6.
    if (highest != lowest) r = (highest - table.at(d, fund)) / (highest - lowest);
    x = x + day_width;
    curve.push_back({d, x, 328 - (1 - r) * 28});
  }
  return curve;
}

void draw_williams_panel(services::Display& display, const pricedata::PriceTable& table, int fund,
                         int first_day, int last_day, float days) {
  for (float y : {300.0f, 328.0f, 314.0f}) level_line(display, y, 9, 21845);
  draw_curve(display, williams_curve(table, fund, first_day, last_day, whole_days(days)), 11, 11);
}

void print_williams_labels(services::Display& display, float days) {
  display.color(7);
  print_label(display, 25, 8, "WMS ");
  display.print_number(days);
  display.print(" DAY % R");
  print_label(display, 22, 2, "0.00");
  print_label(display, 24, 2, "-100");
}

}  // namespace vt::common::panels
