#pragma once
// The utility program VTRUTILS.
#include <string>

#include "common/pricedata/price_table.h"
#include "common/program_names.h"
#include "services/machine.h"

namespace vt::vtrutils {

// Where an operation of the utility menu goes on: from its file listing, from
// its file prompt printed under what is on screen, or (creating a file) from
// its saving step with the answers already given. The utility error
// recovery hands one of these back.
enum class UtilityEntry {
  Menu,        // the utility menu entry
  Start,       // the operation's file listing screen
  FilePrompt,  // the operation's file prompt, printed under the message shown
  SavingStep,  // option 1: save the same fund count and names again
};

// The state of one run of the utility program; dropped when it switches back.
struct UtilityProgram {
  explicit UtilityProgram(services::Machine& m) : machine(m) {}
  services::Machine& machine;
  common::pricedata::PriceTable table;
  int active_option = 0;  // the utility option last confirmed, 1 to 7
  // True while option 1 writes its new file, so that a rejected name or a
  // drive that is not ready resumes at the saving step and nowhere else.
  bool saving_new_file = false;
  // Drives the placeholder prices of added funds; runs on across additions.
  float placeholder_offset = 0;
};

// Runs the utility program until it switches back to the main program
// (returns the main program name of the shared state).
std::string run_utility_program(services::Machine& machine);

}  // namespace vt::vtrutils
