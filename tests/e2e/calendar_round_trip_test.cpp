// The calendar of a data file through every operation of both programs:
// each utility operation and the backup keep it, the daily update dates its
// new day with today's date or leaves it unknown with a notice, the
// roll-over drops the oldest date, and a calendar that does not fit is read
// without dates and said so.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/calendar_text.h"
#include "tests/support/e2e.h"
#include "tests/support/utility_cases.h"

namespace vt::e2e::utility {
namespace {

// The dates of FUNDS (three funds of four days): day 3 unknown.
const std::string kDates =
    "\x1a"
    "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n-\r\n2026-12-24\r\n";
// The calendar is plain text appended behind the last price: a 0x1a byte, a DATES line with the
// number of days, then a line for each day with "-" where the date is unknown.
const std::string kDatedFunds = kFunds + kDates;

// A case holds its name, the files before the run, the keys to play and the files expected
// afterwards. The four cases that change FUNDS append the same kDates to the new prices, so a
// single altered byte in the calendar would show.
std::vector<FileCase> dated_files() {
  const Files funds = {{"FUNDS", kDatedFunds}};
  // The day count stays 4 throughout, so four dates still fit when a fund comes or goes: the first
  // line turns from "3,4" into "4,4" or "2,4". The adjustment takes 1 off all four prices of fund
  // 2, 20 to 23 becoming 19 to 22.
  return {
      {"AddFundKeepsTheDates",
       funds,
       "5<Enter>FUNDS<Enter>NEW<Enter>y",
       {{"FUNDS", lines({"4,4", "\"ALPHA\"", "10",      "11", "12",        "13",  "\"BETA FUND\"",
                         "20",  "21",        "22",      "23", "\"GAMMA\"", "5",   "5.5",
                         "6",   "6.5",       "\"NEW\"", "1",  "1.1",       "1.2", "1.3"}) +
                      kDates}}},
      {"DeleteFundKeepsTheDates",
       funds,
       "6<Enter>FUNDS<Enter>1<Enter>y",
       {{"FUNDS", lines({"2,4", "\"BETA FUND\"", "20", "21", "22", "23", "\"GAMMA\"", "5", "5.5",
                         "6", "6.5"}) +
                      kDates}}},
      {"CorrectPriceKeepsTheDates",
       funds,
       "2<Enter>FUNDS<Enter>1<Enter>1<Enter>9.25<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "9.25", "11", "12", "13", "\"BETA FUND\"", "20", "21",
                         "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"}) +
                      kDates}}},
      {"AdjustmentKeepsTheDates",
       funds,
       "4<Enter>FUNDS<Enter>2<Enter>4<Enter>1<Enter>yn",
       {{"FUNDS", lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "19", "20",
                         "21", "22", "\"GAMMA\"", "5", "5.5", "6", "6.5"}) +
                      kDates}}},
      {"BackupCopiesTheDates",
       funds,
       "3<Enter>FUNDS<Enter>COPY<Enter>",
       {{"COPY", kDatedFunds}, {"FUNDS", kDatedFunds}}},
  };
}

class DatedFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(DatedFiles, KeepTheirCalendarThroughTheUtilities) {
  expect_files(GetParam());
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DatedFiles, ::testing::ValuesIn(dated_files()),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kOneFund = lines({"1,2", "\"A\"", "10", "11"});
// The 12 typed here is the price of the new day, which turns the two days of kOneFund into three.
const std::string kUpdate = "C1<Enter>F<Enter>12<Enter>y<Enter>";

TEST(DailyUpdateDates, TheNewDayTakesTodaysDateAfterTheLastDate) {
  Fixture fx;
  fx.make_drive('C');
  // Day 2 has no date, so the last known one is that of day 1. An unknown day at the end does not
  // keep the new day from being dated.
  fx.write_file("C/F", kOneFund +
                           "\x1a"
                           "DATES,2\r\n2020-01-02\r\n-\r\n");
  // The clock is read before the run and again in the check, and either date passes. A run begun
  // at 23:59 may save the date of the following day.
  const std::time_t before = std::time(nullptr);
  const auto r = fx.run("vtrega4s", kUpdate);
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string saved = fx.read_file("C/F");
  // Just past midnight the run may have seen the next day.
  const std::string head = lines({"1,3", "\"A\"", "10", "11", "12"}) +
                           "\x1a"
                           "DATES,3\r\n" +
                           "2020-01-02\r\n-\r\n";
  EXPECT_TRUE(saved == head + testing::local_date(before) + "\r\n" ||
              saved == head + testing::local_date(std::time(nullptr)) + "\r\n")
      << saved;
  EXPECT_EQ(r.err.find("has no date"), std::string::npos) << r.err;
}

TEST(DailyUpdateDates, ADayNotAfterTheLastDateStaysUnknownWithANotice) {
  Fixture fx;
  fx.make_drive('C');
  // No present date comes after 2999-12-31, so the new day must be saved as "-". Its price is
  // saved all the same.
  fx.write_file("C/F", kOneFund +
                           "\x1a"
                           "DATES,2\r\n-\r\n2999-12-31\r\n");
  const auto r = fx.run("vtrega4s", kUpdate);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(fx.read_file("C/F"), lines({"1,3", "\"A\"", "10", "11", "12"}) +
                                     "\x1a"
                                     "DATES,3\r\n" +
                                     "-\r\n2999-12-31\r\n-\r\n");
  // The notice has to name the undated day and file, and also the late date that stands in the
  // way.
  EXPECT_NE(r.err.find("day 3 of C:F has no date"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2999-12-31"), std::string::npos) << r.err;
}

TEST(DailyUpdateDates, AFileWithoutDatesStaysWithout) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", kOneFund);
  const auto r = fx.run("vtrega4s", kUpdate);
  EXPECT_EQ(r.status, 3) << r.err;
  // Comparing the whole file also proves that no 0x1a byte and no DATES block were added.
  EXPECT_EQ(fx.read_file("C/F"), lines({"1,3", "\"A\"", "10", "11", "12"}));
}

TEST(DailyUpdateDates, TheRollOverDropsTheOldestDate) {
  std::vector<std::string> items = {"1,130", "\"A\""};
  std::string dates =
      "\x1a"
      "DATES,130\r\n";
  // Day 1 and day 2 get different dates so that the shift shows: 1999-01-01 must vanish and
  // 1999-01-04 move up to day 1.
  for (int d = 1; d <= 130; ++d) {
    items.push_back(std::to_string(d));
    dates += (d == 1 ? "1999-01-01" : d == 2 ? "1999-01-04" : "-") + std::string("\r\n");
  }
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", lines(items) + dates);
  const auto r = fx.run("vtrega4s", "C1<Enter>F<Enter>131<Enter>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string saved = fx.read_file("C/F");
  const std::size_t mark = saved.find('\x1a');
  // Without the mark, substr below would throw, so the test stops here.
  ASSERT_NE(mark, std::string::npos);
  std::string expected =
      "\x1a"
      "DATES,130\r\n1999-01-04\r\n";
  // Days 3 to 130 were unknown and move down by one, which gives 128 "-" lines for days 2 to 129.
  // Day 130 is the new one.
  for (int d = 2; d <= 129; ++d) expected += "-\r\n";
  expected += testing::local_date(std::time(nullptr)) + "\r\n";
  EXPECT_EQ(saved.substr(mark), expected);
  // These 12 characters are the count line and the fund's name: there are still 130 days, not 131.
  EXPECT_EQ(saved.substr(0, 12), "1,130\r\n\"A\"\r\n");
}

TEST(CalendarThatDoesNotFit, IsReadWithoutDatesAndSaidSo) {
  Fixture fx;
  fx.make_drive('C');
  // The count of two matches the prices, but day 2 is dated before day 1, and that is enough for
  // the calendar to be refused.
  fx.write_file("C/F", kOneFund +
                           "\x1a"
                           "DATES,2\r\n2020-01-02\r\n2020-01-01\r\n");
  const auto r = fx.run("vtrega4s", kUpdate);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("the dates of C:F do not fit its prices"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("its next save drops them"), std::string::npos) << r.err;
  // The prices are all there; the save drops the dates that did not fit.
  EXPECT_EQ(fx.read_file("C/F"), lines({"1,3", "\"A\"", "10", "11", "12"}));
}

}  // namespace
}  // namespace vt::e2e::utility
