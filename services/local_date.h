#pragma once
// The host's local date, for the day a new close is dated with.

namespace vt::services {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Today in the host's local time zone.
LocalDate local_date_today();

}  // namespace vt::services
