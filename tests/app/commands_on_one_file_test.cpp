// Commands that change one data file at once: every append that says it
// succeeded is in the file and every other one says it failed, a command
// waits while another program holds the file and then gives up with one
// sentence, and of two imports of one new name only one makes the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "services/file_lock.h"
#include "support/e2e.h"
#include "support/flow.h"

namespace vt::app {
namespace {

using namespace std::chrono_literals;

TEST(CommandsOnOneFile, TwentyAppendsAtOnceAreAllInTheFileOrSayTheyFailed) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", "1,2\r\n\"A\"\r\n1\r\n2\r\n");
  constexpr int kAppends = 20;
  std::vector<e2e::Fixture::Started> runs;
  for (int k = 0; k < kAppends; ++k) {
    // Prices 101 to 120, each telling which append stored it.
    runs.push_back(fx.start_args("vtrutils", {"append", "C:FUNDS", std::to_string(101 + k)}, 60));
  }
  std::multiset<float> succeeded;
  for (int k = 0; k < kAppends; ++k) {
    const auto r = fx.finish(runs[static_cast<std::size_t>(k)]);
    if (r.status == 0) {
      EXPECT_EQ(r.err, "");
      succeeded.insert(static_cast<float>(101 + k));
    } else {
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find("another program is using C:FUNDS"), std::string::npos) << r.err;
    }
  }
  const auto table = testing::parse(fx.read_file("C/FUNDS"));
  ASSERT_EQ(table.days(), 2 + static_cast<int>(succeeded.size()));
  std::multiset<float> stored;
  for (int day = 3; day <= table.days(); ++day) stored.insert(table.at(day, 1));
  EXPECT_EQ(stored, succeeded);
  EXPECT_EQ(table.at(1, 1), 1);
  EXPECT_EQ(table.at(2, 1), 2);
  // Appends a few milliseconds long never wait ten seconds for one another
  // (nor any of them for its own lock).
  EXPECT_EQ(succeeded.size(), static_cast<std::size_t>(kAppends));
  EXPECT_EQ(fx.list("C"), std::vector<std::string>{"FUNDS"}) << "no temporary or lock file left";
}

TEST(CommandsOnOneFile, AnAppendWaitsForAnotherProgramsSave) {
  e2e::Fixture fx;
  fx.make_drive('C');
  const std::string before = "1,1\r\n\"A\"\r\n1\r\n";
  fx.write_file("C/FUNDS", before);
  {
    services::FileLock held;
    ASSERT_EQ(held.take(fx.path("C/FUNDS"), 0ms), services::FileLock::Outcome::Held);
    const auto started = std::chrono::steady_clock::now();
    const auto r = fx.run_args("vtrutils", {"append", "C:FUNDS", "2"}, 60);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err,
        "vtrutils append: another program is using C:FUNDS (waited 10 seconds for it to finish); "
        "nothing was saved\n");
    EXPECT_EQ(fx.read_file("C/FUNDS"), before);
  }
  // Once it is done, the same append goes through.
  const auto r = fx.run_args("vtrutils", {"append", "C:FUNDS", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx.read_file("C/FUNDS"), "1,2\r\n\"A\"\r\n1\r\n2\r\n");
}

TEST(CommandsOnOneFile, OfTwoImportsOfOneNewNameOnlyOneMakesTheFile) {
  e2e::Fixture fx;
  fx.make_drive('C');
  std::string rows = "Date,Close\n";
  for (int day = 1; day <= 28; ++day)
    rows += "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "," +
            std::to_string(day) + "\n";
  fx.write_file("ONE.csv", rows);
  fx.write_file("TWO.csv", rows);
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove(fx.path("C/NEW"));
    auto one = fx.start_args("vtrutils", {"import", "ONE.csv", "-o", "C:NEW"});
    auto two = fx.start_args("vtrutils", {"import", "TWO.csv", "-o", "C:NEW"});
    const auto r1 = fx.finish(one);
    const auto r2 = fx.finish(two);
    // Exactly one made it; the other found it there.
    EXPECT_EQ((r1.status == 0) + (r2.status == 0), 1) << r1.err << r2.err;
    const auto& failed = r1.status == 0 ? r2 : r1;
    EXPECT_NE(failed.err.find("C:NEW exists already"), std::string::npos) << failed.err;
    const auto table = testing::parse(fx.read_file("C/NEW"));
    EXPECT_EQ(table.names[1], r1.status == 0 ? "ONE" : "TWO");
  }
}

}  // namespace
}  // namespace vt::app
