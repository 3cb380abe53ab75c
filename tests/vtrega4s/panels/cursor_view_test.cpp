// The line cursor's views drawn straight onto a display: the lines and the
// markers at their pixels, placed by exclusive-or, and the readout's cells.
#include <gtest/gtest.h>

#include <string>

#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "vtrega4s/panels/line_cursor.h"

namespace vt::vtrega4s::panels {
namespace {

// Small images of their own, so each pixel they leave can be told.
common::charts::StartupImages small_images() {
  common::charts::StartupImages images;
  // Each image is width, height, then its pixels row by row, so the vertical line is 1 wide and 3
  // high.
  images.vertical_line = {1, 3, {7, 7, 7}};
  images.horizontal_line = {3, 1, {7, 7, 7}};
  images.buy_marker = {2, 1, {14, 14}};
  images.sell_marker = {1, 2, {13, 13}};
  return images;
}

// Sets the position and the day directly, without a chart range; the step fields keep their
// defaults because placing and the readout are checked without any move.
CursorLines lines_at(float x, float y, int day) {
  CursorLines lines;
  lines.x = x;
  lines.y = y;
  lines.day = day;
  return lines;
}

TEST(CursorView, LinesAndMarkersLandOnTheirPixelsAndASecondPlacingTakesThemAway) {
  services::Display d;
  d.set_graphics_mode();
  d.pset(100, 36, 2);  // under the vertical line: 7 xor 2 shows 5
  const common::charts::StartupImages images = small_images();
  const CursorLines lines = lines_at(100, 50, 12);

  place_vertical_line(d, images, lines);
  place_horizontal_line(d, images, lines);
  place_buy_marker(d, images, lines);
  place_sell_marker(d, images, lines);
  // With the lines at (100, 50), the vertical image starts at row 35 of column 100 and the
  // horizontal one at column 60 of row 50. The buy marker starts 3 left and 3 up, at (97, 47), the
  // sell marker 3 left and 25 up, at (97, 25). No two images overlap, and the zero entries lie
  // just outside them.
  const struct {
    int x, y, colour;
  } shown[] = {
      {100, 35, 7}, {100, 36, 5}, {100, 37, 7}, {100, 38, 0}, {101, 35, 0},  // vertical
      {60, 50, 7},  {62, 50, 7},  {63, 50, 0},  {59, 50, 0},                 // horizontal
      {97, 47, 14}, {98, 47, 14}, {99, 47, 0},                               // buy
      {97, 25, 13}, {97, 26, 13}, {97, 27, 0},                               // sell
  };
  for (const auto& p : shown) {
    EXPECT_EQ(d.point(p.x, p.y), p.colour) << p.x << "," << p.y;
  }

  place_vertical_line(d, images, lines);
  place_horizontal_line(d, images, lines);
  place_buy_marker(d, images, lines);
  place_sell_marker(d, images, lines);
  for (const auto& p : shown) {
    // Exclusive-or undoes itself: 5 xor 7 gives back the 2 set beforehand, and 7 xor 7 gives 0.
    const int before = p.x == 100 && p.y == 36 ? 2 : 0;
    EXPECT_EQ(d.point(p.x, p.y), before) << p.x << "," << p.y;
  }
}

TEST(CursorView, NoBuyMarkerAtTheBottomOfTheCursorArea) {
  services::Display d;
  d.set_graphics_mode();
  const common::charts::StartupImages images = small_images();
  // A marker for y 325 would start at row 322, so that pixel must stay empty; at 324 it starts at
  // row 321.
  place_buy_marker(d, images, lines_at(100, 325, 12));
  EXPECT_EQ(d.point(97, 322), 0);
  place_buy_marker(d, images, lines_at(100, 324, 12));
  EXPECT_EQ(d.point(97, 321), 14);
}

TEST(CursorView, ReadoutNamesTheDayAndItsCloseInTheirColours) {
  const struct {
    // Seven characters of close fill columns 73 to 79, so 98765.4 keeps one decimal.
    float close;
    const char* text;  // from column 43 of row 25
  } cases[] = {
      {10.5f, "VERT. LINE ON DAY: 12  PRICE: 10.50  "},
      {1234.5f, "VERT. LINE ON DAY: 12  PRICE: 1234.50"},
      {98765.4f, "VERT. LINE ON DAY: 12  PRICE: 98765.4"},
  };
  for (const auto& c : cases) {
    common::pricedata::PriceTable table;
    table.at(12, 2) = c.close;
    // A fresh display for each case keeps digits of an earlier close out of the row.
    services::Display d;
    show_cursor_readout(d, table, 2, lines_at(100, 50, 12));
    std::string row;
    for (int col = 43; col <= 79; ++col) row += static_cast<char>(d.cell(25, col).ch);
    EXPECT_EQ(row, c.text);
    EXPECT_EQ(d.cell(25, 43).fg, 14);  // "VERT."
    EXPECT_EQ(d.cell(25, 63).fg, 7);   // the day
    EXPECT_EQ(d.cell(25, 66).fg, 9);   // "PRICE:"
    EXPECT_EQ(d.cell(25, 74).fg, 7);   // the close
  }
}

}  // namespace
}  // namespace vt::vtrega4s::panels
