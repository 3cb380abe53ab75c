#pragma once
// Frame characters of the text screens: code page 437 characters by number
// and the double-line boxes of the menus and the entry screens.
#include <string>

#include "services/display.h"

namespace vt::common::screens {

// `count` copies of the code page 437 character numbered `code`.
std::string chars(int code, int count = 1);

// A double-line box in the colour in force, from (top, left) to (bottom,
// right): character 201, 205s and 187 on the top row; character 186 at both
// sides of every row between, with blanks between them when `filled` (they
// paint the inside in the background in force); 200, 205s and 188 on the
// bottom row.
void double_box(services::Display& d, int top, int left, int bottom, int right,
                bool filled = false);

}  // namespace vt::common::screens
