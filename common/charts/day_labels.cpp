// The day labels over the frame of both graph pages.
#include "common/charts/day_labels.h"

#include "common/pricedata/calendar.h"

namespace vt::common::charts {

namespace {

constexpr int kDateWidth = 10;

void print_day_label(services::Display& d, const pricedata::PriceTable& table, int day, int column,
                     bool dates, bool last) {
  // The range test comes before the lookup, so a day outside 1 to kTableDays - 1 never indexes the
  // dates and prints as its number.
  if (dates && day >= 1 && day < pricedata::kTableDays && table.dates[day]) {
    // Ten characters from column 70 end at column 79; from column 73 they would need columns up to
    // 82.
    d.locate(2, last ? 80 - kDateWidth : column);
    d.print(pricedata::iso_date(*table.dates[day]));
    return;
  }
  d.locate(2, column);
  d.print_number(static_cast<float>(day));
}

}  // namespace

void print_day_labels(services::Display& d, const pricedata::PriceTable& table, int first_day,
                      int last_day, bool dates) {
  print_day_label(d, table, first_day, 7, dates, false);
  print_day_label(d, table, last_day, 73, dates, true);
}

}  // namespace vt::common::charts
