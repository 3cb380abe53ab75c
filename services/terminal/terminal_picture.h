#pragma once
// The graphics screen in a terminal, drawn by libchafa: as one sixel, kitty or
// iTerm2 image in the 4:3 shape of the original monitor, or as Unicode block
// symbols in every cell of the terminal with the text printed on the graphics
// screen laid over them as text.
#include <cstdint>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/terminal/terminal_cells.h"

namespace vt::services::terminal {

// How the graphics screen is shown.
enum class PictureForm { Sixel, Kitty, Iterm, Symbols };

// Where an image goes on the terminal's screen, in cells from 0.
struct ImagePlace {
  int top = 0;
  int left = 0;
  int cols = 0;
  int rows = 0;
};

// The largest place of the 4:3 shape inside a terminal of `cols` x `rows`
// cells of `cell_width` x `cell_height` pixels, centred, the last row left
// free so that the image never scrolls the screen.
ImagePlace image_place(int cols, int rows, int cell_width, int cell_height);

// The picture (kWidth x kHeight colour numbers) as an image in `form`
// (not Symbols) for `place`: the sequences to print at the place's top-left
// cell.
std::string picture_image(const std::vector<std::uint8_t>& picture, PictureForm form,
                          const ImagePlace& place, int cell_width, int cell_height);

// The picture as block symbols filling a terminal of `cols` x `rows` cells,
// in exact colours when `truecolor`, else in the terminal's 16 colours.
TermGrid picture_symbols(const std::vector<std::uint8_t>& picture, int cols, int rows,
                         bool truecolor);

// Lays the text printed on the graphics screen over a grid of symbols: each
// run of printed characters (a single blank between two characters belongs to
// the run) starts in the cell over the place where the picture shows it and
// goes on cell by cell, in the colour it was printed in on black.
void overlay_graphics_text(TermGrid& grid, const Display& display);

}  // namespace vt::services::terminal
