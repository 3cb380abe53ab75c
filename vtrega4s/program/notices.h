#pragma once
// The notices of the main program that every flow may show.
#include "common/pricedata/price_table.h"
#include "services/machine.h"

namespace vt::vtrega4s::program {

// The minimum-days notice of the table's file and day count; every caller
// then goes back to the main menu.
void minimum_days_notice(services::Machine& m, const common::pricedata::PriceTable& table);

// The adapter notice, shown when the graphics mode is missing.
void adapter_notice(services::Machine& machine);

}  // namespace vt::vtrega4s::program
