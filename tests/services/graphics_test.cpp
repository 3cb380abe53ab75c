#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "services/display.h"

namespace vt::services {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// A graphics screen whose picture is filled with one colour.
struct Picture : ::testing::Test {
  Display d;
  void SetUp() override { d.set_graphics_mode(); }
  // Drawn with line(), so it also moves the last point: a line_to straight after it would start at
  // the bottom right corner.
  void fill(int colour) {
    for (int y = 0; y < kHeight; ++y) d.line(0, y, kWidth - 1, y, colour);
  }
  // Every pixel of the given colour.
  Pixels pixels_of(int colour) const {
    Pixels p;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (d.point(x, y) == colour) p.insert({x, y});
      }
    }
    return p;
  }
};

TEST_F(Picture, MaskSetsEveryOtherPixelAndLeavesTheRestAsTheyWere) {
  fill(5);
  // Bit 15 is set, so x = 0 is drawn and x = 1 skipped. The ground of 5 shows that a clear bit
  // writes nothing, not colour 0.
  d.line(0, 10, 39, 10, 2, 43690);  // 1010101010101010
  for (int x = 0; x < 40; ++x) EXPECT_EQ(d.point(x, 10), x % 2 == 0 ? 2 : 5) << x;
  EXPECT_EQ(d.point(40, 10), 5);
}

struct MaskCase {
  std::uint16_t style;
};

TEST_F(Picture, MaskAppliesFromBit15AndRepeatsEvery16Pixels) {
  const MaskCase cases[] = {{65535}, {50049}, {8064}, {13107}, {61936}, {21845}, {43690}};
  for (const auto& c : cases) {
    fill(0);
    // Starting at x = 3 shows that the mask follows the line and not the screen column. 8064 has
    // bits 12 to 7 set, so pixels 3 to 8 are drawn, at x = 6 to 11, and again 16 and 32 further
    // on.
    d.line(3, 7, 3 + 47, 7, 9, c.style);
    for (int i = 0; i < 48; ++i) {
      const bool set = (c.style >> (15 - i % 16)) & 1;
      ASSERT_EQ(d.point(3 + i, 7), set ? 9 : 0) << c.style << " pixel " << i;
    }
  }
}

TEST_F(Picture, MaskCountsFromTheFirstPointOfEachLine) {
  // Drawn right to left, the first pixel (bit 15) is at the right end.
  d.line(20, 0, 4, 0, 4, 0x8000);
  // The line has 17 pixels: number 16, at x = 4, wraps round to bit 15.
  EXPECT_EQ(pixels_of(4), (Pixels{{20, 0}, {4, 0}}));
  // A line on from the last point starts the mask again.
  d.line(0, 5, 2, 5, 6, 0x8000);
  d.line_to(6, 5, 6, 0x8000);
  EXPECT_EQ(pixels_of(6), (Pixels{{0, 5}, {2, 5}}));
}

struct LineCase {
  float x1, y1, x2, y2;
  Pixels pixels;
};

