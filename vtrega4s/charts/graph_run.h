#pragma once
// Main-menu option 3: the graph run over the funds of a file.
#include "vtrega4s/program/main_program.h"

namespace vt::charts {

// Entry::Start: file listing; Entry::FilePrompt: after a recovery;
// Entry::AfterLoad: the settings entry with the data in memory (from the
// time-saver menu, after the settings file was read and the view-by-sort
// step ran).
menus::Step graph_run(menus::MainProgram& program, menus::Entry entry);

// Reads VTRSETUP.40 from the current directory into program.settings.
// Missing: RunError 53. Damaged: RunError kBadLayout naming the file.
void read_settings(menus::MainProgram& program);

// Draws the frame and price curve of a fund with the given geometry (the
// indicator screen's price band uses base 105, height 67).
void draw_frame_and_price_curve(menus::MainProgram& program, const FundChart& chart,
                                ChartGeometry geometry);

// Draws the fund's whole price chart from the graphics mode switch on, then
// reads the chart keys; returns where the graph run goes next.
PageExit price_chart_page(menus::MainProgram& program, FundChart& chart);

}  // namespace vt::charts
