#pragma once
// The calendar of a data file: a date for each day, known or not, the known
// dates rising strictly from day to day.
//
// A file with dates keeps them after its prices: the layout ends with the
// last price its first line declares, then the end-of-file mark (Ctrl-Z,
// which every reader of the layout stops at) and the calendar,
//
//   ^ZDATES,3          the word DATES, a comma and the day count
//   2026-12-22         one line per day, oldest first: its ISO date,
//   -                  or a minus sign for a day whose date is unknown
//   2026-12-24
//
// each line ended by CR LF. A file without a known date has no calendar and
// ends with its last price, as files always did.
#include <date/date.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/pricedata/price_table.h"

namespace vt::common::pricedata {

// "2026-12-24".
std::string iso_date(date::sys_days day);
// A date written YYYY-MM-DD (ten characters, a real date); empty otherwise.
std::optional<date::sys_days> parse_iso_date(std::string_view text);
// The host's local date today.
date::sys_days today();

// Whether one of days first..last (default: 1 to the day count) has a date.
bool has_dates(const PriceTable& table, int first = 1, int last = -1);
// The newest known date of days 1..`through` (default: the day count).
std::optional<date::sys_days> last_known_date(const PriceTable& table, int through = -1);
// The day whose known date keeps `when` from being the date of `day` (a day
// before it with a date not before `when`, or a day after it with a date
// not after it), 0 when the dates would still rise.
int day_in_the_way(const PriceTable& table, int day, date::sys_days when);
// Dates for every day counted back from `last` on day count over the
// weekdays (Monday to Friday) before it: an estimate of an undated file.
void estimate_weekdays(PriceTable& table, date::sys_days last);
// The dates of days drop + 1 .. day count move down by `drop` days, as the
// roll-over moves the prices; the days above them lose their dates.
void shift_dates(PriceTable& table, int drop);

// The caption beside a graphics page over days first..last: their dates,
// "2026-07-01 to 2026-12-24" ("unknown" for a day without one); empty for a
// table without a calendar.
std::string days_caption(const PriceTable& table, int first, int last);
// The caption while the line cursor stands on `day`: "day 16: 2026-07-22",
// or "day 16: date unknown"; empty for a table without a calendar.
std::string day_caption(const PriceTable& table, int day);

// The calendar after the data of days first..last: the end-of-file mark and
// the lines above, or nothing when none of those days has a date.
std::string format_calendar(const PriceTable& table, int first, int last);

// Reads what follows the end-of-file mark into dates[1..days]. Text that is
// not a calendar (no DATES line) is passed over; a calendar that does not
// fit (another day count, a line that is no date, dates that do not rise)
// gives the fault in words and leaves `dates` without a date.
std::optional<std::string> read_calendar(
    std::string_view after_mark, int days,
    std::array<std::optional<date::sys_days>, kTableDays>& dates);

}  // namespace vt::common::pricedata
