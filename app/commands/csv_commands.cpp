// vtrutils export and import: data files to CSV and back.
#include "app/commands/csv_commands.h"

#include <date/date.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "app/arguments/arguments.h"
#include "app/commands/command_support.h"
#include "app/commands/csv_text.h"
#include "common/pricedata/alignment.h"
#include "common/pricedata/calendar.h"
#include "common/pricedata/data_file.h"
#include "services/cp437.h"
#include "services/drives.h"
#include "services/errors.h"
#include "services/numform.h"
#include "services/text_out.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace {

namespace fs = std::filesystem;
using common::pricedata::PriceTable;

// Writes a data file as CSV and builds a data file from one or more CSV files. Export loads the
// table, formats it whole and sends it to a file or to standard output. Import passes one
// ImportState through the CSV files in command-line order; each adds its funds, with closes keyed
// by date or day number, and may use up a --name. After the last file the limits are checked,
// aligned_table brings the funds onto their joint keys, and the result is saved, so a faulty CSV
// ends the run before the data file is touched.
constexpr std::size_t kNameLimit = 13;

// Changes A to Z and leaves every other byte alone, so UTF-8 text passes through intact. Headings
// are compared in this form.
std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

std::string_view trimmed_view(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string trimmed(std::string_view text) {
  return std::string(trimmed_view(text));
}

// --- export -----------------------------------------------------------------

struct ExportArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> files;
  // Left unset, the CSV goes to standard output.
  std::optional<std::string> out;
};

constexpr OptionRow<ExportArgs> kExportRows[] = {
    {"--output", "-o", "OUT", "the CSV file to write (default: standard output)",
     [](ExportArgs& a, const std::string& v) {
       if (v.empty()) throw UsageError{"-o needs a file"};
       a.out = v;
     }},
    arguments::drive_row<ExportArgs>(),
    arguments::data_home_row<ExportArgs>(),
};

// The CSV of a table: header DAY and the names, one row per day; with a
// calendar DATE and the days' dates (empty where unknown) instead.
std::string table_csv(const PriceTable& table) {
  const bool dated = common::pricedata::has_dates(table);
  std::string out = dated ? "DATE" : "DAY";
  for (int f = 1; f <= table.funds(); ++f) {
    out += ",";
    out += csv_field(services::cp437_to_utf8(table.names[f]));
  }
  out += "\r\n";
  if (table.funds() == 0) return out;
  for (int d = 1; d <= table.days(); ++d) {
    if (!dated) {
      out += std::to_string(d);
    } else if (table.dates[d]) {
      out += common::pricedata::iso_date(*table.dates[d]);
    }
    for (int f = 1; f <= table.funds(); ++f) out += "," + services::number_digits(table.at(d, f));
    out += "\r\n";
  }
  return out;
}

// --- import -----------------------------------------------------------------

struct ImportArgs {
  DriveFolders drives;
  bool data_home = false;
  std::vector<std::string> csv_files;
  std::optional<std::string> out;
  bool replace = false;
  std::vector<std::string> names;
  std::optional<std::string> column;
  std::optional<int> days;
  std::optional<std::string> update;
  std::optional<char> delimiter;  // else found from each file's heading line
  bool decimal_comma = false;
  bool day_first = false;
};

constexpr OptionRow<ImportArgs> kImportRows[] = {
    {"--output", "-o", "FILE", "the data file to make",
     [](ImportArgs& a, const std::string& v) {
       if (v.empty()) throw UsageError{"-o needs a file"};
       a.out = v;
     }},
    {"--update", "", "FILE", "add to the data file FILE the dates after its last date",
     [](ImportArgs& a, const std::string& v) {
       if (v.empty()) throw UsageError{"--update needs a file"};
       a.update = v;
     }},
    {"--replace", "", "", "replace FILE when it exists",
     [](ImportArgs& a, const std::string&) { a.replace = true; }},
    {"--name", "", "NAME", "the name of the next one-fund CSV",
     [](ImportArgs& a, const std::string& v) { a.names.push_back(v); }},
    {"--column", "", "COL", "the price column (a heading or a number from 1)",
     [](ImportArgs& a, const std::string& v) {
       if (trimmed(v).empty()) throw UsageError{"--column needs a column"};
       a.column = v;
     }},
    {"--days", "", "N", "the last N dates are kept (1 to 130, default 130)",
     [](ImportArgs& a, const std::string& v) {
       const auto n = arguments::whole_number(v, 1, common::pricedata::kMaxDays);
       if (!n) throw UsageError{"--days wants a number from 1 to 130"};
       a.days = *n;
     }},
    {"--delimiter", "", "C", "the field separator: , or ; or tab (default: as the heading has it)",
     [](ImportArgs& a, const std::string& v) {
       if (v == "," || v == ";") {
         a.delimiter = v[0];
       } else if (v == "tab" || v == "\t") {
         a.delimiter = '\t';
       } else {
         throw UsageError{"--delimiter wants , or ; or tab"};
       }
     }},
    {"--decimal-comma", "", "", "prices are written 4.503,09 (the default with ; separators)",
     [](ImportArgs& a, const std::string&) { a.decimal_comma = true; }},
    {"--day-first", "", "", "dates with slashes are day first: 24/12/2026",
     [](ImportArgs& a, const std::string&) { a.day_first = true; }},
    arguments::drive_row<ImportArgs>(),
    arguments::data_home_row<ImportArgs>(),
};

