#pragma once
// The price table and names table of a loaded data file.
#include <date/date.h>

#include <array>
#include <optional>
#include <string>

namespace vt::common::pricedata {

inline constexpr int kMaxFunds = 10;
inline constexpr int kMaxDays = 130;    // days a file holds
inline constexpr int kTableDays = 132;  // day rows 0 to 131

struct PriceTable {
  // price[day][fund], day 0..131, fund 0..10; day 0 and fund 0 stay 0.
  std::array<std::array<float, kMaxFunds + 1>, kTableDays> price{};
  std::array<std::string, kMaxFunds + 1> names{};  // names[1..fund count]
  std::array<float, kTableDays> group_sums{};
  // The calendar: dates[day] for days 1..day count, each known or not; the
  // known dates rise strictly from day to day. A file has a calendar when
  // one of its days has a date.
  std::array<std::optional<date::sys_days>, kTableDays> dates{};
  int fund_count = 0;     // 0 to 10
  int day_count = 0;      // 0 to 130 in a file, 131 while a new day is entered
  std::string file_name;  // as the user typed it, without the drive
  // The data file the table was read from ("C:FUNDS") and its bytes as read
  // or as last saved: a save over that file goes ahead only while the file
  // still holds them, so that what another program saved meanwhile stays.
  std::string origin_path;
  std::string origin_bytes;

  int funds() const { return fund_count; }
  int days() const { return day_count; }
  float& at(int day, int fund) { return price[day][fund]; }
  float at(int day, int fund) const { return price[day][fund]; }
  // All prices 0, all names empty, no dates, no file read (the menu entry
  // does this before a flow).
  void clear();
};

}  // namespace vt::common::pricedata
