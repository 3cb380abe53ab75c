/*
 * Draws text cells, lines and image blocks into a buffer with one byte per pixel. Painter takes
 * float coordinates, rounds them with to_pixel and writes through Picture, in places straight into
 * its buffer. Code that writes there directly must call make_pixels first and raise version_
 * afterwards, because clear compares version_ with blank_version_ to tell whether anything was
 * drawn.
 */
#include "services/picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vt::services {
namespace {

// Coordinates far outside the picture are held to the range of the machine's
// integers, so a wild value draws a clipped line instead of an endless one.
int to_pixel(float v) {
  if (std::isnan(v)) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const float r = std::rint(v);
  // The limits are tested before the cast, since converting a float outside the range of int is
  // undefined.
  if (r < -32768.0f) return -32768;
  if (r > 32767.0f) return 32767;
  return static_cast<int>(r);
}

static_assert(kCellWidth == 8, "a glyph row is one byte of bits, one 64-bit row of pixels");

// For each byte of glyph bits, the eight pixels it lights as a 64-bit mask
// laid out in memory order: 0xFF where the bit is set.
constexpr std::array<std::uint64_t, 256> kLitPixels = [] {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 is the leftmost pixel and must land at the lowest address, which is the low byte of
      // the word on a little-endian host and the high byte otherwise. There 0x80 gives the mask
      // 0xFF, here meaning the little-endian case.
      const int shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      if ((bits >> (7 - x)) & 1) masks[bits] |= std::uint64_t{0xFF} << shift;
    }
  }
  return masks;
}();

}  // namespace

const std::vector<std::uint8_t>& Picture::blank() {
  static const std::vector<std::uint8_t> pixels(kSize, 0);
  return pixels;
}

void Picture::fill_blank() {
  pixels_.assign(kSize, 0);
}

void Picture::clear() {
  // Equal versions mean the pixels are still blank from the last clear, so the fill is skipped;
  // the version goes up either way.
  if (version_ != blank_version_) std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  blank_version_ = ++version_;
}

void Picture::scroll_up(int rows) {
  rows = std::clamp(rows, 0, kHeight);
  const std::size_t band = static_cast<std::size_t>(kWidth) * rows;
  make_pixels();
  std::uint8_t* const pixels = pixels_.data();
  // Source and target overlap on a short scroll, which memmove allows and memcpy does not.
  std::memmove(pixels, pixels + band, kSize - band);
  std::memset(pixels + (kSize - band), 0, band);
  ++version_;
}

void Picture::draw_cell(int row, int col, const Glyph& glyph, std::uint8_t fg, std::uint8_t bg) {
  // Rows and columns count from 1. A cell that would stick out of the picture is dropped whole,
  // which keeps the eight-byte copies below inside their pixel rows.
  if (row < 1 || row * kCellHeight > kHeight || col < 1 || col * kCellWidth > kWidth) return;
  const int x0 = (col - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
  // The product repeats the colour in all eight bytes: 5 becomes 0x0505050505050505, ready to be
  // masked by the lit pixels.
  const std::uint64_t fg_row = (fg & 15u) * kEveryByte;
  const std::uint64_t bg_row = (bg & 15u) * kEveryByte;
  make_pixels();
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint64_t lit = kLitPixels[glyph[y]];
    const std::uint64_t row = (lit & fg_row) | (~lit & bg_row);
    std::memcpy(&pixels_[static_cast<std::size_t>(y0 + y) * kWidth + x0], &row, sizeof row);
  }
  ++version_;
}

void Painter::set_clip(PixelRect clip) {
  // line writes into the buffer unchecked once both its ends pass the clip, so the clip must not
  // reach beyond the picture.
  clip_.left = std::max(clip.left, 0);
  clip_.top = std::max(clip.top, 0);
  clip_.right = std::min(clip.right, kWidth - 1);
  clip_.bottom = std::min(clip.bottom, kHeight - 1);
}

void Painter::pset(float x, float y, int colour) {
  const int px = to_pixel(x);
  const int py = to_pixel(y);
  if (inside_clip(px, py)) picture_.plot(px, py, colour);
  move_to(x, y);
}

