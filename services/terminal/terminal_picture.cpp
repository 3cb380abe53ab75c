/*
 * Turns the graphics screen's colour numbers into output for a terminal by one of two routes. For
 * an image, image_place picks a 4:3 rectangle, and picture_image scales the picture to it and
 * encodes it as escape sequences. For cells, symbol_area picks the area, the pixels under printed
 * characters are blacked out, Braille dots or chafa symbols fill a TermGrid, and the text is laid
 * over them last, because the overlay replaces what the cells hold. No state is kept between
 * calls.
 */
#include "services/terminal/terminal_picture.h"

#include <chafa.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

#include "services/cp437.h"
#include "services/png_io.h"
#include "services/render.h"

namespace vt::services::terminal {
namespace {

// A colour nearest to each of the terminal's 16 as chafa sees them when it
// picks among them (its blue and dark grey are dark ones): giving it these
// values for the PC colours makes each PC colour come out as its own
// terminal colour, whatever the terminal's palette is.
constexpr std::array<std::uint32_t, 16> kTerminal16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000050, 0x800080, 0x008080, 0xc0c0c0,
    0x555555, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// The picture as RGBA bytes in the colours chafa takes for the terminal's
// own, or in the PC's.
std::vector<std::uint8_t> rgba(const std::vector<std::uint8_t>& picture, bool terminal_colours) {
  // The bytes go in the order red, green, blue, alpha with no padding between rows. picture_blocks
  // tells chafa this same layout and a stride of kWidth * 4, so both places must change together.
  std::vector<std::uint8_t> out(picture.size() * 4);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int colour = picture[i] & 15;
    // kTerminal16 is indexed by the terminal's number for the colour, not the PC's, so
    // terminal_colour(colour).value has to lie in 0-15.
    const std::uint32_t rgb = terminal_colours ? kTerminal16[terminal_colour(colour).value]
                                               : kPalette[static_cast<std::size_t>(colour)];
    out[i * 4 + 0] = static_cast<std::uint8_t>(rgb >> 16);
    out[i * 4 + 1] = static_cast<std::uint8_t>(rgb >> 8);
    out[i * 4 + 2] = static_cast<std::uint8_t>(rgb);
    // Opaque, so that chafa takes black pixels as black and not as transparent ones.
    out[i * 4 + 3] = 255;
  }
  return out;
}

// The owner of one reference of a chafa object.
template <typename T, void (*Unref)(T*)>
struct Ref {
  T* p;
  // Takes over the caller's reference; a null pointer is accepted and nothing is released for it.
  explicit Ref(T* pointer) : p(pointer) {}
  ~Ref() {
    if (p) Unref(p);
  }
  // A copy would release the same reference a second time.
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
};
using ConfigRef = Ref<ChafaCanvasConfig, chafa_canvas_config_unref>;
using CanvasRef = Ref<ChafaCanvas, chafa_canvas_unref>;
using SymbolsRef = Ref<ChafaSymbolMap, chafa_symbol_map_unref>;

// Three bytes make 24 bits, and these make four digits of 6 bits each. A single last byte 0x4d
// gives v = 0x4d0000 and so "TQ==": two real digits, then '=' for each byte that was not there.
// Empty input gives an empty string.
std::string base64(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each group of three bytes, even a partial one, makes four characters: 4 bytes need (4 + 2) / 3
  // * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t b0 = data[i];
    const std::uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
    const std::uint32_t v = (b0 << 16) | (b1 << 8) | b2;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[v & 63] : '=';
  }
  return out;
}

