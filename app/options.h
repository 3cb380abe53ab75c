#pragma once
// The options of both programs, read from one table (see
// app/arguments/arguments.h).
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/arguments/arguments.h"

namespace vt::app {

// The picture protocol of the terminal front-end.
enum class TerminalGraphics { Sixel, Kitty, Iterm, Symbols, Blocks };

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool window = false;
  bool terminal = false;
  // --web [ADDRESS:]PORT: the address to listen on (loopback unless given)
  // and the port (0: any free one).
  bool web = false;
  std::string web_address = "127.0.0.1";
  int web_port = 0;
  std::optional<TerminalGraphics> graphics;
  std::optional<std::string> keys;
  std::string screens = ".";
  arguments::DriveFolders drives;
  std::optional<std::string> printer;
  bool no_graphics = false;
  int key_delay_ms = 0;
  bool square_pixels = false;
  std::optional<std::string> font;
  bool data_home = false;
};

// The rows of the programs' options, in the order --help lists them.
std::span<const arguments::OptionRow<Options>> option_table();

// The programs' options, with the checks that span options (--headless
// needs --keys, and so on). Throws arguments::UsageError.
Options parse_options(std::span<const std::string> args);

}  // namespace vt::app
