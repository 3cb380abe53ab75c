#pragma once
// The summary of vtrega4s end to end: option 2 of the main menu on a fixture
// drive with small data files, and what the screen rows and the printer file
// hold afterwards.
#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "tests/support/flow.h"

namespace vt::testing {

// The drive question, then option 2 of the main menu.
inline const std::string kSummary = "C2<Enter>";

class SummaryRun : public MainHeadlessRun {
 protected:
  // Ten days: DOUBLE goes 10 to 20, FLAT stays 12.5, FALL goes 20 to 15 and
  // the long name's fund ends at 1000.
  void put_ten_days() {
    put("TEN",
        data_file({{"DOUBLE", {10, 11, 12, 13, 14, 15, 16, 17, 18, 20}},
                   {"FLAT", std::vector<float>(10, 12.5f)},
                   {"FALL", {20, 20, 19, 18, 17, 17, 16, 16, 15.5f, 15}},
                   {"A VERY LONG FUND", {900, 900, 900, 900, 900, 900, 900, 900, 900, 1000}}},
                  10));
  }
  // Rows a, b and c whose "DAY 1-10" changes are x, y and z percent.
  void put_abc(float x, float y, float z) {
    auto fund = [](float percent) {
      std::vector<float> p(10, 100);
      p[9] = 100 + percent;
      return p;
    };
    put("ABC", data_file({{"a", fund(x)}, {"b", fund(y)}, {"c", fund(z)}}, 10));
  }
  std::string first_letters(const std::string& snap, int first, int count) const {
    std::string letters;
    for (int r = first; r < first + count; ++r) letters += row(snap, r).substr(0, 1);
    return letters;
  }
  int count_rows(const std::string& snap, const std::string& text) const {
    int n = 0;
    for (const auto& line : rows(snap)) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // The printed lines, split at CR LF.
  std::vector<std::string> printed() const { return crlf_lines(printer_bytes(), false); }
};

}  // namespace vt::testing
