#pragma once
// The computations behind the price chart and its overlays, free of the
// screen: the value-to-pixel mapping, the price scale, the label values and
// pictures, the exponential series, the series drawing rule, the overbought
// and oversold levels, the index line and the convergence marks.
#include <string_view>
#include <vector>

#include "common/charts/chart.h"
#include "common/pricedata/price_table.h"

namespace vt::common::charts {

// Pixels from one day of the graph range to the next.
float day_width(int first_day, int last_day);

// y of value v: base - ((v - low) / (high - low)) * height, in single
// precision in that order. A flat scale (high == low) puts every value at
// the middle of the plot area, so a fund whose prices never move still shows
// a readable level line.
float value_y(float v, float low, float high, ChartGeometry geometry);

struct PriceScale {
  float low = 0;
  float high = 0;
};

// The fund's own lowest and highest price over days first..last.
PriceScale fund_scale(const pricedata::PriceTable& table, int fund, int first_day, int last_day);

// The same two tests applied to values of days first + 1 .. last.
PriceScale widen_scale(PriceScale scale, const DaySeries& values, int first_day, int last_day);

struct Levels {
  float overbought = 0;
  float oversold = 0;
};

// span * factor + low for both factors.
Levels overbought_levels(PriceScale own, float overbought_factor, float oversold_factor);

// The ten label values: v0 = low, each next one adds (high - low) / 9, and
// v9 is the high itself.
std::vector<float> label_values(float low, float high);

// "##.##" up to 99.99, "###.#" below 1000, "####" from 1000 on; a value
// that rounds out of its picture (999.96, -10) takes the next that holds it
// ("####", "###.#", then "#####" and "######"), so that every label keeps to
// the six columns left of the ticks.
std::string_view label_picture(float v);

// The exponential series of a fund for days 1..last day: S(1) = P(1),
// S(d) = (P(d) * factor) * k + (1 - k) * S(d - 1), k = 2 / (days + 1).
// Days below 1 count as 1.
DaySeries exponential_series(const pricedata::PriceTable& table, int fund, float days, float factor,
                             int last_day);

// One step of drawing a line: a single point, or a line on from the last
// point referenced.
struct PlotStep {
  enum Kind { Point, LineTo } kind = Point;
  float x = 0;
  float y = 0;
  bool operator==(const PlotStep&) const = default;
};

// The series drawing rule: a point at the left edge when the range starts
// at day 1 (at y of start_value) or at the first day, nothing before the
// line's day, a point at its day and lines after it. A fractional number of
// days starts the line at the next whole day.
std::vector<PlotStep> series_plot(const DaySeries& series, float start_value, float days,
                                  int first_day, int last_day, PriceScale scale,
                                  ChartGeometry geometry);

// Index line values: the index prices divided by index(first) / P(first),
// days first..last. False (and nothing written) when that ratio is not a
// usable number, which only a price of 0 in a damaged file brings.
bool index_line_values(const DaySeries& index_prices, const pricedata::PriceTable& table, int fund,
                       int first_day, int last_day, DaySeries& values);

// The convergence/divergence marks: for each day first + 1 .. last, the
// point (x + 1, y of (shorter average - longer average) + low).
std::vector<PlotStep> convergence_marks(const DaySeries& first_average, float first_days,
                                        const DaySeries& second_average, float second_days,
                                        int first_day, int last_day, PriceScale scale,
                                        ChartGeometry geometry);

}  // namespace vt::common::charts