// A sixel image of `pixels` (colour numbers): the 16 colours as its colour
// registers 0-15, then the bands of six rows, each colour of a band in one
// pass, runs of one sixel character shortened with '!'.
std::string sixel_image(const std::vector<std::uint8_t>& pixels, int width, int height) {
  // P2 = 1: pixels no pass sets (below the last row) stay as they are.
  std::string out = "\033P0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    out += "#" + std::to_string(c) + ";2";
    for (int shift : {16, 8, 0}) {
      const int v = static_cast<int>((kPalette[static_cast<std::size_t>(c)] >> shift) & 255);
      // Sixel registers take percentages, so 0-255 is scaled to 0-100 and rounded to the nearest:
      // 170 gives (17000 + 127) / 255 = 67, and 255 gives 100.
      out += ";" + std::to_string((v * 100 + 127) / 255);
    }
  }
  // The sixel bits of one colour in one band, a byte per column. Each pass sets every column
  // before reading it, so the buffer is reused without clearing.
  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += 6) {
    // The last band may hold fewer than six rows: a height of 350 leaves 2 for the band at 348.
    // Only these rows are read, so the loops stay inside `pixels`.
    const int band = std::min(6, height - top);
    // Colours that do not occur in the band are found first, so that no empty pass is written for
    // them.
    bool present[16] = {};
    for (int y = top; y < top + band; ++y) {
      for (int x = 0; x < width; ++x)
        present[pixels[static_cast<std::size_t>(y) * width + x] & 15] = true;
    }
    for (int c = 0; c < 16; ++c) {
      if (!present[c]) continue;
      for (int x = 0; x < width; ++x) {
        std::uint8_t bits = 0;
        for (int dy = 0; dy < band; ++dy) {
          // Bit 0 is the band's top row. A column with this colour in rows 0 and 2 gets 1 + 4 = 5,
          // which is written below as the character 63 + 5 = 'D'.
          if ((pixels[static_cast<std::size_t>(top + dy) * width + x] & 15) == c) bits |= 1 << dy;
        }
        sixels[static_cast<std::size_t>(x)] = bits;
      }
      out += "#" + std::to_string(c);
      for (int x = 0; x < width;) {
        int run = 1;
        while (x + run < width &&
               sixels[static_cast<std::size_t>(x + run)] == sixels[static_cast<std::size_t>(x)])
          ++run;
        const char ch = static_cast<char>(63 + sixels[static_cast<std::size_t>(x)]);
        // A shortened run takes at least three characters ('!', the count and the sixel), so runs
        // of up to three are no longer when written out.
        if (run > 3) {
          out += "!" + std::to_string(run) + ch;
        } else {
          out.append(static_cast<std::size_t>(run), ch);
        }
        x += run;
      }
      // Goes back to the left edge of the same band, so that the next colour's pass fills in the
      // pixels this one left unset.
      out += '$';
    }
    // Goes down to the left edge of the next band.
    out += '-';
  }
  out += "\033\\";
  return out;
}

// A kitty image: the RGB pixels deflated, in chunks of base64, shown over
// `cols` x `rows` cells; the terminal is asked not to answer.
std::string kitty_image(const std::vector<std::uint8_t>& pixels, int width, int height, int cols,
                        int rows) {
  std::vector<std::uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t colour = kPalette[pixels[i] & 15];
    rgb[i * 3 + 0] = static_cast<std::uint8_t>(colour >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(colour);
  }
  // compressBound gives room for the worst case; compress2 then replaces packed_size with the
  // length really used, and only that many bytes are encoded.
  uLongf packed_size = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<std::uint8_t> packed(packed_size);
  // A failed compression gives an empty string, so the caller gets no sequence at all rather than
  // a partial one.
  if (compress2(packed.data(), &packed_size, rgb.data(), static_cast<uLong>(rgb.size()), 6) != Z_OK)
    return {};
  const std::string payload = base64(packed.data(), packed_size);
  // The largest chunk the kitty protocol takes. As a multiple of 4 it never splits a group of
  // base64 digits.
  constexpr std::size_t kChunk = 4096;
  std::string out;
  // A payload of 10000 characters goes out as 4096, 4096 and 1808, marked m=1, m=1 and m=0; the
  // terminal puts the image together at m=0. The test for at == 0 lets one chunk through even for
  // an empty payload.
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    out += "\033_G";
    // Only the first chunk describes the image; the later ones carry nothing but the m key and
    // their data.
    if (at == 0) {
      out += "a=T,f=24,o=z,q=2,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
             ",c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",";
    }
    out += more ? "m=1;" : "m=0;";
    out += payload.substr(at, kChunk);
    out += "\033\\";
    if (!more) break;
  }
  return out;
}

// An iTerm2 inline image: the pixels as a palette PNG file, shown at its own
// size in pixels.
std::string iterm_image(const std::vector<std::uint8_t>& pixels, int width, int height) {
  // The size named in the sequence is that of the PNG file before base64. With
  // preserveAspectRatio=0 the terminal uses the given width and height as they are.
  const std::vector<std::uint8_t> png = encode_palette_png(pixels, width, height);
  return "\033]1337;File=inline=1;size=" + std::to_string(png.size()) +
         ";width=" + std::to_string(width) + "px;height=" + std::to_string(height) +
         "px;preserveAspectRatio=0:" + base64(png.data(), png.size()) + "\a";
}

