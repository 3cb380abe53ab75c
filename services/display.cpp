#include "services/display.h"

#include <algorithm>
#include <cmath>

#include "services/font.h"
#include "services/numform.h"

namespace vt::services {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kLastZone = 71;

// Coordinates far outside the picture are held to the range of the machine's
// integers, so a wild value draws a clipped line instead of an endless one.
int to_pixel(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::nearbyint(v);
  if (r < -32768.0f) return -32768;
  if (r > 32767.0f) return 32767;
  return static_cast<int>(r);
}

}  // namespace

Display::Display() : picture_(static_cast<std::size_t>(kWidth) * kHeight, 0) {
  cells_.fill(Cell{});
}

// --- modes ---

void Display::set_text_mode() {
  if (mode_ == Mode::Text) return;
  mode_ = Mode::Text;
  fg_ = 7;
  bg_ = 0;
  cls();
}

bool Display::set_graphics_mode() {
  if (!graphics_available_) return false;
  mode_ = Mode::Graphics;
  fg_ = 15;
  bg_ = 0;
  cls();
  last_x_ = kWidth / 2;
  last_y_ = kHeight / 2;
  return true;
}

// --- the text screen ---

// A blank in the current colours; the graphics screen has no blinking and
// no background but colour 0.
Cell Display::blank_cell() const {
  if (mode_ == Mode::Graphics) return Cell{' ', static_cast<std::uint8_t>(fg_ & 15), 0};
  return Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void Display::cls() {
  cells_.fill(blank_cell());
  std::fill(picture_.begin(), picture_.end(), std::uint8_t{0});
  row_ = 1;
  col_ = 1;
  wrapped_ = false;
  pending_wrap_ = false;
  ++version_;
}

void Display::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  wrapped_ = false;
  pending_wrap_ = false;
  ++version_;
}

// Colours outside their ranges keep only the bits the screen has: the
// foreground 0-31 (16 and up blinking), the background 0-15.
void Display::color(int fg) {
  fg_ = fg & 31;
  ++version_;
}

void Display::color(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 15;
  ++version_;
}

void Display::print(std::string_view text) {
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == 7) {
      bell();
    } else {
      put_char(ch);
    }
  }
}

// A print that fills column 80 of row 25 leaves the cursor there; the move to
// the next row, and the scroll it brings, wait for the next character or
// line end. Filling the last cell therefore never scrolls the screen (a
// chart's readout on row 25 stays where it is).
void Display::resolve_pending_wrap() {
  if (!pending_wrap_) return;
  pending_wrap_ = false;
  col_ = 1;
  advance_row();
  wrapped_ = true;
}

void Display::put_char(std::uint8_t ch) {
  resolve_pending_wrap();
  Cell& cell = cells_[(row_ - 1) * kCols + (col_ - 1)];
  if (mode_ == Mode::Graphics) {
    // The graphics screen has no blinking and paints every cell on colour 0.
    cell = Cell{ch, static_cast<std::uint8_t>(fg_ & 15), 0};
    draw_cell_pixels(row_, col_);
  } else {
    cell = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
  wrapped_ = false;
  if (++col_ > kCols) {
    if (row_ == kRows) {
      col_ = kCols;
      pending_wrap_ = true;
    } else {
      col_ = 1;
      advance_row();
      wrapped_ = true;
    }
  }
  ++version_;
}

void Display::newline() {
  resolve_pending_wrap();
  if (wrapped_) {
    wrapped_ = false;
    return;
  }
  col_ = 1;
  advance_row();
  ++version_;
}

void Display::print_line(std::string_view text) {
  print(text);
  newline();
}

void Display::print_number(float v) {
  print(number_form(v));
}

void Display::print_using(std::string_view picture, float v) {
  print(picture_form(picture, v));
}

void Display::tab(int col) {
  resolve_pending_wrap();
  col = std::clamp(col, 1, kCols);
  if (col_ > col) newline();
  col_ = col;
  wrapped_ = false;
  ++version_;
}

void Display::next_zone() {
  resolve_pending_wrap();
  for (int zone = 1; zone <= kLastZone; zone += kZoneWidth) {
    if (zone > col_) {
      col_ = zone;
      wrapped_ = false;
      ++version_;
      return;
    }
  }
  newline();
  wrapped_ = false;
}

void Display::bell() {
  if (bell_) bell_();
}

void Display::advance_row() {
  if (++row_ > kRows) {
    scroll_up();
    row_ = kRows;
  }
}

void Display::scroll_up() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), blank_cell());
  if (mode_ == Mode::Graphics) {
    const std::size_t band = static_cast<std::size_t>(kWidth) * kCellHeight;
    std::copy(picture_.begin() + band, picture_.end(), picture_.begin());
    std::fill(picture_.end() - band, picture_.end(), std::uint8_t{0});
  }
  ++version_;
}

