#include "common/charts/chart_math.h"

#include <cmath>
#include <span>

#include "services/numform.h"

namespace vt::common::charts {

// Days 1 to 10 have nine gaps, giving 540 / 9 = 60 pixels. The two days must differ, or this
// divides by zero.
float day_width(int first_day, int last_day) {
  return kPlotWidth / static_cast<float>(last_day - first_day);
}

float value_y(float v, float low, float high, ChartGeometry geometry) {
  float range = high - low;
  if (!(range != 0)) return geometry.base - geometry.height / 2;
  // Screen y grows downward, so low lands on the base and high above it: 290 and 38 with the
  // default geometry. Values outside the scale are not clamped.
  return geometry.base - ((v - low) / range) * geometry.height;
}

PriceScale fund_scale(const pricedata::PriceTable& table, int fund, int first_day, int last_day) {
  PriceScale scale;
  scale.high = table.at(first_day, fund);
  scale.low = table.at(first_day, fund);
  for (int d = first_day + 1; d <= last_day; ++d) {
    float price = table.at(d, fund);
    if (price > scale.high) scale.high = price;
    if (price < scale.low) scale.low = price;
  }
  return scale;
}

PriceScale widen_scale(PriceScale scale, const DaySeries& values, int first_day, int last_day) {
  // The first day is skipped: an index line starts at the fund's own price there, which the fund's
  // scale already covers.
  for (int d = first_day + 1; d <= last_day; ++d) {
    if (values[d] > scale.high) scale.high = values[d];
    if (values[d] < scale.low) scale.low = values[d];
  }
  return scale;
}

Levels overbought_levels(PriceScale own, float overbought_factor, float oversold_factor) {
  // Prices from 10 to 20 with factors 0.8 and 0.2 give levels 18 and 12.
  float span = own.high - own.low;
  return {span * overbought_factor + own.low, span * oversold_factor + own.low};
}

std::vector<float> label_values(float low, float high) {
  std::vector<float> values;
  float step = (high - low) / 9;
  float v = low;
  for (int k = 0; k <= 8; ++k) {
    values.push_back(v);
    v = v + step;
  }
  // Nine added steps may miss the high by a hair (999.99994 for a high of
  // 1000), enough to take a wider picture: the top label is the high itself.
  values.push_back(high);
  return values;
}

namespace {
// The text columns left of the scale ticks (x 0 to 47).
constexpr std::size_t kLabelColumns = 6;
}  // namespace

std::string_view label_picture(float v) {
  // The picture of the value's range, or a wider one when the value grows
  // out of it in the rounding (999.96 shows as 1000, -10 as -10.00), so a
  // label never runs into the ticks.
  static constexpr std::string_view kPictures[] = {"##.##", "###.#", "####", "#####", "######"};
  // 10000 to 99999 keep the "%" form of "####": its six columns fit.
  if (v >= 1000 && services::picture_form("####", v).size() <= kLabelColumns) return "####";
  const std::size_t first = v <= 99.99f ? 0 : v < 1000 ? 1 : 2;
  return services::first_fitting_picture(std::span(kPictures).subspan(first), v);
}

namespace {
// Keeps the smoothing weight k at 1 or below, and keeps days of -1 from dividing by zero.
float whole_days(float days) {
  return days < 1 ? 1 : days;
}
}  // namespace

DaySeries exponential_series(const pricedata::PriceTable& table, int fund, float days, float factor,
                             int last_day) {
  DaySeries s{};
  float k = 2 / (whole_days(days) + 1);
  // The seed is the plain price; factor applies only from day 2. The series starts at day 1
  // whatever the graph range, so its values do not depend on the range shown.
  s[1] = table.at(1, fund);
  for (int d = 2; d <= last_day; ++d) {
    s[d] = (table.at(d, fund) * factor) * k + (1 - k) * s[d - 1];
  }
  return s;
}

std::vector<PlotStep> series_plot(const DaySeries& series, float start_value, float days,
                                  int first_day, int last_day, PriceScale scale,
                                  ChartGeometry geometry) {
  std::vector<PlotStep> steps;
  float start_day = std::ceil(whole_days(days));
  float x = kLeftEdge;
  float width = day_width(first_day, last_day);
  // The loop below starts at day 2, so a range from day 1 gets its left-edge point here, from
  // start_value instead of series[1].
  if (first_day == 1) {
    steps.push_back({PlotStep::Point, x, value_y(start_value, scale.low, scale.high, geometry)});
  }
  for (int d = 2; d <= last_day; ++d) {
    float y = value_y(series[d], scale.low, scale.high, geometry);
    if (d < first_day) continue;
    if (d == first_day) {
      steps.push_back({PlotStep::Point, kLeftEdge, y});
      continue;
    }
    // x advances even on days that draw nothing, so the line begins in its own column. For days 1
    // to 10 and a 3-day line, day 2 moves x to 120 silently, day 3 sets a point at 180 and day 4
    // draws to 240.
    x = x + width;
    if (static_cast<float>(d) == start_day) {
      steps.push_back({PlotStep::Point, x, y});
    } else if (static_cast<float>(d) > start_day) {
      steps.push_back({PlotStep::LineTo, x, y});
    }
  }
  return steps;
}

bool index_line_values(const DaySeries& index_prices, const pricedata::PriceTable& table, int fund,
                       int first_day, int last_day, DaySeries& values) {
  float ratio = index_prices[first_day] / table.at(first_day, fund);
  // A fund price of 0 makes the ratio infinite or not a number, and an index price of 0 makes it
  // 0, which the next line would divide by.
  if (!std::isfinite(ratio) || ratio == 0) return false;
  // With index 200 and fund price 10 the ratio is 20, so an index of 210 plots as 10.5.
  for (int d = first_day; d <= last_day; ++d) values[d] = index_prices[d] / ratio;
  return true;
}

std::vector<PlotStep> convergence_marks(const DaySeries& first_average, float first_days,
                                        const DaySeries& second_average, float second_days,
                                        int first_day, int last_day, PriceScale scale,
                                        ChartGeometry geometry) {
  // The shorter average always comes first, so a rising fund plots above
  // the bottom side of the frame.
  const DaySeries& faster = first_days > second_days ? second_average : first_average;
  const DaySeries& slower = first_days > second_days ? first_average : second_average;
  std::vector<PlotStep> marks;
  float x = kLeftEdge;
  float width = day_width(first_day, last_day);
  for (int d = first_day + 1; d <= last_day; ++d) {
    // Adding the low puts equal averages on the chart base; a negative difference falls below it.
    float v = (faster[d] - slower[d]) + scale.low;
    x = x + width;
    marks.push_back({PlotStep::Point, x + 1, value_y(v, scale.low, scale.high, geometry)});
  }
  return marks;
}

}  // namespace vt::common::charts
