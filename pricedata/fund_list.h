#pragma once
// The list of funds screen: used by the index choice and the utility program.
#include "pricedata/price_table.h"
#include "services/machine.h"

namespace vt::pricedata {

// Clears the screen, prints "LIST OF FUNDS(OR STOCKS) IN:" and the file
// name, then the funds from row 3, three to a row; prints nothing after.
void list_of_funds(services::Machine& m, const PriceTable& table);

}  // namespace vt::pricedata