// What the rows of a CSV are keyed by: dates, day numbers, or (the export
// form of a file whose calendar has unknown days) the rows in order, each a
// day with its date or none.
enum class KeyKind { Date, DayNumber, Row };

const char* kind_words(KeyKind kind) {
  switch (kind) {
    case KeyKind::Date:
      return "dates";
    case KeyKind::DayNumber:
      return "day numbers";
    case KeyKind::Row:
      return "days with unknown dates";
  }
  return "";
}

// One fund read from a CSV: its name (UTF-8, where it came from) and its
// closes by date or day number.
struct FundSeries {
  std::string name;
  std::string origin;  // "FILE, line L, column C" of the name, or the file
  std::map<long, float> closes;
  int missing = 0;  // closes given as null, NaN, -, empty or 0
};

// How the fields of one CSV file are written.
struct CsvShape {
  char delimiter = ',';
  bool decimal_comma = false;
};

struct ImportState {
  const ImportArgs& args;
  std::size_t next_name = 0;
  std::optional<KeyKind> kind;
  std::vector<FundSeries> funds;
  std::map<long, date::sys_days> row_dates;  // KeyKind::Row: the known dates by row
  CsvShape shape;                            // of the file being read
};

// The separator as a refusal names it.
std::string separator_words(const ImportState& state) {
  const char c = state.shape.delimiter;
  return c == '\t' ? "tabs" : std::string("'") + c + "'";
}

std::string place(const std::string& shown, const CsvField& field) {
  return shown + ", line " + std::to_string(field.line) + ", column " +
         std::to_string(field.column);
}

// A time after a date (2026-12-29 00:00:00, 2026-12-29T16:00:00Z) is
// passed over: what follows the blank or the T is digits, ':', '.', a sign
// or Z.
std::string_view date_part(std::string_view text) {
  const std::size_t cut = text.find_first_of(" T");
  if (cut == std::string_view::npos || cut + 1 >= text.size()) return text;
  const std::string_view time = trimmed_view(text.substr(cut + 1));
  if (time.empty() || time[0] < '0' || time[0] > '9' ||
      time.find_first_not_of("0123456789:.+-Z") != std::string_view::npos) {
    return text;
  }
  return text.substr(0, cut);
}

// Reads a date laid out as `layout`: Y a year of one to four digits, m a
// month and d a day of one or two, each after an optional sign, y a year of
// two digits (69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068, as
// POSIX %y takes them), any other character itself; the whole text, and a
// day the calendar has.
std::optional<date::year_month_day> read_date(std::string_view text, std::string_view layout) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  std::size_t at = 0;
  // A number of `least` to `most` digits at `at`, after a sign when `sign`.
  const auto number = [&](bool sign, std::size_t least, std::size_t most) -> std::optional<int> {
    bool negative = false;
    if (sign && at < text.size() && (text[at] == '-' || text[at] == '+'))
      negative = text[at++] == '-';
    int value = 0;
    std::size_t digits = 0;
    while (digits < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits < least) return std::nullopt;
    return negative ? -value : value;
  };
  for (const char field : layout) {
    std::optional<int> value;
    switch (field) {
      case 'Y':
        value = number(true, 1, 4);
        if (value) year = *value;
        break;
      case 'y':
        value = number(false, 1, 2);
        if (value) year = *value + (*value < 69 ? 2000 : 1900);
        break;
      case 'm':
        value = number(true, 1, 2);
        if (value) month = static_cast<unsigned>(*value);
        break;
      case 'd':
        value = number(true, 1, 2);
        if (value) day = static_cast<unsigned>(*value);
        break;
      default:
        if (at < text.size() && text[at] == field) {
          ++at;
          value = 0;
        }
        break;
    }
    if (!value) return std::nullopt;
    if ((field == 'm' || field == 'd') && *value < 0) return std::nullopt;
  }
  const date::year_month_day ymd{date::year{year}, date::month{month}, date::day{day}};
  if (at != text.size() || !ymd.ok()) return std::nullopt;
  return ymd;
}

