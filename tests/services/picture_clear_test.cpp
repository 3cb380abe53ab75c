// Clearing the picture: a clear passes over a picture that is still blank,
// so every way of drawing must leave it to be cleared again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/picture.h"

namespace vt::services {
namespace {

// Looks at the pixels themselves, so a clear that wrongly skipped its work shows up here.
bool all_blank(const Picture& picture) {
  const auto& p = picture.pixels();
  return std::all_of(p.begin(), p.end(), [](std::uint8_t v) { return v == 0; });
}

struct DrawCase {
  std::string name;
  std::function<void(Picture&)> draw;
};

// All bits set, so the whole cell takes the foreground colour.
const Glyph kBlock = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(PictureClear, WhatEveryWayOfDrawingPutsAfterAClearIsClearedByTheNext) {
  const std::vector<DrawCase> cases = {
      {"a point", [](Picture& p) { p.plot(639, 349, 9); }},
      {"a point by exclusive-or", [](Picture& p) { p.plot_xor(0, 0, 4); }},
      {"a character cell", [](Picture& p) { p.draw_cell(25, 80, kBlock, 14, 1); }},
      {"a line", [](Picture& p) { Painter(p).line(0, 175, 639, 175, 7); }},
      {"an image placed",
       [](Picture& p) {
         Painter(p).put_xor(300, 100, Image{2, 2, {1, 2, 3, 4}});
       }},
      {"a scroll under a drawn row",
       [](Picture& p) {
         // The point must still be on the picture after the scroll, or the check that something
         // was drawn fails.
         p.plot(5, 20, 3);
         p.scroll_up(14);
       }},
  };
  for (const DrawCase& c : cases) {
    Picture picture;
    // Starts from a picture just cleared, the state in which the next clear may be skipped unless
    // the drawing marks it as changed.
    picture.clear();
    c.draw(picture);
    // Without this, a case that draws nothing would pass the check below.
    ASSERT_FALSE(all_blank(picture)) << c.name << " drew nothing";
    picture.clear();
    EXPECT_TRUE(all_blank(picture)) << c.name;
    // Twice in a row, then drawn once more.
    picture.clear();
    c.draw(picture);
    picture.clear();
    EXPECT_TRUE(all_blank(picture)) << c.name << ", after a second clear";
  }
}

// No drawing call has run here, yet the pixels are all 5: a picture built from pixels must not
// count as blank.
TEST(PictureClear, APictureMadeFromPixelsIsClearedAtItsFirstClear) {
  Picture picture(std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight, 5));
  picture.clear();
  EXPECT_TRUE(all_blank(picture));
}

// The new picture is already blank, so even a clear with no pixels to change has to raise the
// version.
TEST(PictureClear, EveryClearRaisesTheVersionSoAFrontEndRedraws) {
  Picture picture;
  const std::uint64_t before = picture.version();
  picture.clear();
  EXPECT_GT(picture.version(), before);
}

}  // namespace
}  // namespace vt::services
