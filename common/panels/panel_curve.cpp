/*
 * Holds the drawing shared by the indicator panels. A curve is walked once, remembering the last
 * finite point; each new point becomes a pixel after a gap or a line from the remembered one, cut
 * to safe heights where needed.
 */
#include "common/panels/panel_curve.h"

#include <cmath>
#include <utility>

#include "common/pricedata/price_table.h"

namespace vt::common::panels {
namespace {

// Heights beyond these are off the picture by more than a screen; lines
// are cut there so that no absurd coordinate reaches the display.
constexpr float kLowestSafe = -static_cast<float>(services::kHeight);
constexpr float kHighestSafe = 2.0f * static_cast<float>(services::kHeight);

bool safe(float y) {
  return y >= kLowestSafe && y <= kHighestSafe;
}

}  // namespace

void level_line(services::Display& display, float y, int colour, std::uint16_t mask) {
  display.line(kLeftEdge, y, kRightEdge, y, colour, mask);
}

void print_label(services::Display& display, int row, int col, std::string_view text) {
  display.locate(row, col);
  display.print(text);
}

// Written as a negated test so that a NaN also gives 0. The upper limit is applied before the
// cast, which is undefined for a float too large for int. Fractions are dropped: 14.9 gives 14.
int whole_days(float days) {
  if (!(days >= 1)) return 0;
  if (days > static_cast<float>(pricedata::kTableDays)) return pricedata::kTableDays;
  return static_cast<int>(days);
}

bool cut_to_heights(float& x1, float& y1, float& x2, float& y2, float low, float high) {
  auto cut_end = [&](float& xa, float& ya, float xb, float yb) {
    if (ya < low) {
      if (yb < low) return false;
      xa = xa + (xb - xa) * ((low - ya) / (yb - ya));
      ya = low;
    } else if (ya > high) {
      if (yb > high) return false;
      // For low = 0, the segment (0, -10)-(10, 10) is cut at half its length, giving (5, 0). The
      // divisor is not 0, as the other end is not below low.
      xa = xa + (xb - xa) * ((high - ya) / (yb - ya));
      ya = high;
    }
    return true;
  };
  if (!cut_end(x1, y1, x2, y2)) return false;
  return cut_end(x2, y2, x1, y1);
}

void draw_curve(services::Display& display, const Curve& curve, int first_colour, int colour) {
  bool have_last = false;
  float last_x = 0;
  float last_y = 0;
  bool first = true;
  for (const CurvePoint& p : curve) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      have_last = false;
      continue;
    }
    // The first finite point uses up first_colour, even when it is too far off to be drawn.
    const int point_colour = first ? first_colour : colour;
    first = false;
    if (!have_last) {
      if (safe(p.y)) display.pset(p.x, p.y, point_colour);
    } else if (safe(last_y) && safe(p.y)) {
      display.line(last_x, last_y, p.x, p.y, colour);
    } else {
      // Copies are cut, so the next line still starts from the true point and keeps its slope.
      float x1 = last_x, y1 = last_y, x2 = p.x, y2 = p.y;
      if (cut_to_heights(x1, y1, x2, y2, kLowestSafe, kHighestSafe)) {
        display.line(x1, y1, x2, y2, colour);
      }
    }
    have_last = true;
    last_x = p.x;
    last_y = p.y;
  }
}

}  // namespace vt::common::panels
