#pragma once
// The indicator screen: the second graph page of a fund.
#include "common/charts/chart.h"
#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "vtrega4s/program/graph_pages.h"

namespace vt::vtrega4s::panels {

// The view: the indicator screen of the chart's fund, on a cleared graphics
// screen (the price band, the relative strength, group comparison and
// Williams panels, their labels and the prompt). The caption beside it is set
// to the dates of its first and last day; `dates_for_days` writes those dates
// on the page in place of the numbers (the charts command's --dates).
void draw_indicator_screen(services::Display& display, const common::pricedata::PriceTable& table,
                           const common::charts::Settings& settings,
                           const common::charts::FundChart& chart, bool dates_for_days = false);

// The step: draws the indicator screen of the fund and reads its keys: "I" draws it
// again, "L" leaves for the line cursor over it, "B" for the price chart,
// Enter clears the screen and leaves for the next fund.
program::PageExit indicator_screen(program::GraphPages& pages,
                                   const common::charts::FundChart& chart);

}  // namespace vt::vtrega4s::panels
