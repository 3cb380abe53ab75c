// The highlight bar of the menus.
#include "common/screens/bar_menu.h"

#include <string>

#include "common/screens/frames.h"

namespace vt::common::screens {

// Paints menu options and moves the highlight bar between them as keys arrive. Options count from
// 1 while their texts are indexed from 0, so an option outside the menu must not reach the drawing
// functions. A move repaints the old option plain before the new one gets the bar, which keeps a
// single option lit.
void highlight(services::Display& d, const BarMenu& menu, int option) {
  const std::string_view text = menu.texts[static_cast<std::size_t>(option - 1)];
  d.color(menu.bar_fg, menu.bar_bg);
  d.locate(menu.row_of(option), menu.column);
  d.print(std::string(text.size(), ' '));
  d.locate(menu.row_of(option), menu.column);
  d.print(text);
}

void unhighlight(services::Display& d, const BarMenu& menu, int option) {
  d.color(menu.plain_fg, menu.plain_bg);
  d.locate(menu.row_of(option), menu.column);
  d.print(menu.texts[static_cast<std::size_t>(option - 1)]);
}

int select_option(services::Machine& m, const BarMenu& menu, int& option) {
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    int target = 0;
    if (!key.extended() && key.ch >= '1' && key.ch <= '0' + menu.highest_digit) {
      target = key.ch - '0';
    } else if (key.is_scan(services::scan::kUp)) {
      target = option - 1;
    } else if (key.is_scan(services::scan::kDown)) {
      target = option + 1;
    } else if (key.is('\r')) {
      return option;
    } else {
      continue;
    }
    unhighlight(m.display, menu, option);
    // With 4 options, digit 7 goes to option 1 if the menu admits it; Up from option 1 gives 0 and
    // lands on 4.
    if (target > menu.options()) target = 1;
    if (target < 1) target = menu.options();
    option = target;
    highlight(m.display, menu, option);
  }
}

void bar_prompt_line(services::Display& d, int row) {
  d.color(15, 4);
  d.locate(row, 13);
  d.print(" Press " + chars(24) + chars(25) + " or number to select option, then <ENTER>... ");
}

}  // namespace vt::common::screens
