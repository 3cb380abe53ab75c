// The current settings screen's view drawn straight onto a display: its rows
// and their colours for a state with one setting of each kind.
#include <gtest/gtest.h>

#include <string>

#include "services/display.h"
#include "tests/support/flow.h"
#include "vtrega4s/charts/settings_screen.h"

namespace vt::vtrega4s::charts {
namespace {

std::string row_of(const services::Display& d, int row) {
  std::string text;
  for (int col = 1; col <= 80; ++col) text += static_cast<char>(d.cell(row, col).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(SettingsView, RowsOfTheSettingsInTheirColours) {
  common::charts::Settings s = testing::plain_settings();
  s.first_average_flag = 1;
  s.first_average_days = 10;
  services::Display d;
  d.print("LEFT OVER");  // what stood before: the view clears it
  print_current_settings(d, s);

  const std::string rule(77, '-');
  const std::string rows[] = {
      rule,
      "                        - CURRENT SETTINGS FOR GRAPHS -",
      rule,
      "1.> COMPARE A STOCK INDEX (OR FUND) IN DISPLAY:                        <NO>",
      "2.> DISPLAY FIRST MOVING AVERAGE LINE:                                 <YES>",
      "      MOVING AVERAGE LINE VALUE= < 10 >",
      "    DISPLAY SECOND MOVING AVERAGE LINE:                                <NO>",
  };
  for (int r = 0; r < 7; ++r) EXPECT_EQ(row_of(d, r + 1), rows[r]) << "row " << r + 1;

  const struct {
    int row, col, fg;
  } colours[] = {
      {1, 1, 14}, {2, 25, 14}, {4, 1, 3}, {4, 72, 12}, {5, 75, 12}, {6, 7, 10}, {6, 38, 12},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(d.cell(c.row, c.col).fg, c.fg) << c.row << "," << c.col;
    EXPECT_EQ(d.cell(c.row, c.col).bg, 0) << c.row << "," << c.col;
  }
}

}  // namespace
}  // namespace vt::vtrega4s::charts