void Display::draw_cell_pixels(int row, int col) {
  const Cell& cell = cells_[(row - 1) * kCols + (col - 1)];
  const Font* font = try_vga_font();
  const int x0 = (col - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t bits = font ? font->glyphs[cell.ch][y] : 0;
    for (int x = 0; x < kCellWidth; ++x) {
      const bool on = (bits >> (7 - x)) & 1;
      picture_[static_cast<std::size_t>(y0 + y) * kWidth + (x0 + x)] = on ? (cell.fg & 15) : 0;
    }
  }
}

// --- the graphics screen ---

void Display::plot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  picture_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
}

void Display::pset(float x, float y, int colour) {
  if (mode_ != Mode::Graphics) return;
  plot(to_pixel(x), to_pixel(y), colour);
  last_x_ = x;
  last_y_ = y;
  ++version_;
}

// Bresenham's walk along the major axis from the first point to the last,
// both drawn; the minor axis steps when the error passes half a pixel. Pixel
// i of the walk (from 0 at the first point) takes bit 15 - (i mod 16) of the
// style. A line of one point draws it with bit 15.
void Display::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
  if (mode_ != Mode::Graphics) return;
  last_x_ = x2;
  last_y_ = y2;
  int x = to_pixel(x1);
  int y = to_pixel(y1);
  const int xe = to_pixel(x2);
  const int ye = to_pixel(y2);
  const int dx = std::abs(xe - x);
  const int dy = std::abs(ye - y);
  const int sx = xe >= x ? 1 : -1;
  const int sy = ye >= y ? 1 : -1;
  const bool x_major = dx >= dy;
  const int major = x_major ? dx : dy;
  const int minor = x_major ? dy : dx;
  int error = 0;
  for (int i = 0; i <= major; ++i) {
    if ((style >> (15 - (i % 16))) & 1) plot(x, y, colour);
    error += minor;
    const bool step_minor = 2 * error > major;
    if (step_minor) error -= major;
    if (x_major) {
      x += sx;
      if (step_minor) y += sy;
    } else {
      y += sy;
      if (step_minor) x += sx;
    }
  }
  ++version_;
}

void Display::line_to(float x2, float y2, int colour, std::uint16_t style) {
  line(last_x_, last_y_, x2, y2, colour, style);
}

Image Display::get_image(float x1, float y1, float x2, float y2) const {
  Image image;
  if (mode_ != Mode::Graphics) return image;
  const int left = std::max(std::min(to_pixel(x1), to_pixel(x2)), 0);
  const int right = std::min(std::max(to_pixel(x1), to_pixel(x2)), kWidth - 1);
  const int top = std::max(std::min(to_pixel(y1), to_pixel(y2)), 0);
  const int bottom = std::min(std::max(to_pixel(y1), to_pixel(y2)), kHeight - 1);
  if (left > right || top > bottom) return image;
  image.width = right - left + 1;
  image.height = bottom - top + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) image.pixels.push_back(picture_[y * kWidth + x]);
  }
  return image;
}

void Display::put_xor(float x, float y, const Image& image) {
  if (mode_ != Mode::Graphics) return;
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return;
  const int left = to_pixel(x);
  const int top = to_pixel(y);
  for (int j = 0; j < image.height; ++j) {
    const int py = top + j;
    if (py < 0 || py >= kHeight) continue;
    for (int i = 0; i < image.width; ++i) {
      const int px = left + i;
      if (px < 0 || px >= kWidth) continue;
      picture_[py * kWidth + px] ^= image.pixels[j * image.width + i] & 15;
    }
  }
  ++version_;
}

int Display::point(int x, int y) const {
  if (mode_ != Mode::Graphics || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
  return picture_[y * kWidth + x];
}

}  // namespace vt::services
