#pragma once
// Lines of the summary printout as the printer receives them, written out by
// hand for the tests that compare printer bytes.
#include <string>

namespace vt::testing {

// The second heading line: "FUND", the ten day columns 7 apart from column
// 15, then the five change columns.
inline std::string printout_day_heading() {
  return "FUND          DAY1   DAY2   DAY3   DAY4   DAY5   DAY6   DAY7   DAY8   DAY9   DAY10"
         "   (1 DAY)   TOTAL    DAY1-5   DAY6-10  DAY1-10";
}

}  // namespace vt::testing
