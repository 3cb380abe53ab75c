#pragma once
// The indicator screen and the line cursor, the graph pages after the chart.
#include "common/charts/chart.h"
#include "vtrega4s/program/main_program.h"

namespace vt::panels {

// Draws the indicator screen of the fund and reads its keys.
charts::PageExit indicator_screen(menus::MainProgram& program, charts::FundChart& chart);

// Runs the line cursor over the page on screen. `from_indicator` tells that
// it was started from the indicator screen (then Enter also ends that screen).
charts::PageExit line_cursor(menus::MainProgram& program, charts::FundChart& chart,
                             bool from_indicator);

}  // namespace vt::panels
