#pragma once
// Loading and saving data files: the reader, the ordinary save (names cut to
// 13 characters) and the roll-over save (whole names, oldest day dropped).
#include <optional>
#include <string>
#include <string_view>

#include "common/pricedata/price_table.h"
#include "services/drives.h"

namespace vt::common::pricedata {

// The text of a data file for the table as it stands: first line fund count
// and day count, then per fund its name in quotes and its prices, CR LF
// line ends, and the calendar of those days when one has a date
// (calendar.h). `name_limit` cuts names (13 for the ordinary save; 0 keeps them
// whole); `first_day` is the first day written (1, or 2 for the roll-over).
std::string format_data_file(const PriceTable& table, std::size_t name_limit, int first_day = 1,
                             int last_day = -1);

// Parses data file bytes into the table (names 1..fund count, days
// 1..day count; other slots keep what they held) and builds the group sums.
// A file that breaks the layout throws RunError(kBadLayout) with a message
// of two lines separated by '\n': "FILE <label> IS DAMAGED: <fault>", then
// the place ("AT LINE 4 OF THE FILE", "THE FILE ENDS AT LINE 9"), lines
// counted as a text editor counts them; the table is then left as it was.
// A price shares its line with nothing, and after the declared data only
// blank lines (or the end-of-file mark, Ctrl-Z, and whatever follows it) may
// stand. What follows the end-of-file mark may be the file's calendar, read
// into the dates; a calendar that does not fit leaves the table without
// dates, and the result is the notice that says so (naming the file by
// `label`), for the caller to show.
std::optional<std::string> parse_data_file(std::string_view bytes, const std::string& label,
                                           PriceTable& table);

// Group sums: for each day 1..day count the sum over the funds of price ÷
// day-1 price, fund by fund in single precision; all other days 0.
void build_group_sums(PriceTable& table);

// Load: reads "drive:table.file_name" through the drives, and remembers it
// as the table's origin; the result is the notice of a calendar that does
// not fit, as for parse_data_file.
std::optional<std::string> load_data_file(const services::Drives& drives, char drive,
                                          PriceTable& table);
// Writes `bytes`, made from the table, as "drive:table.file_name". When that
// is the file the table was read from, only while the file still holds what
// was read (else RunError 203, nothing written); the saved file is the
// table's origin then.
void save_table_bytes(const services::Drives& drives, char drive, PriceTable& table,
                      std::string_view bytes);
// Ordinary save (day count 0 to 130).
void save_data_file(const services::Drives& drives, char drive, PriceTable& table);
// Roll-over save (day count above 130): writes days 2..131 with whole names,
// then shifts the table (prices and dates) by one day and sets the day count to 130.
void save_rollover(const services::Drives& drives, char drive, PriceTable& table);
// The oldest `drop` days leave the table: the later days' prices and dates
// move down, the day count falls by `drop`.
void drop_oldest_days(PriceTable& table, int drop);
// The save after a new day was added: the roll-over save once the day count
// passes 130, else the ordinary save.
void save_with_new_day(const services::Drives& drives, char drive, PriceTable& table);

}  // namespace vt::common::pricedata