std::optional<long> date_key(std::string_view text, bool day_first) {
  const std::string_view day = date_part(text);
  // A date of two year digits: 24/12/26 or 24.12.26.
  const bool short_year = day.size() > 3 &&
                          (day[day.size() - 3] == '/' || day[day.size() - 3] == '.') &&
                          std::isdigit(static_cast<unsigned char>(day[day.size() - 2])) &&
                          std::isdigit(static_cast<unsigned char>(day.back()));
  const char* slashed =
      day_first ? (short_year ? "d/m/y" : "d/m/Y") : (short_year ? "m/d/y" : "m/d/Y");
  for (const char* layout : {"Y-m-d", slashed, short_year ? "d.m.y" : "d.m.Y"}) {
    if (const auto ymd = read_date(day, layout)) {
      return static_cast<long>(date::sys_days(*ymd).time_since_epoch().count());
    }
  }
  return std::nullopt;
}

const char* date_forms(bool day_first) {
  return day_first ? "a date (2026-12-24, 24/12/2026 or 24.12.2026)"
                   : "a date (2026-12-24, 12/24/2026 or 24.12.2026; --day-first reads 24/12/2026)";
}

// The first day a date of a CSV may name: 1900-01-01.
constexpr long kFirstDateKey = date::sys_days(date::year{1900} / 1 / 1).time_since_epoch().count();

// The date of a row's key field, or the failure naming its place.
long field_date(const ImportState& state, const std::string& shown, const CsvField& field) {
  const auto key = date_key(trimmed(field.text), state.args.day_first);
  if (!key) {
    throw CommandFailure{quoted_input(field.text) + " at " + place(shown, field) + " is not " +
                         date_forms(state.args.day_first)};
  }
  if (*key < kFirstDateKey) {
    throw CommandFailure{"the date " + quoted_input(field.text) + " at " + place(shown, field) +
                         " is before the year 1900"};
  }
  return *key;
}

// Reads a number from 1 written in digits only. Six digits at most keep stol within the range of
// long; "007" is 7, and "0" is refused. price_column uses it for a column number too.
std::optional<long> day_key(std::string_view text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  const long day = std::stol(std::string(text));
  if (day < 1) return std::nullopt;
  return day;
}

void take_kind(ImportState& state, KeyKind kind, const std::string& shown) {
  if (state.kind && *state.kind != kind) {
    throw CommandFailure{shown + " has " + kind_words(kind) + " where the files before it have " +
                         kind_words(*state.kind) + "; they cannot be aligned"};
  }
  state.kind = kind;
}

long row_key(ImportState& state, KeyKind kind, const std::string& shown, const CsvField& field) {
  take_kind(state, kind, shown);
  if (kind == KeyKind::Date) return field_date(state, shown, field);
  const auto key = day_key(trimmed(field.text));
  if (!key) {
    throw CommandFailure{quoted_input(field.text) + " at " + place(shown, field) +
                         " is not a day number"};
  }
  return *key;
}

// Digits in groups of three after the first one to three, joined by `mark`
// (4,503 or 4.503.000).
bool grouped(std::string_view digits, char mark) {
  const std::size_t first = digits.find(mark);
  if (first == std::string_view::npos || first == 0 || first > 3) return false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const bool at_mark = i >= first && (i - first) % 4 == 0;
    if (at_mark ? digits[i] != mark : (digits[i] < '0' || digits[i] > '9')) return false;
  }
  return (digits.size() - first) % 4 == 0;
}

std::string without(std::string_view text, char mark) {
  std::string out;
  for (char c : text) {
    if (c != mark) out += c;
  }
  return out;
}

// A close as downloads write it, in the plain number form: a leading
// currency sign passed over, thousands separators taken out (4,503.09, or
// 4.503,09 with decimal commas); empty when it is no number.
std::optional<std::string> plain_number(std::string_view text, bool decimal_comma) {
  // Digits, a sign and a point alone are the number as they stand.
  if (!decimal_comma && text.find_first_not_of("+-.0123456789eE") == std::string_view::npos) {
    return std::string(text);
  }
  std::string sign;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
  for (std::string_view currency : {"$", "\xe2\x82\xac", "\xc2\xa3", "\xc2\xa5"}) {
    if (text.substr(0, currency.size()) == currency) {
      text = trimmed_view(text.substr(currency.size()));
      break;
    }
  }
  const char thousands = decimal_comma ? '.' : ',';
  const char decimal = decimal_comma ? ',' : '.';
  const std::size_t point = text.find(decimal);
  const std::string_view whole = text.substr(0, point);
  const std::string fraction =
      point == std::string_view::npos ? "" : "." + std::string(text.substr(point + 1));
  if (whole.find(thousands) != std::string_view::npos) {
    if (!grouped(whole, thousands)) return std::nullopt;
    return sign + without(whole, thousands) + fraction;
  }
  return sign + std::string(whole) + fraction;
}

