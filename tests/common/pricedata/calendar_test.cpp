// The calendar of a data file: its text after the end-of-file mark, read
// back exactly, a calendar that does not fit, the roll-over of dates, the
// rule that known dates rise, and the weekday estimate.
#include "common/pricedata/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pricedata/data_file.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt::common::pricedata {
namespace {

using testing::table_of;

date::sys_days day_of(int y, unsigned m, unsigned d) {
  return date::sys_days{date::year{y} / m / d};
}

const std::string kPrices = "1,3\r\n\"A\"\r\n10\r\n11\r\n12\r\n";

TEST(CalendarText, DatesFollowTheLastPriceAfterTheEndOfFileMark) {
  PriceTable table = table_of({{"A", {10, 11, 12}}});
  table.dates[1] = day_of(2026, 12, 22);
  table.dates[3] = day_of(2026, 12, 24);
  const std::string bytes = format_data_file(table, 13);
  EXPECT_EQ(bytes, kPrices +
                       "\x1a"
                       "DATES,3\r\n2026-12-22\r\n-\r\n2026-12-24\r\n");

  PriceTable back;
  EXPECT_FALSE(parse_data_file(bytes, "C:T", back));
  EXPECT_EQ(back.dates[1], day_of(2026, 12, 22));
  EXPECT_FALSE(back.dates[2]);
  EXPECT_EQ(back.dates[3], day_of(2026, 12, 24));
  EXPECT_EQ(format_data_file(back, 13), bytes);
}

TEST(CalendarText, AFileWithoutDatesEndsWithItsLastPrice) {
  PriceTable table = table_of({{"A", {10, 11, 12}}});
  EXPECT_EQ(format_data_file(table, 13), kPrices);
  // An end-of-file mark alone, or text after it that is no calendar, is
  // read as always: no dates, nothing said.
  for (const std::string tail : {"", "\x1a", "\x1a\x1a\x1a", "\x1anotes of mine\r\n"}) {
    PriceTable back;
    EXPECT_FALSE(parse_data_file(kPrices + tail, "C:T", back)) << tail;
    EXPECT_FALSE(has_dates(back));
    EXPECT_EQ(format_data_file(back, 13), kPrices);
  }
}

TEST(CalendarText, ReadsLineFeedsAndTrailingBlankLines) {
  PriceTable back;
  EXPECT_FALSE(parse_data_file(kPrices + "\x1a"
                                         "DATES,3\n-\n2026-01-02\n2026-01-05\n\n\n",
                               "C:T", back));
  EXPECT_FALSE(back.dates[1]);
  EXPECT_EQ(back.dates[3], day_of(2026, 1, 5));
}

TEST(CalendarText, ACalendarThatDoesNotFitLoadsWithoutDatesAndSaysSo) {
  struct Case {
    const char* what;
    std::string trailer;
  };
  const std::vector<Case> cases = {
      {"another day count", "DATES,4\r\n-\r\n-\r\n-\r\n2026-01-01\r\n"},
      {"a line missing", "DATES,3\r\n2026-01-01\r\n2026-01-02\r\n"},
      {"a line too many", "DATES,3\r\n-\r\n-\r\n-\r\n2026-01-01\r\n"},
      {"no count", "DATES,\r\n-\r\n-\r\n-\r\n"},
      {"a date twice", "DATES,3\r\n2026-01-01\r\n-\r\n2026-01-01\r\n"},
      {"dates falling", "DATES,3\r\n2026-01-02\r\n2026-01-01\r\n-\r\n"},
      {"no such day", "DATES,3\r\n2026-02-30\r\n-\r\n-\r\n"},
      {"US form", "DATES,3\r\n12/24/2026\r\n-\r\n-\r\n"},
      {"a blank line for a day", "DATES,3\r\n2026-01-01\r\n\r\n2026-01-03\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PriceTable back;
    const auto notice = parse_data_file(kPrices + "\x1a" + c.trailer, "C:FUNDS", back);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("C:FUNDS"), std::string::npos) << *notice;
    EXPECT_NE(notice->find("next save drops them"), std::string::npos) << *notice;
    EXPECT_FALSE(has_dates(back));
    EXPECT_EQ(back.at(3, 1), 12.0f);  // the prices are there as always
    EXPECT_EQ(format_data_file(back, 13), kPrices);
  }
}

TEST(CalendarText, ALoadReplacesTheDatesOfTheTableBefore) {
  PriceTable table = table_of({{"A", {1, 2, 3, 4}}});
  table.dates[4] = day_of(2020, 1, 1);
  EXPECT_FALSE(parse_data_file(kPrices, "C:T", table));
  EXPECT_FALSE(table.dates[4]);
}

TEST(CalendarRollOver, TheOldestDateGoesWithTheOldestPrice) {
  PriceTable table = table_of({{"A", std::vector<float>(131, 5.0f)}});
  table.dates[1] = day_of(2026, 1, 1);
  table.dates[2] = day_of(2026, 1, 2);
  table.dates[131] = day_of(2026, 12, 24);
  e2e::Fixture fx;
  fx.make_drive('C');
  services::Drives drives;
  drives.set_folder('C', fx.root() / "C");
  table.file_name = "F";
  save_with_new_day(drives, 'C', table);
  EXPECT_EQ(table.days(), 130);
  EXPECT_EQ(table.dates[1], day_of(2026, 1, 2));
  EXPECT_EQ(table.dates[130], day_of(2026, 12, 24));
  EXPECT_FALSE(table.dates[131]);
  const std::string bytes = fx.read_file("C/F");
  const std::size_t mark = bytes.find('\x1a');
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(bytes.substr(mark, 22),
            "\x1a"
            "DATES,130\r\n2026-01-02");
  EXPECT_EQ(bytes.substr(bytes.size() - 12), "2026-12-24\r\n");
}

TEST(CalendarRule, ADayInTheWayOfANewDate) {
  PriceTable table = table_of({{"A", {1, 2, 3, 4, 5}}});
  table.dates[2] = day_of(2026, 3, 10);
  table.dates[4] = day_of(2026, 3, 20);
  struct Case {
    int day;
    date::sys_days when;
    int in_the_way;
  };
  const std::vector<Case> cases = {
      {3, day_of(2026, 3, 15), 0}, {3, day_of(2026, 3, 10), 2}, {3, day_of(2026, 3, 20), 4},
      {1, day_of(2026, 3, 9), 0},  {1, day_of(2026, 3, 11), 2}, {5, day_of(2026, 3, 21), 0},
      {5, day_of(2026, 3, 20), 4}, {2, day_of(2026, 3, 19), 0}, {2, day_of(2026, 3, 25), 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(day_in_the_way(table, c.day, c.when), c.in_the_way)
        << "day " << c.day << " on " << iso_date(c.when);
  }
}

TEST(CalendarRule, WeekdaysCountedBackFromTheLastDay) {
  PriceTable table = table_of({{"A", {1, 2, 3, 4}}});
  estimate_weekdays(table, day_of(2026, 12, 29));  // a Tuesday
  EXPECT_EQ(table.dates[4], day_of(2026, 12, 29));
  EXPECT_EQ(table.dates[3], day_of(2026, 12, 28));
  EXPECT_EQ(table.dates[2], day_of(2026, 12, 25));
  EXPECT_EQ(table.dates[1], day_of(2026, 12, 24));
}

TEST(CalendarDates, IsoDatesOnly) {
  EXPECT_EQ(parse_iso_date("2024-02-29"), day_of(2024, 2, 29));
  EXPECT_EQ(iso_date(day_of(2026, 1, 5)), "2026-01-05");
  for (const char* bad : {"2023-02-29", "2026-1-05", "2026-01-5", " 2026-01-05", "2026-01-05 ",
                          "2026/01/05", "20260105", "", "2026-13-01", "+026-01-05"}) {
    EXPECT_FALSE(parse_iso_date(bad)) << bad;
  }
}

}  // namespace
}  // namespace vt::common::pricedata
