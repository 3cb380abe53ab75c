// Placeholder until the indicator screen and the line cursor land.
#include "panels/panels.h"

namespace vt::panels {
charts::PageExit indicator_screen(menus::MainProgram&, charts::FundChart&) {
  return charts::PageExit::NextFund;
}
charts::PageExit line_cursor(menus::MainProgram&, charts::FundChart&, bool) {
  return charts::PageExit::NextFund;
}
}  // namespace vt::panels
