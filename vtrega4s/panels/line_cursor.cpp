/*
 * Lets the user move a vertical and a horizontal line over a finished graph page, read the price
 * of a day and draw marks. line_cursor builds a Cursor, start() puts both lines on the page, and
 * run() turns keys into changes of one CursorLines value through functions that do not touch the
 * screen. The lines are placed by exclusive-or, so a line has to be placed a second time at its
 * old position before that position changes. The anchor for drawn lines and the fine mode are kept
 * in the pages' CursorMemory and outlast a single Cursor.
 */
#include "vtrega4s/panels/line_cursor.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/pricedata/calendar.h"
#include "services/keyboard.h"
#include "services/numform.h"

namespace vt::vtrega4s::panels {
namespace {

using common::charts::kLeftEdge;
using common::charts::kRightEdge;
using common::charts::kTopEdge;
constexpr float kBottom = 330;  // the cursor area runs from the top edge down to here
// In pixels; widen_step refuses a step beyond it, though the starting step of five days may be
// larger on a short range.
constexpr float kWidestStep = 50;
constexpr float kBuyLimit = 325;
// In binary 1010101010101010, which as a line style sets every second pixel.
constexpr std::uint16_t kDotted = 43690;
constexpr int kMarkColour = 14;

// Between two keys both lines are on screen exactly at lines_, and each method that moves or draws
// must restore that state. The pages and the chart are held by reference and must outlive the
// object.
class Cursor {
 public:
  Cursor(program::GraphPages& pages, const common::charts::FundChart& chart)
      : pages_(pages),
        display_(pages.machine.display),
        chart_(chart),
        memory_(pages.cursor),
        lines_(start_cursor_lines(chart)) {}

  // Call it once, before run(). A second call would take both lines off again.
  void start() {
    place_vertical();
    place_horizontal();
    show_readout();
  }

  // Runs the keys until one leaves the cursor.
  program::PageExit run(bool from_indicator) {
    services::Keyboard& keyboard = pages_.machine.keyboard;
    for (;;) {
      const services::Key key = keyboard.wait_key();
      if (key.is_scan(services::scan::kRight) || key.is('6')) {
        move_vertical_line(move_right);
      } else if (key.is_scan(services::scan::kLeft) || key.is('4')) {
        move_vertical_line(move_left);
      } else if (key.is_scan(services::scan::kUp) || key.is('8')) {
        move_horizontal_line(move_up);
      } else if (key.is_scan(services::scan::kDown) || key.is('2')) {
        move_horizontal_line(move_down);
      } else if (key.is('+')) {
        // Changing the step moves nothing on screen, so no line is placed again; the next move
        // uses the new step.
        widen_step(lines_);
      } else if (key.is('-')) {
        narrow_step(lines_);
      } else if (key.is_scan(services::scan::kPgDn) || key.is('3')) {
        memory_.fine_mode = true;
      } else if (key.is_scan(services::scan::kPgUp) || key.is('9')) {
        memory_.fine_mode = false;
      } else if (key.is_letter('P')) {
        mark_point();
      } else if (key.is_letter('D')) {
        draw_to_crossing();
      } else if (key.is_letter('E')) {
        draw_extended_line();
      } else if (key.is_letter('H')) {
        with_lines_removed(
            [&] { display_.line(kLeftEdge, lines_.y, kRightEdge, lines_.y, kMarkColour); });
      } else if (key.is_letter('V')) {
        with_lines_removed(
            [&] { display_.line(lines_.x, kTopEdge, lines_.x, kBottom, kMarkColour); });
      } else if (key.is_scan(services::scan::kAltB)) {
        // The markers are placed by exclusive-or like the lines, so the lines may stay on screen
        // meanwhile, and the same key at the same crossing takes the marker away.
        place_buy_marker(display_, pages_.images, lines_);
      } else if (key.is_scan(services::scan::kAltS)) {
        place_sell_marker(display_, pages_.images, lines_);
      } else if (key.is_letter('B')) {
        return program::PageExit::Chart;
      } else if (key.is_letter('I')) {
        return program::PageExit::Indicator;
      } else if (key.is(static_cast<char>(services::kEnter))) {
        if (from_indicator) display_.cls();
        return program::PageExit::NextFund;
      }
    }
  }

