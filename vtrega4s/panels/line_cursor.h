#pragma once
// The line cursor over a graph page: a vertical line on a day with its
// readout and a horizontal line at a height, both placed by exclusive-or.
#include "common/charts/chart.h"
#include "vtrega4s/program/cursor_memory.h"

namespace vt::panels {

// Where the two lines stand and how far a key moves them.
struct CursorLines {
  float x = 0;          // vertical line
  float y = 35;         // horizontal line
  float day = 0;        // the day under the vertical line
  float day_width = 0;  // 540 / (L - F)
  float day_step = 0;   // pixels per move, whole day widths
  float first_day = 0;  // F
  float last_day = 0;   // L
};

// The lines at every start: five days before the last day (the first day
// on a range shorter than that), at the top.
CursorLines start_cursor_lines(const charts::FundChart& chart);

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

}  // namespace vt::panels