// Character 0 counts as empty like a space, so the picture's pixels under such a cell are kept.
bool blank(std::uint8_t ch) {
  return ch == ' ' || ch == 0;
}

}  // namespace

// Works on its own copy of the picture. A cell with a character is blacked out whole, including
// what was drawn around or behind the glyph.
std::vector<std::uint8_t> picture_without_text(const Display& display) {
  std::vector<std::uint8_t> picture = display.picture();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      // Display cells count from 1, the picture's rows and columns from 0.
      if (blank(display.cell(r + 1, c + 1).ch)) continue;
      for (int y = r * kCellHeight; y < (r + 1) * kCellHeight; ++y) {
        std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(y) * kWidth + c * kCellWidth,
                    kCellWidth, std::uint8_t{0});
      }
    }
  }
  return picture;
}

// With 80 x 25 cells of 8 x 16 pixels, 24 rows are usable, so 640 x 384 pixels. The unit is
// min(640 / 4, 384 / 3) = 128, the image 512 x 384 pixels or 64 x 24 cells, and it starts at
// column 8, row 0.
ImagePlace image_place(int cols, int rows, int cell_width, int cell_height) {
  ImagePlace place;
  const int usable_rows = std::max(1, rows - 1);
  // A cell size of 0 would divide by zero below.
  cell_width = std::max(1, cell_width);
  cell_height = std::max(1, cell_height);
  const long width_px = static_cast<long>(cols) * cell_width;
  const long height_px = static_cast<long>(usable_rows) * cell_height;
  // Width and height are both multiples of one whole unit, which keeps the shape exactly 4:3. The
  // unit is at least 1, so the smallest image is 4 x 3 pixels.
  const long unit = std::max(1L, std::min(width_px / 4, height_px / 3));
  place.width = static_cast<int>(unit * 4);
  place.height = static_cast<int>(unit * 3);
  // Rounded up, so that a cell the image covers only in part is counted as taken.
  place.cols = std::clamp((place.width + cell_width - 1) / cell_width, 1, std::max(1, cols));
  place.rows = std::clamp((place.height + cell_height - 1) / cell_height, 1, usable_rows);
  place.left = (cols - place.cols) / 2;
  place.top = (usable_rows - place.rows) / 2;
  return place;
}

std::vector<std::uint8_t> scale_picture(const std::vector<std::uint8_t>& picture, int width,
                                        int height) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
  std::vector<int> from_x(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    // The centre of target pixel x is x + 1/2; both sides are doubled to stay in whole numbers. At
    // twice the picture's width, x = 0 and 1 take column 0 and x = 2 takes column 1. As 2x + 1 is
    // less than 2 * width, the result stays below kWidth. The columns are worked out once because
    // all rows share them.
    from_x[static_cast<std::size_t>(x)] = static_cast<int>((2L * x + 1) * kWidth / (2L * width));
  }
  for (int y = 0; y < height; ++y) {
    const int from_y = static_cast<int>((2L * y + 1) * kHeight / (2L * height));
    const std::uint8_t* row = picture.data() + static_cast<std::size_t>(from_y) * kWidth;
    std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) to[x] = row[from_x[static_cast<std::size_t>(x)]] & 15;
  }
  return out;
}

std::string picture_image(const std::vector<std::uint8_t>& picture, PictureForm form,
                          const ImagePlace& place) {
  // A default ImagePlace has size 0; the encoders get at least one pixel.
  const int width = std::max(1, place.width);
  const int height = std::max(1, place.height);
  const std::vector<std::uint8_t> pixels = scale_picture(picture, width, height);
  switch (form) {
    case PictureForm::Sixel:
      return sixel_image(pixels, width, height);
    case PictureForm::Kitty:
      return kitty_image(pixels, width, height, place.cols, place.rows);
    case PictureForm::Iterm:
      return iterm_image(pixels, width, height);
    // Braille and Blocks are no images; picture_braille and graphics_blocks make them as grids.
    default:
      return {};
  }
}

