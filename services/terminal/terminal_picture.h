#pragma once
// The graphics screen in a terminal: as one sixel, kitty or iTerm2 image of
// the screen's exact pixels in the 4:3 shape of the original monitor, or in
// the terminal's cells, as Unicode Braille (2 x 4 dots a cell, every lit
// pixel kept) or as libchafa's block symbols, with the text printed on the
// graphics screen laid over them as text.
#include <cstdint>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/terminal/terminal_cells.h"

namespace vt::services::terminal {

// How the graphics screen is shown.
enum class PictureForm { Sixel, Kitty, Iterm, Braille, Blocks };

// Where an image goes on the terminal's screen: its cells from 0, and its
// size in pixels (exactly 4:3, within the cells).
struct ImagePlace {
  int top = 0;
  int left = 0;
  int cols = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
};

// The largest 4:3 image inside a terminal of `cols` x `rows` cells of
// `cell_width` x `cell_height` pixels, above its last row (so that the image
// never scrolls the screen and the row stays for the strip of notices),
// centred.
ImagePlace image_place(int cols, int rows, int cell_width, int cell_height);

// The picture (kWidth x kHeight colour numbers) scaled to `width` x `height`
// pixels, each taking the picture's pixel under its centre (nearest, never
// blended): every picture pixel a block of whole pixels.
std::vector<std::uint8_t> scale_picture(const std::vector<std::uint8_t>& picture, int width,
                                        int height);

// The picture as an image in `form` (Sixel, Kitty or Iterm) for `place`:
// the sequences to print at the place's top-left cell. The images hold only
// the screen's 16 colours.
std::string picture_image(const std::vector<std::uint8_t>& picture, PictureForm form,
                          const ImagePlace& place);

// The cells the picture takes in symbols in a terminal of `cols` x `rows`
// cells of `cell_width` x `cell_height` pixels (a guess is good enough): at
// 80 x 25 all of them, in a larger terminal the largest 4:3 area above the
// last row, centred, never fewer than 80 x 25 cells.
struct CellArea {
  int top = 0;
  int left = 0;
  int cols = 0;
  int rows = 0;
};
CellArea symbol_area(int cols, int rows, int cell_width, int cell_height);

// The graphics screen in Braille over `area` of a grid of `cols` x `rows`:
// a dot wherever its part of the picture holds a lit pixel (any colour but
// black), in the colour of its lit pixels (where several colours meet, the
// one with the largest share of all its pixels in the picture there: a thin
// line's rather than a filled area's), exact when `truecolor`, else the
// terminal's own; the text printed on the
// graphics screen laid over it (see overlay_graphics_text), the pixels of
// its glyphs left out of the dots.
TermGrid picture_braille(const Display& display, int cols, int rows, const CellArea& area,
                         bool truecolor);

// The display's picture without the glyphs of the text printed on it: the
// pixels of every text cell that holds a character are black, so that a
// picture in cells shows each character once, as the text laid over it.
std::vector<std::uint8_t> picture_without_text(const Display& display);

// The picture as libchafa's block symbols filling a grid of `cols` x `rows`
// cells, in exact colours when `truecolor`, else in the terminal's 16
// colours.
TermGrid picture_blocks(const std::vector<std::uint8_t>& picture, int cols, int rows,
                        bool truecolor);

// The graphics screen in block symbols over `area` of a grid of `cols` x
// `rows`, its text laid over as in picture_braille.
TermGrid graphics_blocks(const Display& display, int cols, int rows, const CellArea& area,
                         bool truecolor);

// Lays the text printed on the graphics screen over the picture drawn in
// `area` of `grid`: each run of printed characters (a single blank between
// two characters belongs to the run) starts in the cell over the place where
// the picture shows it and goes on cell by cell, in the colour it was printed
// in on black.
void overlay_graphics_text(TermGrid& grid, const CellArea& area, const Display& display);

}  // namespace vt::services::terminal
