// vtrutils append end to end: the new day stored as the daily update stores
// it, the roll-over at 130 days, and refusals that leave the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/e2e.h"
#include "support/flow.h"

namespace vt::app {
namespace {

// The first line gives the number of funds and of days; each fund then has its quoted name and one
// price for each day. The second name is 21 characters long, so a save that cuts names to 13 shows
// in the bytes.
const std::string kTwoFunds =
    "2,2\r\n\"ALPHA\"\r\n10\r\n10.5\r\n\"A NAME LONGER THAN 13\"\r\n1\r\n2\r\n";

// The prices pass through single precision and come out with at most seven significant digits.
// 12.3456789 is stored as 12.34568, and 16777217, which is 2^24 + 1 and has no single-precision
// value of its own, becomes 16777216 and is written 1.677722E+07. A value below 1 loses its
// leading zero, as in .025.
TEST(AppendDay, StoresEachPriceInSinglePrecisionAndTheFilesNumberForm) {
  const struct {
    std::vector<std::string> prices;
    const char* first;
    const char* second;
  } cases[] = {
      {{"11", "2.5"}, "11", "2.5"},
      {{"0.5", "+3"}, ".5", "3"},
      {{"12.3456789", "1234567.8"}, "12.34568", "1234568"},
      {{"1e3", "2.5E-2"}, "1000", ".025"},
      {{"16777217", ".000001"}, "1.677722E+07", ".000001"},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh folder, because a successful append changes the file.
    e2e::Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/FUNDS", kTwoFunds);
    std::vector<std::string> args = {"append", "C:FUNDS"};
    args.insert(args.end(), c.prices.begin(), c.prices.end());
    const auto r = fx.run_args("vtrutils", args);
    EXPECT_EQ(r.status, 0) << c.prices[0] << r.err;
    // A plain append is silent on both streams, so a script sees output only when there is
    // something to say.
    EXPECT_EQ(r.out + r.err, "");
    // The ordinary save cuts names to 13 characters, as the daily update's does.
    EXPECT_EQ(fx.read_file("C/FUNDS"), "2,3\r\n\"ALPHA\"\r\n10\r\n10.5\r\n" + std::string(c.first) +
                                           "\r\n\"A NAME LONGER\"\r\n1\r\n2\r\n" + c.second +
                                           "\r\n")
        << c.prices[0];
  }
}

// At 130 days the count in the first line stays as it is: day 1 goes out and the new price comes
// in at the end. This path writes the 21-character name whole, unlike the append below the limit,
// which cuts it to 13.
TEST(AppendDay, TheDayAfter130RollsTheOldestDayOffAndKeepsWholeNames) {
  e2e::Fixture fx;
  const std::string file = testing::one_fund_file(130, "A NAME LONGER THAN 13", 1);
  std::string rolled = "1,130\r\n\"A NAME LONGER THAN 13\"\r\n";
  // Starts at 2 because price 1 is the day that drops out; the 129 prices kept and 131.5 make up
  // the 130 of the first line.
  for (int day = 2; day <= 130; ++day) rolled += std::to_string(day) + "\r\n";
  rolled += "131.5\r\n";
  fx.write_file("prices/FUNDS", file);
  const auto r = fx.run_args("vtrutils", {"append", "prices/FUNDS", "131.5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx.read_file("prices/FUNDS"), rolled);
}

// The price count is checked against the fund count, and each price must be a number, within
// single precision and above 0. The message gives the fund's position from 1, so for "11", "abc"
// it names fund 2. Control characters in a price are shown escaped, as \x1B, and do not reach the
// terminal raw.
TEST(AppendDay, RefusalsNameTheFileAndLeaveItAsItWas) {
  const struct {
    std::vector<std::string> prices;
    const char* sentence;
  } cases[] = {
      {{"11"}, "C:FUNDS holds 2 funds but 1 price was given"},
      {{"11", "2", "3"}, "C:FUNDS holds 2 funds but 3 prices were given"},
      {{"32,95", "2"}, "the price \"32,95\" for fund 1 of C:FUNDS is not a number"},
      {{"11", "abc"}, "the price \"abc\" for fund 2 of C:FUNDS is not a number"},
      {{"11", "1.2.3"}, "the price \"1.2.3\" for fund 2 of C:FUNDS is not a number"},
      {{"11", ""}, "the price \"\" for fund 2 of C:FUNDS is not a number"},
      {{"11", " 2"}, "the price \" 2\" for fund 2 of C:FUNDS is not a number"},
      {{"1e400", "2"},
       "the price \"1e400\" for fund 1 of C:FUNDS is beyond single precision (at most "
       "3.402823E+38)"},
      {{"11", "-1E+39"},
       "the price \"-1E+39\" for fund 2 of C:FUNDS is beyond single precision (at most "
       "3.402823E+38)"},
      {{"11", "2\x1b[2J"}, "the price \"2\\x1B[2J\" for fund 2 of C:FUNDS is not a number"},
      {{"0", "2"}, "the price 0 for fund 1 of C:FUNDS is not above 0"},
      {{"11", "-2"}, "the price -2 for fund 2 of C:FUNDS is not above 0"},
      // A price, not an option: a leading minus and no digit before the point.
      {{"-.5", "2"}, "the price -.5 for fund 1 of C:FUNDS is not above 0"},
  };
  for (const auto& c : cases) {
    e2e::Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/FUNDS", kTwoFunds);
    std::vector<std::string> args = {"append", "C:FUNDS"};
    args.insert(args.end(), c.prices.begin(), c.prices.end());
    const auto r = fx.run_args("vtrutils", args);
    EXPECT_EQ(r.status, 1) << c.sentence;
    // Compares the whole error output, so a second message or a changed word fails the case too.
    EXPECT_EQ(r.err, "vtrutils append: " + std::string(c.sentence) + "\n");
    EXPECT_EQ(fx.read_file("C/FUNDS"), kTwoFunds) << c.sentence;
    // FUNDS must be the only entry left: a refusal may not leave a temporary or backup file beside
    // it.
    EXPECT_EQ(fx.list("C"), std::vector<std::string>{"FUNDS"});
  }
}

// The save puts a new file under the name given and does not write into the old one, so a second
// hard link goes on showing the old contents. The append still succeeds with status 0, and the
// note on the error stream is how the user learns that the two names have parted.
TEST(AppendDay, AFileOfTwoNamesGainsTheDayUnderTheNameGivenAndSaysSo) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kTwoFunds);
  std::filesystem::create_hard_link(fx.path("C/FUNDS"), fx.path("C/LINKED"));
  const auto r = fx.run_args("vtrutils", {"append", "C:FUNDS", "11", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "vtrutils append: C:FUNDS was saved as a file of its own: its 1 other name (a hard "
            "link) keeps the contents it had before\n");
  EXPECT_EQ(fx.read_file("C/LINKED"), kTwoFunds);
  // Two days before the append and one added make 3.
  EXPECT_EQ(testing::parse(fx.read_file("C/FUNDS")).days(), 3);
}

TEST(AppendDay, MissingFilesAndDrivesAreNamed) {
  e2e::Fixture fx;
  fx.make_drive('C');
  const auto missing = fx.run_args("vtrutils", {"append", "C:NOPE", "1"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vtrutils append: the file C:NOPE does not exist\n");
  // Maps drive B to a folder that was never made, so the message has to blame the drive's folder
  // and not the file.
  const auto no_disk = fx.run_args("vtrutils", {"append", "--drive", "B=gone", "B:FUNDS", "1"});
  EXPECT_EQ(no_disk.status, 1);
  EXPECT_EQ(no_disk.err,
            "vtrutils append: drive B is the folder gone, which does not exist (B:FUNDS)\n");
  // No price at all is a usage error, status 2, while a wrong number of prices is status 1 because
  // the file must be read to know it.
  const auto usage = fx.run_args("vtrutils", {"append", "C:FUNDS"});
  EXPECT_EQ(usage.status, 2);
  // The main program has no such command: it is an unknown option there.
  EXPECT_EQ(fx.run_args("vtrega4s", {"append", "C:FUNDS", "1"}).status, 2);
}

}  // namespace
}  // namespace vt::app
