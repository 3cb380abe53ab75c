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
#include "services/signals.h"

namespace vt::services::terminal {

// How the graphics screen is shown: found out from the terminal, or named.
// Symbols (the choice where the terminal shows no images) are Braille dots,
// Blocks libchafa's block symbols.
enum class TerminalGraphics { Detect, Sixel, Kitty, Iterm, Symbols, Blocks };

// "sixel", "kitty", "iterm", "symbols" or "blocks"; empty for anything else.
std::optional<TerminalGraphics> parse_terminal_graphics(std::string_view name);

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::Detect;
  int input_fd = 0;
  int output_fd = 1;
  // The process's own signal policy (services/signals.h), through which the
  // terminal is handed back before SIGHUP, SIGTERM or SIGINT ends the
  // program. Set where the options are made, so a module reaches the
  // program's policy and not its own copy of it.
  void (*hand_back_before_ending)(void (*)()) = &set_hand_back_before_ending;
};

// Takes the terminal; returns null (with `error` set) when input or output is
// no terminal. The terminal is handed back when the front-end is destroyed.
std::unique_ptr<Frontend> open_terminal(const TerminalOptions& options, std::string& error);

}  // namespace vt::services::terminal