bool missing_close(std::string_view text) {
  if (text.size() > 4) return false;
  const std::string word = lower(text);
  return word.empty() || word == "null" || word == "nan" || word == "-";
}

// A close of a CSV row: its value, or none for a missing close (null, NaN,
// -, empty, and in a download of one fund 0), which the fund then lacks as
// on a holiday. The columns of the export form hold a data file's own 0s.
std::optional<float> row_price(ImportState& state, FundSeries& fund, const std::string& shown,
                               const CsvField& field, bool zero_is_missing) {
  const std::string_view text = trimmed_view(field.text);
  std::optional<float> value;
  if (!missing_close(text)) {
    TypedPrice price{std::nullopt, "is not a number"};
    if (const auto plain = plain_number(text, state.shape.decimal_comma)) {
      price = price_value(*plain);
    }
    value = price.value;
    if (!value) {
      throw CommandFailure{"the price " + quoted_input(field.text) + " at " + place(shown, field) +
                           " " + price.fault +
                           (state.shape.decimal_comma ? " (read with decimal commas)" : "")};
    }
  }
  if (!value || (zero_is_missing && *value == 0.0f)) {
    ++fund.missing;
    return std::nullopt;
  }
  return value;
}

const CsvField& cell(const ImportState& state, const CsvRecord& record, std::size_t column,
                     const std::string& shown, std::size_t header_size) {
  if (column >= record.size()) {
    throw CommandFailure{shown + ", line " + std::to_string(record.front().line) + " has " +
                         std::to_string(record.size()) +
                         (record.size() == 1 ? " field" : " fields") + " where the heading has " +
                         std::to_string(header_size) + " (fields separated by " +
                         separator_words(state) + ")"};
  }
  return record[column];
}

// A row may not hold more than its heading names: an unquoted thousands
// comma (1,234.50) splits a price into two fields, and taking the first would
// store 1. Empty fields past the heading (a trailing comma) are passed over.
void check_row_width(const ImportState& state, const CsvRecord& record, std::size_t header_size,
                     const std::string& shown) {
  for (std::size_t c = header_size; c < record.size(); ++c) {
    if (trimmed(record[c].text).empty()) continue;
    throw CommandFailure{
        "the field " + quoted_input(record[c].text) + " at " + place(shown, record[c]) +
        " stands past the " + std::to_string(header_size) +
        " columns of the heading (fields separated by " + separator_words(state) + ")"};
  }
}

void add_close(FundSeries& fund, long key, std::optional<float> price, const std::string& shown,
               const CsvField& where) {
  if (!price) return;
  if (!fund.closes.emplace(key, *price).second) {
    throw CommandFailure{"the date " + quoted_input(where.text) + " at " + place(shown, where) +
                         " appears twice for " + fund.name};
  }
}

// The column that holds a fund's closes: --column by heading or number, else
// the heading Close; none when the CSV is not of the one-fund form.
std::optional<std::size_t> price_column(const ImportArgs& args, const CsvRecord& header,
                                        const std::string& shown) {
  // The export form (first heading DAY) names its funds in the heading, so a
  // fund there called Close is a fund like any other.
  if (!args.column && !header.empty() && lower(trimmed(header[0].text)) == "day") {
    return std::nullopt;
  }
  const std::string wanted = args.column ? lower(trimmed(*args.column)) : "close";
  for (std::size_t c = 0; c < header.size(); ++c) {
    // Headings are tried before numbers, so with --column 3 a column headed "3" wins over the
    // third column.
    if (lower(trimmed(header[c].text)) == wanted) return c;
  }
  if (!args.column) return std::nullopt;
  // The number counts from 1 and the result from 0: --column 2 gives index 1. A number past the
  // last heading ends in the failure below.
  if (const auto number = day_key(wanted); number && *number <= static_cast<long>(header.size())) {
    return static_cast<std::size_t>(*number - 1);
  }
  throw CommandFailure{shown + " has no column " + *args.column};
}

// A CSV of a date column and a price column: one fund.
void read_one_fund(ImportState& state, const std::vector<CsvRecord>& records, std::size_t price,
                   const std::string& shown) {
  const CsvRecord& header = records.front();
  std::size_t date_column = 0;
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (lower(trimmed(header[c].text)) == "date") {
      date_column = c;
      break;
    }
  }
  if (date_column == price) {
    throw CommandFailure{shown + " has no date column beside its price column"};
  }
  const KeyKind kind =
      lower(trimmed(header[date_column].text)) == "day" ? KeyKind::DayNumber : KeyKind::Date;
  FundSeries fund;
  if (state.next_name < state.args.names.size()) {
    fund.name = state.args.names[state.next_name++];
    fund.origin = "--name";
  } else {
    fund.name = fs::path(shown).stem().string();
    fund.origin = shown;
  }
  for (std::size_t r = 1; r < records.size(); ++r) {
    check_row_width(state, records[r], header.size(), shown);
    // A row split into too few fields is named as such before its date is
    // read.
    const CsvField& close_field = cell(state, records[r], price, shown, header.size());
    const CsvField& when = cell(state, records[r], date_column, shown, header.size());
    const long key = row_key(state, kind, shown, when);
    const auto close = row_price(state, fund, shown, close_field, true);
    add_close(fund, key, close, shown, when);
  }
  state.funds.push_back(std::move(fund));
}

