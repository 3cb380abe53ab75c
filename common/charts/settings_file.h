#pragma once
// The settings file VTRSETUP.40: two CR LF records of 29 items, keys in
// double quotes and values in the number form of data files.
#include <string>
#include <string_view>

#include "common/charts/settings.h"

namespace vt::common::charts {

inline constexpr const char* kSettingsFileName = "VTRSETUP.40";

// The bytes of the settings file for the settings as they stand.
std::string format_settings_file(const Settings& settings);

// Reads the 29 items in file order with the reading rules of data files
// (keys read as text and not examined). A file with too few items, or text
// where a number belongs, throws RunError(kBadLayout) naming `label`.
Settings parse_settings_file(std::string_view bytes, const std::string& label);

}  // namespace vt::common::charts
