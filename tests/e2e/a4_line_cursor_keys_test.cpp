// The line cursor's other spellings of its keys through the real main
// program: lower-case letters and the digit keys leave the chart exactly as
// the capitals and the arrow keys do, and unknown keys change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

class A4CursorKeys : public vt::testing::HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS",
                   pricedata::format_data_file(
                       testing::table_of({{"GROWTH", testing::prices(21, 10, .5f)}}), 0));
    const charts::Settings s = testing::plain_short_panel_settings();
    fx_.write_file("C/LONG", pricedata::format_data_file(
                                 testing::table_of({{"LONG", testing::prices(51, 20, .25f)}}), 0));
    fx_.write_file("C/BIG", pricedata::format_data_file(
                                testing::table_of({{"BIG", testing::prices(21, 1000, 10)}}), 0));
    fx_.write_file("VTRSETUP.40", charts::format_settings_file(s));
  }
  // The screen after the keys in the cursor on the chart of the file over
  // days 1 to last (FUNDS over 21 days: 27 pixels a day, a first step of 135).
  e2e::Snapshot after(const std::string& keys, const std::string& name,
                      const std::string& file = "FUNDS", int last = 21) {
    auto r =
        fx_.run("vtrega4s", "C3<Enter>" + file + "<Enter><Enter>1<Enter>" + std::to_string(last) +
                                "<Enter>YL" + keys + "<snap " + name + ">");
    EXPECT_EQ(r.status, 3) << r.err;
    auto s = fx_.load_snapshot(name);
    EXPECT_EQ(s.width, 640) << s.screen();
    return s;
  }
};

TEST_F(A4CursorKeys, OtherSpellingsDoTheSame) {
  struct Case {
    const char* keys;
    const char* same_as;
  };
  const Case cases[] = {
      {"6", "<Right>"},
      {"4", "<Left>"},
      {"2", "<Down>"},
      {"8", "<Up>"},
      {"<Down>h", "<Down>H"},
      {"-v", "-V"},
      {"<Down>p", "<Down>P"},
      {"<Down>P-<Left>d", "<Down>P-<Left>D"},
      {"<Down>P-<Left>e", "<Down>P-<Left>E"},
      {"<Down>-<Left>222", "<Down>-<Left><Down><Down><Down>"},
      // Keys the cursor does not know.
      {"<Down>xq1705<Esc><Tab>", "<Down>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto got = after(c.keys, "got");
    auto want = after(c.same_as, "want");
    EXPECT_EQ(got.rows, want.rows) << got.screen();
    EXPECT_EQ(got.pixels, want.pixels);
  }
}

TEST_F(A4CursorKeys, ReadoutAfterTheDigitKeys) {
  // The cursor starts on day 16; "4" goes back one step of 5 days, "6"
  // forward again and once more to day 21, the last.
  struct Case {
    const char* keys;
    const char* readout;
  };
  const Case cases[] = {
      {"4", "VERT. LINE ON DAY: 11  PRICE: 15.00"},
      {"46", "VERT. LINE ON DAY: 16  PRICE: 17.50"},
      {"6", "VERT. LINE ON DAY: 21  PRICE: 20.00"},
      {"66", "VERT. LINE ON DAY:  1  PRICE: 10.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto s = after(c.keys, "readout");
    EXPECT_EQ(s.text(25, 43, static_cast<int>(std::string(c.readout).size())), c.readout)
        << s.screen();
  }
}

TEST_F(A4CursorKeys, ExtendedLineFromTheStartAnchorRunsOffTheScreen) {
  // Before any point is marked the anchor is (0, 0): "E" at the crossing
  // (465, 35) draws from (-465, -35) to (930, 70), mostly off the screen.
  // The part on it is dotted in colour 14 left of the chart too, and the
  // cursor goes on working.
  auto s = after("E", "extended");
  int dots = 0;
  for (int x = 0; x < 58; ++x) {
    const int y = (35 * x + 232) / 465;  // the nearest row of the line
    if (s.pixel(x, y) == 14) ++dots;
  }
  EXPECT_GE(dots, 20);
  EXPECT_LE(dots, 38);
  auto moved = after("E<Left>", "moved");
  EXPECT_EQ(moved.text(25, 43, 35), "VERT. LINE ON DAY: 11  PRICE: 15.00") << moved.screen();
}

TEST_F(A4CursorKeys, StepAlreadyAboveFiftyPixelsOnFiftyDays) {
  // Days 1 to 51: 10.8 pixels a day, so the first step of 5 days is 54
  // pixels, more than 50 already. "+" takes it to 64.8 and back to 54;
  // "-" lowers it to 4 days, and "+" then would make 54 again, too much.
  struct Case {
    const char* keys;
    const char* readout;
  };
  const Case cases[] = {
      {"", "VERT. LINE ON DAY: 46  PRICE: 31.25"},
      {"<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"+<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"++<Left>", "VERT. LINE ON DAY: 41  PRICE: 30.00"},
      {"-<Left>", "VERT. LINE ON DAY: 42  PRICE: 30.25"},
      {"-+<Left>", "VERT. LINE ON DAY: 42  PRICE: 30.25"},
      {"--<Left>", "VERT. LINE ON DAY: 43  PRICE: 30.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto s = after(c.keys, "step", "LONG", 51);
    EXPECT_EQ(s.text(25, 43, 35), c.readout) << s.screen();
  }
}

TEST_F(A4CursorKeys, PriceTooWideForTheReadout) {
  // 1150 does not fit "###.##": it is printed whole with "%" in front.
  auto s = after("", "wide", "BIG", 21);
  EXPECT_EQ(s.text(25, 43, 37), "VERT. LINE ON DAY: 16  PRICE:%1150.00") << s.screen();
  EXPECT_EQ(s.fg(25, 72), 7);
}

}  // namespace
}  // namespace vt