 private:
  void place_vertical() { place_vertical_line(display_, pages_.images, lines_); }
  void place_horizontal() { place_horizontal_line(display_, pages_.images, lines_); }
  void show_readout() { show_cursor_readout(display_, pages_.table, chart_.fund, lines_); }

  // Takes the line away, moves it and places it again; the vertical line's
  // readout is shown before it is placed.
  void move_vertical_line(void (*move)(CursorLines&)) {
    place_vertical();
    move(lines_);
    show_readout();
    place_vertical();
  }
  // The day does not depend on the height, so the readout is left alone here.
  void move_horizontal_line(void (*move)(CursorLines&, bool)) {
    place_horizontal();
    move(lines_, memory_.fine_mode);
    place_horizontal();
  }

  // Marks are drawn in a plain colour on the bare page. Drawn over a visible line, they would be
  // altered when that line is next taken away. The draw function must not change lines_, or the
  // lines would return at another place than they left.
  template <typename Draw>
  void with_lines_removed(Draw draw) {
    place_vertical();
    place_horizontal();
    draw();
    place_vertical();
    place_horizontal();
  }

  void mark_point() {
    display_.pset(lines_.x, lines_.y, kMarkColour);
    memory_.anchor_x = lines_.x;
    memory_.anchor_y = lines_.y;
  }

  void draw_to_crossing() {
    with_lines_removed([&] {
      display_.line(memory_.anchor_x, memory_.anchor_y, lines_.x, lines_.y, kMarkColour, kDotted);
    });
    // The crossing becomes the new anchor, so repeated use draws a chain: a point marked at A,
    // then drawing at B and at C, gives A to B and B to C.
    memory_.anchor_x = lines_.x;
    memory_.anchor_y = lines_.y;
  }

  // The segment from the anchor to the crossing, extended by its own length
  // at both ends.
  void draw_extended_line() {
    const float ax = memory_.anchor_x;
    const float ay = memory_.anchor_y;
    const float cx = lines_.x;
    const float cy = lines_.y;
    with_lines_removed([&] {
      // With the anchor at (100, 200) and the crossing at (140, 180), the line runs from (60, 220)
      // to (180, 160). The anchor stays where it was.
      display_.line(2 * ax - cx, 2 * ay - cy, 2 * cx - ax, 2 * cy - ay, kMarkColour, kDotted);
    });
  }

