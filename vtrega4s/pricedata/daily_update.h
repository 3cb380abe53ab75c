#pragma once
// Main-menu option 1: the daily update of a data file.
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::pricedata {

// From the file listing (Entry::Start) or from the file prompt
// (Entry::FilePrompt, after a recovery). Ends at the time-saver menu or the
// main menu.
program::Step daily_update(program::MainProgram& program, program::Entry entry);

}  // namespace vt::vtrega4s::pricedata
