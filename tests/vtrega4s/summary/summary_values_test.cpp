// The arithmetic of the summary: the spans of the five columns, the exchange
// sort and the reorder of the price table by the last sort.
#include "vtrega4s/summary/summary_values.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vt::vtrega4s::summary {
namespace {

// Checks the summary arithmetic directly on tables and states, without a screen or keys. Two
// closes give a percentage, a fund gives its five changes, the changes in a SummaryState decide
// the exchange sort, and the sorted names then decide the new order of the price table. Days,
// funds, rows and columns count from 1, so slot 0 is left unused. The tables and states are filled
// with numbers that tell where they came from, so a value that ends up in the wrong place shows
// its origin.
struct Change {
  float earlier;
  float later;
  float percent;
};
std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << c.earlier << " to " << c.later;
}

class PercentChange : public ::testing::TestWithParam<Change> {};

TEST_P(PercentChange, LaterOverEarlierTimesHundredMinusHundred) {
  EXPECT_FLOAT_EQ(percent_change(GetParam().earlier, GetParam().later), GetParam().percent);
}

// The formula is followed even where the sign looks odd: from -2 to 1 is 1 / -2 * 100 - 100 =
// -150.
INSTANTIATE_TEST_SUITE_P(Values, PercentChange,
                         ::testing::Values(Change{10, 20, 100}, Change{12.5f, 12.5f, 0},
                                           Change{20, 15, -25}, Change{4, 0, -100},
                                           Change{-2, 1, -150}, Change{8, 9, 12.5f}));

TEST(PercentChange, EarlierPriceOfZeroIsUndefinedAndShownAsSuch) {
  // The earlier price alone decides: 0 to 0 is as undefined as 0 to 5.
  for (float later : {0.0f, 5.0f, -5.0f}) {
    const float v = percent_change(0, later);
    EXPECT_TRUE(is_undefined_change(v)) << later;
    EXPECT_EQ(value_text(v), "   N/A");
  }
  // A later price of 0 is an ordinary change of -100.
  EXPECT_FALSE(is_undefined_change(percent_change(1, 0)));
}

TEST(PercentChange, IsWorkedInSinglePrecisionInTheWrittenOrder) {
  // 1 / 3 rounded to single precision, times 100, minus 100.
  const float third = 1.0f / 3.0f;
  const float expected = third * 100.0f - 100.0f;
  EXPECT_EQ(percent_change(3, 1), expected);
  // Guards the test itself: if single and double precision gave the same number here, the exact
  // comparison above would prove nothing about the precision used.
  EXPECT_NE(static_cast<double>(expected), 1.0 / 3.0 * 100.0 - 100.0);
}

// Day d of a 12-day table holds 10 * d, so every span names its own days.
TEST(ChangesOfFund, EachColumnUsesItsOwnDays) {
  common::pricedata::PriceTable table;
  table.fund_count = 2;
  table.day_count = 12;
  for (int d = 1; d <= 12; ++d) {
    table.at(d, 1) = 10.0f * static_cast<float>(d);
    // Fund 2 is flat, so its changes are all 0 and a price taken from fund 1 by mistake would
    // show.
    table.at(d, 2) = 5;
  }
  const auto v = changes_of_fund(table, 1);
  // The ten days of the headings are the last ten of the table: with twelve days, heading day n is
  // table day n + 2.
  EXPECT_FLOAT_EQ(v[kDay1to5], 70.0f / 30.0f * 100 - 100);   // day 3 to day 7
  EXPECT_FLOAT_EQ(v[kDay6to10], 50);                         // day 8 to day 12
  EXPECT_FLOAT_EQ(v[kDay1to10], 300);                        // day 3 to day 12
  EXPECT_FLOAT_EQ(v[kOneDay], 120.0f / 110.0f * 100 - 100);  // day 11 to day 12
  EXPECT_FLOAT_EQ(v[kAllData], 1100);                        // day 1 to day 12
  for (int c = 1; c <= 5; ++c) EXPECT_FLOAT_EQ(changes_of_fund(table, 2)[c], 0) << c;
}

TEST(ChangesOfFund, TenDaysMakeDayOneToTenEqualToAllData) {
  common::pricedata::PriceTable table;
  table.fund_count = 1;
  table.day_count = 10;
  for (int d = 1; d <= 10; ++d) table.at(d, 1) = 3.0f + static_cast<float>(d * d);
  const auto v = changes_of_fund(table, 1);
  // With ten days both spans use the same two prices, day 1 at 4 and day 10 at 103, so the results
  // can be compared exactly.
  EXPECT_EQ(v[kDay1to10], v[kAllData]);
}

// A state whose rows carry `names` and, in column `key`, `values`; the other
// columns hold the row number, to show that rows stay whole.
program::SummaryState state_of(const std::vector<std::string>& names,
                               const std::vector<float>& values, int key) {
  program::SummaryState state;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    state.names[row] = names[i];
    // The filler names its row and column, so row 2 holds 204 in column 4. The key column is
    // overwritten afterwards.
    for (int c = 1; c <= 5; ++c) state.columns[c][row] = static_cast<float>(row * 100 + c);
    state.columns[key][row] = values[i];
  }
  return state;
}