// The export form of a file whose calendar has unknown days: first heading
// DATE and an empty date in some row. Its rows are its days in order, each
// known date after the one before.
bool rows_are_days(const std::vector<CsvRecord>& records) {
  if (lower(trimmed(records.front()[0].text)) != "date") return false;
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (trimmed(records[r][0].text).empty()) return true;
  }
  return false;
}

// The keys of a CSV whose rows are days: the row numbers, and the known
// dates beside them.
std::vector<long> row_keys(ImportState& state, const std::vector<CsvRecord>& records,
                           const std::string& shown) {
  // Its days are its rows: another file's rows could not be told from them.
  if (state.kind == KeyKind::Row) {
    throw CommandFailure{shown +
                         " has days with unknown dates, as the CSV before it; such a CSV "
                         "is imported alone"};
  }
  take_kind(state, KeyKind::Row, shown);
  std::vector<long> keys;
  std::optional<long> previous;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const long key = static_cast<long>(r);
    keys.push_back(key);
    const CsvField& field = records[r][0];
    if (trimmed(field.text).empty()) continue;
    const long when = field_date(state, shown, field);
    if (previous && when <= *previous) {
      throw CommandFailure{"the date " + quoted_input(field.text) + " at " + place(shown, field) +
                           " does not come after the date of the row before it"};
    }
    previous = when;
    state.row_dates[key] = date::sys_days{date::days{when}};
  }
  return keys;
}

// A CSV whose first column is DAY or a date: one fund per other column.
void read_fund_columns(ImportState& state, const std::vector<CsvRecord>& records,
                       const std::string& shown) {
  const CsvRecord& header = records.front();
  const KeyKind kind = lower(trimmed(header[0].text)) == "day" ? KeyKind::DayNumber : KeyKind::Date;
  const std::size_t first = state.funds.size();
  for (std::size_t c = 1; c < header.size(); ++c) {
    FundSeries fund;
    fund.name = header[c].text;
    fund.origin = place(shown, header[c]);
    state.funds.push_back(std::move(fund));
  }
  const std::vector<long> keys =
      rows_are_days(records) ? row_keys(state, records, shown) : std::vector<long>{};
  for (std::size_t r = 1; r < records.size(); ++r) {
    check_row_width(state, records[r], header.size(), shown);
    cell(state, records[r], header.size() - 1, shown, header.size());
    const long key = keys.empty() ? row_key(state, kind, shown, records[r][0]) : keys[r - 1];
    for (std::size_t c = 1; c < header.size(); ++c) {
      FundSeries& fund = state.funds[first + c - 1];
      const CsvField& field = cell(state, records[r], c, shown, header.size());
      add_close(fund, key, row_price(state, fund, shown, field, false), shown, records[r][0]);
    }
  }
}

// More than the closes of any download a data file is made from, so that a
// link to an endless device cannot fill the memory.
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

// The bytes of a CSV file, read as the programs read their own files: a FIFO
// or a device is refused at once rather than waited on or read without end.
std::string read_host_bytes(const std::string& file) {
  std::error_code ec;
  // A folder is asked about first so that it gets a sentence of its own.
  if (fs::is_directory(file, ec)) throw CommandFailure{"the CSV file " + file + " is a folder"};
  try {
    return services::read_regular_file(file, file, kMaxCsvBytes);
  } catch (const services::RunError&) {
    // The reason is looked for only after the read has failed, to choose the sentence. The calls
    // that take ec report their errors there, so these checks do not throw in place of the
    // CommandFailure.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
      throw CommandFailure{"the CSV file " + file + " is not a regular file"};
    }
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > kMaxCsvBytes) {
      throw CommandFailure{"the CSV file " + file + " is larger than 64 MiB"};
    }
    throw CommandFailure{"the CSV file " + file + " cannot be read"};
  }
}

