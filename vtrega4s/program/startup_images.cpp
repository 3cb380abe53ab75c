// The graphics set-up of the start-up: the images the graph screens place
// by exclusive-or later, drawn once on the graphics screen and saved.
#include "vtrega4s/program/startup_images.h"

#include <string>

#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::program {

bool capture_startup_images(services::Display& d, common::charts::StartupImages& images) {
  d.cls();
  if (!d.set_graphics_mode()) return false;
  d.color(d.foreground(), 0);
  // The overbought / oversold line and the horizontal cursor line.
  d.line(60, 290, 600, 290, 7);
  images.horizontal_line = d.get_image(60, 290, 600, 290);
  // Buy: an up arrow above "B". The capture runs to y 39, the last glyph
  // row of the capitals in row 3, so the "B" keeps its bottom bar.
  d.locate(2, 2);
  d.print_line(std::string(1, '\x18'));
  d.locate(3, 2);
  d.print_line("B");
  images.buy_marker = d.get_image(8, 13, 18, 39);
  // Sell: "S" above a down arrow.
  d.locate(3, 2);
  d.print_line(std::string(1, '\x19'));
  d.locate(2, 2);
  d.print_line("S");
  images.sell_marker = d.get_image(8, 13, 18, 44);
  d.cls();
  // The vertical line of the line cursor.
  d.line(150, 35, 150, 330, 7);
  images.vertical_line = d.get_image(150, 35, 150, 330);
  d.cls();
  return true;
}

}  // namespace vt::vtrega4s::program
