// Data files: the reader with its reading rules, the ordinary save and the
// roll-over save. A file is parsed into a copy of the table and assigned only
// when every item has been read, so a damaged file never leaves a half
// loaded table behind.
#include "common/pricedata/data_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/pricedata/calendar.h"
#include "common/pricedata/records.h"
#include "services/errors.h"
#include "services/numform.h"

namespace vt::common::pricedata {

using services::RunError;

namespace {

// Turns a price table into the bytes of a data file and back, and keeps the table's record of its
// file in step with the disk. Loading reads the bytes, walks them item by item with the record
// reader, then takes the calendar from behind the end-of-file mark. The ordinary and roll-over
// saves both format the text first and write it through one function, which picks between
// replacing the file the table came from and writing another. The path and bytes noted by a load
// or save are what the next save is checked against.
constexpr std::size_t kOrdinaryNameLimit = 13;

// The faults of a data file, each named with its place in the file.
class DataFileReader {
 public:
  DataFileReader(std::string_view bytes, const std::string& label)
      : reader_(bytes, kDataFileRules), label_(label) {}

  RecordReader& items() { return reader_; }

  // The message is two lines: the fault, then its place in the file.
  [[noreturn]] void damaged(const std::string& what, const Item& item) const {
    // A missing item has no place of its own, so the last line holding anything is named; any
    // other fault is placed by the item's first character.
    std::string where;
    if (item.fault == Item::Fault::Missing) {
      const int last = reader_.last_line();
      where = last == 0 ? "THE FILE IS EMPTY" : "THE FILE ENDS AT LINE " + std::to_string(last);
    } else {
      where = "AT LINE " + std::to_string(reader_.line_of(item.start)) + " OF THE FILE";
    }
    throw RunError(services::err::kBadLayout,
                   "FILE " + label_ + " IS DAMAGED: " + what + "\n" + where);
  }

