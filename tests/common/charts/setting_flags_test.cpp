// The flags of the settings file as the charts and the settings screen read
// them: drawn when not 0, YES and a legend only for 1, and written back as the
// file held them.
#include <gtest/gtest.h>

#include <string>

#include "common/charts/settings_file.h"

namespace vt::charts {
namespace {

std::string file_with_trend_flag(const std::string& number) {
  return "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\"," + number +
         ",.95,10,1.05,10,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n\"OSCFLAG\",1,9,1.5\r\n";
}

TEST(SettingFlags, ReadOnceAsOnAndYesAndWrittenBackAsRead) {
  struct Case {
    const char* number;
    bool on;
    bool yes;
  };
  const Case cases[] = {
      {"0", false, false}, {"1", true, true},   {"2", true, false},
      {"-1", true, false}, {".5", true, false}, {"1.0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string bytes = file_with_trend_flag(c.number);
    const Settings s = parse_settings_file(bytes, "VTRSETUP.40");
    EXPECT_EQ(s.trend_line_flag.on, c.on);
    EXPECT_EQ(s.trend_line_flag.yes, c.yes);
    // The number form of the file: "1.0" is written back as "1".
    const std::string written = std::string(c.number) == "1.0" ? "1" : c.number;
    EXPECT_EQ(format_settings_file(s), file_with_trend_flag(written));
  }
}

}  // namespace
}  // namespace vt::charts
