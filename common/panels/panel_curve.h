#pragma once
// What the indicator panels draw alike: their level lines across the day
// axis, their labels in text cells, and their curves, one point per plotted
// day, drawn as a single pixel for the first point and joined lines after it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/charts/chart.h"
#include "services/display.h"

namespace vt::common::panels {

using charts::kLeftEdge;
using charts::kPlotWidth;
using charts::kRightEdge;

struct CurvePoint {
  int day = 0;
  float x = 0;
  float y = 0;
  bool operator==(const CurvePoint&) const = default;
};

using Curve = std::vector<CurvePoint>;

// A line across the day axis, from x 60 to x 600 at height y.
void level_line(services::Display& display, float y, int colour, std::uint16_t mask);

// A label of the indicator screen (a level, a fund name, the key line) printed
// from a cell in the colour in force, the cursor left after it.
void print_label(services::Display& display, int row, int col, std::string_view text);

// Sets the first point in `first_colour` and joins every later one to the
// one before in `colour`. A point that is not a finite number is left out
// and the curve goes on with a single pixel after it; a line that runs far
// beyond the top or bottom of the screen is cut at a safe height first, so
// only the part near the picture reaches the display.
void draw_curve(services::Display& display, const Curve& curve, int first_colour, int colour);

// The days setting of a panel as a whole number: 0 (no curve) for a value
// below 1 or not a number, and no more than the rows of the price table.
int whole_days(float days);

// Cuts the segment (x1, y1)-(x2, y2) to the heights low..high. False when
// no part of it lies there.
bool cut_to_heights(float& x1, float& y1, float& x2, float& y2, float low, float high);

}  // namespace vt::common::panels
