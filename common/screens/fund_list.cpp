// The list of funds screen.
#include "common/screens/fund_list.h"

#include "services/numform.h"

namespace vt::common::screens {

namespace {
// The widths are the gaps between the starts: 1 + 25 = 26 and 26 + 27 = 53. Change both arrays
// together.
constexpr int kColumns[3] = {1, 26, 53};
constexpr int kWidths[3] = {25, 27, 27};
}  // namespace

void list_of_funds(services::Machine& m, const pricedata::PriceTable& table) {
  auto& d = m.display;
  d.cls();
  d.print("LIST OF FUNDS(OR STOCKS) IN:");
  d.color(14);
  d.print_line(table.file_name);
  d.color(11);
  const int funds = table.funds();
  // One or two funds skip three_to_a_row: here a fund without a name still gets its number, and a
  // blank follows the parenthesis.
  if (funds == 1 || funds == 2) {
    for (int f = 1; f <= funds; ++f) {
      d.locate(3, f == 1 ? 1 : 26);
      d.print_number(static_cast<float>(f));
      d.print(".) " + table.names[f]);
    }
    return;
  }
  three_to_a_row(d, table, [&table](int f) {
    return services::number_form(static_cast<float>(f)) + ".)" + table.names[f];
  });
}

void which_fund_question(services::Machine& m, const pricedata::PriceTable& table,
                         std::string_view question) {
  auto& d = m.display;
  list_of_funds(m, table);
  d.locate(23, 1);
  d.print("WHICH ");
  services::print_in(d, 14, "FUND ");
  d.print(question);
}

void three_to_a_row(services::Display& d, const pricedata::PriceTable& table,
                    const std::function<std::string(int)>& entry) {
  const int funds = table.funds();
  for (int f = 1; f <= funds; ++f) {
    if (table.names[f].empty()) continue;
    // Place and row come from the fund number, not from a count of entries printed, so a skipped
    // name moves nothing. Fund 5 gives place 1 and row 3 + 4 / 3 = 4, at column 26.
    const int place = (f - 1) % 3;
    d.locate(3 + (f - 1) / 3, kColumns[place]);
    d.print(entry(f));
    if (place > 0 && !(funds == 2 && f == 2)) d.newline();
  }
}

int three_to_a_row_width(int f) {
  return kWidths[(f - 1) % 3];
}

}  // namespace vt::common::screens
