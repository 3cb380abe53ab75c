#pragma once
// The summary of vtrega4s end to end: option 2 of the main menu on a fixture
// drive with small data files, and what the screen rows and the printer file
// hold afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"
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

// The files and helpers the summary and printout tests share.

// A data file: first line, then each fund's quoted name and its prices as
// written (one text per day, oldest first).
inline std::string data_file(const std::vector<FundLines>& funds, int days) {
  return data_file_lines(funds, days);
}

// Texts placed at columns counted from 1, blanks between them, nothing after
// the last one.
inline std::string at_columns(const std::vector<std::pair<int, std::string>>& items) {
  std::string line;
  for (const auto& [column, text] : items) {
    EXPECT_LE(line.size(), static_cast<std::size_t>(column - 1)) << text;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

// Drive C holding the file `name`; the drive question, main-menu option 2,
// the file name and Enter, then `keys`. The keys are expected to run out.
inline void play(e2e::Fixture& fx, const std::string& name, const std::string& bytes,
                 const std::string& keys) {
  fx.make_drive('C');
  fx.write_file("C/" + name, bytes);
  const auto r = fx.run("vtrega4s", "C2<Enter>" + name + "<Enter>" + keys);
  EXPECT_EQ(r.status, 3) << r.err;
}

// Twelve days, so that DAY 1 of the last ten is day 3 and ALL DATA starts two
// days earlier:
//   GROWTH  day 1 5, DAY 1 (day 3) 10, DAY 5 12, DAY 6 16, DAY 9 18, DAY 10 20;
//   INCOME  7.25 every day;
//   TENFOLD day 1 1, then 11 (ALL DATA 1000 %, too wide for its picture);
//   SLIDE   DAY 1 to DAY 10 from 20 to 15.
inline std::string twelve_days() {
  return data_file(
      {{"GROWTH", {"5", "9", "10", "11", "11", "11", "12", "16", "17", "17", "18", "20"}},
       {"INCOME", std::vector<std::string>(12, "7.25")},
       {"TENFOLD", {"1", "11", "11", "11", "11", "11", "11", "11", "11", "11", "11", "11"}},
       {"SLIDE", {"30", "30", "20", "20", "19", "18", "17", "17", "16", "16", "15.5", "15"}}},
      12);
}

}  // namespace vt::testing
