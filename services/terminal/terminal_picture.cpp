#include "services/terminal/terminal_picture.h"

#include <chafa.h>

#include <algorithm>
#include <array>

#include "services/cp437.h"
#include "services/render.h"

namespace vt::services::terminal {
namespace {

// A colour nearest to each of the terminal's 16 as chafa sees them when it
// picks among them (its blue and dark grey are dark ones): giving it these values for the
// PC colours makes each PC colour come out as its own terminal colour,
// whatever the terminal's palette is.
constexpr std::array<std::uint32_t, 16> kTerminal16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000050, 0x800080, 0x008080, 0xc0c0c0,
    0x555555, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// The picture as RGBA bytes, in the PC's colours or in those chafa takes for
// the terminal's own.
std::vector<std::uint8_t> rgba(const std::vector<std::uint8_t>& picture, bool terminal_colours) {
  std::vector<std::uint8_t> out(picture.size() * 4);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int colour = picture[i] & 15;
    const std::uint32_t rgb = terminal_colours ? kTerminal16[terminal_colour(colour).value]
                                               : kPalette[static_cast<std::size_t>(colour)];
    out[i * 4 + 0] = static_cast<std::uint8_t>(rgb >> 16);
    out[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
    out[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
    out[i * 4 + 3] = 255;
  }
  return out;
}

// The owner of one reference of a chafa object.
template <typename T, void (*Unref)(T*)>
struct Ref {
  T* p;
  explicit Ref(T* pointer) : p(pointer) {}
  ~Ref() {
    if (p) Unref(p);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
};
using ConfigRef = Ref<ChafaCanvasConfig, chafa_canvas_config_unref>;
using CanvasRef = Ref<ChafaCanvas, chafa_canvas_unref>;
using SymbolsRef = Ref<ChafaSymbolMap, chafa_symbol_map_unref>;
using TermInfoRef = Ref<ChafaTermInfo, chafa_term_info_unref>;

ChafaPixelMode pixel_mode(PictureForm form) {
  switch (form) {
    case PictureForm::Sixel:
      return CHAFA_PIXEL_MODE_SIXELS;
    case PictureForm::Kitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case PictureForm::Iterm:
      return CHAFA_PIXEL_MODE_ITERM2;
    case PictureForm::Symbols:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

}  // namespace

ImagePlace image_place(int cols, int rows, int cell_width, int cell_height) {
  ImagePlace place;
  const int usable_rows = std::max(1, rows - 1);
  cell_width = std::max(1, cell_width);
  cell_height = std::max(1, cell_height);
  const long width_px = static_cast<long>(cols) * cell_width;
  const long height_px = static_cast<long>(usable_rows) * cell_height;
  if (width_px * 3 > height_px * 4) {
    // The height decides; the width is 4/3 of it.
    place.rows = usable_rows;
    place.cols = static_cast<int>(height_px * 4 / 3 / cell_width);
  } else {
    place.cols = cols;
    place.rows = static_cast<int>(width_px * 3 / 4 / cell_height);
  }
  place.cols = std::clamp(place.cols, 1, std::max(1, cols));
  place.rows = std::clamp(place.rows, 1, usable_rows);
  place.left = (cols - place.cols) / 2;
  place.top = (usable_rows - place.rows) / 2;
  return place;
}

std::string picture_image(const std::vector<std::uint8_t>& picture, PictureForm form,
                          const ImagePlace& place, int cell_width, int cell_height) {
  ConfigRef config(chafa_canvas_config_new());
  chafa_canvas_config_set_pixel_mode(config.p, pixel_mode(form));
  chafa_canvas_config_set_geometry(config.p, place.cols, place.rows);
  chafa_canvas_config_set_cell_geometry(config.p, cell_width, cell_height);
  chafa_canvas_config_set_canvas_mode(config.p, CHAFA_CANVAS_MODE_TRUECOLOR);
  // The 16 colours need no dithering: a mixed colour would blur thin lines.
  chafa_canvas_config_set_dither_mode(config.p, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config.p, FALSE);
  CanvasRef canvas(chafa_canvas_new(config.p));
  // Scaled here to the image's own pixels, each taking the nearest pixel of
  // the picture: a smooth scaling would blur the one-pixel lines of the
  // charts into shades the 16 colours do not have.
  const int width = std::max(1, place.cols * cell_width);
  const int height = std::max(1, place.rows * cell_height);
  const std::vector<std::uint8_t> source = rgba(picture, false);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const int from_y = static_cast<int>(static_cast<long>(y) * kHeight / height);
    for (int x = 0; x < width; ++x) {
      const int from_x = static_cast<int>(static_cast<long>(x) * kWidth / width);
      const std::size_t from = (static_cast<std::size_t>(from_y) * kWidth + from_x) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
      for (int i = 0; i < 4; ++i) pixels[to + i] = source[from + i];
    }
  }
  chafa_canvas_draw_all_pixels(canvas.p, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width,
                               height, width * 4);
  // The sequences of every form, whatever the terminal is thought to be: the
  // form was chosen already.
  ChafaTermDb* db = chafa_term_db_get_default();
  TermInfoRef info(chafa_term_db_get_fallback_info(db));
  GString* text = chafa_canvas_print(canvas.p, info.p);
  std::string out(text->str, text->len);
  g_string_free(text, TRUE);
  return out;
}

TermGrid picture_symbols(const std::vector<std::uint8_t>& picture, int cols, int rows,
                         bool truecolor) {
  SymbolsRef symbols(chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(
      symbols.p, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                              CHAFA_SYMBOL_TAG_SOLID));
  ConfigRef config(chafa_canvas_config_new());
  chafa_canvas_config_set_pixel_mode(config.p, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_geometry(config.p, cols, rows);
  chafa_canvas_config_set_symbol_map(config.p, symbols.p);
  chafa_canvas_config_set_canvas_mode(
      config.p, truecolor ? CHAFA_CANVAS_MODE_TRUECOLOR : CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_dither_mode(config.p, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_color_extractor(config.p, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  // The colours are exact already: no stretching of contrast or saturation.
  chafa_canvas_config_set_preprocessing_enabled(config.p, FALSE);
  CanvasRef canvas(chafa_canvas_new(config.p));
  const std::vector<std::uint8_t> pixels = rgba(picture, !truecolor);
  chafa_canvas_draw_all_pixels(canvas.p, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), kWidth,
                               kHeight, kWidth * 4);
  TermGrid grid(cols, rows);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      TermCell& cell = grid.at(row, col);
      cell.ch = chafa_canvas_get_char_at(canvas.p, col, row);
      gint fg = 0;
      gint bg = 0;
      chafa_canvas_get_raw_colors_at(canvas.p, col, row, &fg, &bg);
      if (fg < 0) fg = bg;
      if (bg < 0) bg = fg;
      cell.fg = TermColour{truecolor, static_cast<std::uint32_t>(std::max(0, fg))};
      cell.bg = TermColour{truecolor, static_cast<std::uint32_t>(std::max(0, bg))};
      if (!truecolor) {
        cell.fg.value &= 15;
        cell.bg.value &= 15;
      }
    }
  }
  return grid;
}

void overlay_graphics_text(TermGrid& grid, const Display& display) {
  for (int row = 1; row <= kRows; ++row) {
    // The terminal row over the middle of the text row's pixels.
    const int term_row = std::min(
        grid.height - 1, ((row - 1) * kCellHeight + kCellHeight / 2) * grid.height / kHeight);
    int col = 1;
    while (col <= kCols) {
      const Cell& first = display.cell(row, col);
      if (first.ch == ' ' || first.ch == 0) {
        ++col;
        continue;
      }
      // One run: the characters up to two blanks in a row or the row's end.
      int end = col;
      while (end + 1 <= kCols) {
        const auto blank = [&](int c) {
          const std::uint8_t ch = display.cell(row, c).ch;
          return ch == ' ' || ch == 0;
        };
        if (!blank(end + 1)) {
          ++end;
        } else if (end + 2 <= kCols && !blank(end + 2)) {
          end += 2;
        } else {
          break;
        }
      }
      int term_col = (col - 1) * grid.width / kCols;
      for (int c = col; c <= end && term_col < grid.width; ++c, ++term_col) {
        const Cell& cell = display.cell(row, c);
        TermCell& out = grid.at(term_row, term_col);
        out.ch = cp437_to_unicode(cell.ch);
        out.fg = terminal_colour(cell.fg & 15);
        out.bg = terminal_colour(0);
        out.blink = false;
      }
      col = end + 1;
    }
  }
}

}  // namespace vt::services::terminal
