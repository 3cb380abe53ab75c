#pragma once
// What the graph pages of a fund (the price chart, the indicator screen and
// the line cursor) use of the running main program, and where each page
// leaves to.
#include "common/charts/chart.h"
#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "vtrega4s/program/cursor_memory.h"

namespace vt::vtrega4s::program {

struct GraphPages {
  services::Machine& machine;
  const common::pricedata::PriceTable& table;
  const common::charts::Settings& settings;
  const common::charts::StartupImages& images;
  program::CursorMemory& cursor;  // what the line cursor keeps from one use to the next
};

// Where a graph page leaves to; the graph run shows that page next.
enum class PageExit {
  Chart,      // draw the fund's price chart again, with its prompt and keys
  Indicator,  // show the indicator screen of the same fund
  Cursor,     // run the line cursor over the page on screen
  NextFund,   // the graph run goes on with the next fund
};

}  // namespace vt::vtrega4s::program
