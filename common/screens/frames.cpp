// Frame characters and double-line boxes.
#include "common/screens/frames.h"

namespace vt::common::screens {

std::string chars(int code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

void double_box(services::Display& d, int top, int left, int bottom, int right, bool filled) {
  // Each side takes one column, so left 22 and right 57 leave 34 between them. right must be
  // greater than left: chars turns the count into an unsigned size, and -1 would ask for a huge
  // string.
  const int inside = right - left - 1;
  d.locate(top, left);
  d.print(chars(201) + chars(205, inside) + chars(187));
  for (int row = top + 1; row < bottom; ++row) {
    if (filled) {
      d.locate(row, left);
      d.print(chars(186) + chars(' ', inside) + chars(186));
    } else {
      d.locate(row, left);
      d.print(chars(186));
      d.locate(row, right);
      d.print(chars(186));
    }
  }
  d.locate(bottom, left);
  d.print(chars(200) + chars(205, inside) + chars(188));
}

}  // namespace vt::common::screens