// Pixel i of the walk (from 0 at the first point) takes bit 15 - (i mod 16)
// of the style.
void Painter::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
  // line_to hands over the last position by value, so moving it here leaves the start of this line
  // intact.
  move_to(x2, y2);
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
  if (inside_clip(x, y) && inside_clip(xe, ye)) {
    // Every pixel of the walk lies between the two end points: no clipping.
    picture_.make_pixels();
    std::uint8_t* at = picture_.pixels_.data() + static_cast<std::size_t>(y) * kWidth + x;
    const std::ptrdiff_t major_step = x_major ? sx : sy * kWidth;
    const std::ptrdiff_t minor_step = x_major ? sy * kWidth : sx;
    const auto c = static_cast<std::uint8_t>(colour & 15);
    if (style == kSolid && minor == 0 && x_major) {
      // The fill runs left to right, so a leftward line starts from its far end. Both ends are
      // drawn, hence major + 1; a line of one point fills one pixel.
      std::fill_n(sx > 0 ? at : at - major, major + 1, c);
    } else if (style == kSolid && minor == 0) {
      // A solid upright line (the bars under a price curve): one pixel a row.
      std::uint8_t* top = sy > 0 ? at : at - static_cast<std::ptrdiff_t>(major) * kWidth;
      for (int i = 0; i <= major; ++i, top += kWidth) *top = c;
    } else {
      // The walk, with the style's bit for pixel i turning from bit 15.
      const auto walk = [&](auto draws) {
        int error = 0;
        std::uint16_t bit = 0x8000;
        for (int i = 0; i <= major; ++i) {
          if (draws(bit)) *at = c;
          // The rotation brings the bit back to bit 15 after 16 pixels, matching i mod 16 in the
          // clipped walk.
          bit = std::rotr(bit, 1);
          error += minor;
          at += major_step;
          // A line from (0,0) to (5,2) has major 5 and minor 2: the error reaches 4 after the
          // second pixel, 8 exceeds 5, and y steps. The rows drawn are 0, 0, 1, 1, 2, 2. This test
          // must stay the same as in the clipped walk, or a line would change shape when an end
          // leaves the clip.
          if (2 * error > major) {
            error -= major;
            at += minor_step;
          }
        }
      };
      if (style == kSolid) {
        walk([](std::uint16_t) { return true; });
      } else {
        walk([style](std::uint16_t bit) { return (style & bit) != 0; });
      }
    }
    ++picture_.version_;
    return;
  }
  int error = 0;
  for (int i = 0; i <= major; ++i) {
    // The style advances with i on clipped pixels too, so the dashes keep their places wherever
    // the clip cuts the line.
    if (((style >> (15 - (i % 16))) & 1) && inside_clip(x, y)) picture_.plot(x, y, colour);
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
}

void Painter::line_to(float x2, float y2, int colour, std::uint16_t style) {
  line(last_x_, last_y_, x2, y2, colour, style);
}

Image Painter::get_image(float x1, float y1, float x2, float y2) const {
  Image image;
  // The corners may come in either order; the block is cut to the picture, not to the clip.
  const int left = std::max(std::min(to_pixel(x1), to_pixel(x2)), 0);
  const int right = std::min(std::max(to_pixel(x1), to_pixel(x2)), kWidth - 1);
  const int top = std::max(std::min(to_pixel(y1), to_pixel(y2)), 0);
  const int bottom = std::min(std::max(to_pixel(y1), to_pixel(y2)), kHeight - 1);
  // A block wholly outside the picture gives the image as constructed, with no pixels added.
  if (left > right || top > bottom) return image;
  image.width = right - left + 1;
  image.height = bottom - top + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(picture_.point(x, y)));
    }
  }
  return image;
}

void Painter::put_xor(float x, float y, const Image& image) {
  // An image with fewer pixels than its size calls for is not drawn at all, which keeps the index
  // below within the vector.
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return;
  const int left = to_pixel(x);
  const int top = to_pixel(y);
  for (int j = 0; j < image.height; ++j) {
    for (int i = 0; i < image.width; ++i) {
      picture_.plot_xor(left + i, top + j,
                        image.pixels[static_cast<std::size_t>(j) * image.width + i]);
    }
  }
}

}  // namespace vt::services
