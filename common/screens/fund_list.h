#pragma once
// The list of funds screen and its fund question: used by the index choice
// and the utility program.
#include <functional>
#include <string>
#include <string_view>

#include "common/pricedata/price_table.h"
#include "services/machine.h"

namespace vt::common::screens {

// Clears the screen, prints "LIST OF FUNDS(OR STOCKS) IN:" and the file
// name, then the funds from row 3, three to a row; prints nothing after.
void list_of_funds(services::Machine& m, const pricedata::PriceTable& table);

// The list of funds, then at row 23, column 1 "WHICH ", "FUND " in colour 14
// and `question` in the list's colour, the cursor left after it for the
// answer.
void which_fund_question(services::Machine& m, const pricedata::PriceTable& table,
                         std::string_view question);

// Funds 1 to fund count from row 3, three to a row in columns 1, 26 and 53,
// the row advancing after each group of three; a fund without a name is left
// out and its place stays blank. Entries in column 1 leave the cursor on
// their row, entries in columns 26 and 53 end their line, except the second
// of exactly two funds. `entry` gives the text of fund f.
void three_to_a_row(services::Display& d, const pricedata::PriceTable& table,
                    const std::function<std::string(int)>& entry);

// The columns an entry of fund f may fill on those rows before the next
// place begins: 25 in column 1, 27 in column 26, and 27 in column 53 (to
// column 79, so that an entry's closing blank still falls on the row).
int three_to_a_row_width(int f);

}  // namespace vt::common::screens
