/*
 * Turns the chart settings into the bytes of the settings file and back. Two tables list the
 * file's items in order, as key texts or pointers to members of Settings, and both writing and
 * reading walk them, so the two directions cannot drift apart. Reading uses one reader and one
 * running item number across both records, and the first fault throws. The function that works on
 * the drives reads the file when it is there, and otherwise tries to save the defaults and returns
 * them.
 */
#include "common/charts/settings_file.h"

#include <array>
#include <variant>

#include "common/pricedata/records.h"
#include "services/drives.h"
#include "services/errors.h"
#include "services/numform.h"

namespace vt::common::charts {
namespace {

// One item of the file: a key (text), the address of a number or of a flag.
using Item = std::variant<const char*, float Settings::*, SettingFlag Settings::*>;

// The order here is the file layout, so moving or inserting an entry changes what existing files
// mean. Item numbers in messages count the keys too: index_flag is item 2 and
// relative_strength_days item 25.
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

// Numbering runs on from the first record, so a fault in dampening_factor is reported as item 29.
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
      // The stored number goes out, not on or yes: a flag read as 2 is on but not yes, and is
      // written from 2 again.
      out += services::number_digits((settings.**flag).stored);
    } else {
      out += services::number_digits(settings.*std::get<float Settings::*>(item));
    }
  }
  out += "\r\n";
}

// Reads items one after the other across the lines of the file, with the
// settings file's rules, and words its faults.
class ItemReader {
 public:
  // The label is held by reference and must outlive the reader.
  ItemReader(std::string_view bytes, const std::string& label)
      : reader_(bytes, pricedata::kSettingsFileRules), label_(label) {}

  void read_text(int item) {
    const pricedata::Item text = reader_.text();
    check(text, item);
  }

  float read_number(int item) {
    const pricedata::Item number = reader_.number();
    if (number.fault == pricedata::Item::Fault::Missing) fail(item, "is missing");
    if (number.fault == pricedata::Item::Fault::Empty) fail(item, "is empty");
    // The form is tested before the faults left to check(), so an item that is no number gets that
    // message even when the reader also found stray text after it.
    if (!pricedata::is_number_form(number.text)) fail(item, "is not a number");
    const auto value = pricedata::number_value(number.text);
    if (!value) fail(item, "is out of range");
    check(number, item);
    return *value;
  }

 private:
  // fail never returns, so no case runs on into the next.
  void check(const pricedata::Item& read, int item) const {
    switch (read.fault) {
      case pricedata::Item::Fault::None:
        return;
      case pricedata::Item::Fault::Missing:
        fail(item, "is missing");
      case pricedata::Item::Fault::Unclosed:
        fail(item, "has no closing quote");
      case pricedata::Item::Fault::StrayText:
        fail(item, "is followed by stray text");
      case pricedata::Item::Fault::Empty:
        fail(item, "is empty");
    }
  }
  [[noreturn]] void fail(int item, const char* fault) const {
    throw services::RunError(services::err::kBadLayout,
                             label_ + ": item " + std::to_string(item) + " " + fault);
  }

  pricedata::RecordReader reader_;
  const std::string& label_;
};

template <std::size_t N>
void parse_record(const std::array<Item, N>& items, ItemReader& reader, int& counter,
                  Settings& settings) {
  for (const Item& item : items) {
    // Counted before the read, so the first item is 1; the caller keeps the counter between the
    // two records.
    ++counter;
    if (std::holds_alternative<const char*>(item)) {
      reader.read_text(counter);
    } else if (const auto* flag = std::get_if<SettingFlag Settings::*>(&item)) {
      // Building the flag anew sets the number and both its readings together.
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

// Settings come back only when all 29 items were read; a throw on the way discards the part
// already filled.
Settings parse_settings_file(std::string_view bytes, const std::string& label) {
  Settings settings;
  ItemReader reader(bytes, label);
  int counter = 0;
  parse_record(kLineOne, reader, counter, settings);
  parse_record(kLineTwo, reader, counter, settings);
  return settings;
}

Settings default_settings() {
  Settings s;
  // Plain numbers become flags through SettingFlag's converting constructor, so a 1 below sets
  // both on and yes.
  s.index_flag = 0;
  s.first_average_flag = 1;
  s.first_average_days = 10;
  s.second_average_flag = 1;
  s.second_average_days = 30;
  s.overbought_change_flag = 0;
  s.overbought_factor = 0.7f;
  s.oversold_factor = 0.3f;
  s.trend_line_flag = 0;
  s.lower_trend_factor = 0;
  s.lower_trend_days = 1;
  s.upper_trend_factor = 0;
  s.upper_trend_days = 1;
  s.convergence_flag = 0;
  s.filter_zone_flag = 0;
  s.filter_days = 1;
  s.filter_percent = 1;
  s.williams_days = 14;
  s.relative_strength_days = 14;
  s.oscillator_flag = 1;
  s.group_days = 10;
  s.dampening_factor = 1.5f;
  return s;
}

Settings read_or_make_settings_file(const services::Drives& drives, std::string_view file,
                                    const std::string& label, SettingsSource& source,
                                    std::string& why) {
  why.clear();
  if (drives.exists(file)) {
    source = SettingsSource::Read;
    return parse_settings_file(drives.read_file(file), label);
  }
  const Settings defaults = default_settings();
  // Kept outside the try block so that a file saved by another program is read after the lock is
  // released and beyond the reach of the catch. A malformed one then throws to the caller instead
  // of being reported as NotWritten.
  bool saved_meanwhile = false;
  try {
    // Asked again under the file's lock: another program may have saved its
    // settings since, and those are read, never written over.
    const services::FileHold hold = drives.lock(file);
    saved_meanwhile = drives.exists(file);
    if (!saved_meanwhile) {
      drives.write_file(file, format_settings_file(defaults));
      source = SettingsSource::Written;
    }
  } catch (const services::RunError& e) {
    // Reached when the lock, the second look or the save fails; the defaults are still returned
    // below.
    source = SettingsSource::NotWritten;
    why = e.what();
  }
  if (saved_meanwhile) {
    source = SettingsSource::Read;
    return parse_settings_file(drives.read_file(file), label);
  }
  return defaults;
}

}  // namespace vt::common::charts
