#pragma once
// The texts of the indicator screen of days 1 to 11 under the usual settings
// (4-day strength, 4-day group comparison, 3-day %R), each in its cell and
// colour on a black background: the same on the program's display and in a
// headless snapshot.
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::testing {

// `title` is the fund's name, as the page shows it at row 2, column 35.
inline std::vector<e2e::CellText> indicator_labels(const std::string& title) {
  return {
      {1, 15, "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...", 7},
      {2, 7, " 1 ", 7},
      {2, 35, title, 4},
      {2, 73, " 11 ", 7},
      {3, 1, "  16.00", 11},
      {8, 1, "  10.00", 11},
      {10, 4, "70%", 14},
      {13, 4, "30%", 14},
      {14, 7, " 4 DAY R.S.I.", 7},
      {16, 5, "+", 7},
      {18, 5, "0", 7},
      {19, 7, " 4 DAY K.G.P.C.I", 7},
      {20, 5, "-", 7},
      {22, 2, "0.00", 7},
      {24, 2, "-100", 7},
      {25, 8, "WMS  3  DAY % R", 7},
  };
}

}  // namespace vt::testing
