// The data file reader and both saves: bytes written, the reading rules,
// the roll-over, group sums, damaged files and failed writes.
#include "common/pricedata/data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "services/errors.h"
#include "tests/support/e2e.h"
#include "tests/support/failing_files.h"
#include "tests/support/flow.h"

namespace vt::common::pricedata {
namespace {

using services::RunError;

using testing::table_of;

// For tests that need a good file: a refusal is not caught here, so the RunError ends the calling
// test as a failure.
PriceTable parsed(const std::string& bytes) {
  PriceTable table;
  parse_data_file(bytes, "C:T", table);
  return table;
}

TEST(DataFileFormat, WritesTheRecordLayout) {
  struct Case {
    const char* what;
    PriceTable table;
    // Longest name written, in characters; 0 writes names whole.
    std::size_t limit;
    std::string bytes;
  };
  // Expected bytes are exact, line ends included. A fraction loses its leading zero (.5), a whole
  // number has no point (100), and 15000000 goes over to the exponent form 1.5E+07.
  const std::vector<Case> cases = {
      {"two funds, no days: three lines", table_of({{"GROWTH", {}}, {"INDEX", {}}}, 0), 13,
       "2,0\r\n\"GROWTH\"\r\n\"INDEX\"\r\n"},
      {"number forms", table_of({{"A", {0.5f, -1, 100, -3.25f, 12.5f, 15000000, 0.75f}}}, 7), 13,
       "1,7\r\n\"A\"\r\n.5\r\n-1\r\n100\r\n-3.25\r\n12.5\r\n1.5E+07\r\n.75\r\n"},
      {"ordinary save cuts names to 13", table_of({{"ABCDEFGHIJKLMNOPQRST", {1}}}, 1), 13,
       "1,1\r\n\"ABCDEFGHIJKLM\"\r\n1\r\n"},
      {"whole names kept", table_of({{"ABCDEFGHIJKLMNOPQRST", {1}}}, 1), 0,
       "1,1\r\n\"ABCDEFGHIJKLMNOPQRST\"\r\n1\r\n"},
      {"no funds", table_of({}, 0), 13, "0,0\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_data_file(c.table, c.limit), c.bytes) << c.what;
  }
}

TEST(DataFileRead, ReadingRules) {
  struct Case {
    const char* what;
    std::string bytes;
    int funds;
    int days;
    std::vector<std::string> names;
    // Prices of fund 1 from day 1 on; left empty, no price is compared.
    std::vector<float> first_fund;
  };
  // Separators matter more than lines here: the unquoted GROWTH,INC yields two names, so two lines
  // fill three funds, while the quotes in the case before keep the comma inside one name.
  const std::vector<Case> cases = {
      {"blanks instead of the comma", " 3  25 \r\n", 3, 25, {}, {}},
      {"counts over two lines", "1\r\n2\r\n\"A\"\r\n1\r\n2\r\n", 1, 2, {"A"}, {1, 2}},
      {"quoted name keeps its comma",
       "1,1\r\n\"GROWTH, INC\"\r\n7\r\n",
       1,
       1,
       {"GROWTH, INC"},
       {7}},
      {"unquoted name ends at its first comma",
       "3,0\r\nGROWTH,INC\r\n  INDEX\r\n",
       3,
       0,
       {"GROWTH", "INC", "INDEX"},
       {}},
      {"unquoted name to the line end", "1,1\r\nVALUE FUND\r\n3\r\n", 1, 1, {"VALUE FUND"}, {3}},
      {"leading blanks of numbers and names",
       "1,2\r\n   \"A\"\r\n   .5\r\n -1 \r\n",
       1,
       2,
       {"A"},
       {0.5f, -1}},
      {"bare LF line ends", "1,1\n\"A\"\n1.5E+07\n", 1, 1, {"A"}, {15000000}},
      {"no funds", "0,0\r\n", 0, 0, {}, {}},
      {"no funds but days", "0,5\r\n", 0, 5, {}, {}},
      {"name longer than 13",
       "1,0\r\n\"ABCDEFGHIJKLMNOPQRST\"\r\n",
       1,
       0,
       {"ABCDEFGHIJKLMNOPQRST"},
       {}},
  };
  for (const auto& c : cases) {
    // A file with 3 funds and 25 days but no names is damaged; only the
    // counts case stops there, so give it its lines.
    std::string bytes = c.bytes;
    // Both conditions are needed: the GROWTH, INC, INDEX case also has 3 funds, but it lists its
    // names and is complete as it stands.
    if (c.funds == 3 && c.names.empty()) {
      for (int f = 0; f < 3; ++f) {
        bytes += "\"F\"\r\n";
        for (int d = 0; d < 25; ++d) bytes += "1\r\n";
      }
    }
    const PriceTable t = parsed(bytes);
    EXPECT_EQ(t.funds(), c.funds) << c.what;
    EXPECT_EQ(t.days(), c.days) << c.what;
    // The expected list counts from 0, the table's funds and days from 1; hence the added 1 here
    // and in the price loop.
    for (std::size_t f = 0; f < c.names.size(); ++f)
      EXPECT_EQ(t.names[f + 1], c.names[f]) << c.what;
    for (std::size_t d = 0; d < c.first_fund.size(); ++d) {
      EXPECT_EQ(t.at(static_cast<int>(d) + 1, 1), c.first_fund[d]) << c.what;
    }
  }
}

TEST(DataFileRead, WrittenFilesReadBackTheSame) {
  // Names stay within the limit of 13 used below (GROWTH FUND has 11 characters), so nothing is
  // cut. The prices include values such as 0.001 and 3.3 that have no exact binary form; they must
  // still come back as the very same float, since the comparison allows no tolerance.
  const PriceTable original =
      table_of({{"GROWTH FUND", {12.5f, 0.5f, 1234567, 0.001f}}, {"IDX", {-1, 100, 3.3f, 2}}}, 4);
  const PriceTable back = parsed(format_data_file(original, 13));
  EXPECT_EQ(back.funds(), 2);
  EXPECT_EQ(back.days(), 4);
  for (int f = 1; f <= 2; ++f) {
    EXPECT_EQ(back.names[f], original.names[f]);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(back.at(d, f), original.at(d, f)) << f << "/" << d;
  }
}

// A load writes only the funds and days the file declares. Here that is one fund of one day, so
// day 5 of fund 3 and the third name keep their old values.
TEST(DataFileRead, LoadKeepsTheSlotsTheFileDoesNotFill) {
  PriceTable table;
  table.at(5, 3) = 42;
  table.names[3] = "OLD";
  parse_data_file("1,1\r\n\"A\"\r\n2\r\n", "C:T", table);
  EXPECT_EQ(table.at(5, 3), 42);
  EXPECT_EQ(table.names[3], "OLD");
  EXPECT_EQ(table.at(1, 1), 2);
}

TEST(DataFileRead, DamagedFilesAreRefusedAndTheTableIsUntouched) {
  const auto files = testing::damaged_files("data");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::string message = "FILE C:FUNDS IS DAMAGED: " + file.why;
    SCOPED_TRACE(file.name);
    PriceTable table = table_of({{"KEPT", {9, 8}}}, 2);
    table.group_sums[2] = 7;
    try {
      parse_data_file(file.bytes, "C:FUNDS", table);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), services::err::kBadLayout);
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_EQ(table.funds(), 1) << message;
    EXPECT_EQ(table.days(), 2) << message;
    EXPECT_EQ(table.names[1], "KEPT") << message;
    EXPECT_EQ(table.at(2, 1), 8) << message;
    EXPECT_EQ(table.group_sums[2], 7) << message;
  }
}

// Blank lines and the end-of-file mark after the data are passed over; a
// fund after the mark is never read.
TEST(DataFileRead, BlankLinesAndTheEndOfFileMarkMayFollowTheData) {
  const std::string four_funds = "4,1\r\n\"A\"\r\n1\r\n\"B\"\r\n2\r\n\"C\"\r\n3\r\n\"D\"\r\n4\r\n";
  // Blank runs, the mark alone or doubled, and data behind the mark: each must leave four funds
  // and the last price as they were.
  const std::vector<std::string> tails = {
      "", "\r\n\r\n", "  \t \r\n\r\n   ", "\x1a", "\r\n\x1a", "\x1a\"E\"\r\n5\r\n", "\n\n\x1a\x1a"};
  for (const auto& tail : tails) {
    PriceTable table;
    EXPECT_NO_THROW(parse_data_file(four_funds + tail, "C:F", table))
        << ::testing::PrintToString(tail);
    EXPECT_EQ(table.funds(), 4);
    EXPECT_EQ(table.at(1, 4), 4);
  }
}

// Parsing fills the group sums too, with no separate call. Each day's sum adds every fund's price
// divided by its day 1 price: day 1 gives 1 + 1 + 1 = 3, day 2 gives 11/10 + 20/20 + 30/40 = 2.85.
// Slot 0 and the days past the last one stay 0.
TEST(GroupSums, SumOfRatiosToDayOne) {
  PriceTable t = parsed(format_data_file(
      table_of({{"A", {10, 11, 12}}, {"B", {20, 20, 25}}, {"C", {40, 30, 50}}}, 3), 13));
  EXPECT_EQ(t.group_sums[1], 3.0f);
  // Compared exactly, so the expected value is added as floats in fund order; another order of
  // addition could round differently.
  EXPECT_EQ(t.group_sums[2], 11.0f / 10.0f + 20.0f / 20.0f + 30.0f / 40.0f);
  EXPECT_NEAR(t.group_sums[2], 2.85f, 1e-6);
  EXPECT_EQ(t.group_sums[4], 0.0f);
  EXPECT_EQ(t.group_sums[0], 0.0f);
}

// Dividing 5 by a day 1 price of 0 would make the whole sum infinite. The fund is left out on both
// days instead: day 1 is 10/10 = 1 and day 2 is 20/10 = 2.
TEST(GroupSums, AFundWithoutADayOnePriceAddsNothing) {
  PriceTable t = table_of({{"A", {10, 20}}, {"ZERO", {0, 5}}}, 2);
  build_group_sums(t);
  EXPECT_EQ(t.group_sums[1], 1.0f);
  EXPECT_EQ(t.group_sums[2], 2.0f);
  EXPECT_TRUE(std::isfinite(t.group_sums[2]));
}

// Binds drive C to a folder of the fixture, so the tests can save through the drive layer and then
// compare the raw bytes read straight from the host folder.
class DataFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fx_.root();
    fx_.make_drive('C');
    drives_.set_folder('C', root_ / "C");
  }
  std::string host_file(const std::string& name) const { return fx_.read_file("C/" + name); }
  void put(const std::string& name, const std::string& bytes) {
    fx_.write_file("C/" + name, bytes);
  }
  e2e::Fixture fx_;
  std::filesystem::path root_;
  services::Drives drives_;
};

