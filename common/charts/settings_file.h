#pragma once
// The settings file VTRSETUP.40: two CR LF records of 29 items, keys in
// double quotes and values in the number form of data files.
#include <string>
#include <string_view>

#include "common/charts/settings.h"

namespace vt::services {
class Drives;
}

namespace vt::common::charts {

inline constexpr const char* kSettingsFileName = "VTRSETUP.40";

// The bytes of the settings file for the settings as they stand.
std::string format_settings_file(const Settings& settings);

// Reads the 29 items in file order with the reading rules of data files
// (keys read as text and not examined). A file with too few items, or text
// where a number belongs, throws RunError(kBadLayout) naming `label`.
Settings parse_settings_file(std::string_view bytes, const std::string& label);

// The settings a new settings file holds: both moving averages on (10 and 30
// days), the oscillator on, Williams %R and relative strength over 14 days,
// the group comparison over 10, the dampening factor 1.5; all else off.
Settings default_settings();

// What became of a settings file that was looked for.
enum class SettingsSource {
  Read,        // it was there and was read
  Written,     // it was missing: the default settings were written in its place
  NotWritten,  // it was missing and could not be written: the defaults are used
};

// The settings of the settings file `file` (a name as the drives take it,
// `label` in messages). Where it is missing, the default settings are
// written in its place by the drives' atomic save and returned; where that
// save fails, they are returned all the same and `why` says why. A file
// that is there but malformed or unreadable throws as the drives and
// parse_settings_file do, and so does a drive without its folder.
Settings read_or_make_settings_file(const services::Drives& drives, std::string_view file,
                                    const std::string& label, SettingsSource& source,
                                    std::string& why);

}  // namespace vt::common::charts
