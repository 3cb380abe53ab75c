#pragma once
// The terminal front-end: the programs in any terminal, over SSH or on a
// machine without a display. The text screen is drawn in the terminal's cells
// with its 16 colours, keys are decoded by libtermkey, the graphics screen is
// drawn as an image of its exact pixels, in Braille dots or in libchafa's
// block symbols, the bell is the terminal's own, and the strip of notices
// (services/notice_strip.h) is the row below the screen, or the terminal's
// title where there is none. The terminal is handed back as it was found on
// every way out (see terminal_session.h).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/frontend.h"
#include "services/terminal_module.h"

namespace vt::services::terminal {

// "sixel", "kitty", "iterm", "symbols" or "blocks"; empty for anything else.
std::optional<TerminalGraphics> parse_terminal_graphics(std::string_view name);

// Takes the terminal; returns null (with `error` set) when input or output is
// no terminal. The terminal is handed back when the front-end is destroyed.
std::unique_ptr<Frontend> open_terminal(const TerminalOptions& options, std::string& error);

}  // namespace vt::services::terminal