  program::GraphPages& pages_;
  services::Display& display_;
  const common::charts::FundChart& chart_;
  program::CursorMemory& memory_;
  CursorLines lines_;
};

// The whole days of the step: the step is a whole number of day widths, so
// their quotient is that number but for a hair of single precision.
int days_in_step(const CursorLines& c) {
  // Rounded before the cast, since a quotient of 4.9999995 would otherwise be cut to 4 and the day
  // would drift away from x.
  return static_cast<int>(std::rint(c.day_step / c.day_width));
}

}  // namespace

CursorLines start_cursor_lines(const common::charts::FundChart& chart) {
  CursorLines c;
  c.first_day = chart.first_day;
  c.last_day = chart.last_day;
  // The last day must be greater than the first, as their difference is the divisor. For a plot
  // 540 wide and days 1 to 109, a day is 5 pixels, the step 25, and the line starts on day 104.
  c.day_width = common::charts::kPlotWidth / static_cast<float>(chart.last_day - chart.first_day);
  c.day_step = c.day_width * 5;
  c.x = kRightEdge - c.day_step;
  c.y = kTopEdge;
  c.day = chart.last_day - days_in_step(c);
  // On a range of fewer than six days five day widths reach past the left
  // edge: the line starts there, on the first day.
  if (c.day < c.first_day) {
    c.x = kLeftEdge;
    c.day = c.first_day;
  }
  return c;
}

// A wrap goes to the first day itself and carries no remainder. With a last day of 109 and a step
// of five days, day 107 leads to 112, which is outside, so the line lands on the first day.
void move_right(CursorLines& c) {
  c.x = c.x + c.day_step;
  c.day = c.day + days_in_step(c);
  if (c.day > c.last_day) {
    c.x = kLeftEdge;
    c.day = c.first_day;
  }
}

// Mirrors move_right, but does not undo its wrap: from the first day it goes to the last day, not
// to the day the line came from.
void move_left(CursorLines& c) {
  c.x = c.x - c.day_step;
  c.day = c.day - days_in_step(c);
  if (c.day < c.first_day) {
    c.x = kRightEdge;
    c.day = c.last_day;
  }
}

// Outside fine mode the height moves by the same pixel step as the days, so "+" and "-" change
// vertical moves too.
void move_up(CursorLines& c, bool fine_mode) {
  c.y = c.y - (fine_mode ? 1 : c.day_step);
  if (c.y < kTopEdge) c.y = kBottom;
}

// From y 320 a step of 25 gives 345, past 330, so the line returns to the top edge. Exactly 330 is
// still allowed.
void move_down(CursorLines& c, bool fine_mode) {
  c.y = c.y + (fine_mode ? 1 : c.day_step);
  if (c.y > kBottom) c.y = kTopEdge;
}

// Adds one day and takes it back if the limit is passed. At 10 pixels a day, a step of 50 would
// become 60 and so stays 50.
void widen_step(CursorLines& c) {
  c.day_step = c.day_step + c.day_width;
  if (c.day_step > kWidestStep) c.day_step = c.day_step - c.day_width;
}

// Never goes below one day width, so days_in_step gives at least 1 and a left or right key has a
// day to move by.
void narrow_step(CursorLines& c) {
  c.day_step = c.day_step - c.day_width;
  if (c.day_step < c.day_width) c.day_step = c.day_width;
}

void place_vertical_line(services::Display& display, const common::charts::StartupImages& images,
                         const CursorLines& lines) {
  display.put_xor(lines.x, kTopEdge, images.vertical_line);
}

void place_horizontal_line(services::Display& display, const common::charts::StartupImages& images,
                           const CursorLines& lines) {
  display.put_xor(kLeftEdge, lines.y, images.horizontal_line);
}

void place_buy_marker(services::Display& display, const common::charts::StartupImages& images,
                      const CursorLines& lines) {
  if (lines.y < kBuyLimit) display.put_xor(lines.x - 3, lines.y - 3, images.buy_marker);
}

void place_sell_marker(services::Display& display, const common::charts::StartupImages& images,
                       const CursorLines& lines) {
  display.put_xor(lines.x - 3, lines.y - 25, images.sell_marker);
}

// "VERT. LINE ON DAY:" with the day and its closing price, row 25.
void show_cursor_readout(services::Display& display, const common::pricedata::PriceTable& table,
                         int fund, const CursorLines& lines) {
  display.locate(25, 43);
  display.color(14, 0);
  display.print("VERT. LINE ON DAY:");
  display.color(7);
  display.print_using("###", static_cast<float>(lines.day));
  display.color(9);
  display.print("  PRICE:");
  display.color(7);
  // Only the table lookup and the caption use this limited copy; the number printed above is the
  // cursor's own day.
  int day = lines.day;
  if (day < 0) day = 0;
  if (day >= common::pricedata::kTableDays) day = common::pricedata::kTableDays - 1;
  // Beside the screen, the day's date.
  display.set_caption(common::pricedata::day_caption(table, day));
  // A blank after "PRICE:" and a picture that holds the price; the field
  // is blanked to the widest price, so a shorter one leaves nothing behind.
  static constexpr std::string_view kPrices[] = {"###.##", "####.##", "#####.#", "#######"};
  const float price = table.at(day, fund);
  std::string text = services::picture_form(services::first_fitting_picture(kPrices, price), price);
  // The blank is added before the padding so that eight characters hold the widest case: 1234.5
  // becomes "1234.50", then " 1234.50". A price of 9.5 already starts with blanks and is only
  // padded at the end.
  if (text.front() != ' ') text = " " + text;
  if (text.size() < 8) text.resize(8, ' ');
  display.print(text);
}

program::PageExit line_cursor(program::GraphPages& pages, const common::charts::FundChart& chart,
                              bool from_indicator) {
  // A fresh Cursor puts the lines back at their starting place on each call, while the anchor and
  // fine mode carry over from pages.cursor.
  Cursor cursor(pages, chart);
  cursor.start();
  return cursor.run(from_indicator);
}

}  // namespace vt::vtrega4s::panels
