#pragma once
// The frame and the price curve of a fund: the price chart draws them with
// base 290 and height 252, the indicator screen's price band with 105 and 67.
#include "common/charts/chart.h"
#include "common/pricedata/price_table.h"
#include "services/display.h"

namespace vt::common::charts {

// The blue frame from the left edge to the right edge and from the top edge
// to the chart base, then the green price curve of the fund over its graph
// range with one blue stroke per day from the base up to the day's price.
void draw_frame_and_price_curve(services::Display& display, const pricedata::PriceTable& table,
                                const FundChart& chart, ChartGeometry geometry);

}  // namespace vt::common::charts
