#pragma once
// One renderer for the window and the snapshots: the 640 x 350 frame of
// colour numbers that the display shows.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/display.h"

namespace vt::services {

// The 16 default EGA colours as 0xRRGGBB, in palette order.
extern const std::array<std::uint32_t, 16> kPalette;

// The frame a person sees: in the graphics mode the picture; in the text
// mode every cell drawn with the font, blinking text shown only when
// `blink_visible` is true.
std::vector<std::uint8_t> render_frame(const Display& display, bool blink_visible = true);

// Draws the text rows first_row to last_row (1-25) of the text mode into
// `frame` as render_frame draws them; the other rows keep what they hold.
void render_text_rows(Picture& frame, const Display& display, bool blink_visible, int first_row,
                      int last_row);

// Draws a text-mode cursor (an underline in the cell's foreground, rows 12
// and 13 of the cell) into a rendered frame.
void render_cursor(std::vector<std::uint8_t>& frame, const Display& display, int row, int col);

// The strip of notices as the window draws it below the picture: kStripHeight
// rows of kWidth colour numbers on colour 0, the top row a rule in colour 8,
// then the UTF-8 line in `colour` with the font, one 8 x 14 cell per
// character from the left edge. A character without a code page 437 byte
// shows as "?"; a line longer than 80 characters is cut to 77 and "...".
inline constexpr int kStripHeight = 16;
std::vector<std::uint8_t> render_strip(const Font& font, std::string_view line, int colour);

}  // namespace vt::services