// The shape of a CSV: as the options say, else from its heading line: a
// heading separated by ';' and holding no ',' is a European spreadsheet's
// export, prices with decimal commas; one separated by tabs alone is read
// with tabs.
CsvShape shape_of(const ImportArgs& args, std::string_view bytes) {
  CsvShape shape{args.delimiter.value_or(','), args.decimal_comma};
  if (args.delimiter) return shape;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::size_t start = bytes.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return shape;
  const std::string_view heading = bytes.substr(start, bytes.find_first_of("\r\n", start) - start);
  const bool commas = heading.find(',') != std::string_view::npos;
  if (!commas && heading.find(';') != std::string_view::npos) {
    shape.delimiter = ';';
    shape.decimal_comma = true;
  } else if (!commas && heading.find('\t') != std::string_view::npos) {
    shape.delimiter = '\t';
  }
  return shape;
}

void read_csv_file(const std::string& program, ImportState& state, const std::string& file) {
  const std::string bytes = read_host_bytes(file);
  state.shape = shape_of(state.args, bytes);
  const std::vector<CsvRecord> records = read_csv(bytes, file, state.shape.delimiter);
  if (records.size() < 2) throw CommandFailure{file + " has no rows of prices"};
  const std::size_t first = state.funds.size();
  if (const auto price = price_column(state.args, records.front(), file)) {
    read_one_fund(state, records, *price, file);
  } else {
    read_fund_columns(state, records, file);
  }
  for (std::size_t f = first; f < state.funds.size(); ++f) {
    const FundSeries& fund = state.funds[f];
    if (fund.closes.empty()) {
      throw CommandFailure{quoted_input(fund.name) + " (" + fund.origin + ") has no closes, only " +
                           "missing ones (null, NaN, -, empty or 0)"};
    }
    if (fund.missing > 0) {
      services::standard_error() << program << " import: " << fund.name << ": " << fund.missing
                                 << (fund.missing == 1 ? " missing close" : " missing closes")
                                 << " (null, NaN, -, empty or 0) passed over as holidays\n";
    }
  }
}

// The name in code page 437; a character it lacks is refused.
std::string cp437_name(const FundSeries& fund) {
  std::string name;
  for (std::size_t at = 0; at < fund.name.size();) {
    char32_t c = 0;
    const std::size_t length = services::utf8_decode_one(fund.name, at, c);
    const int byte = length == 0 ? -1 : services::unicode_to_cp437(c);
    // The code page's pictures of line ends and of the end-of-file mark
    // (\u25d9, \u266a, \u2192) would end the name's line or the file.
    if (byte < 0 || c == U'"' || c < 0x20 || byte == '\n' || byte == '\r' || byte == 0x1a) {
      throw CommandFailure{"the name " + quoted_input(fund.name) + " (" + fund.origin +
                           ") holds a character a data file cannot hold"};
    }
    name += static_cast<char>(byte);
    at += length;
  }
  return name;
}

// The name as the data file holds it: code page 437, at most 13 characters.
std::string data_file_name(const std::string& program, const FundSeries& fund) {
  std::string name = cp437_name(fund);
  if (name.size() > kNameLimit) {
    const std::string cut = name.substr(0, kNameLimit);
    services::standard_error() << program << " import: the name \"" << fund.name
                               << "\" is cut to 13 characters: \"" << services::cp437_to_utf8(cut)
                               << "\"\n";
    name = cut;
  }
  return name;
}

// What a fund is matched by: its first 13 characters, trailing blanks cut,
// in either case.
std::string match_key(std::string_view cp437) {
  std::string key = lower(cp437.substr(0, kNameLimit));
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

date::sys_days key_date(long key) {
  return date::sys_days{date::days{key}};
}

// What the alignment made up and left out, on standard error: per fund the
// days carried back before its first close and forward over its gaps, and
// the oldest dates beyond the days a file keeps.
void tell_what_was_carried(const std::string& program, const std::vector<std::string>& names,
                           const common::pricedata::AlignedCloses& aligned) {
  const auto days = [](int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); };
  for (std::size_t f = 0; f < names.size(); ++f) {
    const common::pricedata::CarryCounts& counts = aligned.counts[f];
    if (counts.carried_back == 0 && counts.carried_forward == 0) continue;
    services::ErrorText line;
    line << program << " import: " << names[f] << ": ";
    if (counts.carried_back > 0) {
      line << days(counts.carried_back) << " carried back before its first close";
      if (counts.carried_forward > 0) line << ", ";
    }
    if (counts.carried_forward > 0) {
      line << days(counts.carried_forward) << " carried forward over its gaps";
    }
    line << "\n";
  }
  if (aligned.dropped > 0) {
    services::standard_error() << program << " import: the oldest " << aligned.dropped
                               << (aligned.dropped == 1 ? " date is" : " dates are")
                               << " left out; the file keeps " << aligned.keys.size() << "\n";
  }
}