CellArea symbol_area(int cols, int rows, int cell_width, int cell_height) {
  CellArea area;
  // The last row is left free only when the terminal has more than kRows rows; at kRows or fewer,
  // the picture needs them all.
  const int usable_rows = rows > kRows ? rows - 1 : rows;
  cell_width = std::max(1, cell_width);
  cell_height = std::max(1, cell_height);
  const long width_px = static_cast<long>(cols) * cell_width;
  const long height_px = static_cast<long>(usable_rows) * cell_height;
  // Compares the shapes without dividing: a terminal wider than 4:3 is limited by its height, any
  // other by its width. With 160 x 50 cells of 8 x 16 pixels, 49 rows give 784 pixels, 784 * 4 / 3
  // / 8 = 130 columns, and a left margin of 15.
  if (width_px * 3 > height_px * 4) {
    area.rows = usable_rows;
    area.cols = static_cast<int>(height_px * 4 / 3 / cell_width);
  } else {
    area.cols = cols;
    area.rows = static_cast<int>(width_px * 3 / 4 / cell_height);
  }
  // The 4:3 shape gives way to the text, which needs a cell for each character: 80 x 25 cells of 8
  // x 16 pixels would give 66 columns and are raised to 80. A smaller terminal is used in full.
  area.cols = std::clamp(area.cols, std::min(kCols, cols), cols);
  area.rows = std::clamp(area.rows, std::min(kRows, usable_rows), usable_rows);
  area.left = (cols - area.cols) / 2;
  area.top = (usable_rows - area.rows) / 2;
  return area;
}

