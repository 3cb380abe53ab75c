// Data files: the reader with its reading rules, the ordinary save and the
// roll-over save. A file is parsed into a copy of the table and assigned only
// when every item has been read, so a damaged file never leaves a half
// loaded table behind.
#include "common/pricedata/data_file.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "services/errors.h"
#include "services/numform.h"

namespace vt::pricedata {

using services::RunError;

namespace {

constexpr std::size_t kOrdinaryNameLimit = 13;

// Walks the bytes of a data file item by item.
class ItemReader {
 public:
  ItemReader(std::string_view bytes, const std::string& label) : bytes_(bytes), label_(label) {}

  [[noreturn]] void damaged(const std::string& what) const {
    throw RunError(services::err::kBadLayout, "FILE " + label_ + " IS DAMAGED: " + what);
  }

  // Leading blanks and line ends are skipped; the number ends at a blank, a
  // comma or the line end. Empty when the file has ended.
  std::optional<std::string_view> number_text() {
    skip_blanks_and_line_ends();
    if (at_end()) return std::nullopt;
    const std::size_t start = pos_;
    while (!at_end() && !is_blank(peek()) && peek() != ',' && !is_line_end(peek())) ++pos_;
    std::string_view text = bytes_.substr(start, pos_ - start);
    end_item();
    return text;
  }

  // Leading blanks (and the line ends before them) are skipped; a quoted name
  // is the text up to the next quote, any other name the rest of the line up
  // to its first comma.
  std::optional<std::string> name() {
    skip_blanks_and_line_ends();
    if (at_end()) return std::nullopt;
    std::string text;
    if (peek() == '"') {
      ++pos_;
      while (!at_end() && peek() != '"' && !is_line_end(peek())) text += bytes_[pos_++];
      if (!at_end() && peek() == '"') ++pos_;
      // Whatever follows the closing quote up to the separator is not part of it.
      while (!at_end() && peek() != ',' && !is_line_end(peek())) ++pos_;
    } else {
      while (!at_end() && peek() != ',' && !is_line_end(peek())) text += bytes_[pos_++];
    }
    end_item();
    return text;
  }

 private:
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  static bool is_line_end(char c) { return c == '\r' || c == '\n'; }
  bool at_end() const { return pos_ >= bytes_.size() || bytes_[pos_] == '\x1a'; }
  char peek() const { return bytes_[pos_]; }
  void skip_blanks_and_line_ends() {
    while (!at_end() && (is_blank(peek()) || is_line_end(peek()))) ++pos_;
  }
  // After an item: blanks, then one comma or one line end, are its separator.
  void end_item() {
    while (!at_end() && is_blank(peek())) ++pos_;
    if (at_end()) return;
    if (peek() == ',') {
      ++pos_;
    } else if (peek() == '\r') {
      ++pos_;
      if (!at_end() && peek() == '\n') ++pos_;
    } else if (peek() == '\n') {
      ++pos_;
    }
  }

  std::string_view bytes_;
  const std::string& label_;
  std::size_t pos_ = 0;
};

// Sign, digits, a point, more digits and an exponent; at least one digit.
std::optional<float> to_number(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int exponent_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const std::string copy(text);
  const float value = std::strtof(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

float read_count(ItemReader& reader, const char* what, int most) {
  const auto text = reader.number_text();
  if (!text) reader.damaged(std::string("THE ") + what + " COUNT IS MISSING");
  const auto value = to_number(*text);
  if (!value) reader.damaged(std::string("TEXT WHERE THE ") + what + " COUNT BELONGS");
  if (*value < 0) reader.damaged(std::string("NEGATIVE ") + what + " COUNT");
  if (*value != std::floor(*value)) {
    reader.damaged(std::string("THE ") + what + " COUNT IS NOT A WHOLE NUMBER");
  }
  if (*value > static_cast<float>(most)) {
    reader.damaged("MORE THAN " + std::to_string(most) + " " + what + "S");
  }
  return *value;
}

}  // namespace

std::string format_data_file(const PriceTable& table, std::size_t name_limit, int first_day,
                             int last_day) {
  if (last_day < 0) last_day = table.days();
  const int days = last_day >= first_day ? last_day - first_day + 1 : 0;
  std::string out;
  out += services::number_digits(table.fund_count) + "," +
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
  return out;
}

void parse_data_file(std::string_view bytes, const std::string& label, PriceTable& table) {
  ItemReader reader(bytes, label);
  PriceTable loaded = table;
  loaded.group_sums.fill(0.0f);
  loaded.fund_count = read_count(reader, "FUND", kMaxFunds);
  loaded.day_count = read_count(reader, "DAY", kMaxDays);
  for (int f = 1; f <= loaded.funds(); ++f) {
    const auto name = reader.name();
    if (!name) reader.damaged("THE NAME OF FUND " + std::to_string(f) + " IS MISSING");
    loaded.names[f] = *name;
    for (int d = 1; d <= loaded.days(); ++d) {
      const auto text = reader.number_text();
      const std::string where = "FUND " + std::to_string(f) + ", DAY " + std::to_string(d);
      if (!text) reader.damaged("THE PRICE OF " + where + " IS MISSING");
      const auto value = to_number(*text);
      if (!value) reader.damaged("TEXT WHERE THE PRICE OF " + where + " BELONGS");
      loaded.at(d, f) = *value;
    }
  }
  build_group_sums(loaded);
  table = std::move(loaded);
}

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

void load_data_file(const services::Drives& drives, char drive, PriceTable& table) {
  const std::string path = std::string(1, drive) + ":" + table.file_name;
  const std::string bytes = drives.read_file(path);
  parse_data_file(bytes, path, table);
}

void save_data_file(const services::Drives& drives, char drive, const PriceTable& table) {
  const std::string path = std::string(1, drive) + ":" + table.file_name;
  drives.write_file(path, format_data_file(table, kOrdinaryNameLimit));
}

void save_rollover(const services::Drives& drives, char drive, PriceTable& table) {
  const std::string path = std::string(1, drive) + ":" + table.file_name;
  const int last = table.days();
  if (last <= kMaxDays) {
    save_data_file(drives, drive, table);
    return;
  }
  drives.write_file(path, format_data_file(table, 0, last - kMaxDays + 1, last));
  // The file now starts with the former day 2: the table follows it.
  const int drop = last - kMaxDays;
  for (int f = 1; f <= table.funds(); ++f) {
    for (int d = 1 + drop; d <= last; ++d) table.at(d - drop, f) = table.at(d, f);
  }
  table.day_count = static_cast<float>(kMaxDays);
}

void save_with_new_day(const services::Drives& drives, char drive, PriceTable& table) {
  if (table.day_count > kMaxDays) {
    save_rollover(drives, drive, table);
  } else {
    save_data_file(drives, drive, table);
  }
}

}  // namespace vt::pricedata
