#pragma once
// The price chart of one fund: prepare (index line and scale), draw (frame,
// price curve, ticks, labels, title, overlays, legends, prompt), the
// overbought and oversold lines placed by exclusive-or, and the chart keys.
#include <cstdint>
#include <vector>

#include "common/charts/chart.h"
#include "common/charts/chart_math.h"
#include "common/charts/graph_choices.h"
#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "vtrega4s/program/graph_pages.h"

namespace vt::vtrega4s::charts {

// The chart of a fund over the graph range, with its index line values (when
// the index setting is on), its price scale and its overbought and oversold
// levels.
common::charts::FundChart prepare_fund_chart(const common::pricedata::PriceTable& table,
                                             const common::charts::Settings& settings, int fund,
                                             int first_day, int last_day,
                                             const common::charts::IndexChoice& index);

// The whole chart, from the graphics mode switch to the chart prompt. The
// moving average series drawn are kept in the chart for the convergence marks.
// The caption beside the page is set to the dates of its first and last day;
// `dates_for_days` writes those dates on the page in place of the numbers.
void draw_price_chart(services::Display& display, const common::pricedata::PriceTable& table,
                      const common::charts::Settings& settings, common::charts::FundChart& chart,
                      bool dates_for_days = false);

// Places the overbought and oversold lines by exclusive-or: the first call
// shows them, the next one restores the chart.
void toggle_overbought_lines(services::Display& display, const services::Image& horizontal_line,
                             common::charts::FundChart& chart);

// Draws the fund's whole price chart, then reads the chart keys ("S" shows
// or hides the overbought and oversold lines); returns the page shown next.
program::PageExit price_chart_page(program::GraphPages& pages, common::charts::FundChart& chart);

// Draws plot steps in a colour and style.
void draw_plot(services::Display& display, const std::vector<common::charts::PlotStep>& steps,
               int colour, std::uint16_t style);

}  // namespace vt::vtrega4s::charts
