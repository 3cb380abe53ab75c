#pragma once
// The display: the 80 x 25 text screen and the 640 x 350, 16-colour graphics
// screen of the machine, with every text and drawing operation the programs
// use. It owns the text cells and the picture; front-ends only look at them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::services {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

enum class Mode { Text, Graphics };

// One text cell. `fg` is 0-15, or 16-31 for the same colour blinking.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// A saved rectangle of the graphics screen (palette indices, row by row).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Hands back the colours in force when it was made, on leaving its scope:
// a helper that prints in colours of its own makes one first.
//   { ColorSaver keep(display); display.color(14, 0); ... }
class ColorSaver;

// Style masks of the charts' lines.
inline constexpr std::uint16_t kSolid = 65535;

class Display {
 public:
  Display();

  // Called for every bell (character 7 printed, or bell()).
  void set_bell_handler(std::function<void()> handler) { bell_ = std::move(handler); }
  // When false, switching to the graphics mode fails (a machine without it).
  void set_graphics_available(bool available) { graphics_available_ = available; }
  bool graphics_available() const { return graphics_available_; }

  // --- modes ---
  // The 80-column text mode. Coming from the graphics mode it clears the
  // screen and sets colour 7 on 0; in the text mode it changes nothing.
  void set_text_mode();
  // The 640 x 350 graphics mode: clears the picture and the text cells, sets
  // the text colour 15 on 0, cursor home; the last point is the centre of
  // the picture. Returns false when not available.
  bool set_graphics_mode();
  Mode mode() const { return mode_; }

  // --- the text screen (works in both modes) ---
  // Clears the screen to blanks in the current colours (in the graphics mode
  // the picture to colour 0 and the cells to blanks on 0) and homes the cursor.
  void cls();
  // Places the cursor; rows 1-25, columns 1-80. A place off the screen is
  // held to its nearest edge.
  void locate(int row, int col);
  // Colours outside their ranges keep only the bits the screen has: the
  // foreground its low five (0-31), the background its low four (0-15).
  void color(int fg);
  void color(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // Prints code page 437 text at the cursor in the current colours and leaves
  // the cursor after it. Writing column 80 moves the cursor at once to column
  // 1 of the next row; on row 25 that move waits for the next character or
  // line end, which then scrolls the screen up one row (in the graphics mode
  // the picture too, by 14 pixels) and leaves the cursor on row 25. Character 7 sounds the bell and
  // takes no cell; every other byte, control bytes too, shows its code page 437 picture.
  void print(std::string_view text);
  // Ends the line: the cursor goes to column 1 of the next row (scrolling on
  // row 25). Right after a print that filled column 80 it does nothing more,
  // so an 80-character line leaves no empty row; any other move of the
  // cursor in between ends that.
  void newline();
  // print(text) then newline().
  void print_line(std::string_view text = {});
  // The number form: a blank or "-", the digits, a trailing blank.
  void print_number(float v);
  // A picture such as "###.##" (see picture_form).
  void print_using(std::string_view picture, float v);
  // Moves to column `col` (held to 1-80); when the cursor is already past
  // it, to that column of the next row. Only the cursor moves: the cells
  // passed over keep what they hold.
  void tab(int col);
  // Moves to the next 14-column print zone (columns 1, 15, 29, 43, 57, 71),
  // or to the start of the next row after the last one.
  void next_zone();
  int row() const { return row_; }
  int col() const { return col_; }
  void bell();

  // --- the graphics screen (graphics mode only; ignored in text mode) ---
  // Coordinates are reals rounded to the nearest pixel, ties to even, and
  // held to -32768..32767. Pixels outside the picture are never written.
  // Colour numbers keep their low four bits.
  void pset(float x, float y, int colour);
  // A line including both end points, walked by Bresenham along the major
  // axis from the first point to the last; the minor axis steps when the
  // error passes half a pixel. The style mask applies from bit 15 at the
  // first pixel and repeats every 16 pixels: a set bit draws, a clear bit
  // leaves the pixel as it was. A line of one point draws it with bit 15.
  void line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style = kSolid);
  // A line from the last point referenced (by pset, line or line_to).
  void line_to(float x2, float y2, int colour, std::uint16_t style = kSolid);
  // Saves the rectangle with corners (x1, y1) and (x2, y2), both included,
  // clipped to the picture (empty when wholly outside or in the text mode).
  Image get_image(float x1, float y1, float x2, float y2) const;
  // Places an image with its top-left corner at (x, y) by exclusive-or of
  // the colour numbers; placing it twice restores the screen. Pixels that
  // fall outside the picture are skipped.
  void put_xor(float x, float y, const Image& image);
  // The colour number of a pixel; -1 outside the picture or in the text mode.
  int point(int x, int y) const;

  // --- what front-ends and snapshots read ---
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }
  // The cell at row 1-25, column 1-80; a blank for a place off the screen.
  const Cell& cell(int row, int col) const {
    static const Cell kOffScreen{};
    if (row < 1 || row > kRows || col < 1 || col > kCols) return kOffScreen;
    return cells_[(row - 1) * kCols + (col - 1)];
  }
  // The graphics picture, kWidth * kHeight colour numbers (graphics mode).
  const std::vector<std::uint8_t>& picture() const { return picture_; }
  // Raised by every change, so a front-end redraws only when needed.
  std::uint64_t version() const { return version_; }

 private:
  Cell blank_cell() const;
  void put_char(std::uint8_t ch);
  void advance_row();
  void resolve_pending_wrap();
  void scroll_up();
  void draw_cell_pixels(int row, int col);
  void plot(int x, int y, int colour);

  Mode mode_ = Mode::Text;
  bool graphics_available_ = true;
  std::array<Cell, kRows * kCols> cells_{};
  std::vector<std::uint8_t> picture_;
  int row_ = 1;
  int col_ = 1;
  bool wrapped_ = false;       // the last print filled column 80 and wrapped
  bool pending_wrap_ = false;  // column 80 of row 25 was filled; the wrap waits
  int fg_ = 7;
  int bg_ = 0;
  float last_x_ = 0;
  float last_y_ = 0;
  std::uint64_t version_ = 0;
  std::function<void()> bell_;
};

class ColorSaver {
 public:
  explicit ColorSaver(Display& display)
      : display_(display), fg_(display.foreground()), bg_(display.background()) {}
  ~ColorSaver() { display_.color(fg_, bg_); }
  ColorSaver(const ColorSaver&) = delete;
  ColorSaver& operator=(const ColorSaver&) = delete;

 private:
  Display& display_;
  int fg_;
  int bg_;
};

}  // namespace vt::services
