// Funds aligned on the union of their keys: carried closes, the counts of
// what was carried, the newest days kept, and the start after a given key.
#include "common/pricedata/alignment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt::common::pricedata {
namespace {

// A fund's closes as a case holds them.
struct FundCloses {
  std::map<long, float> closes;
  std::optional<float> before;
};

std::vector<FundClosesView> views(const std::vector<FundCloses>& funds) {
  std::vector<FundClosesView> out;
  for (const FundCloses& fund : funds) out.push_back({fund.closes, fund.before});
  return out;
}

struct AlignCase {
  const char* what;
  std::vector<FundCloses> funds;
  std::size_t keep;
  std::optional<long> after;
  std::vector<long> keys;
  std::vector<std::vector<float>> prices;
  std::vector<std::pair<int, int>> counts;  // carried back, carried forward
  std::size_t dropped;
};

TEST(Alignment, CarriesClosesOverTheUnionOfKeys) {
  const std::vector<AlignCase> cases = {
      {"one fund keeps its own closes",
       {{{{10, 1.5f}, {11, 2.5f}}, {}}},
       130,
       {},
       {10, 11},
       {{1.5f, 2.5f}},
       {{0, 0}},
       0},
      {"a gap takes the previous close, the start takes the first close",
       {{{{1, 10}, {2, 11}, {4, 13}}, {}}, {{{2, 50}, {3, 51}}, {}}},
       130,
       {},
       {1, 2, 3, 4},
       {{10, 11, 11, 13}, {50, 50, 51, 51}},
       {{0, 1}, {1, 1}},
       0},
      {"the newest keys kept; counts over the kept keys only",
       {{{{1, 10}, {5, 14}}, {}}, {{{2, 20}, {3, 21}, {4, 22}}, {}}},
       3,
       {},
       {3, 4, 5},
       {{10, 10, 14}, {21, 22, 22}},
       {{0, 2}, {0, 1}},
       2},
      {"a fund whose closes all lie in the dropped days carries its last",
       {{{{1, 7}}, {}}, {{{1, 1}, {2, 2}, {3, 3}}, {}}},
       2,
       {},
       {2, 3},
       {{7, 7}, {2, 3}},
       {{0, 2}, {0, 0}},
       1},
      {"after a key: older closes ignored, the close before carried forward",
       {{{{5, 9}, {6, 10}, {8, 12}}, 9.5f}, {{{7, 31}}, 30.0f}},
       130,
       5,
       {6, 7, 8},
       {{10, 10, 12}, {30, 31, 31}},
       {{0, 1}, {0, 2}},
       0},
      {"nothing after the key", {{{{1, 1}, {2, 2}}, 2.0f}}, 130, 2, {}, {{}}, {{0, 0}}, 0},
      {"a fund without closes gets 0",
       {{{{1, 4}, {2, 5}}, {}}, {{}, {}}},
       130,
       {},
       {1, 2},
       {{4, 5}, {0, 0}},
       {{0, 0}, {0, 0}},
       0},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.what);
    const AlignedCloses got = align_closes(views(c.funds), c.keep, c.after);
    EXPECT_EQ(got.keys, c.keys);
    EXPECT_EQ(got.prices, c.prices);
    ASSERT_EQ(got.counts.size(), c.counts.size());
    for (std::size_t f = 0; f < c.counts.size(); ++f) {
      EXPECT_EQ(got.counts[f].carried_back, c.counts[f].first) << "fund " << f;
      EXPECT_EQ(got.counts[f].carried_forward, c.counts[f].second) << "fund " << f;
    }
    EXPECT_EQ(got.dropped, c.dropped);
  }
}

TEST(Alignment, PlacesThePricesFromTheFirstDayOn) {
  PriceTable table;
  table.fund_count = 2;
  table.day_count = 3;
  table.at(3, 1) = 99;
  const std::vector<FundCloses> funds = {{{{8, 1}, {9, 2}}, {}}, {{{8, 3}, {9, 4}}, {}}};
  const AlignedCloses aligned = align_closes(views(funds), 130);
  place_aligned(aligned, table, 4);
  EXPECT_EQ(table.days(), 5);
  EXPECT_EQ(table.at(3, 1), 99.0f);  // the days before are left alone
  EXPECT_EQ(table.at(4, 1), 1.0f);
  EXPECT_EQ(table.at(5, 1), 2.0f);
  EXPECT_EQ(table.at(4, 2), 3.0f);
  EXPECT_EQ(table.at(5, 2), 4.0f);
}

}  // namespace
}  // namespace vt::common::pricedata
