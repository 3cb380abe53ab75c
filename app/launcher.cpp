// The command line of both programs: which front-end plays the keyboard and
// the screen, where the drives and the printer are, and the key script of
// the headless mode.
#include "app/launcher.h"

#include <malloc.h>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/arguments/data_home.h"
#include "app/commands/commands.h"
#include "app/options.h"
#include "common/program_names.h"
#include "services/drives.h"
#include "services/errors.h"
#include "services/font.h"
#include "services/frontend.h"
#include "services/headless.h"
#include "services/machine.h"
#include "services/program_switch.h"
#include "services/script.h"
#include "services/signals.h"
#include "services/text_out.h"
#include "vtrega4s/menus/main_loop.h"
#include "vtrutils/utility_program.h"
#ifdef VT_HAVE_TERMINAL
#include "services/terminal_module.h"
#endif
#ifdef VT_HAVE_WINDOW
#include "services/window_module.h"
#endif
#ifdef VT_HAVE_WEB
#include "services/web_module.h"
#endif

namespace vt::app {

namespace {

using arguments::DataHome;
using arguments::kBadCommandLine;
using arguments::kEnded;
using arguments::kFailed;
using arguments::UsageError;

namespace fs = std::filesystem;
using services::Frontend;
using services::Machine;

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The one line on what the program is, first in --help.
std::string what_it_is(const std::string& program) {
  if (program == "vtrutils") {
    return "vtrutils: the data file utilities of Valtrend EGA 4.2s, a closing-price tracker\n";
  }
  return "vtrega4s: Valtrend EGA 4.2s, a tracker of the closing prices of stocks and funds\n";
}

std::string usage(const std::string& program) {
  services::Text out;
  out << what_it_is(program) << "\n"
      << "Usage: " << program << " [OPTIONS]\n"
      << "       " << program << " COMMAND ARGUMENTS...\n"
      << "\n"
      << "Runs " << program << " in a window, in a terminal, in a web browser (--web), or in\n"
      << "the scripted headless mode.\n"
      << "In the window, F11 toggles full screen and F12 saves a picture of the\n"
      << "screen as a PNG file in the current directory.\n"
      << "\n"
      << "Options:\n"
      << arguments::option_help(option_table()) << "\n"
      << "Without --window, --terminal or --headless a window is opened when a\n"
      << "display is there; otherwise, when standard input and output are a\n"
      << "terminal, the programs run in it. The terminal wants at least 80 x 25\n"
      << "characters and is handed back as it was on every way out.\n"
      << "\n"
      << "With --web PORT the screen is served to a web browser: the program prints\n"
      << "the address to open, http://127.0.0.1:PORT/?token=TOKEN, on standard\n"
      << "error, and runs until it ends or is stopped by a signal; a page that goes\n"
      << "away does not end it. It listens on the loopback address alone unless an\n"
      << "address is given: --web 0.0.0.0:PORT exposes it to the network, where the\n"
      << "token travels in clear. From another machine, use an SSH tunnel\n"
      << "(ssh -L PORT:127.0.0.1:PORT HOST) or a reverse proxy with TLS.\n"
      << "\n"
      << commands::commands_help(program) << "\n"
      << "Keys:\n"
      << "  The menus move their bar with the arrow keys or a digit; Enter confirms.\n"
      << "  On a fund's price chart I shows its indicator page, L starts the line\n"
      << "  cursor (also from the indicator page) and Enter goes on to the next fund.\n"
      << "  The line cursor is a vertical line on a day, read out at the bottom with\n"
      << "  that day's price, and a horizontal line; where they cross is the point:\n"
      << "    Left Right (4 6)  the vertical line a step back or on (round at the edges)\n"
      << "    Up Down (8 2)     the horizontal line a step up or down (1 pixel when fine)\n"
      << "    + -               the step one day longer (to 50 pixels) or shorter\n"
      << "    PgDn PgUp (3 9)   fine moves of the horizontal line on, off\n"
      << "    P                 marks the point, which becomes the anchor\n"
      << "    D                 a dotted line from the anchor to the point, the new anchor\n"
      << "    E                 the dotted line from the anchor to the point, extended by\n"
      << "                      its own length at both ends\n"
      << "    H V               a solid horizontal or vertical line through the point\n"
      << "    Alt-B Alt-S       a buy or sell marker at the point (again: taken away)\n"
      << "    B I Enter         back to the price chart, the indicator page, the next fund\n"
      << "\n"
      << "Key scripts:\n"
      << "  Every character is the key that types it (code page 437). Line breaks are\n"
      << "  ignored; a line whose first character is '#' is a comment. Named keys and\n"
      << "  directives stand between '<' and '>', names in any case:\n"
      << "    <Enter> <Esc> <Tab> <Backspace> <Space> <lt> (a literal '<')\n"
      << "    <Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del>\n"
      << "    <F1> ... <F10>  <Alt-A> ... <Alt-Z>\n"
      << "    <snap NAME>  writes NAME.txt, NAME.attr and NAME.png of the screen as it\n"
      << "                 stands when the program next reads a key (NAME: letters,\n"
      << "                 digits, '-', '_', '.', at most 250 of them)\n"
      << "  Every key read, waiting or not, takes the next key of the script. When the\n"
      << "  program reads a key after the last one, the snapshot 'end' is written and\n"
      << "  the run stops with exit status 3. A malformed script is refused before the\n"
      << "  program starts, with its line and column.\n"
      << "\n"
      << "Exit status: 0 the program ended by itself, 1 no display or a run-time\n"
      << "failure, 2 bad command line or key script, 3 the key script ran out.\n";
  return out.str();
}

// More than any key script a person or a program writes; a script read from
// a FIFO or standard input may come from anywhere (a link to /dev/zero), so
// the reader stops there rather than fill the memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// The bytes of the descriptor to its end, or nothing when it holds more than
// kMaxScriptBytes; `failed` is set when a read fails.
std::optional<std::string> read_bounded(int fd, bool& failed) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) return text;
    if (text.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string read_script(const std::string& file) {
  if (file == "-") {
    bool failed = false;
    const auto text = read_bounded(0, failed);
    if (failed) throw UsageError{"the key script cannot be read from standard input"};
    if (!text) throw UsageError{"the key script on standard input is larger than 64 MiB"};
    return *text;
  }
  std::error_code ec;
  if (fs::is_directory(file, ec)) throw UsageError{"the key script " + file + " is a folder"};
  // Read as the data files are: a FIFO or a device (which could hold the
  // start for ever, or never end) is refused at once; standard input is "-".
  const fs::file_status status = fs::status(file, ec);
  if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
    throw UsageError{"the key script " + file +
                     " is not a regular file (a FIFO or a device); give - to read the keys from "
                     "standard input"};
  }
  if (!ec && fs::is_regular_file(status) && fs::file_size(file, ec) > kMaxScriptBytes) {
    throw UsageError{"the key script " + file + " is larger than 64 MiB"};
  }
  try {
    return services::read_regular_file(file, file, kMaxScriptBytes);
  } catch (const services::RunError&) {
    throw UsageError{"the key script " + file + " cannot be read"};
  }
}

// Whether a window may open: this build has the window and a display is
// named.
bool display_available() {
#ifdef VT_HAVE_WINDOW
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
#else
  return false;
#endif
}

// The key script of --keys, parsed; empty without --keys. Throws UsageError.
std::vector<services::ScriptStep> load_script(const Options& options) {
  if (!options.keys) return {};
  const std::string text = read_script(*options.keys);
  std::vector<services::ScriptStep> script;
  try {
    script = services::parse_script(text);
  } catch (const services::ScriptError& e) {
    throw UsageError{"key script " + *options.keys + ": " + e.what()};
  }
  std::error_code ec;
  fs::create_directories(options.screens, ec);
  if (!fs::is_directory(options.screens, ec)) {
    throw UsageError{"the snapshot folder " + options.screens + " cannot be made"};
  }
  return script;
}

// The font the screen is drawn with: --font, else the one built in. Throws
// std::runtime_error, with one sentence, when the --font file cannot be used.
services::Font load_font(const Options& options) {
  return options.font ? services::load_font(*options.font) : services::vga_font();
}

// The window front-end, or nullptr with `error` saying why it could not be
// opened (also when this build has no window).
std::unique_ptr<Frontend> create_window(const Options& options,
                                        std::vector<services::ScriptStep> script,
                                        std::string& error) {
#ifdef VT_HAVE_WINDOW
  services::WindowOptions window;
  window.square_pixels = options.square_pixels;
  window.key_delay_ms = options.key_delay_ms;
  window.play_script = options.keys.has_value();
  window.script = std::move(script);
  window.snapshot_folder = options.screens;
  return services::open_window_module(window, error);
#else
  (void)options;
  (void)script;
  error = "this build has no window";
  return nullptr;
#endif
}

// The terminal front-end, for --terminal and for a run without a display
// whose standard input and output are a terminal. Null when it is not to be
// used or cannot be opened (`error` then says why, when it was asked for).
std::unique_ptr<Frontend> make_terminal_frontend(const Options& options, std::string& error) {
#ifdef VT_HAVE_TERMINAL
  const bool wanted =
      options.terminal || (!options.window && !options.keys && services::terminal_available());
  if (!wanted) return nullptr;
  services::TerminalOptions terminal;
  if (options.graphics) {
    switch (*options.graphics) {
      case TerminalGraphics::Sixel:
        terminal.graphics = services::TerminalGraphics::Sixel;
        break;
      case TerminalGraphics::Kitty:
        terminal.graphics = services::TerminalGraphics::Kitty;
        break;
      case TerminalGraphics::Iterm:
        terminal.graphics = services::TerminalGraphics::Iterm;
        break;
      case TerminalGraphics::Symbols:
        terminal.graphics = services::TerminalGraphics::Symbols;
        break;
      case TerminalGraphics::Blocks:
        terminal.graphics = services::TerminalGraphics::Blocks;
        break;
    }
  }
  return services::open_terminal_module(terminal, error);
#else
  if (options.terminal) error = "this build has no terminal front-end";
  return nullptr;
#endif
}

// The browser front-end of --web, offering `printer` (the printer's target)
// for download; null after the one sentence on standard error that says why
// it could not be started.
std::unique_ptr<Frontend> create_web(const std::string& name, const Options& options,
                                     const std::string& printer) {
  std::string error;
#ifdef VT_HAVE_WEB
  services::WebOptions web;
  web.address = options.web_address;
  web.port = options.web_port;
  // The printer file the page offers; none when the printer is a command.
  if (!printer.empty() && printer.front() != '|') web.printer_file = printer;
  std::unique_ptr<Frontend> frontend = services::open_web_module(web, error);
  if (frontend) return frontend;
#else
  (void)options;
  (void)printer;
  error = "this build has no browser front-end";
#endif
  services::standard_error() << name << ": the page could not be served (" << error
                             << "); run with --headless --keys FILE to use the scripted mode.\n";
  return nullptr;
}

// The front-end the options ask for; nullptr after the one sentence on
// standard error that says why none could be made.
std::unique_ptr<Frontend> create_frontend(const std::string& name, const Options& options,
                                          const std::string& printer,
                                          std::vector<services::ScriptStep> script) {
  if (options.headless) {
    return std::make_unique<services::HeadlessFrontend>(std::move(script), options.screens);
  }
  if (options.web) return create_web(name, options, printer);
  std::string error;
  std::unique_ptr<Frontend> frontend;
  if (!options.terminal && (options.window || display_available())) {
    frontend = create_window(options, std::move(script), error);
  }
  if (frontend) return frontend;
  if (!options.window) {
    // --terminal, or no display: the terminal the program was started from.
    std::string terminal_error;
    frontend = make_terminal_frontend(options, terminal_error);
    if (frontend) return frontend;
    if (options.terminal) {
      services::standard_error()
          << name << ": the terminal cannot be used (" << terminal_error
          << "); run with --headless --keys FILE to use the scripted mode.\n";
      return nullptr;
    }
  }
  // One sentence that names the way out: the scripted mode.
  if (options.window) {
    services::standard_error() << name << ": the window could not be opened"
                               << (error.empty() ? "" : " (" + error + ")")
                               << "; run with --headless --keys FILE to use the scripted mode.\n";
  } else {
    services::standard_error()
        << name
        << ": no display could be opened; run with --headless --keys FILE to use "
           "the scripted mode.\n";
  }
  return nullptr;
}

// The printer's target: --printer, else LPT1.PRN in the data home or in the
// current directory.
std::string printer_target(const Options& options, const std::optional<DataHome>& home) {
  if (options.printer) return *options.printer;
  return home ? (home->folder / "LPT1.PRN").string() : "LPT1.PRN";
}

// Runs the programs on the machine until they end; returns the exit status.
int run_programs(Frontend& frontend, const services::Font& font, const Options& options,
                 const std::optional<DataHome>& home, const std::string& first_program) {
  Machine machine(frontend, font);
  if (home) {
    for (char drive = 'A'; drive <= 'D'; ++drive) {
      machine.drives.set_folder(drive, home->folder / std::string(1, drive));
    }
    machine.drives.set_current_folder(home->folder);
  }
  machine.printer.set_target(printer_target(options, home));
  for (const auto& [drive, folder] : options.drives) machine.drives.set_folder(drive, folder);
  if (home && home->made) {
    machine.notice(arguments::data_home_made_notice(*home));
  }
  machine.display.set_graphics_available(!options.no_graphics);

  services::ProgramSwitch programs;
  programs.add(common::kMainProgramName, vtrega4s::menus::run_main_program);
  programs.add(common::kUtilityProgramName, vtrutils::run_utility_program);
  machine.program_exists = [&programs](const std::string& program) {
    return programs.has(program);
  };
  try {
    programs.run(machine, first_program);
  } catch (const services::SessionEnd& end) {
    return end.exit_status();
  }
  return kEnded;
}

// Writes `text` (the usage text, the version) on standard output: 0, or 1
// after a sentence on standard error when it could not be written (a full
// disk, a closed pipe).
int print_out(const std::string& name, const std::string& what, const std::string& text) {
  if (services::write_text(1, text)) return kEnded;
  services::standard_error() << name << ": the " << what
                             << " could not be written to standard output\n";
  return kFailed;
}

}  // namespace

