#pragma once
// The display: the 80 x 25 text screen and the 640 x 350, 16-colour graphics
// screen of the machine, with every text and drawing operation the programs
// use. It is made of a text screen (cells, cursor, printing), a picture with
// its painter, and the font that draws the text into the picture; front-ends
// only look at them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/font.h"
#include "services/picture.h"
#include "services/text_screen.h"

namespace vt::services {

enum class Mode { Text, Graphics };

// Hands back the colours in force when it was made, on leaving its scope:
// a helper that prints in colours of its own makes one first.
//   { ColorSaver keep(display); display.color(14, 0); ... }
class ColorSaver;

class Display : private TextScreen::Listener {
 public:
  // The font draws the text of the graphics screen and of the frames shown;
  // it must outlive the display.
  explicit Display(const Font& font = vga_font());
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  const Font& font() const { return *font_; }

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
  int foreground() const { return text_.foreground(); }
  int background() const { return text_.background(); }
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
  void newline() { text_.newline(); }
  // print(text) then newline().
  void print_line(std::string_view text = {});
  // The number form: a blank or "-", the digits, a trailing blank.
  void print_number(float v);
  // A picture such as "###.##" (see picture_form).
  void print_using(std::string_view picture, float v);
  // Moves to column `col` (held to 1-80); when the cursor is already past
  // it, to that column of the next row. Only the cursor moves: the cells
  // passed over keep what they hold.
  void tab(int col) { text_.tab(col); }
  // Moves to the next 14-column print zone (columns 1, 15, 29, 43, 57, 71),
  // or to the start of the next row after the last one.
  void next_zone() { text_.next_zone(); }
  int row() const { return text_.row(); }
  int col() const { return text_.col(); }
  void bell();
  // The bell on a line of its own: sounds it and ends the line.
  void bell_line();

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
  // Where pset and line may write (the whole picture unless narrowed; see
  // ClipScope). Text, images and the clearing of the screen are not held.
  void set_clip(PixelRect clip) { painter_.set_clip(clip); }
  PixelRect clip() const { return painter_.clip(); }

  // --- what front-ends and snapshots read ---
  const TextScreen& text_screen() const { return text_; }
  const std::array<Cell, kRows * kCols>& cells() const { return text_.cells(); }
  // The cell at row 1-25, column 1-80; a blank for a place off the screen.
  const Cell& cell(int row, int col) const { return text_.cell(row, col); }
  // The graphics picture, kWidth * kHeight colour numbers (graphics mode).
  const std::vector<std::uint8_t>& picture() const { return picture_.pixels(); }
  // Raised by every change, so a front-end redraws only when needed.
  std::uint64_t version() const {
    return text_.version() + picture_.version() + mode_changes_ + caption_changes_;
  }

  // --- the line beside the screen ---
  // A short line of plain ASCII that a page wants shown beside the screen,
  // never inside its cells (a graphics page's first and last dates, the line
  // cursor's date); empty for none. A front-end with a strip of notices shows
  // it there when no notice stands. Leaving the graphics mode clears it.
  void set_caption(std::string text);
  const std::string& caption() const { return caption_; }

 private:
  void cell_written(int row, int col, const Cell& cell) override;
  void scrolled_up() override;

  const Font* font_;
  TextScreen text_;
  Picture picture_;
  Painter painter_{picture_};
  Mode mode_ = Mode::Text;
  bool graphics_available_ = true;
  std::uint64_t mode_changes_ = 0;
  std::function<void()> bell_;
  std::string caption_;
  std::uint64_t caption_changes_ = 0;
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

// Prints `text` in the foreground colour `colour`, then hands back the
// colours in force: the one-word case of a ColorSaver block.
void print_in(Display& display, int colour, std::string_view text);

// Holds pset and line to a rectangle while it lives, then hands back the
// one before:
//   { ClipScope frame(display, {60, 35, 600, 290}); display.line(...); }
class ClipScope {
 public:
  ClipScope(Display& display, PixelRect clip) : display_(display), before_(display.clip()) {
    display.set_clip(clip);
  }
  ~ClipScope() { display_.set_clip(before_); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Display& display_;
  PixelRect before_;
};

}  // namespace vt::services
