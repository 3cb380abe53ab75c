#pragma once
// The main program VTREGA4S: its state, dropped when it ends.
#include <string>

#include "common/charts/chart.h"
#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "vtrega4s/program/cursor_memory.h"
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/graph_pages.h"
#include "vtrega4s/program/summary_state.h"

namespace vt::vtrega4s::program {

struct MainProgram {
  explicit MainProgram(services::Machine& m) : machine(m) {}
  services::Machine& machine;
  common::pricedata::PriceTable table;
  int active_option = 0;  // the main-menu option last confirmed
  common::charts::Settings settings;
  program::SummaryState summary;
  common::charts::StartupImages images;
  program::CursorMemory cursor;

  // The part of the program the graph pages use.
  program::GraphPages graph_pages() { return {machine, table, settings, images, cursor}; }
};

}  // namespace vt::vtrega4s::program
