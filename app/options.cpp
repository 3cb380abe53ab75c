// The table of the programs' options and the checks of each value.
#include "app/options.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace vt::app {

namespace {

using arguments::OptionRow;
using arguments::UsageError;

// The store_ functions are the handlers named in kRows. All share one signature, so those of plain
// switches leave the value unnamed and just set their flag.
void store_help(Options& o, const std::string&) {
  o.help = true;
}
void store_version(Options& o, const std::string&) {
  o.version = true;
}
void store_window(Options& o, const std::string&) {
  o.window = true;
}
void store_terminal(Options& o, const std::string&) {
  o.terminal = true;
}
// [ADDRESS:]PORT, an IPv6 address in brackets ("[::1]:8080"); the address
// itself is checked when it is listened on.
void store_web(Options& o, const std::string& v) {
  // Made once because every refusal below gives the same sentence. Options is written only after
  // the last check, so a refused value leaves it as it was.
  const UsageError bad{"--web wants [ADDRESS:]PORT, a port from 0 to 65535"};
  std::string address = o.web_address;
  std::string port = v;
  // The last colon is the one before the port, since an IPv6 address has colons of its own:
  // "[::1]:8080" splits into "[::1]" and "8080".
  const std::size_t colon = v.rfind(':');
  if (colon != std::string::npos) {
    address = v.substr(0, colon);
    port = v.substr(colon + 1);
    // The brackets only delimit, so "[::1]" is stored as "::1". Without them "::1:8080" leaves
    // "::1", whose colon gets it refused; so is "[::1]" without a port, which splits into "[:" and
    // "1]".
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
      address = address.substr(1, address.size() - 2);
    } else if (address.find(':') != std::string::npos) {
      throw bad;  // an IPv6 address wants its brackets
    }
    // Catches ":8080" and "[]:8080": an empty address does not fall back to the default.
    if (address.empty()) throw bad;
  }
  // Five characters hold any port and keep the number at 99999 or less, so strtol cannot overflow.
  // Leading zeros count: "000080" is refused.
  if (port.empty() || port.size() > 5) throw bad;
  // strtol alone would take leading blanks or a sign and stop quietly at trailing letters, so each
  // character must be a digit first.
  for (char c : port) {
    if (c < '0' || c > '9') throw bad;
  }
  const long number = std::strtol(port.c_str(), nullptr, 10);
  if (number > 65535) throw bad;
  o.web = true;
  o.web_address = address;
  o.web_port = static_cast<int>(number);
}
void store_headless(Options& o, const std::string&) {
  o.headless = true;
}
void store_no_graphics(Options& o, const std::string&) {
  o.no_graphics = true;
}
void store_square_pixels(Options& o, const std::string&) {
  o.square_pixels = true;
}
// Kept unread: load_script opens the file, or standard input for "-". That the optional holds a
// value is what parse_options tests.
void store_keys(Options& o, const std::string& v) {
  o.keys = v;
}

// The folder is not touched here; load_script creates it, and only when there is a key script.
void store_screens(Options& o, const std::string& v) {
  if (v.empty()) throw UsageError{"--screens needs a folder"};
  o.screens = v;
}

void store_key_delay(Options& o, const std::string& v) {
  const std::optional<int> ms = arguments::whole_number(v, 0, 60000);
  if (!ms) throw UsageError{"--key-delay wants milliseconds from 0 to 60000"};
  o.key_delay_ms = *ms;
}

// A leading '|' marks a command, so a lone "|" names none and is refused, while "|lpr" passes.
void store_printer(Options& o, const std::string& v) {
  if (v.empty() || v == "|") throw UsageError{"--printer needs a file or |COMMAND"};
  o.printer = v;
}

// A font file that is missing is one that cannot be read: the font loader
// says so in one sentence, with status 1, as for any other unusable font.
void store_font(Options& o, const std::string& v) {
  if (v.empty()) throw UsageError{"--font needs a file or a folder"};
  o.font = v;
}

