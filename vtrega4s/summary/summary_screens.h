#pragma once
// The screens of the summary, shared by its files.
#include <string>
#include <string_view>

#include "vtrega4s/program/main_program.h"

namespace vt::summary {

// The eight-character marker over the dashes under a heading: a right arrow,
// the word (" SORT " or " DONE ") and a left arrow.
std::string column_marker(std::string_view word);

// The summary table: headings, dashes, the done marker of the last sort and
// one row per fund (computed afresh unless the table has been sorted).
void draw_summary_table(menus::MainProgram& program);

// "S": the column selection with its SORT marker, then the sort and the
// table drawn again with the done marker.
void select_column_and_sort(menus::MainProgram& program);

// "P": the date question, the printout on the printer and the Enter wait.
void print_summary(menus::MainProgram& program);

}  // namespace vt::summary
