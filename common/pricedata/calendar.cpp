// The calendar of a data file: dates, their rule, and their text after the
// end-of-file mark.
#include "common/pricedata/calendar.h"

#include <vector>

#include "services/local_date.h"

namespace vt::common::pricedata {

namespace {

constexpr std::string_view kHeading = "DATES,";

std::string two_digits(unsigned value) {
  // Holds for values below 100 only, which months and days satisfy.
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The lines of a text, CR LF or LF ended; a last line without its end
// counts too.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Must leave before the prefix is removed: npos + 1 wraps to 0 and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string iso_date(date::sys_days day) {
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  std::string text = std::to_string(year);
  // The year 987 becomes 0987, since parse_iso_date takes exactly four digits.
  if (year >= 0 && year < 1000) text.insert(0, 4 - text.size(), '0');
  return text + "-" + two_digits(static_cast<unsigned>(ymd.month())) + "-" +
         two_digits(static_cast<unsigned>(ymd.day()));
}

// Lengths, dashes and digits are settled first, so the number reading below needs no checks of its
// own.
std::optional<date::sys_days> parse_iso_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !all_digits(text.substr(0, 4)) ||
      !all_digits(text.substr(5, 2)) || !all_digits(text.substr(8, 2))) {
    return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const date::year_month_day ymd{date::year{number(0, 4)},
                                 date::month{static_cast<unsigned>(number(5, 2))},
                                 date::day{static_cast<unsigned>(number(8, 2))}};
  // 30 February has the right form and is refused here.
  if (!ymd.ok()) return std::nullopt;
  return date::sys_days{ymd};
}

date::sys_days today() {
  const services::LocalDate local = services::local_date_today();
  return date::sys_days{date::year{local.year} / static_cast<unsigned>(local.month) /
                        static_cast<unsigned>(local.day)};
}

// A negative last stands for the last day of the table; the range is also held to the rows that
// exist.
bool has_dates(const PriceTable& table, int first, int last) {
  if (last < 0) last = table.days();
  for (int d = std::max(first, 1); d <= last && d < kTableDays; ++d) {
    if (table.dates[d]) return true;
  }
  return false;
}

std::optional<date::sys_days> last_known_date(const PriceTable& table, int through) {
  if (through < 0) through = table.days();
  for (int d = std::min(through, kTableDays - 1); d >= 1; --d) {
    if (table.dates[d]) return table.dates[d];
  }
  return std::nullopt;
}

// Returns the nearest dated day that would break the rising order, or 0 when the date fits. Only
// the closest dated day on each side is tested, which is enough while the dates already there
// rise. An equal date counts as in the way.
int day_in_the_way(const PriceTable& table, int day, date::sys_days when) {
  for (int d = day - 1; d >= 1; --d) {
    if (table.dates[d]) {
      if (*table.dates[d] >= when) return d;
      break;
    }
  }
  for (int d = day + 1; d <= table.days() && d < kTableDays; ++d) {
    if (table.dates[d]) return *table.dates[d] <= when ? d : 0;
  }
  return 0;
}

// Overwrites every date, working back from the last day. That day takes the given date even on a
// weekend; if it is a Monday, the day before it gets the Friday.
void estimate_weekdays(PriceTable& table, date::sys_days last) {
  date::sys_days when = last;
  for (int d = table.days(); d >= 1; --d) {
    table.dates[d] = when;
    do {
      when -= date::days{1};
    } while (date::weekday{when} == date::Saturday || date::weekday{when} == date::Sunday);
  }
}

// Needs the day count from before the drop, and a drop that is not negative. With 10 days and a
// drop of 3, the dates of days 4 to 10 move to 1 to 7 and the rest are cleared. Going upwards
// reads each date before it is overwritten.
void shift_dates(PriceTable& table, int drop) {
  for (int d = 1 + drop; d <= table.days() && d < kTableDays; ++d) {
    table.dates[d - drop] = table.dates[d];
  }
  for (int d = std::max(table.days() - drop + 1, 1); d < kTableDays; ++d) {
    table.dates[d] = std::nullopt;
  }
}

namespace {

std::string date_or_unknown(const PriceTable& table, int day) {
  if (day < 1 || day >= kTableDays || !table.dates[day]) return "unknown";
  return iso_date(*table.dates[day]);
}

}  // namespace

std::string days_caption(const PriceTable& table, int first, int last) {
  if (!has_dates(table)) return "";
  return date_or_unknown(table, first) + " to " + date_or_unknown(table, last);
}

std::string day_caption(const PriceTable& table, int day) {
  if (!has_dates(table)) return "";
  const std::string date = date_or_unknown(table, day);
  return "day " + std::to_string(day) + ": " + (date == "unknown" ? "date unknown" : date);
}

// The days must lie inside the table. They are numbered anew from 1 when read back, so days 3 to 5
// are written under a count of 3.
std::string format_calendar(const PriceTable& table, int first, int last) {
  if (!has_dates(table, first, last)) return "";
  // The heading is appended separately because a hex escape takes every hex digit after it, and
  // would swallow the D and A of DATES.
  std::string out = "\x1a";
  out += kHeading;
  out += std::to_string(last - first + 1) + "\r\n";
  for (int d = first; d <= last; ++d) {
    out += table.dates[d] ? iso_date(*table.dates[d]) : "-";
    out += "\r\n";
  }
  return out;
}

// An empty result means no fault, whether the calendar was read or there is none; a text tells
// what is wrong. The dates given are replaced only after the whole calendar has passed, so a
// faulty one leaves them as they were. The day count must be below kTableDays.
std::optional<std::string> read_calendar(
    std::string_view after_mark, int days,
    std::array<std::optional<date::sys_days>, kTableDays>& dates) {
  std::vector<std::string_view> lines = lines_of(after_mark);
  if (lines.empty() || lines.front().substr(0, kHeading.size()) != kHeading) return std::nullopt;
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  const std::string_view count = lines.front().substr(kHeading.size());
  std::array<std::optional<date::sys_days>, kTableDays> read{};
  // The digit and length tests come before stoi, which would throw on an empty or overlong count.
  if (!all_digits(count) || count.size() > 3 || std::stoi(std::string(count)) != days) {
    return std::optional<std::string>("it lists " + std::string(count) +
                                      " days where the file holds " + std::to_string(days));
  }
  // This match also keeps the line index in the loop below within bounds.
  if (lines.size() - 1 != static_cast<std::size_t>(days)) {
    return std::optional<std::string>("it has " + std::to_string(lines.size() - 1) +
                                      " date lines for " + std::to_string(days) + " days");
  }
  std::optional<date::sys_days> previous;
  for (int d = 1; d <= days; ++d) {
    const std::string_view line = lines[static_cast<std::size_t>(d)];
    if (line == "-") continue;
    const auto when = parse_iso_date(line);
    if (!when)
      return std::optional<std::string>("the date of day " + std::to_string(d) + " is no date");
    // Compared with the last dated day, as days marked "-" leave previous unchanged.
    if (previous && *when <= *previous) {
      return std::optional<std::string>("the date of day " + std::to_string(d) +
                                        " does not come after the one before");
    }
    read[d] = previous = when;
  }
  dates = read;
  return std::nullopt;
}

}  // namespace vt::common::pricedata