// The case of the word does not matter: "Kitty" and "KITTY" both match. The cast to unsigned char
// is needed because tolower is undefined for negative char values.
void store_graphics(Options& o, const std::string& v) {
  std::string word;
  for (char c : v) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "sixel") {
    o.graphics = TerminalGraphics::Sixel;
  } else if (word == "kitty") {
    o.graphics = TerminalGraphics::Kitty;
  } else if (word == "iterm") {
    o.graphics = TerminalGraphics::Iterm;
  } else if (word == "symbols") {
    o.graphics = TerminalGraphics::Symbols;
  } else if (word == "blocks") {
    o.graphics = TerminalGraphics::Blocks;
  } else {
    throw UsageError{"--graphics wants sixel, kitty, iterm, symbols or blocks"};
  }
}

// The order here is the order of --help. Long help texts carry their own line breaks, so a changed
// text must be wrapped by hand.
constexpr OptionRow<Options> kRows[] = {
    {"--window", "", "", "run in a window (fails when no display can be opened)", store_window},
    {"--terminal", "", "", "run in the terminal this program was started from", store_terminal},
    {"--web", "", "[ADDR:]PORT",
     "serve the screen to a web browser on PORT (0: any free\n"
     "one) of 127.0.0.1, or of ADDR (0.0.0.0 opens it to the\n"
     "network); prints the address to open on standard error",
     store_web},
    {"--headless", "", "", "run without a window; needs --keys", store_headless},
    {"--keys", "", "FILE",
     "the key script to play (UTF-8 text; '-' reads standard\n"
     "input); with a window it is played as a demonstration",
     store_keys},
    {"--screens", "", "DIR", "the folder for the snapshots (default: current directory)",
     store_screens},
    {"--key-delay", "", "MS", "the pause between scripted keys in a window (0 to 60000)",
     store_key_delay},
    arguments::data_home_row<Options>("keep the drives A to D, VTRSETUP.40 and LPT1.PRN in\n"
                                      "$XDG_DATA_HOME/valtrend (default ~/.local/share/valtrend),\n"
                                      "made with empty drives and the default settings on the\n"
                                      "first start; the desktop entry starts the program so"),
    arguments::drive_row<Options>("drive X (A to D) is the folder DIR; by default drive X is\n"
                                  "the folder X in the current directory, and a drive whose\n"
                                  "folder does not exist has no disk"),
    {"--printer", "", "TARGET",
     "the printer LPT1: a file the printouts are appended to\n"
     "(default LPT1.PRN), or |COMMAND, whose standard input\n"
     "receives each printout",
     store_printer},
    {"--no-graphics", "", "", "a machine without the graphics mode", store_no_graphics},
    {"--graphics", "", "MODE",
     "how the terminal shows the graphics screen: sixel, kitty,\n"
     "iterm, symbols (Braille dots) or blocks",
     store_graphics},
    {"--square-pixels", "", "", "square pixels in the window instead of the 4:3 screen",
     store_square_pixels},
    {"--font", "", "PATH",
     "an 8x14 PSF console font file (gzipped or not), or the\n"
     "folder holding Uni2-VGA14.psf.gz",
     store_font},
    {"--version", "", "", "the program's name and version", store_version},
    {"--help", "-h", "", "this text", store_help},
};

}  // namespace

// The span points into kRows, which lives as long as the program, so callers may keep it.
std::span<const OptionRow<Options>> option_table() {
  return kRows;
}

Options parse_options(std::span<const std::string> args) {
  Options options = arguments::read_arguments(option_table(), args);
  // Returns before the checks across options, so "--headless --help" still prints the help instead
  // of asking for --keys.
  if (options.help || options.version) return options;
  // Each flag counts as 0 or 1: --window with --web gives 2 and is refused. A sum of 0 is allowed,
  // and create_frontend then chooses by the display and the terminal.
  const int front_ends =
      int{options.headless} + int{options.window} + int{options.terminal} + int{options.web};
  if (front_ends > 1) {
    throw UsageError{"--headless, --window, --terminal and --web exclude each other"};
  }
  // create_web is given no script, so the keys would be read and never played.
  if (options.web && options.keys) {
    throw UsageError{"--keys plays in the window or with --headless, not with --web"};
  }
  // The headless front-end is built from the script, its source of keys.
  if (options.headless && !options.keys) throw UsageError{"--headless needs --keys FILE"};
  if (options.terminal && options.keys) {
    throw UsageError{"--keys plays in the window or with --headless, not with --terminal"};
  }
  return options;
}

}  // namespace vt::app
