// Placeholder until the summary lands.
#include "summary/summary.h"

namespace vt::summary {
menus::Step summary_run(menus::MainProgram&, menus::Entry) { return {}; }
void view_graphs_by_last_sort(menus::MainProgram&) {}
}  // namespace vt::summary
