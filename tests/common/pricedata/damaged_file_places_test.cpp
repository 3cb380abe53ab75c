// A damaged data file is refused with the fault and its place in the file,
// lines counted as a text editor counts them; a file holding more than its
// first line declares is refused too, while blank lines and the end-of-file
// mark after the data are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pricedata/data_file.h"
#include "services/errors.h"

namespace vt::pricedata {
namespace {

// Gives back the text of the RunError thrown for these bytes, or "(accepted)" when parsing
// succeeds, so a damaged file that slips through appears in the comparison with the expected
// message. Another exception type is not caught here and fails the test.
std::string refusal_of(const std::string& bytes) {
  PriceTable table;
  try {
    parse_data_file(bytes, "C:F", table);
  } catch (const services::RunError& e) {
    // Checked here once, so each refusal in the table below is tested for its error code as well
    // as its text.
    EXPECT_EQ(e.code(), services::err::kBadLayout);
    return e.what();
  }
  return "(accepted)";
}

// Four funds of one day each: lines 1 to 9.
const std::string kFourFunds = "4,1\r\n\"A\"\r\n1\r\n\"B\"\r\n2\r\n\"C\"\r\n3\r\n\"D\"\r\n4\r\n";

TEST(DamagedFilePlaces, TheFaultAndItsLineAreNamed) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a decimal comma in fund 1, day 2", "2,2\r\n\"A\"\r\n5\r\n10,04\r\n\"B\"\r\n6\r\n7\r\n",
       "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 BELONGS\n"
       "AT LINE 4 OF THE FILE"},
      {"two prices on one line", "1,2\r\n\"A\"\r\n5 6\r\n",
       "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 1 BELONGS\n"
       "AT LINE 3 OF THE FILE"},
      {"a fifth fund after four declared", kFourFunds + "\"E\"\r\n5\r\n",
       "FILE C:F IS DAMAGED: MORE THAN THE FIRST LINE DECLARES\nAT LINE 10 OF THE FILE"},
      {"a price more than declared, after a blank line", kFourFunds + "\r\n   \r\n7\r\n",
       "FILE C:F IS DAMAGED: MORE THAN THE FIRST LINE DECLARES\nAT LINE 12 OF THE FILE"},
      {"a word in the second fund", "2,1\r\n\"A\"\r\n5\r\n\"B\"\r\nSIX\r\n",
       "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 2, DAY 1 BELONGS\n"
       "AT LINE 5 OF THE FILE"},
      {"bare LF line ends", "1,2\n\"A\"\n5\nX\n",
       "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 BELONGS\n"
       "AT LINE 4 OF THE FILE"},
      {"lone CR line ends", "1,2\r\"A\"\r5\rX\r",
       "FILE C:F IS DAMAGED: TEXT WHERE THE PRICE OF FUND 1, DAY 2 BELONGS\n"
       "AT LINE 4 OF THE FILE"},
      {"counts over two lines", "1\r\n-2\r\n",
       "FILE C:F IS DAMAGED: NEGATIVE DAY COUNT\nAT LINE 2 OF THE FILE"},
      {"a missing price", "1,3\r\n\"A\"\r\n1\r\n2\r\n",
       "FILE C:F IS DAMAGED: THE PRICE OF FUND 1, DAY 3 IS MISSING\nTHE FILE ENDS AT LINE 4"},
      {"a missing price, no last line end", "1,3\r\n\"A\"\r\n1\r\n2",
       "FILE C:F IS DAMAGED: THE PRICE OF FUND 1, DAY 3 IS MISSING\nTHE FILE ENDS AT LINE 4"},
      {"a missing name before the end-of-file mark", "2,0\r\n\"A\"\r\n\x1a\"B\"\r\n",
       "FILE C:F IS DAMAGED: THE NAME OF FUND 2 IS MISSING\nTHE FILE ENDS AT LINE 2"},
      {"an empty file", "", "FILE C:F IS DAMAGED: THE FUND COUNT IS MISSING\nTHE FILE IS EMPTY"},
      {"too many funds", "11,0\r\n",
       "FILE C:F IS DAMAGED: MORE THAN 10 FUNDS\nAT LINE 1 OF THE FILE"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal_of(c.bytes), c.message) << c.what;
}

TEST(DamagedFilePlaces, BlankLinesAndTheEndOfFileMarkMayFollowTheData) {
  // The tail with "E" after the mark holds the same extra fund that is refused without the mark,
  // so it shows that reading stops there.
  const std::vector<std::string> tails = {
      "", "\r\n\r\n", "  \t \r\n\r\n   ", "\x1a", "\r\n\x1a", "\x1a\"E\"\r\n5\r\n", "\n\n\x1a\x1a"};
  for (const auto& tail : tails) {
    PriceTable table;
    EXPECT_NO_THROW(parse_data_file(kFourFunds + tail, "C:F", table))
        << testing::PrintToString(tail);
    EXPECT_EQ(table.funds(), 4);
    // Day comes first, then fund: this is the last price before the tail, and the tail must
    // neither change it nor hide it.
    EXPECT_EQ(table.at(1, 4), 4);
  }
}

}  // namespace
}  // namespace vt::pricedata
