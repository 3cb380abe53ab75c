#pragma once
// The indicator screen: the second graph page of a fund.
#include "common/charts/chart.h"
#include "vtrega4s/program/graph_pages.h"

namespace vt::vtrega4s::panels {

// Draws the indicator screen of the fund and reads its keys: "I" draws it
// again, "L" leaves for the line cursor over it, "B" for the price chart,
// Enter clears the screen and leaves for the next fund.
program::PageExit indicator_screen(program::GraphPages& pages,
                                   const common::charts::FundChart& chart);

}  // namespace vt::vtrega4s::panels
