/*
 * Draws the frame, then the fund's prices over it as a line with a vertical to the base at each
 * day after the first, scaled by the low and high already set in the chart.
 */
#include "common/charts/price_curve.h"

#include "common/charts/chart_math.h"

namespace vt::common::charts {
namespace {

void draw_frame(services::Display& d, ChartGeometry g) {
  d.line(kLeftEdge, kTopEdge, kLeftEdge, g.base, 1);
  d.line_to(kRightEdge, g.base, 1);
  d.line(kRightEdge, g.base, kRightEdge, kTopEdge, 1);
  d.line_to(kLeftEdge, kTopEdge, 1);
}

// The x of each day is added up from the left edge, one day width a day.
void draw_price_curve(services::Display& d, const pricedata::PriceTable& table,
                      const FundChart& chart, ChartGeometry g) {
  // Days 1 to 10 give 540 / 9 = 60 pixels a day; the last day must differ from the first.
  const float width = day_width(chart.first_day, chart.last_day);
  float x = kLeftEdge;
  d.pset(x, value_y(table.at(chart.first_day, chart.fund), chart.scale_low, chart.scale_high, g),
         2);
  for (int day = chart.first_day + 1; day <= chart.last_day; ++day) {
    const float y = value_y(table.at(day, chart.fund), chart.scale_low, chart.scale_high, g);
    x = x + width;
    d.line_to(x, y, 2);
    // Drawn from the base up so that it ends on the curve, where the next line_to goes on.
    d.line(x, g.base, x, y, 1);
  }
}

}  // namespace

void draw_frame_and_price_curve(services::Display& display, const pricedata::PriceTable& table,
                                const FundChart& chart, ChartGeometry geometry) {
  draw_frame(display, geometry);
  draw_price_curve(display, table, chart, geometry);
}

}  // namespace vt::common::charts
