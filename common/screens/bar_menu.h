#pragma once
// A column of option texts with a highlight bar, moved with the up and down
// arrow keys or a digit and confirmed with Enter. The main menu, the
// time-saver menu and the data file utility menu are all of this kind.
#include <span>
#include <string_view>

#include "services/machine.h"

namespace vt::common::screens {

struct BarMenu {
  std::span<const std::string_view> texts;  // option n is texts[n - 1]
  int first_row = 1;                        // the row of option 1
  int row_step = 1;                         // rows from one option to the next
  int column = 1;
  int highest_digit = 9;            // "1" to this digit move the bar; past the last option it wraps
  int bar_fg = 4, bar_bg = 7;       // the highlighted option
  int plain_fg = 15, plain_bg = 1;  // the other options

  int options() const { return static_cast<int>(texts.size()); }
  int row_of(int option) const { return first_row + (option - 1) * row_step; }
};

// The bar on `option`: as many blanks as its text is long, then the text, in
// the bar colours.
void highlight(services::Display& d, const BarMenu& menu, int option);

// The text of `option` again in the plain colours.
void unhighlight(services::Display& d, const BarMenu& menu, int option);

// Reads keys until Enter, with the bar already drawn on `option`. A digit
// puts the bar on its option, an arrow on the option above or below; beyond
// the last option the bar wraps to the first and above the first to the
// last. Other keys are ignored. Returns the option the bar stands on, which
// `option` also holds.
int select_option(services::Machine& m, const BarMenu& menu, int& option);

// The prompt line under a bar menu, in colour 15 on 4 at `row`, column 13:
// " Press ", the up and down arrows, " or number to select option, then <ENTER>... ".
void bar_prompt_line(services::Display& d, int row);

}  // namespace vt::common::screens
