// The start-up images: sizes, colours and contents, and the cleared screen
// they leave behind.
#include "vtrega4s/program/startup_images.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/charts/chart.h"
#include "services/display.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::program {
namespace {

int lit(const services::Image& image, int first_row, int last_row) {
  int count = 0;
  for (int y = first_row; y <= last_row; ++y) {
    for (int x = 0; x < image.width; ++x) count += image.pixels[y * image.width + x] != 0;
  }
  return count;
}

TEST(StartupImages, CapturedOnceWithTheirSizesAndAClearedScreen) {
  services::Display d;
  common::charts::StartupImages images;
  ASSERT_TRUE(capture_startup_images(d, images));
  EXPECT_EQ(images.horizontal_line.width, 541);
  EXPECT_EQ(images.horizontal_line.height, 1);
  EXPECT_TRUE(std::all_of(images.horizontal_line.pixels.begin(),
                          images.horizontal_line.pixels.end(), [](auto p) { return p == 7; }));
  EXPECT_EQ(images.vertical_line.width, 1);
  EXPECT_EQ(images.vertical_line.height, 296);
  EXPECT_TRUE(std::all_of(images.vertical_line.pixels.begin(), images.vertical_line.pixels.end(),
                          [](auto p) { return p == 7; }));
  EXPECT_EQ(images.buy_marker.width, 11);
  EXPECT_EQ(images.buy_marker.height, 27);
  EXPECT_EQ(images.sell_marker.width, 11);
  EXPECT_EQ(images.sell_marker.height, 32);
  // The buy marker's arrow cell (y 14-27) and letter cell (y 28-39) both
  // hold lit pixels; the first row, y 13, is above both cells.
  EXPECT_EQ(lit(images.buy_marker, 0, 0), 0);
  EXPECT_GT(lit(images.buy_marker, 1, 14), 0);
  EXPECT_GT(lit(images.buy_marker, 15, 25), 0);
  EXPECT_GT(lit(images.sell_marker, 1, 14), 0);
  EXPECT_GT(lit(images.sell_marker, 15, 31), 0);
  // The sell marker is not the buy marker: "S" replaced the arrow above.
  std::vector<std::uint8_t> buy_top(images.buy_marker.pixels.begin(),
                                    images.buy_marker.pixels.begin() + 11 * 15);
  std::vector<std::uint8_t> sell_top(images.sell_marker.pixels.begin(),
                                     images.sell_marker.pixels.begin() + 11 * 15);
  EXPECT_NE(buy_top, sell_top);
  EXPECT_EQ(d.mode(), services::Mode::Graphics);
  EXPECT_TRUE(std::all_of(d.picture().begin(), d.picture().end(), [](auto p) { return p == 0; }));
}

// Each marker is exactly what its two cells show when printed on a clear
// graphics screen: the second print of the set-up replaces the cells of the
// first instead of mixing with them.
TEST(StartupImages, MarkersMatchTheirCellsPrintedAlone) {
  services::Display d;
  common::charts::StartupImages images;
  ASSERT_TRUE(capture_startup_images(d, images));
  const auto alone = [](const char* top, const char* bottom, int y2) {
    services::Display fresh;
    EXPECT_TRUE(fresh.set_graphics_mode());
    fresh.color(fresh.foreground(), 0);
    fresh.locate(2, 2);
    fresh.print_line(top);
    fresh.locate(3, 2);
    fresh.print_line(bottom);
    return fresh.get_image(8, 13, 18, y2);
  };
  const services::Image buy = alone("\x18", "B", 39);
  const services::Image sell = alone("S", "\x19", 44);
  EXPECT_EQ(images.buy_marker.pixels, buy.pixels);
  EXPECT_EQ(images.sell_marker.pixels, sell.pixels);
}

TEST(StartupImages, NoGraphicsModeNoImages) {
  services::Display d;
  d.set_graphics_available(false);
  common::charts::StartupImages images;
  EXPECT_FALSE(capture_startup_images(d, images));
  EXPECT_EQ(d.mode(), services::Mode::Text);
}

}  // namespace
}  // namespace vt::vtrega4s::program