// A full file of 130 days plus the day just entered.
PriceTable day_131_table() {
  // Each price tells its own day and fund: day d is d in the first fund and 1000 + d in the
  // second. A shift by one day or a mix-up of funds therefore shows in the value.
  std::vector<float> a, b;
  for (int d = 1; d <= 131; ++d) {
    a.push_back(static_cast<float>(d));
    b.push_back(static_cast<float>(1000 + d));
  }
  // The first name has 21 characters, which lets the roll-over test tell a whole name from one cut
  // to 13.
  PriceTable t = table_of({{"A NAME LONGER THAN 13", a}, {"B", b}}, 131);
  t.file_name = "FULL";
  return t;
}

TEST_F(DataFileOnDisk, RollOverDropsTheOldestDayAndKeepsWholeNames) {
  PriceTable t = day_131_table();
  // Changes the table as well as the file, so the checks below compare both with the state before
  // the call.
  save_rollover(drives_, 'C', t);
  std::string expected = "2,130\r\n\"A NAME LONGER THAN 13\"\r\n";
  // Days 2 to 131 make the 130 prices the first line declares; the price of day 1 is gone.
  for (int d = 2; d <= 131; ++d) expected += std::to_string(d) + "\r\n";
  expected += "\"B\"\r\n";
  for (int d = 2; d <= 131; ++d) expected += std::to_string(1000 + d) + "\r\n";
  EXPECT_EQ(host_file("FULL"), expected);
  // Memory follows the file: day 1 is the former day 2, day 130 the new day.
  EXPECT_EQ(t.days(), 130);
  EXPECT_EQ(t.at(1, 1), 2);
  EXPECT_EQ(t.at(130, 1), 131);
  EXPECT_EQ(t.at(130, 2), 1131);
  PriceTable fresh;
  fresh.file_name = "FULL";
  // This load builds its own group sums from the file, which gives the loop below an independent
  // set to compare with.
  load_data_file(drives_, 'C', fresh);
  // The shift gives each fund a new day 1, the divisor of all its ratios, so the sums are built
  // anew before they are compared.
  build_group_sums(t);
  for (int d = 1; d <= 130; ++d) {
    ASSERT_EQ(fresh.at(d, 1), t.at(d, 1)) << d;
    ASSERT_EQ(fresh.group_sums[d], t.group_sums[d]) << d;
  }
  // The ordinary save of the same table then cuts the name.
  save_data_file(drives_, 'C', t);
  // 24 bytes cover exactly the first two lines: 7 for the counts with their line end, 15 for the
  // quoted 13 letters and 2 for the second line end.
  EXPECT_EQ(host_file("FULL").substr(0, 24), "2,130\r\n\"A NAME LONGER\"\r\n");
}