TermGrid picture_braille(const Display& display, int cols, int rows, const CellArea& area,
                         bool truecolor) {
  const std::vector<std::uint8_t> picture = picture_without_text(display);
  auto lit = [&](int x, int y) -> int {
    return picture[static_cast<std::size_t>(y) * kWidth + x] & 15;
  };
  // The pixels of each colour in the whole picture, against which a cell's share of a colour is
  // measured below.
  long total[16] = {};
  for (std::uint8_t pixel : picture) ++total[pixel & 15];
  // Bit of each dot: column 0 top to bottom 1, 2, 4, 64; column 1 8, 16, 32, 128.
  static constexpr std::uint8_t kDot[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  // Cell c of n takes the picture's pixels x with c = x * n / kWidth (the
  // same for rows), its dots the halves and quarters of those.
  auto first = [](int i, int n, int size) { return (i * size + n - 1) / n; };
  TermGrid grid(cols, rows);
  for (int r = 0; r < area.rows; ++r) {
    // `first` rounds up to the first pixel that belongs to a cell. With 640 pixels over 100 cells,
    // cell 1 takes pixels 7 to 12 and cell 2 starts at 13. When there are more cells than pixels,
    // the max below still gives each cell one pixel.
    const int y0 = first(r, area.rows, kHeight);
    const int y1 = std::max(y0 + 1, first(r + 1, area.rows, kHeight));
    for (int c = 0; c < area.cols; ++c) {
      const int x0 = first(c, area.cols, kWidth);
      const int x1 = std::max(x0 + 1, first(c + 1, area.cols, kWidth));
      std::uint8_t bits = 0;
      // Per colour: its lit pixels, and how near the middle the nearest is.
      int count[16] = {};
      long nearest[16];
      std::fill(std::begin(nearest), std::end(nearest), LONG_MAX);
      const long mid_x = x0 + x1;  // twice the middle
      const long mid_y = y0 + y1;
      for (int dx = 0; dx < 2; ++dx) {
        // The dots split the cell's pixels without gap or overlap, so no lit pixel is missed: 14
        // rows go to the four dots as 3, 4, 3 and 4. In a very small cell some dots get no pixels
        // and stay dark.
        const int xa = x0 + (x1 - x0) * dx / 2;
        const int xb = x0 + (x1 - x0) * (dx + 1) / 2;
        for (int dy = 0; dy < 4; ++dy) {
          const int ya = y0 + (y1 - y0) * dy / 4;
          const int yb = y0 + (y1 - y0) * (dy + 1) / 4;
          for (int y = ya; y < yb && y < kHeight; ++y) {
            for (int x = xa; x < xb && x < kWidth; ++x) {
              const int pixel = lit(x, y);
              if (pixel == 0) continue;
              bits |= kDot[dx][dy];
              ++count[pixel];
              // The pixel's centre, doubled like the middle, so that distances stay whole; only
              // their order matters.
              const long ex = 2L * x + 1 - mid_x;
              const long ey = 2L * y + 1 - mid_y;
              nearest[pixel] = std::min(nearest[pixel], ex * ex + ey * ey);
            }
          }
        }
      }
      // An area that reaches past the grid is cut off here.
      if (area.top + r >= rows || area.left + c >= cols) continue;
      TermCell& cell = grid.at(area.top + r, area.left + c);
      cell.bg = terminal_colour(0);
      if (bits == 0) continue;
      // Where colours meet, the one that is most this cell's own: the
      // largest share of all its pixels in the picture is here (a thin
      // line's rather than a filled area's); between equals, the one
      // nearest the middle.
      int colour = 0;
      for (int k = 1; k < 16; ++k) {
        if (count[k] == 0) continue;
        if (colour == 0) {
          colour = k;
          continue;
        }
        // Compares count / total of the two colours by cross-multiplying. A line with 6 of its 600
        // pixels here beats a fill with 40 of 20000, as 6 * 20000 = 120000 is more than 40 * 600 =
        // 24000.
        const long long mine = static_cast<long long>(count[k]) * total[colour];
        const long long theirs = static_cast<long long>(count[colour]) * total[k];
        if (mine > theirs || (mine == theirs && nearest[k] < nearest[colour])) colour = k;
      }
      // The Braille characters start at U+2800 and the dot bits are the offset, so all eight dots
      // give U+28FF.
      cell.ch = static_cast<char32_t>(0x2800 + bits);
      cell.fg = truecolor ? TermColour{true, kPalette[static_cast<std::size_t>(colour)]}
                          : terminal_colour(colour);
    }
  }
  // Comes last, so that the characters replace any dots in their cells.
  overlay_graphics_text(grid, area, display);
  return grid;
}

TermGrid picture_blocks(const std::vector<std::uint8_t>& picture, int cols, int rows,
                        bool truecolor) {
  // The Ref wrappers release the chafa objects on return, in reverse order of creation.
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
  // Dithering would mix colours over areas that hold a single exact one.
  chafa_canvas_config_set_dither_mode(config.p, CHAFA_DITHER_MODE_NONE);
  // The median takes a colour found among a symbol's pixels, where an average would blend new
  // ones.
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
      // A negative colour means that chafa set none: the other one takes its place, and if both
      // are missing the max below makes them 0.
      if (fg < 0) fg = bg;
      if (bg < 0) bg = fg;
      // The raw value is 0xRRGGBB in truecolor and a palette number otherwise, which is what the
      // flag in TermColour tells.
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

TermGrid graphics_blocks(const Display& display, int cols, int rows, const CellArea& area,
                         bool truecolor) {
  // Drawn on a grid of the area's own size, since picture_blocks fills its grid from the top left,
  // and then copied to its place.
  const TermGrid blocks =
      picture_blocks(picture_without_text(display), area.cols, area.rows, truecolor);
  TermGrid grid(cols, rows);
  for (int r = 0; r < area.rows && area.top + r < rows; ++r) {
    for (int c = 0; c < area.cols && area.left + c < cols; ++c) {
      grid.at(area.top + r, area.left + c) = blocks.at(r, c);
    }
  }
  overlay_graphics_text(grid, area, display);
  return grid;
}

// Only a run's start is scaled to the area; its characters then take neighbouring cells. With 160
// columns, a run from column 11 starts 10 * 160 / 80 = 20 cells into the area and goes on at 21
// and 22, where scaling each character would tear words apart. When the area has fewer rows than
// the text, rows can share a terminal row and the later one wins.
void overlay_graphics_text(TermGrid& grid, const CellArea& area, const Display& display) {
  for (int row = 1; row <= kRows; ++row) {
    // The terminal row over the middle of the text row's pixels.
    const int term_row =
        area.top +
        std::min(area.rows - 1, ((row - 1) * kCellHeight + kCellHeight / 2) * area.rows / kHeight);
    if (term_row < 0 || term_row >= grid.height) continue;
    int col = 1;
    while (col <= kCols) {
      const Cell& first = display.cell(row, col);
      if (first.ch == ' ' || first.ch == 0) {
        ++col;
        continue;
      }
      // One run: the characters up to two blanks in a row or the row's end.
      int end = col;
      // In "A B", two blanks and "C", the first run is columns 1 to 3; the two blanks end it, and
      // a new run starts at column 6 with its own scaled position.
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
      int term_col = area.left + (col - 1) * area.cols / kCols;
      const int last_col = std::min(grid.width, area.left + area.cols);
      // A run that would pass the right edge of the area or the grid is cut there.
      for (int c = col; c <= end && term_col < last_col; ++c, ++term_col) {
        const Cell& cell = display.cell(row, c);
        TermCell& out = grid.at(term_row, term_col);
        // The single blanks inside a run are written too, so that the picture does not show
        // through between words.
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
