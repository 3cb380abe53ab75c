/*
 * Sends text to a cell screen and drawing to a pixel picture, with the current mode deciding which
 * calls take effect. Printed bytes go to the text screen, which reports back through the listener
 * calls; in graphics mode these repeat the change in the picture. Drawing calls go through the
 * painter and do nothing in text mode.
 */
#include "services/display.h"

#include "services/numform.h"

namespace vt::services {

Display::Display(const Font& font) : font_(&font) {
  text_.set_listener(this);
}

// --- modes ---

void Display::set_text_mode() {
  if (mode_ == Mode::Text) return;
  mode_ = Mode::Text;
  ++mode_changes_;
  text_.set_graphics_cells(false);
  // The colours are set before cls() because clearing fills the cells with the colours in force.
  text_.color(7, 0);
  cls();
  set_caption({});
}

void Display::set_caption(std::string text) {
  // An equal text leaves the change counter alone, so version() stays the same and no redraw is
  // prompted.
  if (text == caption_) return;
  caption_ = std::move(text);
  ++caption_changes_;
}

// Unlike set_text_mode(), a call while already in this mode still clears everything; a refused
// call changes nothing.
bool Display::set_graphics_mode() {
  if (!graphics_available_) return false;
  mode_ = Mode::Graphics;
  ++mode_changes_;
  text_.set_graphics_cells(true);
  text_.color(15, 0);
  cls();
  painter_.move_to(kWidth / 2, kHeight / 2);
  return true;
}

// --- the text screen ---

void Display::cls() {
  text_.clear();
  picture_.clear();
}

void Display::locate(int row, int col) {
  text_.locate(row, col);
}

void Display::color(int fg) {
  text_.color(fg);
}

void Display::color(int fg, int bg) {
  text_.color(fg, bg);
}

void Display::print(std::string_view text) {
  for (const char c : text) {
    // Unsigned, so that bytes from 128 up do not turn negative where char is signed and can index
    // the font's glyphs.
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == 7) {
      bell();
    } else {
      text_.put_char(ch);
    }
  }
}

void Display::print_line(std::string_view text) {
  print(text);
  newline();
}

void Display::print_number(float v) {
  print(number_form(v));
}

void Display::print_using(std::string_view picture, float v) {
  print(picture_form(picture, v));
}

void Display::bell() {
  // Calling an empty std::function would throw, so without a handler the bell is silent.
  if (bell_) bell_();
}

void Display::bell_line() {
  bell();
  newline();
}

// The graphics screen shows its text in the picture: every character paints
// its whole cell, on colour 0, and a scroll moves the picture with the rows.
void Display::cell_written(int row, int col, const Cell& cell) {
  if (mode_ != Mode::Graphics) return;
  // Foregrounds run to 31 but the picture has 16 colours: 30 paints as 14.
  picture_.draw_cell(row, col, font_->glyphs[cell.ch], cell.fg & 15, 0);
}

void Display::scrolled_up() {
  if (mode_ == Mode::Graphics) picture_.scroll_up(kCellHeight);
}

// --- the graphics screen ---

void Display::pset(float x, float y, int colour) {
  if (mode_ == Mode::Graphics) painter_.pset(x, y, colour);
}

void Display::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
  if (mode_ == Mode::Graphics) painter_.line(x1, y1, x2, y2, colour, style);
}

void Display::line_to(float x2, float y2, int colour, std::uint16_t style) {
  if (mode_ == Mode::Graphics) painter_.line_to(x2, y2, colour, style);
}

Image Display::get_image(float x1, float y1, float x2, float y2) const {
  if (mode_ != Mode::Graphics) return Image{};
  return painter_.get_image(x1, y1, x2, y2);
}

void Display::put_xor(float x, float y, const Image& image) {
  if (mode_ == Mode::Graphics) painter_.put_xor(x, y, image);
}

int Display::point(int x, int y) const {
  if (mode_ != Mode::Graphics) return -1;
  return picture_.point(x, y);
}

void print_in(Display& display, int colour, std::string_view text) {
  // Restores both colours on return, even if printing throws.
  ColorSaver keep(display);
  display.color(colour);
  display.print(text);
}

}  // namespace vt::services
