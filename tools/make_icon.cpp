// vtr_icon SIZE FILE: draws the programs' icon, a small price chart in the
// screen's own colours, SIZE x SIZE pixels (16 to 256), and writes it as a
// palette PNG. The build makes the icons of the desktop entry with it.
//
// The chart is laid out on a grid of 48 x 48 units and drawn with the
// display's lines, so every size is the same picture: the blue frame of the
// price chart, cyan scale ticks, the blue day bars under the green price
// curve and a light grey moving average over it.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "services/display.h"
#include "services/png_io.h"

namespace {

using vt::services::Display;

constexpr float kGrid = 48;
constexpr float kLeft = 4;
constexpr float kRight = 44;
constexpr float kTop = 4;
constexpr float kBase = 44;
constexpr float kFirstDay = 7;   // x of the first day, right of the ticks
constexpr float kLastDay = 42;   // x of the last day
constexpr float kPlotTop = 9;    // y of the highest price
constexpr float kPlotBase = 41;  // y of the lowest price

constexpr int kFrameColour = 1;
constexpr int kBarColour = 1;
constexpr int kTickColour = 3;
constexpr int kPriceColour = 10;
constexpr int kAverageColour = 7;

// A climb with two setbacks, as a fund that does well; 0 is the lowest
// price of the range and 1 the highest.
constexpr std::array<float, 15> kPrices{0.22F, 0.10F, 0.30F, 0.26F, 0.44F, 0.36F, 0.28F, 0.48F,
                                        0.60F, 0.52F, 0.66F, 0.58F, 0.78F, 0.84F, 1.00F};

class IconPainter {
 public:
  IconPainter(Display& display, int size)
      : display_(display), unit_(static_cast<float>(size) / kGrid), pen_(std::max(1, size / 40)) {}

  // A line between two grid points, as wide as the pen.
  void line(float x1, float y1, float x2, float y2, int colour) {
    for (int dx = 0; dx < pen_; ++dx) {
      for (int dy = 0; dy < pen_; ++dy) {
        display_.line(x1 * unit_ + static_cast<float>(dx), y1 * unit_ + static_cast<float>(dy),
                      x2 * unit_ + static_cast<float>(dx), y2 * unit_ + static_cast<float>(dy),
                      colour);
      }
    }
  }

 private:
  Display& display_;
  float unit_;
  int pen_;
};

float day_x(std::size_t day) {
  return kFirstDay +
         (kLastDay - kFirstDay) * static_cast<float>(day) / static_cast<float>(kPrices.size() - 1);
}

float price_y(float price) {
  return kPlotBase - (kPlotBase - kPlotTop) * price;
}

void draw_frame(IconPainter& painter) {
  painter.line(kLeft, kTop, kRight, kTop, kFrameColour);
  painter.line(kRight, kTop, kRight, kBase, kFrameColour);
  painter.line(kRight, kBase, kLeft, kBase, kFrameColour);
  painter.line(kLeft, kBase, kLeft, kTop, kFrameColour);
}

void draw_scale_ticks(IconPainter& painter) {
  for (int k = 1; k <= 4; ++k) {
    const float y = kBase - 8 * static_cast<float>(k);
    painter.line(kLeft, y, kLeft + 2, y, kTickColour);
  }
}

void draw_day_bars(IconPainter& painter) {
  for (std::size_t day = 0; day < kPrices.size(); ++day) {
    painter.line(day_x(day), kBase - 1, day_x(day), price_y(kPrices[day]), kBarColour);
  }
}

void draw_price_curve(IconPainter& painter) {
  for (std::size_t day = 1; day < kPrices.size(); ++day) {
    painter.line(day_x(day - 1), price_y(kPrices[day - 1]), day_x(day), price_y(kPrices[day]),
                 kPriceColour);
  }
}

// An exponential moving average of the prices, started at the first price.
void draw_moving_average(IconPainter& painter) {
  constexpr float kWeight = 0.35F;
  float average = kPrices[0];
  for (std::size_t day = 1; day < kPrices.size(); ++day) {
    const float next = average + kWeight * (kPrices[day] - average);
    painter.line(day_x(day - 1), price_y(average), day_x(day), price_y(next), kAverageColour);
    average = next;
  }
}

std::vector<std::uint8_t> draw_icon(int size) {
  Display display;
  display.set_graphics_mode();
  IconPainter painter(display, size);
  draw_frame(painter);
  draw_scale_ticks(painter);
  draw_day_bars(painter);
  draw_moving_average(painter);
  draw_price_curve(painter);
  const auto last = static_cast<float>(size - 1);
  return display.get_image(0, 0, last, last).pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vtr_icon SIZE FILE\n";
    return 2;
  }
  const std::string_view size_text = argv[1];
  int size = 0;
  const auto [end, error] =
      std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (error != std::errc{} || end != size_text.data() + size_text.size() || size < 16 ||
      size > 256) {
    std::cerr << "vtr_icon: the size is 16 to 256 pixels, not " << size_text << "\n";
    return 2;
  }
  try {
    vt::services::write_palette_png(argv[2], draw_icon(size), size, size);
  } catch (const std::exception& e) {
    std::cerr << "vtr_icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
