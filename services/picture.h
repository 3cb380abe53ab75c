#pragma once
// The 640 x 350, 16-colour graphics picture, and the painter that draws on
// it: points, lines with a style mask, saved images placed by exclusive-or.
// Everything drawn is clipped to the picture.
#include <cstdint>
#include <utility>
#include <vector>

#include "services/font.h"

namespace vt::services {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

// Style masks of the charts' lines.
inline constexpr std::uint16_t kSolid = 65535;

// A saved rectangle of the graphics screen (palette indices, row by row).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

class Painter;

// A rectangle of pixels, both corners included.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = kWidth - 1;
  int bottom = kHeight - 1;
};

// kWidth * kHeight colour numbers, row by row.
class Picture {
 public:
  // A blank picture. Its pixels are made when it is first drawn on, so a
  // program that never leaves the text mode never fills them.
  Picture() = default;
  // A picture holding these pixels (made the picture's size when they are not).
  explicit Picture(std::vector<std::uint8_t> pixels)
      : pixels_(std::move(pixels)), blank_version_(kNotBlank) {
    pixels_.resize(kSize, 0);
  }

  const std::vector<std::uint8_t>& pixels() const { return pixels_.empty() ? blank() : pixels_; }
  std::vector<std::uint8_t> take_pixels() && {
    make_pixels();
    return std::move(pixels_);
  }
  // The colour number of a pixel; -1 outside the picture.
  int point(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    return pixels_.empty() ? 0 : pixels_[static_cast<std::size_t>(y) * kWidth + x];
  }
  // Sets one pixel to the low four bits of `colour`; a pixel outside the
  // picture is left alone.
  void plot(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    make_pixels();
    pixels_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
    ++version_;
  }
  // Exclusive-or of the low four bits of `colour` into one pixel, clipped.
  void plot_xor(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    make_pixels();
    pixels_[static_cast<std::size_t>(y) * kWidth + x] ^= static_cast<std::uint8_t>(colour & 15);
    ++version_;
  }
  // Every pixel colour 0 (a picture still blank since it was made or last
  // cleared is not written again).
  void clear();
  // Moves the picture up by `rows` pixel rows; the rows coming in at the
  // bottom are colour 0.
  void scroll_up(int rows);
  // Paints the cell at text row 1-25, column 1-80 with a glyph: set bits in
  // `fg`, clear bits in `bg`. The one routine that turns characters into
  // pixels, for the graphics screen's text and for the text screen's frame.
  void draw_cell(int row, int col, const Glyph& glyph, std::uint8_t fg, std::uint8_t bg);

  // Raised by every change.
  std::uint64_t version() const { return version_; }

 private:
  friend class Painter;  // draws lines wholly inside the picture directly
  static constexpr std::uint64_t kNotBlank = ~std::uint64_t{0};
  static constexpr std::size_t kSize = static_cast<std::size_t>(kWidth) * kHeight;
  // The pixels of a picture not drawn on yet, all colour 0.
  static const std::vector<std::uint8_t>& blank();
  void make_pixels() {
    if (pixels_.empty()) fill_blank();
  }
  void fill_blank();
  std::vector<std::uint8_t> pixels_;  // empty until the picture is drawn on
  std::uint64_t version_ = 0;
  // The version at which every pixel was last colour 0: every change raises
  // the version, so the picture is blank while the two are equal.
  std::uint64_t blank_version_ = 0;
};

// Draws on a picture. Coordinates are reals rounded to the nearest pixel,
// ties to even, and held to -32768..32767; pixels outside the picture are
// never written. Colour numbers keep their low four bits.
class Painter {
 public:
  explicit Painter(Picture& picture) : picture_(picture) {}

  // The last point referenced, where line_to starts.
  void move_to(float x, float y) {
    last_x_ = x;
    last_y_ = y;
  }
  void pset(float x, float y, int colour);
  // A line including both end points, walked by Bresenham along the major
  // axis from the first point to the last; the minor axis steps when the
  // error passes half a pixel. The style mask applies from bit 15 at the
  // first pixel and repeats every 16 pixels: a set bit draws, a clear bit
  // leaves the pixel as it was. A line of one point draws it with bit 15.
  void line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style = kSolid);
  // A line from the last point referenced (by pset, line or line_to).
  void line_to(float x2, float y2, int colour, std::uint16_t style = kSolid);
  // Saves the rectangle with corners (x1, y1) and (x2, y2), both included,
  // clipped to the picture (empty when wholly outside).
  Image get_image(float x1, float y1, float x2, float y2) const;
  // Places an image with its top-left corner at (x, y) by exclusive-or of
  // the colour numbers; placing it twice restores the picture. Pixels that
  // fall outside the picture are skipped.
  void put_xor(float x, float y, const Image& image);

  // Where pset and line may write: the whole picture unless narrowed. A
  // line walks and turns its style mask as ever; only its pixels outside
  // the rectangle are left as they were.
  void set_clip(PixelRect clip);
  PixelRect clip() const { return clip_; }

 private:
  bool inside_clip(int x, int y) const {
    return x >= clip_.left && y >= clip_.top && x <= clip_.right && y <= clip_.bottom;
  }

  Picture& picture_;
  PixelRect clip_;
  float last_x_ = 0;
  float last_y_ = 0;
};

}  // namespace vt::services
