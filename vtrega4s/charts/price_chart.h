#pragma once
// The price chart of one fund: prepare (index line and scale), draw (frame,
// price curve, ticks, labels, title, overlays, legends, prompt) and the
// overbought and oversold lines placed by exclusive-or.
#include <cstdint>
#include <vector>

#include "common/charts/chart.h"
#include "common/charts/chart_math.h"
#include "vtrega4s/program/main_program.h"

namespace vt::charts {

// The index fund chosen for a graph pass and the copy of its prices taken
// when it was chosen (index fund 0: none chosen).
struct IndexChoice {
  int fund = 0;
  DaySeries prices{};
};

// The chart of a fund over the graph range, with its index line values (when
// the index flag is 1), its price scale and its overbought and oversold levels.
FundChart prepare_fund_chart(const menus::MainProgram& program, int fund, int first_day,
                             int last_day, const IndexChoice& index);

// The whole chart, from the graphics mode switch to the chart prompt.
void draw_price_chart(menus::MainProgram& program, FundChart& chart);

// Places the overbought and oversold lines by exclusive-or: the first call
// shows them, the next one restores the chart.
void toggle_overbought_lines(menus::MainProgram& program, FundChart& chart);

// Draws plot steps in a colour and style.
void draw_plot(services::Display& display, const std::vector<PlotStep>& steps, int colour,
               std::uint16_t style);

}  // namespace vt::charts