// The funds aligned on the union of their dates, the last `days` kept.
PriceTable aligned_table(const std::string& program, const ImportState& state, int days) {
  std::vector<common::pricedata::FundClosesView> funds;
  std::vector<std::string> shown;
  for (const FundSeries& fund : state.funds) {
    funds.push_back({fund.closes, std::nullopt});
    shown.push_back(fund.name);
  }
  const common::pricedata::AlignedCloses aligned =
      common::pricedata::align_closes(funds, static_cast<std::size_t>(days));
  if (aligned.keys.empty()) throw CommandFailure{"the CSV files hold no rows of prices"};
  PriceTable table;
  table.fund_count = static_cast<int>(state.funds.size());
  for (std::size_t f = 0; f < state.funds.size(); ++f) {
    table.names[static_cast<int>(f) + 1] = data_file_name(program, state.funds[f]);
  }
  common::pricedata::place_aligned(aligned, table, 1);
  for (std::size_t k = 0; k < aligned.keys.size(); ++k) {
    const long key = aligned.keys[k];
    auto& date = table.dates[static_cast<int>(k) + 1];
    if (state.kind == KeyKind::Date) date = key_date(key);
    if (const auto found = state.row_dates.find(key); found != state.row_dates.end()) {
      date = found->second;
    }
  }
  tell_what_was_carried(program, shown, aligned);
  return table;
}

// The fund of the CSV files for each fund of the table, matched by name.
std::vector<const FundSeries*> matched_funds(const std::string& program, const ImportState& state,
                                             const PriceTable& table, const DataFileRef& ref) {
  std::vector<const FundSeries*> matched(static_cast<std::size_t>(table.funds()) + 1, nullptr);
  std::vector<const FundSeries*> passed_over;
  for (const FundSeries& fund : state.funds) {
    const std::string key = match_key(cp437_name(fund));
    int found = 0;
    for (int f = 1; f <= table.funds() && found == 0; ++f) {
      if (match_key(table.names[f]) == key) found = f;
    }
    if (found == 0) {
      passed_over.push_back(&fund);
      continue;
    }
    if (matched[found]) {
      throw CommandFailure{"two of the CSV funds (" + matched[found]->origin + " and " +
                           fund.origin + ") are the fund \"" +
                           services::cp437_to_utf8(table.names[found]) + "\" of " + ref.shown};
    }
    matched[found] = &fund;
  }
  for (int f = 1; f <= table.funds(); ++f) {
    if (matched[f]) continue;
    throw CommandFailure{"the fund \"" + services::cp437_to_utf8(table.names[f]) + "\" of " +
                         ref.shown +
                         " is in none of the CSV files; give its download too, with the fund's"
                         " name as its heading or as its --name"};
  }
  for (const FundSeries* fund : passed_over) {
    services::standard_error() << program << " import: " << quoted_input(fund->name) << " ("
                               << fund->origin << ") is no fund of " << ref.shown
                               << "; it is passed over\n";
  }
  return matched;
}

// Closes of the CSV files for dates the file holds that differ from the
// file's, beyond the number form: said on standard error, the file's kept.
void tell_differing_closes(const std::string& program, const PriceTable& table,
                           const std::vector<const FundSeries*>& matched, const DataFileRef& ref) {
  for (int f = 1; f <= table.funds(); ++f) {
    for (int d = 1; d <= table.days(); ++d) {
      if (!table.dates[d]) continue;
      const auto& closes = matched[f]->closes;
      const auto found = closes.find(static_cast<long>(table.dates[d]->time_since_epoch().count()));
      if (found == closes.end()) continue;
      const std::string theirs = services::number_digits(found->second);
      const std::string ours = services::number_digits(table.at(d, f));
      if (theirs == ours) continue;
      services::standard_error() << program
                                 << " import: " << services::cp437_to_utf8(table.names[f]) << " on "
                                 << common::pricedata::iso_date(*table.dates[d]) << ": the CSV has "
                                 << theirs << ", " << ref.shown << " " << ours
                                 << ", which it keeps\n";
    }
  }
}

