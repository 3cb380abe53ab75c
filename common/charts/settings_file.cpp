#include "common/charts/settings_file.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "services/errors.h"
#include "services/numform.h"

namespace vt::charts {
namespace {

// One item of the file: a key (text), the address of a number or of a flag.
using Item = std::variant<const char*, float Settings::*, SettingFlag Settings::*>;

constexpr std::array<Item, 25> kLineOne = {
    "INDEX",
    &Settings::index_flag,
    "MOVING AVE",
    &Settings::first_average_flag,
    &Settings::first_average_days,
    &Settings::second_average_flag,
    &Settings::second_average_days,
    "OVERBOUGHT/SOLD",
    &Settings::overbought_change_flag,
    &Settings::overbought_factor,
    &Settings::oversold_factor,
    "LINEFLAGS",
    &Settings::trend_line_flag,
    &Settings::lower_trend_factor,
    &Settings::lower_trend_days,
    &Settings::upper_trend_factor,
    &Settings::upper_trend_days,
    "CVDVFLAG",
    &Settings::convergence_flag,
    "FILTERZONE",
    &Settings::filter_zone_flag,
    &Settings::filter_days,
    &Settings::filter_percent,
    &Settings::williams_days,
    &Settings::relative_strength_days,
};

constexpr std::array<Item, 4> kLineTwo = {
    "OSCFLAG",
    &Settings::oscillator_flag,
    &Settings::group_days,
    &Settings::dampening_factor,
};

template <std::size_t N>
void format_record(const std::array<Item, N>& items, const Settings& settings, std::string& out) {
  bool first = true;
  for (const Item& item : items) {
    if (!first) out += ',';
    first = false;
    if (const auto* key = std::get_if<const char*>(&item)) {
      out += '"';
      out += *key;
      out += '"';
    } else if (const auto* flag = std::get_if<SettingFlag Settings::*>(&item)) {
      out += services::number_digits((settings.**flag).stored);
    } else {
      out += services::number_digits(settings.*std::get<float Settings::*>(item));
    }
  }
  out += "\r\n";
}

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

// Reads items one after the other across the lines of the file.
class ItemReader {
 public:
  ItemReader(std::string_view bytes, const std::string& label) : bytes_(bytes), label_(label) {}

  void read_text(int item) {
    skip_blanks_and_line_ends();
    if (at_end()) fail(item, "is missing");
    if (bytes_[pos_] == '"') {
      std::size_t close = bytes_.find('"', pos_ + 1);
      if (close == std::string_view::npos ||
          bytes_.substr(pos_, close - pos_).find_first_of("\r\n") != std::string_view::npos) {
        fail(item, "has no closing quote");
      }
      pos_ = close + 1;
      skip_blanks();
      end_item(item);
    } else {
      while (!at_end() && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
      end_item(item);
    }
  }

  float read_number(int item) {
    skip_blanks_and_line_ends();
    if (at_end()) fail(item, "is missing");
    std::size_t start = pos_;
    while (!at_end() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) {
      ++pos_;
    }
    std::string token(bytes_.substr(start, pos_ - start));
    if (token.empty()) fail(item, "is empty");
    char* end = nullptr;
    float value = std::strtof(token.c_str(), &end);
    // Only the plain number forms are taken: no hexadecimal, infinity or NaN.
    if (end != token.c_str() + token.size() ||
        token.find_first_not_of("0123456789+-.Ee") != std::string::npos) {
      fail(item, "is not a number");
    }
    if (!std::isfinite(value)) fail(item, "is out of range");
    skip_blanks();
    end_item(item);
    return value;
  }

 private:
  bool at_end() const { return pos_ >= bytes_.size(); }
  void skip_blanks() {
    while (!at_end() && bytes_[pos_] == ' ') ++pos_;
  }
  void skip_blanks_and_line_ends() {
    while (!at_end() && (bytes_[pos_] == ' ' || is_line_end(bytes_[pos_]))) ++pos_;
  }
  // After an item: a comma, a line end or the end of the file.
  void end_item(int item) {
    if (at_end()) return;
    if (bytes_[pos_] == ',') {
      ++pos_;
      return;
    }
    if (is_line_end(bytes_[pos_])) return;
    fail(item, "is followed by stray text");
  }
  [[noreturn]] void fail(int item, const char* fault) const {
    throw services::RunError(services::err::kBadLayout,
                             label_ + ": item " + std::to_string(item) + " " + fault);
  }

  std::string_view bytes_;
  const std::string& label_;
  std::size_t pos_ = 0;
};

template <std::size_t N>
void parse_record(const std::array<Item, N>& items, ItemReader& reader, int& counter,
                  Settings& settings) {
  for (const Item& item : items) {
    ++counter;
    if (std::holds_alternative<const char*>(item)) {
      reader.read_text(counter);
    } else if (const auto* flag = std::get_if<SettingFlag Settings::*>(&item)) {
      settings.** flag = SettingFlag(reader.read_number(counter));
    } else {
      settings.*std::get<float Settings::*>(item) = reader.read_number(counter);
    }
  }
}

}  // namespace

std::string format_settings_file(const Settings& settings) {
  std::string out;
  format_record(kLineOne, settings, out);
  format_record(kLineTwo, settings, out);
  return out;
}

Settings parse_settings_file(std::string_view bytes, const std::string& label) {
  Settings settings;
  ItemReader reader(bytes, label);
  int counter = 0;
  parse_record(kLineOne, reader, counter, settings);
  parse_record(kLineTwo, reader, counter, settings);
  return settings;
}

}  // namespace vt::charts
