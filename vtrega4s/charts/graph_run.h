#pragma once
// Main-menu option 3: the graph run over the funds of a file.
#include "common/charts/chart.h"
#include "vtrega4s/program/graph_pages.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::charts {

// Entry::Start: file listing; Entry::FilePrompt: after a recovery;
// Entry::AfterLoad: the settings entry with the data in memory (from the
// time-saver menu, after the settings file was read and the view-by-sort
// step ran).
program::Step graph_run(program::MainProgram& program, program::Entry entry);

// The graph pages of one fund from `first` on: each page says which one comes
// next (the line cursor runs over the page shown before it), until one leaves
// for the next fund.
void show_fund_pages(program::GraphPages& pages, common::charts::FundChart& chart,
                     program::PageExit first = program::PageExit::Chart);

}  // namespace vt::vtrega4s::charts