struct SortCase {
  std::vector<float> values;
  // Expected names from top to bottom; each letter also gives the row the name started in, with a
  // for row 1.
  std::vector<std::string> order;
};
std::ostream& operator<<(std::ostream& out, const SortCase& c) {
  for (float v : c.values) out << v << " ";
  return out;
}

class ExchangeSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ExchangeSort, GivesTheOrderOfTheLoops) {
  const auto& c = GetParam();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < c.values.size(); ++i) names.push_back(std::string(1, 'a' + i));
  // The same values are sorted through each column in turn, so the result cannot depend on which
  // column is the key.
  for (int key = 1; key <= 5; ++key) {
    program::SummaryState state = state_of(names, c.values, key);
    const program::SummaryState before = state;
    exchange_sort(state, key, static_cast<int>(c.values.size()));
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      EXPECT_EQ(state.names[row], c.order[i]) << "key " << key << " row " << row;
      // Turns the expected letter back into its old row, c into 3. All five columns must equal
      // that row in the copy taken before the sort, which proves that the row moved as a whole.
      const int from = c.order[i][0] - 'a' + 1;
      for (int col = 1; col <= 5; ++col) {
        EXPECT_EQ(state.columns[col][row], before.columns[col][from]) << col;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeSort,
    ::testing::Values(SortCase{{3, 1, 3}, {"a", "c", "b"}}, SortCase{{1, 2, 2}, {"b", "c", "a"}},
                      SortCase{{7}, {"a"}}, SortCase{{-5, 10, 0, 2.5f}, {"b", "d", "c", "a"}},
                      // An undefined change goes below every real one.
                      SortCase{{undefined_change(), -99, 4}, {"c", "b", "a"}}));

TEST(ExchangeSort, LeavesRowsBeyondTheFundCountAlone) {
  // The 9 in row 3 would go to the top if the sort looked past the count of 2.
  program::SummaryState state = state_of({"a", "b", "c"}, {1, 2, 9}, 3);
  exchange_sort(state, 3, 2);
  EXPECT_EQ(state.names[1], "b");
  EXPECT_EQ(state.names[2], "a");
  EXPECT_EQ(state.names[3], "c");
}

common::pricedata::PriceTable table_of(const std::vector<std::string>& names, int days) {
  common::pricedata::PriceTable table;
  table.fund_count = static_cast<float>(names.size());
  table.day_count = static_cast<float>(days);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int f = static_cast<int>(i) + 1;
    table.names[f] = names[i];
    // Each price names its fund and day: 3007 is fund 3 on day 7.
    for (int d = 1; d <= days; ++d) table.at(d, f) = static_cast<float>(f * 1000 + d);
  }
  return table;
}

TEST(ReorderBySummary, DistinctNamesFollowTheSummaryOrderWithTheirPrices) {
  auto table = table_of({"W", "X", "Y", "Z"}, 12);
  program::SummaryState state;
  const std::vector<std::string> order = {"Y", "W", "Z", "X"};
  for (std::size_t i = 0; i < order.size(); ++i) state.names[i + 1] = order[i];
  reorder_by_summary(state, table);
  // The fund that each place held before, with a filler at 0: place 1 now has Y, which was fund 3,
  // so its prices run from 3001 to 3012.
  const int origin[] = {0, 3, 1, 4, 2};
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(table.names[f], order[f - 1]);
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(table.at(d, f), origin[f] * 1000 + d) << f << "," << d;
  }
  // Day 0 and the day after the last are not touched.
  EXPECT_EQ(table.at(13, 1), 0);
  // A second reorder finds every fund in place.
  const auto once = table;
  reorder_by_summary(state, table);
  EXPECT_EQ(table.price, once.price);
  EXPECT_EQ(table.names, once.names);
}

TEST(ReorderBySummary, RepeatedNamesExchangeAtEveryMatch) {
  auto table = table_of({"A", "A", "B", "B"}, 10);
  program::SummaryState state;
  const std::vector<std::string> order = {"A", "B", "B", "A"};
  for (std::size_t i = 0; i < order.size(); ++i) state.names[i + 1] = order[i];
  reorder_by_summary(state, table);
  // With repeated names the result is not the summary order A, B, B, A: the table ends as B, A, B,
  // A.
  const std::vector<std::string> names = {"B", "A", "B", "A"};
  // The old funds 4 and 1 have changed places, while 2 and 3 are where they began. The names alone
  // could not show this, since two funds share each name.
  const int origin[] = {0, 4, 2, 3, 1};
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(table.names[f], names[f - 1]) << f;
    EXPECT_EQ(table.at(1, f), origin[f] * 1000 + 1) << f;
  }
}

}  // namespace
}  // namespace vt::vtrega4s::summary
