// Placeholder until the graph run lands.
#include "charts/graph_run.h"

namespace vt::charts {
menus::Step graph_run(menus::MainProgram&, menus::Entry) { return {}; }
void read_settings(menus::MainProgram&) {}
void draw_frame_and_price_curve(menus::MainProgram&, const FundChart&, ChartGeometry) {}
PageExit price_chart_page(menus::MainProgram&, FundChart&) { return PageExit::NextFund; }
}  // namespace vt::charts