 private:
  RecordReader reader_;
  // Held by reference, so the label must outlive the reader.
  const std::string& label_;
};

// Reads one count from 0 to `most`. `what` is the singular word, since the last message adds an S.
// An empty item between two commas has no number value and is reported as text.
int read_count(DataFileReader& reader, const char* what, int most) {
  const Item item = reader.items().number();
  if (item.fault == Item::Fault::Missing) {
    reader.damaged(std::string("THE ") + what + " COUNT IS MISSING", item);
  }
  const auto value = number_value(item.text);
  if (!value) reader.damaged(std::string("TEXT WHERE THE ") + what + " COUNT BELONGS", item);
  if (*value < 0) reader.damaged(std::string("NEGATIVE ") + what + " COUNT", item);
  if (*value != std::floor(*value)) {
    reader.damaged(std::string("THE ") + what + " COUNT IS NOT A WHOLE NUMBER", item);
  }
  // Compared as a float before the cast below, because converting a float beyond int's range is
  // undefined.
  if (*value > static_cast<float>(most)) {
    reader.damaged("MORE THAN " + std::to_string(most) + " " + what + "S", item);
  }
  return static_cast<int>(*value);
}

}  // namespace

std::string format_data_file(const PriceTable& table, std::size_t name_limit, int first_day,
                             int last_day) {
  if (last_day < 0) last_day = table.days();
  // Days 2 to 131 give 130; an empty table gives last day 0 and so 0 days, leaving only names
  // after the first line.
  const int days = last_day >= first_day ? last_day - first_day + 1 : 0;
  std::string out;
  out += services::number_digits(static_cast<float>(table.fund_count)) + "," +
         services::number_digits(static_cast<float>(days)) + "\r\n";
  for (int f = 1; f <= table.funds(); ++f) {
    const std::string& name = table.names[f];
    out += '"';
    out += name_limit > 0 ? name.substr(0, name_limit) : name;
    out += "\"\r\n";
    for (int d = first_day; d <= last_day; ++d) {
      out += services::number_digits(table.at(d, f)) + "\r\n";
    }
  }
  // The calendar takes the same day range as the prices, so its day count agrees with the first
  // line.
  return out + format_calendar(table, first_day, last_day);
}

std::optional<std::string> parse_data_file(std::string_view bytes, const std::string& label,
                                           PriceTable& table) {
  DataFileReader reader(bytes, label);
  // Starting from a copy keeps the file name and the slots beyond the declared counts.
  PriceTable loaded = table;
  loaded.group_sums.fill(0.0f);
  // Cleared because a file without a calendar must not inherit the dates of the table loaded
  // before it.
  loaded.dates.fill(std::nullopt);
  loaded.fund_count = read_count(reader, "FUND", kMaxFunds);
  loaded.day_count = read_count(reader, "DAY", kMaxDays);
  for (int f = 1; f <= loaded.funds(); ++f) {
    const Item name = reader.items().text();
    if (!name.ok()) reader.damaged("THE NAME OF FUND " + std::to_string(f) + " IS MISSING", name);
    loaded.names[f] = name.text;
    for (int d = 1; d <= loaded.days(); ++d) {
      const Item price = reader.items().number();
      const std::string where = "FUND " + std::to_string(f) + ", DAY " + std::to_string(d);
      if (price.fault == Item::Fault::Missing) {
        reader.damaged("THE PRICE OF " + where + " IS MISSING", price);
      }
      const auto value = number_value(price.text);
      // A price stands alone on its line: "10,04" is no price followed by
      // the next item.
      if (!value || !price.ends_its_line) {
        reader.damaged("TEXT WHERE THE PRICE OF " + where + " BELONGS", price);
      }
      loaded.at(d, f) = *value;
    }
  }
  // A file holding more than its first line declares would lose the rest at
  // its next save.
  if (!reader.items().only_blank_lines_left()) {
    // An item made by hand with no fault set, so the message names a line. The check above has
    // already skipped blanks and line ends, which puts the position on the first surplus
    // character.
    Item rest;
    rest.start = reader.items().position();
    reader.damaged("MORE THAN THE FIRST LINE DECLARES", rest);
  }
  std::optional<std::string> notice;
  if (const std::size_t mark = bytes.find('\x1a'); mark != std::string_view::npos) {
    // A calendar fault becomes a notice instead of an exception, so the prices already read are
    // kept.
    if (const auto fault = read_calendar(bytes.substr(mark + 1), loaded.days(), loaded.dates)) {
      notice = "the dates of " + label + " do not fit its prices (" + *fault +
               "): it is read without dates, and its next save drops them";
    }
  }
  build_group_sums(loaded);
  table = std::move(loaded);
  return notice;
}

// Day 1 prices 10 and 20 with day 2 prices 11 and 30 give day 2 the sum 1.1 + 1.5 = 2.6. Day 1
// itself sums to the number of funds that have a day-1 price.
void build_group_sums(PriceTable& table) {
  table.group_sums.fill(0.0f);
  for (int d = 1; d <= table.days() && d < kTableDays; ++d) {
    float sum = 0.0f;
    for (int f = 1; f <= table.funds(); ++f) {
      const float first = table.at(1, f);
      // A fund without a day-1 price has no ratios: it adds nothing.
      if (first == 0.0f) continue;
      sum = sum + table.at(d, f) / first;
    }
    table.group_sums[d] = sum;
  }
}

std::optional<std::string> load_data_file(const services::Drives& drives, char drive,
                                          PriceTable& table) {
  const std::string path = std::string(1, drive) + ":" + table.file_name;
  std::string bytes = drives.read_file(path);
  auto notice = parse_data_file(bytes, path, table);
  // The origin is set after parsing: a damaged file throws above and leaves the earlier origin
  // with the earlier prices.
  table.origin_path = path;
  table.origin_bytes = std::move(bytes);
  return notice;
}

void save_table_bytes(const services::Drives& drives, char drive, PriceTable& table,
                      std::string_view bytes) {
  const std::string path = std::string(1, drive) + ":" + table.file_name;
  if (path == table.origin_path) {
    // The origin bytes go along as the content the file is expected to hold still.
    drives.replace_file(path, bytes, table.origin_bytes);
  } else {
    drives.write_file(path, bytes);
  }
  // Reached only when the write did not throw; the next save to this path compares against these
  // bytes.
  table.origin_path = path;
  table.origin_bytes = std::string(bytes);
}

void save_data_file(const services::Drives& drives, char drive, PriceTable& table) {
  save_table_bytes(drives, drive, table, format_data_file(table, kOrdinaryNameLimit));
}

void save_rollover(const services::Drives& drives, char drive, PriceTable& table) {
  const int last = table.days();
  if (last <= kMaxDays) {
    save_data_file(drives, drive, table);
    return;
  }
  // With 131 days the range is 131 - 130 + 1 = 2 to 131. The write comes before the shift, so if
  // it throws the table still has all its days.
  save_table_bytes(drives, drive, table, format_data_file(table, 0, last - kMaxDays + 1, last));
  // The file now starts with the former day 2: the table follows it.
  drop_oldest_days(table, last - kMaxDays);
}

void drop_oldest_days(PriceTable& table, int drop) {
  if (drop <= 0) return;
  const int last = table.days();
  for (int f = 1; f <= table.funds(); ++f) {
    // Rising day order matters: each row is read before a later copy overwrites it.
    for (int d = 1 + drop; d <= last; ++d) table.at(d - drop, f) = table.at(d, f);
  }
  // Must run before the day count falls, since the dates to move are found up to the old count.
  shift_dates(table, drop);
  // Dropping 5 of 3 days copies nothing and ends at 0, not -2.
  table.day_count = std::max(last - drop, 0);
}

void save_with_new_day(const services::Drives& drives, char drive, PriceTable& table) {
  if (table.day_count > kMaxDays) {
    save_rollover(drives, drive, table);
  } else {
    save_data_file(drives, drive, table);
  }
}

}  // namespace vt::common::pricedata