TEST_F(Picture, LinesIncludeBothEndPoints) {
  // A tie between two rows or columns goes to the side the line starts from, so direction matters:
  // halfway at x = 3, the line from (0,0) to (4,2) takes row 1, its reverse row 2.
  const LineCase cases[] = {
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {2, 3, 2, 1, {{2, 3}, {2, 2}, {2, 1}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {7, 7, 7, 7, {{7, 7}}},
  };
  for (const auto& c : cases) {
    fill(0);
    d.line(c.x1, c.y1, c.x2, c.y2, 12);
    EXPECT_EQ(pixels_of(12), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(Picture, OnePointLineDrawsWithBit15) {
  d.line(7, 7, 7, 7, 3, 0x7FFF);
  EXPECT_EQ(d.point(7, 7), 0);
  d.line(7, 7, 7, 7, 3, 0x8000);
  EXPECT_EQ(d.point(7, 7), 3);
}

TEST_F(Picture, CoordinatesRoundToTheNearestPixelTiesToEven) {
  d.pset(2.5f, 0.5f, 1);
  d.pset(3.5f, 1.5f, 2);
  d.pset(10.49f, 10.51f, 3);
  EXPECT_EQ(d.point(2, 0), 1);
  EXPECT_EQ(d.point(4, 2), 2);
  EXPECT_EQ(d.point(10, 11), 3);
  EXPECT_EQ(pixels_of(0).size(), static_cast<std::size_t>(kWidth * kHeight - 3));
}

TEST_F(Picture, LineOnFromTheLastPoint) {
  d.pset(10, 10, 1);
  d.line_to(12, 10, 2);
  d.line_to(12, 12, 3);
  // Each line_to draws its starting point again, so (10,10) loses colour 1 and (12,10) ends up in
  // colour 3.
  EXPECT_EQ(pixels_of(2), (Pixels{{10, 10}, {11, 10}}));
  EXPECT_EQ(pixels_of(3), (Pixels{{12, 10}, {12, 11}, {12, 12}}));
}

TEST_F(Picture, NothingIsWrittenOutsideThePicture) {
  d.line(-100, -50, 700, 400, 7);
  d.line(-5, 3, 3, 3, 8);
  d.pset(-1, 0, 9);
  d.pset(640, 349, 9);
  d.pset(1e30f, -1e30f, 9);
  // Ends this far out do not fit an int, yet the part of row 5 inside the picture must still be
  // drawn.
  d.line(-1e30f, 5, 1e30f, 5, 10);
  EXPECT_EQ(pixels_of(9).size(), 0u);
  EXPECT_EQ(pixels_of(8), (Pixels{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  // It falls 450 rows over 800 columns, so at x = 0 it is at -50 + 56.25, about row 6.
  EXPECT_EQ(d.point(0, 0), 0);  // the diagonal enters the picture further on
  EXPECT_EQ(d.point(-1, 0), -1);
  EXPECT_EQ(d.point(0, 350), -1);
  EXPECT_EQ(d.point(639, 5), 10);
}

TEST_F(Picture, AClipKeepsTheWalkAndTheMaskAndWritesOnlyInside) {
  // A line with mask 0xC000 from x 0 to x 19 on row 5 draws x 0, 1, 16, 17;
  // held to x 1..16 and rows 5..6 it draws x 1 and 16 alone.
  {
    ClipScope inside(d, {1, 5, 16, 6});
    d.line(0, 5, 19, 5, 4, 0xC000);
    d.line(3, 0, 3, 20, 5);  // crosses the rectangle: rows 5 and 6 only
    d.pset(0, 5, 6);         // outside
    d.pset(16, 6, 6);        // the corner, inside
  }
  EXPECT_EQ(pixels_of(4), (Pixels{{1, 5}, {16, 5}}));
  EXPECT_EQ(pixels_of(5), (Pixels{{3, 5}, {3, 6}}));
  EXPECT_EQ(pixels_of(6), (Pixels{{16, 6}}));
  // Out of the scope the whole picture is drawn on again.
  d.pset(0, 0, 9);
  EXPECT_EQ(d.point(0, 0), 9);
}

TEST_F(Picture, ColourNumbersKeepTheirLowFourBits) {
  d.pset(1, 1, 17);
  EXPECT_EQ(d.point(1, 1), 1);
}

TEST(TextModeGraphics, DrawingIsIgnoredInTheTextMode) {
  Display d;
  d.pset(1, 1, 4);
  d.line(0, 0, 10, 0, 4);
  d.put_xor(0, 0, Image{1, 1, {4}});
  EXPECT_EQ(d.get_image(0, 0, 5, 5).pixels.size(), 0u);
  EXPECT_EQ(d.point(1, 1), -1);
  d.set_graphics_mode();
  EXPECT_EQ(d.point(1, 1), 0);
  EXPECT_EQ(d.point(5, 0), 0);
}

TEST_F(Picture, ImagePlacedTwiceByExclusiveOrRestoresTheScreen) {
  for (int y = 0; y < 40; ++y) d.line(0, y, 60, y + 5, y % 16, 0xF0F0);
  d.line(20, 20, 23, 20, 14);
  const Image mark = d.get_image(20, 18, 23, 22);  // corners in any order work
  ASSERT_EQ(mark.width, 4);
  ASSERT_EQ(mark.height, 5);
  EXPECT_EQ(mark.pixels[2 * 4 + 0], 14);
  const std::vector<std::uint8_t> before = d.picture();
  d.put_xor(100, 200, mark);
  EXPECT_NE(d.picture(), before);
  d.put_xor(100, 200, mark);
  EXPECT_EQ(d.picture(), before);
  // Placed half outside the picture: the part inside changes and comes back.
  d.put_xor(637, 347, mark);
  d.put_xor(637, 347, mark);
  d.put_xor(-2, -3, mark);
  d.put_xor(-2, -3, mark);
  EXPECT_EQ(d.picture(), before);
}

TEST_F(Picture, ExclusiveOrOfColourNumbers) {
  fill(5);
  const Image block{2, 1, {3, 0}};
  d.put_xor(10, 10, block);
  EXPECT_EQ(d.point(10, 10), 5 ^ 3);
  EXPECT_EQ(d.point(11, 10), 5);
}

TEST_F(Picture, SavedRectanglesAreClippedToThePicture) {
  d.pset(0, 0, 6);
  // The clipped image starts at (0, 0), not at the corner asked for, so it must be put back there.
  const Image corner = d.get_image(-3, -3, 1, 1);
  EXPECT_EQ(corner.width, 2);
  EXPECT_EQ(corner.height, 2);
  EXPECT_EQ(corner.pixels[0], 6);
  const Image outside = d.get_image(700, 0, 800, 10);
  EXPECT_EQ(outside.width * outside.height, 0);
  // A damaged image (fewer pixels than its size) is not placed.
  d.put_xor(0, 0, Image{3, 3, {1}});
  EXPECT_EQ(d.point(0, 0), 6);
}

}  // namespace
}  // namespace vt::services
