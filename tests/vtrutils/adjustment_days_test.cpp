// The dividend adjustment's day question: which days a typed day covers.
#include <string>

#include "tests/support/utility_run.h"

namespace vt::vtrutils::testing {
namespace {

// Fund A closes at 10, 11, 12 and 13; fund B is never touched.
const char* const kFunds =
    "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n";

struct DayCase {
  const char* what;
  const char* day_keys;  // typed at the day question, up to the accepted day
  const char* fund_a;    // fund A's four closes in the file saved after .5 came off
};

class AdjustmentDays : public UtilityRun, public ::testing::WithParamInterface<DayCase> {};

TEST_P(AdjustmentDays, TheDaysUpToTheOneTypedLoseTheAmount) {
  const DayCase& c = GetParam();
  put_file("FUNDS", kFunds);
  run(std::string("4<Enter>FUNDS<Enter>1<Enter>") + c.day_keys + ".5<Enter>YN");
  EXPECT_EQ(file("FUNDS"),
            std::string("2,4\r\n\"A\"\r\n") + c.fund_a + "\"B\"\r\n20\r\n21\r\n22\r\n23\r\n")
      << c.what << "\n"
      << screen();
}

INSTANTIATE_TEST_SUITE_P(
    Days, AdjustmentDays,
    ::testing::Values(DayCase{"a whole day", "2<Enter>", "9.5\r\n10.5\r\n12\r\n13\r\n"},
                      DayCase{"the last day", "4<Enter>", "9.5\r\n10.5\r\n11.5\r\n12.5\r\n"},
                      DayCase{"a fraction covers the whole days below it", "2.75<Enter>",
                              "9.5\r\n10.5\r\n12\r\n13\r\n"},
                      DayCase{"past the last day is asked again", "4.5<Enter>1<Enter>",
                              "9.5\r\n11\r\n12\r\n13\r\n"},
                      DayCase{"below the first day is asked again", ".5<Enter>3<Enter>",
                              "9.5\r\n10.5\r\n11.5\r\n13\r\n"}));

}  // namespace
}  // namespace vt::vtrutils::testing
