#pragma once
// Main-menu option 2 and the time-saver's PRINT / SORT: the percent-change
// summary, its sort and its printout.
#include "vtrega4s/program/main_program.h"

namespace vt::summary {

// Entry::Start: file listing; Entry::FilePrompt: after a recovery;
// Entry::AfterLoad: with the data in memory (from the time-saver menu).
menus::Step summary_run(menus::MainProgram& program, menus::Entry entry);

// "VIEW GRAPHS BASED ON LAST SORT?  <Y/N>": on yes reorders the price table
// and names table into the order of the last sort.
void view_graphs_by_last_sort(menus::MainProgram& program);

}  // namespace vt::summary