int launch(int argc, char** argv, const std::string& first_program) {
  services::install_signal_handling();
  // Memory freed is kept for the next picture instead of going back to the
  // system after each one; a run's heap stays under a megabyte.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
  const std::string name = lower(first_program);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto status = commands::run_command(name, args)) return *status;

  Options options;
  std::vector<services::ScriptStep> script;
  try {
    options = parse_options(args);
    if (options.help) return print_out(name, "usage text", usage(name));
    if (options.version) {
      return print_out(name, "version", name + " " + common::kVersionText + "\n");
    }
    script = load_script(options);
  } catch (const UsageError& e) {
    services::standard_error() << name << ": " << e.message << "\n"
                               << "Run " << name << " --help for the options.\n";
    return kBadCommandLine;
  }

  try {
    const services::Font font = load_font(options);
    std::optional<DataHome> home;
    if (options.data_home) home = arguments::open_data_home();
    std::unique_ptr<Frontend> frontend =
        create_frontend(name, options, printer_target(options, home), std::move(script));
    if (!frontend) return kFailed;
    return run_programs(*frontend, font, options, home, first_program);
  } catch (const services::SessionEnd& end) {
    return end.exit_status();
  } catch (const services::RunError& e) {
    services::standard_error() << name << ": " << e.what() << "\n";
    return kFailed;
  } catch (const std::exception& e) {
    services::standard_error() << name << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace vt::app
