// The price labels of the chart through the real main program when the
// scale's high is a round number: the top label is the high itself, printed
// through the picture meant for it, and its tick stays whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

class PriceLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(testing::plain_settings()));
  }
  // The chart of a fund with these prices over all its days.
  e2e::Snapshot chart_of(const std::vector<float>& prices) {
    fx_.write_file("C/ROUND", testing::data_file({{"ROUND", prices}}));
    auto r = fx_.run("vtrega4s", "C3<Enter>ROUND<Enter><Enter><Enter><Enter>Y<snap chart>");
    EXPECT_EQ(r.status, 3) << r.err;
    return fx_.load_snapshot("chart");
  }
  e2e::Fixture fx_;
};

TEST_F(PriceLabels, TopLabelIsTheRoundHigh) {
  struct Case {
    const char* name;
    std::vector<float> prices;
    std::vector<std::string> labels;  // rows 21, 19, ..., 3, eight columns each
  };
  const Case cases[] = {
      // 500 to 1000 in steps of 55.56: the top is 1000 through "####".
      {"high 1000",
       {500, 600, 700, 800, 900, 1000, 950, 900, 850, 800},
       {"500.0   ", "555.6   ", "611.1   ", "666.7   ", "722.2   ", "777.8   ", "833.3   ",
        "888.9   ", "944.4   ", "1000    "}},
      // 2 to 99.99: the top is 99.99 through "##.##", not 100.0.
      {"high 99.99",
       {2, 10, 20, 30, 40, 50, 60, 70, 80, 99.99f},
       {" 2.00   ", "12.89   ", "23.78   ", "34.66   ", "45.55   ", "56.44   ", "67.33   ",
        "78.21   ", "89.10   ", "99.99   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s = chart_of(c.prices);
    std::vector<std::string> labels;
    for (int k = 0; k <= 9; ++k) labels.push_back(s.text(21 - 2 * k, 1, 8));
    EXPECT_EQ(labels, c.labels) << s.screen();
    // The top tick, 11 pixels left of the frame at y 38, in colour 3.
    for (int x = 50; x <= 60; ++x) EXPECT_EQ(s.pixel(x, 38), 3) << "x " << x;
  }
}

}  // namespace
}  // namespace vt
