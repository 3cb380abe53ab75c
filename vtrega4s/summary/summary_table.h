#pragma once
// Main-menu option 2 and the time-saver's PRINT / SORT: the percent-change
// summary table and its option line.
#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "vtrega4s/program/flow.h"
#include "vtrega4s/program/main_program.h"
#include "vtrega4s/program/summary_state.h"

namespace vt::vtrega4s::summary {

// Entry::Start: file listing; Entry::FilePrompt: after a recovery;
// Entry::AfterLoad: with the data in memory (from the time-saver menu).
program::Step summary_run(program::MainProgram& program, program::Entry entry);

// The summary table: headings, dashes, the done marker of the last sort and
// one row per fund (computed afresh into `state` unless it has been sorted).
void draw_summary_table(services::Display& d, const common::pricedata::PriceTable& table,
                        program::SummaryState& state);

}  // namespace vt::vtrega4s::summary
