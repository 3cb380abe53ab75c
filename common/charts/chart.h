#pragma once
// The chart of one fund over the graph range: what the price chart, the
// indicator screen and the line cursor share.
#include <array>
#include <string>
#include <vector>

#include "services/display.h"

namespace vt::common::charts {

// The start-up images, captured once by the main program and placed by
// exclusive-or later.
struct StartupImages {
  services::Image horizontal_line;  // 541 x 1, colour 7
  services::Image buy_marker;       // 11 x 27
  services::Image sell_marker;      // 11 x 32
  services::Image vertical_line;    // 1 x 296, colour 7
};

// The plot edges every chart and panel shares: the first day of the graph
// range at x 60, the last at x 600, the frame's top side at y 35.
inline constexpr float kLeftEdge = 60;
inline constexpr float kRightEdge = 600;
inline constexpr float kTopEdge = 35;
inline constexpr float kPlotWidth = kRightEdge - kLeftEdge;  // 540

// Chart base and plot height: 290 / 252 on the price chart, 105 / 67 in the
// indicator screen's price band.
struct ChartGeometry {
  float base = 290;
  float height = 252;
};

// One value per day of the price table (days 0 to 131).
using DaySeries = std::array<float, 132>;

// The fund on screen and its price scale.
struct FundChart {
  int fund = 1;       // column of the price table
  int first_day = 1;  // graph range F
  int last_day = 10;  // graph range L
  float scale_low = 0;
  float scale_high = 0;
  // The overbought and oversold levels, from the span of the fund's own
  // prices in the graph range (before an index line widens the scale).
  float overbought_level = 0;
  float oversold_level = 0;
  // Whether the overbought and oversold lines are on screen now ("S").
  bool levels_shown = false;
  // The index fund (0 when the chart has no index line) and the index line
  // values, days first day to last day, rescaled to start at the fund's price.
  int index_fund = 0;
  DaySeries index_line{};
  // The moving average series as last drawn, days 2 to last day.
  DaySeries first_average{};
  DaySeries second_average{};
};

}  // namespace vt::common::charts
