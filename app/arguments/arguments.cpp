/*
 * Checks option values for the rows' store functions: a refused drive throws UsageError at once,
 * while a refused number comes back empty so the caller words the fault.
 */
#include "app/arguments/arguments.h"

#include <cctype>

namespace vt::app::arguments {

void store_drive(DriveFolders& drives, const std::string& value) {
  // The shortest value that passes is like "a=x", stored as drive 'A' with folder "x".
  if (value.size() < 3 || value[1] != '=') throw UsageError{"--drive wants X=DIR"};
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  if (drive < 'A' || drive > 'D') throw UsageError{"--drive: the drives are A to D"};
  drives.emplace_back(drive, value.substr(2));
}

std::optional<int> whole_number(std::string_view text, int low, int high) {
  // Past nine digits the number no longer fits; it is out of range anyway.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  long value = 0;
  // At most nine digits arrive here, so the sum stays within 999999999, which even a 32-bit long
  // holds.
  for (char c : text) value = value * 10 + (c - '0');
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace vt::app::arguments
