#pragma once
// The line cursor over a graph page: a vertical line on a day with its
// readout and a horizontal line at a height, both placed by exclusive-or.
#include "common/charts/chart.h"
#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "vtrega4s/program/cursor_memory.h"
#include "vtrega4s/program/graph_pages.h"

namespace vt::vtrega4s::panels {

// The step: runs the line cursor over the page on screen until a key leaves it: "B"
// for the price chart, "I" for the indicator screen, Enter for the next fund.
// `from_indicator` tells that the indicator screen is on screen; Enter then
// clears the screen, which ends that screen too.
program::PageExit line_cursor(program::GraphPages& pages, const common::charts::FundChart& chart,
                              bool from_indicator);

// Where the two lines stand and how far a key moves them.
struct CursorLines {
  float x = 0;          // vertical line
  float y = 35;         // horizontal line
  int day = 0;          // the day under the vertical line
  float day_width = 0;  // 540 / (L - F)
  float day_step = 0;   // pixels per move, whole day widths
  int first_day = 0;    // F
  int last_day = 0;     // L
};

// The lines at every start: five days before the last day (the first day
// on a range shorter than that), at the top.
CursorLines start_cursor_lines(const common::charts::FundChart& chart);

// The moves and the step keys, free of the screen. A step wraps to the other
// edge only when the day it reaches lies outside the graph range: the line's
// x, added up in single precision, may stand a hair beyond the edge on the
// first or last day, which is still on the chart.
void move_right(CursorLines& c);
void move_left(CursorLines& c);
void move_up(CursorLines& c, bool fine_mode);
void move_down(CursorLines& c, bool fine_mode);
void widen_step(CursorLines& c);   // "+"
void narrow_step(CursorLines& c);  // "-"

// The views of the cursor's lines and marks. Each is placed by exclusive-or,
// so placing it again at the same place restores the page beneath it.
// The vertical line on the day, from the frame's top side down.
void place_vertical_line(services::Display& display, const common::charts::StartupImages& images,
                         const CursorLines& lines);
// The horizontal line at the lines' height, across the plot.
void place_horizontal_line(services::Display& display, const common::charts::StartupImages& images,
                           const CursorLines& lines);
// The buy marker under the crossing (nothing at y 325 or below), the sell
// marker above it.
void place_buy_marker(services::Display& display, const common::charts::StartupImages& images,
                      const CursorLines& lines);
void place_sell_marker(services::Display& display, const common::charts::StartupImages& images,
                       const CursorLines& lines);
// "VERT. LINE ON DAY:" with the day and the fund's close on it, row 25 from
// column 43, printed over what stands there.
void show_cursor_readout(services::Display& display, const common::pricedata::PriceTable& table,
                         int fund, const CursorLines& lines);

}  // namespace vt::vtrega4s::panels