// import --update: the dates after the file's last date added to it.
void update_file(const std::string& program, const ImportState& state, const DataFileRef& ref) {
  const services::FileHold hold = lock_file(ref);
  PriceTable table = load_table(ref, program + " import");
  const int days = table.days();
  if (!common::pricedata::has_dates(table)) {
    throw CommandFailure{ref.shown + " has no calendar to add dated closes to; give it one with " +
                         "vtrutils dates " + ref.shown + " --last YYYY-MM-DD, the date of its " +
                         "last day"};
  }
  if (!table.dates[days]) {
    throw CommandFailure{"the last day of " + ref.shown + " has no date; give it its date with " +
                         "vtrutils dates " + ref.shown + " --set " + std::to_string(days) +
                         " YYYY-MM-DD"};
  }
  if (state.kind != KeyKind::Date) {
    throw CommandFailure{"the CSV files have " + std::string(kind_words(*state.kind)) +
                         "; --update adds closes by their dates"};
  }
  const std::vector<const FundSeries*> matched = matched_funds(program, state, table, ref);
  tell_differing_closes(program, table, matched, ref);
  const date::sys_days last = *table.dates[days];
  std::vector<common::pricedata::FundClosesView> funds;
  std::vector<std::string> shown;
  for (int f = 1; f <= table.funds(); ++f) {
    funds.push_back({matched[f]->closes, table.at(days, f)});
    shown.push_back(services::cp437_to_utf8(table.names[f]));
  }
  const common::pricedata::AlignedCloses aligned = common::pricedata::align_closes(
      funds, common::pricedata::kMaxDays, last.time_since_epoch().count());
  if (aligned.keys.empty()) {
    services::standard_error() << program << " import: " << ref.shown
                               << " is up to date: the CSV files hold no date after its last date, "
                               << common::pricedata::iso_date(last) << "\n";
    return;
  }
  tell_what_was_carried(program, shown, aligned);
  const int added = static_cast<int>(aligned.keys.size());
  const int drop = std::max(0, days + added - common::pricedata::kMaxDays);
  common::pricedata::drop_oldest_days(table, drop);
  const int first = table.days() + 1;
  common::pricedata::place_aligned(aligned, table, first);
  for (int k = 0; k < added; ++k) table.dates[first + k] = key_date(aligned.keys[k]);
  // Past 130 days this is the roll-over save: whole names.
  save_bytes(ref, common::pricedata::format_data_file(table, drop > 0 ? 0 : kNameLimit));
  services::ErrorText line;
  line << program << " import: " << added << (added == 1 ? " day" : " days") << " added to "
       << ref.shown << ", " << common::pricedata::iso_date(key_date(aligned.keys.front())) << " to "
       << common::pricedata::iso_date(key_date(aligned.keys.back()));
  if (drop > 0) line << "; the oldest " << drop << (drop == 1 ? " day" : " days") << " rolled off";
  line << "\n";
}

}  // namespace

void export_command(const std::string& program, std::span<const std::string> args) {
  const ExportArgs a = arguments::read_arguments(kExportRows, args, &ExportArgs::files);
  if (a.files.size() != 1) throw UsageError{"export takes one data file"};
  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " export");
  const DataFileRef ref = locate_file(a.files[0], drives.folders);
  const std::string csv = table_csv(load_table(ref, program + " export"));
  if (a.out) {
    save_bytes(locate_file(*a.out, drives.folders, program + " export"), csv);
    return;
  }
  if (!services::write_text(1, csv))
    throw CommandFailure{"the CSV of " + ref.shown + " could not be written out"};
}

void import_command(const std::string& program, std::span<const std::string> args) {
  const ImportArgs a = arguments::read_arguments(kImportRows, args, &ImportArgs::csv_files);
  if (a.csv_files.empty()) throw UsageError{"import needs at least one CSV file"};
  if (a.out && a.update) throw UsageError{"-o and --update cannot be given together"};
  if (!a.out && !a.update) {
    throw UsageError{"import needs -o FILE, the data file to make, or --update FILE"};
  }
  if (a.update && (a.replace || a.days)) {
    throw UsageError{std::string(a.replace ? "--replace" : "--days") +
                     " goes with -o, not --update"};
  }
  const CommandDrives drives = command_drives(a.drives, a.data_home, program + " import");
  DataFileRef ref = locate_file(a.out ? *a.out : *a.update, drives.folders, program + " import");
  // Held until the new file is in place: two imports of one name never both
  // find it missing, and an update's read and save take no other save in
  // between.
  const services::FileHold hold = lock_file(ref);
  if (a.out && !a.replace && file_exists(ref)) {
    throw CommandFailure{ref.shown + " exists already; add --replace to replace it"};
  }
  ImportState state{a, 0, std::nullopt, {}, {}, {}};
  for (const std::string& file : a.csv_files) read_csv_file(program, state, file);
  if (state.next_name < a.names.size()) {
    throw CommandFailure{"there are more --name options (" + std::to_string(a.names.size()) +
                         ") than CSV files of one fund (" + std::to_string(state.next_name) + ")"};
  }
  if (state.funds.empty()) throw CommandFailure{"the CSV files hold no fund"};
  if (a.update) {
    update_file(program, state, ref);
    return;
  }
  if (state.funds.size() > static_cast<std::size_t>(common::pricedata::kMaxFunds)) {
    throw CommandFailure{"the CSV files hold " + std::to_string(state.funds.size()) +
                         " funds; a data file holds at most 10"};
  }
  PriceTable table = aligned_table(program, state, a.days.value_or(common::pricedata::kMaxDays));
  table.file_name = ref.name;
  save_bytes(ref, common::pricedata::format_data_file(table, kNameLimit));
}

}  // namespace vt::app::commands