TEST_F(DataFileOnDisk, LoadBuildsGroupSumsAndRefusesAMissingFile) {
  put("GS", "3,2\r\n\"A\"\r\n10\r\n11\r\n\"B\"\r\n20\r\n20\r\n\"C\"\r\n40\r\n30\r\n");
  PriceTable t;
  t.file_name = "GS";
  load_data_file(drives_, 'C', t);
  EXPECT_EQ(t.group_sums[1], 3.0f);
  EXPECT_NEAR(t.group_sums[2], 2.85f, 1e-6);
  // The same table is used again on purpose: its sums from the first load must survive the failed
  // one, which the last check confirms.
  t.file_name = "NOPE";
  try {
    load_data_file(drives_, 'C', t);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), services::err::kFileNotFound);
  }
  EXPECT_EQ(t.group_sums[1], 3.0f);
}

TEST_F(DataFileOnDisk, AFailedSaveLeavesTheOldFileByteForByte) {
  const std::string old = "1,1\r\n\"OLD\"\r\n5\r\n";
  put("KEEP", old);
  using Op = testing::FailingFiles::Op;
  // Four failing steps times two kinds of save give eight runs; in each of them the old file must
  // stay whole, whichever step breaks.
  for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Rename}) {
    for (bool rollover : {false, true}) {
      testing::FailingFiles files;
      files.fail(op, 1, ENOSPC);
      drives_.set_file_layer(&files);
      // Built afresh for each run, because a roll-over that succeeded would shift the table and
      // spoil the next comparison.
      PriceTable t = rollover ? day_131_table() : table_of({{"NEW", {6, 7}}}, 2);
      t.file_name = "KEEP";
      const std::string what =
          std::to_string(static_cast<int>(op)) + (rollover ? " roll-over" : "");
      EXPECT_THROW(rollover ? save_rollover(drives_, 'C', t) : save_data_file(drives_, 'C', t),
                   RunError)
          << what;
      // Must come before the end of the loop body: the failing layer is a local that dies there,
      // and the drives would be left holding a pointer to it.
      drives_.set_file_layer(nullptr);
      EXPECT_EQ(host_file("KEEP"), old) << what;
      if (rollover) {
        // The table is shifted only once the file holds the new days.
        EXPECT_EQ(t.days(), 131) << what;
        EXPECT_EQ(t.at(1, 1), 1) << what;
      }
      // KEEP is the only file put in the folder, so a count of 2 means that the failed save did
      // not clear away its temporary file.
      std::size_t entries = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root_ / "C")) {
        ++entries;
      }
      EXPECT_EQ(entries, 1u) << what << ": a temporary file was left behind";
    }
  }
}

}  // namespace
}  // namespace vt::common::pricedata
