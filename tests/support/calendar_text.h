#pragma once
// The text of data files with a calendar, for the tests: CR LF lines, the
// calendar after the end-of-file mark, and the host's local date as a test
// expects the programs to read it.
#include <ctime>
#include <string>
#include <vector>

namespace vt::testing {

// Each item as a line ended by CR LF.
inline std::string crlf_lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

// The calendar after a data file's last price: the end-of-file mark, DATES
// and the day count, one line per day ("-" for an unknown date).
inline std::string calendar(const std::vector<std::string>& dates) {
  return "\x1a"
         "DATES," +
         std::to_string(dates.size()) + "\r\n" + crlf_lines(dates);
}

// The local date of a moment, YYYY-MM-DD.
inline std::string local_date(std::time_t when = std::time(nullptr)) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace vt::testing
