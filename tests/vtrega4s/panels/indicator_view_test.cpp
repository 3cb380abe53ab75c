// The indicator screen's view drawn straight onto a display: the prompt, the
// fund's name and the range in their cells, the price band's frame at its
// pixels, and the page the same whatever stood on the screen before.
#include <gtest/gtest.h>

#include <string>

#include "services/display.h"
#include "tests/support/flow.h"
#include "tests/support/panel_flow.h"
#include "vtrega4s/charts/price_chart.h"
#include "vtrega4s/panels/indicator_screen.h"

namespace vt::vtrega4s::panels {
namespace {

std::string cells(const services::Display& d, int row, int col, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(d.cell(row, col + i).ch);
  return text;
}

TEST(IndicatorView, PromptNameRangeAndBandInTheirPlaces) {
  const common::pricedata::PriceTable table = common::panels::testing::table_of(
      {common::panels::testing::run_of(12, 10, 1), common::panels::testing::run_of(12, 30, -1)});
  const common::charts::Settings settings = testing::plain_settings();
  const common::charts::FundChart chart = charts::prepare_fund_chart(table, settings, 2, 1, 12, {});

  services::Display d;
  d.print("LEFT OVER");
  draw_indicator_screen(d, table, settings, chart);
  ASSERT_EQ(d.mode(), services::Mode::Graphics);
  EXPECT_EQ(cells(d, 1, 1, 9), std::string(9, ' '));
  EXPECT_EQ(cells(d, 1, 15, 53), "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...");
  EXPECT_EQ(cells(d, 2, 35, 6), "FUND B");
  EXPECT_EQ(d.cell(2, 35).fg, 4);
  EXPECT_EQ(cells(d, 2, 7, 3), " 1 ");
  EXPECT_EQ(cells(d, 2, 73, 4), " 12 ");
  EXPECT_EQ(cells(d, 25, 8, 4), "WMS ");
  for (int x = 61; x < 600; ++x) EXPECT_EQ(d.point(x, 35), 1) << "band top x " << x;
  // Falling prices: the first and highest close 3 pixels below the band's top.
  EXPECT_EQ(d.point(60, 38), 2);

  const std::vector<std::uint8_t> first = d.picture();
  draw_indicator_screen(d, table, settings, chart);
  EXPECT_TRUE(d.picture() == first) << "drawn again, the page is the same";
}

}  // namespace
}  // namespace vt::vtrega4s::panels
