/*
 * Compares the emulated terminal with a headless snapshot cell by cell and returns the mismatches
 * as text. An empty string means a match, so a test can repeat the comparison while it waits for
 * the screen and print the same text when the wait fails. Both comparisons first put the snapshot
 * in the terminal's terms: its code page 437 byte becomes a Unicode character and its PC colour
 * goes through kTerminalColour.
 */
#include "tests/terminal/terminal_support.h"

#include <sstream>

#include "services/cp437.h"

namespace vt::testing {

namespace {
constexpr int kMostReported = 6;
}

std::string screen_differences(const PtyTerminal& term, const e2e::Snapshot& snap, int top,
                               int left, const std::string& skip_text) {
  // A missing snapshot must give text, since an empty result would count as a match.
  if (!snap.exists) return "the snapshot is missing";
  std::ostringstream out;
  int reported = 0;
  for (int row = 1; row <= 25; ++row) {
    // The empty check comes first because find with an empty string succeeds at 0, which would
    // skip all rows.
    if (!skip_text.empty() && snap.row(row).find(skip_text) != std::string::npos) continue;
    for (int col = 1; col <= 80; ++col) {
      // With top 4 and left 11, snapshot cell 1,1 is terminal cell 4,11 and 25,80 is 28,90.
      const ShownCell shown = term.cell(top + row - 1, left + col - 1);
      const char32_t ch = services::cp437_to_unicode(static_cast<std::uint8_t>(
          snap.text(row, col, 1).empty() ? ' ' : snap.text(row, col, 1)[0]));
      const int fg = kTerminalColour[snap.fg(row, col) & 15];
      const int bg = kTerminalColour[snap.bg(row, col) & 15];
      const bool blink = snap.blink(row, col);
      if (shown.ch == ch && shown.fg == fg && shown.bg == bg && shown.blink == blink) continue;
      if (++reported <= kMostReported) {
        out << "row " << row << " col " << col << ": shows U+" << std::hex
            << static_cast<unsigned>(shown.ch) << std::dec << " " << shown.fg << "/" << shown.bg
            << (shown.blink ? " blinking" : "") << ", wanted U+" << std::hex
            << static_cast<unsigned>(ch) << std::dec << " " << fg << "/" << bg
            << (blink ? " blinking" : "") << "\n";
      }
    }
  }
  if (reported > kMostReported) out << "... " << reported << " cells differ\n";
  if (reported > 0) out << "the terminal shows:\n" << term.screen_text();
  return out.str();
}

std::string graphics_text_differences(const PtyTerminal& term, const e2e::Snapshot& snap) {
  if (!snap.exists) return "the snapshot is missing";
  std::ostringstream out;
  int reported = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const std::string byte = snap.text(row, col, 1);
      // Blanks and zero bytes are passed over, and background and blink are not compared here.
      if (byte.empty() || byte[0] == ' ' || byte[0] == 0) continue;
      const ShownCell shown = term.cell(row, col);
      const char32_t ch = services::cp437_to_unicode(static_cast<std::uint8_t>(byte[0]));
      const int fg = kTerminalColour[snap.fg(row, col) & 15];
      if (shown.ch == ch && shown.fg == fg) continue;
      if (++reported <= kMostReported) {
        out << "row " << row << " col " << col << ": shows U+" << std::hex
            << static_cast<unsigned>(shown.ch) << " wanted U+" << static_cast<unsigned>(ch)
            << std::dec << " in " << fg << " (shows " << shown.fg << ")\n";
      }
    }
  }
  if (reported > 0) out << "the terminal shows:\n" << term.screen_text();
  return out.str();
}

}  // namespace vt::testing
