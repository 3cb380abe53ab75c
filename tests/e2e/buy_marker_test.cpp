// The buy and sell markers of the line cursor through the real main program,
// as a person sees them: the buy marker is an up arrow over a whole "B", its
// tip at the crossing; the sell marker an "S" over a down arrow ending just
// under the crossing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

// The pixels that changed between two snapshots in the box from (left, top),
// `width` x `height`, one text row per pixel row: '#' changed, '.' not.
std::vector<std::string> changed_box(const e2e::Snapshot& before, const e2e::Snapshot& after,
                                     int left, int top, int width, int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      row += before.pixel(x, y) != after.pixel(x, y) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

class BuyMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", testing::data_file({{"GROWTH", testing::prices(11, 10, .5f)}}));
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(testing::plain_settings()));
  }
  e2e::Fixture fx_;
};

TEST_F(BuyMarker, ArrowOverAWholeLetterAndTheSellMarkerAsBefore) {
  // Days 1 to 11: the cursor starts at x 330 on day 6; one step down puts
  // the horizontal line at y 305. The box starts 3 pixels left of and above
  // the crossing, where the markers are placed, and runs 2 rows past them.
  auto r = fx_.run("vtrega4s",
                   "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>YL<Down><snap before>"
                   "<Alt-B><snap buy><Alt-B><Alt-S><snap sell>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto before = fx_.load_snapshot("before");
  const std::vector<std::string> buy = {
      "...........",  // y 302
      "...........",  //
      "...........",  //
      "...##......",  // y 305, the crossing
      "..####.....",  //
      ".######....",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "######.....",  // y 319
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".#####.....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      ".##..##....",  //
      "######.....",  // y 328, the bottom bar of the "B"
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(changed_box(before, fx_.load_snapshot("buy"), 327, 302, 11, 29), buy);
  const std::vector<std::string> sell = {
      "...........",  // y 280
      "...........",  //
      "...........",  //
      ".#####.....",  // y 283
      "##...##....",  //
      "##...##....",  //
      ".##........",  //
      "..###......",  //
      "....##.....",  //
      ".....##....",  //
      "##...##....",  //
      "##...##....",  //
      ".#####.....",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...........",  //
      "...##......",  // y 297
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      "...##......",  //
      ".######....",  //
      "..####.....",  //
      "...##......",  // y 306, just under the crossing
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(changed_box(before, fx_.load_snapshot("sell"), 327, 280, 11, 29), sell);
}

}  // namespace
}  // namespace vt
