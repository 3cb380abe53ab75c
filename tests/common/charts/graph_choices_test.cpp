// The choices of a graph pass: the range of days, the index fund, the index
// flag and the fewest days, as the graph run and the charts command take them.
#include "common/charts/graph_choices.h"

#include <gtest/gtest.h>

namespace vt::common::charts {
namespace {

// Each price encodes its place as 100 * fund + day, so fund 2 on day 5 is 205 and a mixed-up index
// shows in the value.
pricedata::PriceTable table_of_size(int funds, int days) {
  pricedata::PriceTable table;
  table.fund_count = funds;
  table.day_count = days;
  for (int day = 1; day <= days; ++day) {
    for (int fund = 1; fund <= funds; ++fund) table.at(day, fund) = 100.0f * fund + day;
  }
  return table;
}

// A range needs whole day numbers inside the table and a first day before the last: 29 to 30
// passes, while 5 to 5 and 1.5 to 30 do not.
TEST(GraphChoices, RangesOfTheTable) {
  const struct {
    float first, last;
    bool range;
  } cases[] = {
      {1, 30, true}, {29, 30, true}, {1, 2, true},      {0, 30, false},    {1, 31, false},
      {5, 5, false}, {6, 5, false},  {1.5f, 30, false}, {1, 29.5f, false}, {-1, 30, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_graph_range(c.first, c.last, 30), c.range) << c.first << " to " << c.last;
  }
}

TEST(GraphChoices, FundNumbersOfTheTable) {
  const pricedata::PriceTable table = table_of_size(3, 12);
  const struct {
    float number;
    bool fund;
  } cases[] = {{1, true}, {3, true}, {0, false}, {4, false}, {2.5f, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(is_fund_number(c.number, table), c.fund) << c.number;
  // With no funds in the table even number 1 is refused.
  EXPECT_FALSE(is_fund_number(1, table_of_size(0, 12)));
}

TEST(GraphChoices, TheIndexCopiesItsFundsPricesAsTheyStoodWhenChosen) {
  pricedata::PriceTable table = table_of_size(3, 12);
  const IndexChoice choice = index_choice(table, 2);
  // Changed after the choice was made, so the 205 expected below proves that the choice holds its
  // own copy; day 13, past the table's last day, stays zero.
  table.at(5, 2) = 1;
  EXPECT_EQ(choice.fund, 2);
  EXPECT_EQ(choice.prices[1], 201.0f);
  EXPECT_EQ(choice.prices[5], 205.0f);
  EXPECT_EQ(choice.prices[12], 212.0f);
  EXPECT_EQ(choice.prices[13], 0.0f);
}

// Settling rewrites the stored number itself: 2 and 0.5 both become 0, and just an exact 1
// survives.
TEST(GraphChoices, AnIndexFlagOtherThanOneIsOff) {
  const struct { float stored, settled; } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {0.5f, 0}};
  for (const auto& c : cases) {
    Settings s;
    s.index_flag = c.stored;
    settle_index_flag(s);
    EXPECT_EQ(s.index_flag.stored, c.settled) << c.stored;
  }
}

// The limit is inclusive: 9 days fail and 10 pass.
TEST(GraphChoices, TenDaysAreTheFewest) {
  EXPECT_FALSE(has_minimum_days(table_of_size(2, 9)));
  EXPECT_TRUE(has_minimum_days(table_of_size(2, 10)));
}

}  // namespace
}  // namespace vt::common::charts
