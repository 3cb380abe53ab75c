// The graph run over a file without funds through the real main program:
// with the index setting on there is no index fund to choose, so the run goes
// from the settings screen straight to the day range and on to the review
// question.
#include <gtest/gtest.h>

#include <string>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

TEST(GraphRunWithoutFunds, IndexSettingOnSkipsTheIndexQuestion) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/EMPTY", "0,12\r\n");
  charts::Settings s = testing::plain_settings();
  s.index_flag = 1;
  fx.write_file("VTRSETUP.40", charts::format_settings_file(s));
  auto r = fx.run("vtrega4s",
                  "C3<Enter>EMPTY<Enter><Enter><snap range><Enter><Enter><snap review>"
                  "Y<Enter><snap again><Enter><Enter>N<snap menu>");
  ASSERT_EQ(r.status, 3) << r.err;
  for (const char* name : {"range", "again"}) {
    SCOPED_TRACE(name);
    const auto range = fx.load_snapshot(name);
    EXPECT_TRUE(range.shows(1, 1, "CURRENTLY THERE ARE  12  DAYS OF DATA THAT CAN BE GRAPHED."))
        << range.screen();
    EXPECT_EQ(range.find_row("INDEX"), 0) << range.screen();
  }
  const auto review = fx.load_snapshot("review");
  EXPECT_TRUE(review.shows(12, 18, "WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?"))
      << review.screen();
  const auto menu = fx.load_snapshot("menu");
  EXPECT_NE(menu.find_row("1.) GRAPH DATA"), 0) << menu.screen();
  EXPECT_EQ(fx.read_file("C/EMPTY"), "0,12\r\n");
}

}  // namespace
}  // namespace vt
