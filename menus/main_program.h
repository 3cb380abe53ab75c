#pragma once
// The main program VTREGA4S: its state (dropped when it ends) and its entry.
#include <string>

#include "charts/chart.h"
#include "charts/settings.h"
#include "menus/flow.h"
#include "panels/cursor_memory.h"
#include "pricedata/price_table.h"
#include "services/machine.h"
#include "summary/summary_state.h"

namespace vt::menus {

struct MainProgram {
  explicit MainProgram(services::Machine& m) : machine(m) {}
  services::Machine& machine;
  pricedata::PriceTable table;
  int active_option = 0;  // the main-menu option last confirmed
  charts::Settings settings;
  summary::SummaryState summary;
  charts::StartupImages images;
  panels::CursorMemory cursor;
};

// Runs the main program until it ends ("") or switches ("VTRUTILS").
std::string run_main_program(services::Machine& machine);

// The main menu entry: clears the tables, draws the menu, runs the selection
// and returns the chosen flow (option 5 asks the quit question itself).
Step main_menu_entry(MainProgram& program);

// The time-saver menu for the data in memory.
Step time_saver_menu(MainProgram& program);

// The minimum-days notice; every caller then goes back to the main menu.
void minimum_days_notice(MainProgram& program);

// The graphics set-up of the start-up: captures the horizontal line image,
// the buy and sell marker images and the vertical line image. Returns false
// when the graphics mode is not available.
bool capture_startup_images(services::Display& display, charts::StartupImages& images);

// The adapter notice, shown when the graphics mode is missing.
void adapter_notice(services::Machine& machine);

}  // namespace vt::menus
