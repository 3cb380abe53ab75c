// The walk of a line drawn wholly inside the picture, pixel by pixel: steep
// and backwards, along the picture's last row, and corner to corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "services/picture.h"

namespace vt::services {
namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel of the picture not colour 0.
Points lit(const Picture& picture) {
  Points points;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (picture.point(x, y) != 0) points.insert({x, y});
  return points;
}

TEST(LineWalk, ASteepLineDrawnBackwardsStepsSidewaysWhenTheErrorPassesHalfAPixel) {
  Picture picture;
  Painter(picture).line(5, 10, 3, 4, 6);
  EXPECT_EQ(lit(picture), (Points{{5, 10}, {5, 9}, {4, 8}, {4, 7}, {4, 6}, {3, 5}, {3, 4}}));
  EXPECT_EQ(picture.point(4, 8), 6);
}

TEST(LineWalk, AStyledSteepLineTakesItsMaskAlongTheWalk) {
  Picture picture;
  Painter(picture).line(5, 10, 3, 4, 2, 0xA000);  // 1010 0000 ...
  EXPECT_EQ(lit(picture), (Points{{5, 10}, {4, 8}}));
}

// Solid upright lines, drawn up and down, from the top row and to the last
// one: one pixel a row between both ends, nothing beside them.
TEST(LineWalk, AnUprightLineLightsOnePixelARowBothWays) {
  const struct {
    int x, y1, y2;
  } cases[] = {{7, 20, 25}, {7, 25, 20}, {0, 0, 3}, {639, 349, 346}, {100, 50, 50}};
  for (const auto& c : cases) {
    Picture picture;
    Painter(picture).line(static_cast<float>(c.x), static_cast<float>(c.y1),
                          static_cast<float>(c.x), static_cast<float>(c.y2), 9);
    Points expected;
    for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) expected.insert({c.x, y});
    EXPECT_EQ(lit(picture), expected) << c.x << "," << c.y1 << " to " << c.y2;
    EXPECT_EQ(picture.point(c.x, c.y1), 9);
  }
}

TEST(LineWalk, ALineAlongTheLastRowEndsAtTheLastColumn) {
  Picture picture;
  Painter(picture).line(639, 349, 630, 349, 11);
  Points row;
  for (int x = 630; x <= 639; ++x) row.insert({x, 349});
  EXPECT_EQ(lit(picture), row);
}

TEST(LineWalk, ALineFromCornerToCornerDrawsBothCornersAndOnePixelAColumn) {
  Picture picture;
  Painter(picture).line(0, 0, 639, 349, 15);
  const Points points = lit(picture);
  EXPECT_EQ(points.size(), 640u);
  EXPECT_TRUE(points.count({0, 0}));
  EXPECT_TRUE(points.count({639, 349}));
}

}  // namespace
}  // namespace vt::services
