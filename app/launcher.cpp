// The command line of both programs: which front-end plays the keyboard and
// the screen, where the drives and the printer are, and the key script of
// the headless mode.
#include "app/launcher.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vtrega4s/program/main_program.h"
#include "services/errors.h"
#include "services/font.h"
#include "services/frontend.h"
#include "services/headless.h"
#include "services/machine.h"
#include "services/program_switch.h"
#include "services/script.h"
#include "vtrutils/utility_program.h"
#ifdef VT_HAVE_TERMINAL
#include "services/terminal/terminal_frontend.h"
#endif
#ifdef VT_HAVE_WINDOW
#include "services/window/window_frontend.h"
#include "vtrega4s/menus/main_loop.h"
#endif

namespace vt::app {

namespace {

namespace fs = std::filesystem;
using services::Frontend;
using services::Machine;

constexpr int kEnded = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

struct Options {
  bool help = false;
  bool headless = false;
  bool window = false;
  bool terminal = false;
  std::optional<std::string> graphics;  // --graphics: sixel, kitty, iterm or symbols
  std::optional<std::string> keys;
  std::string screens = ".";
  std::vector<std::pair<char, std::string>> drives;
  std::optional<std::string> printer;
  bool no_graphics = false;
  int key_delay_ms = 0;
  bool square_pixels = false;
  std::optional<std::string> font;
};

// A fault of the command line, reported with exit status 2.
struct UsageError {
  std::string message;
};

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string usage(const std::string& program) {
  std::ostringstream out;
  out << "Usage: " << program << " [OPTIONS]\n"
      << "\n"
      << "Runs " << program << " in a window, in a terminal, or in the scripted headless mode.\n"
      << "\n"
      << "Options:\n"
      << "  --window            run in a window (fails when no display can be opened)\n"
      << "  --terminal          run in this terminal: text screens in its cells, the\n"
      << "                      graphics pages as an image or in block symbols\n"
      << "  --graphics MODE     how the terminal shows the graphics pages: sixel, kitty,\n"
      << "                      iterm or symbols (default: what the terminal can show)\n"
      << "  --headless          run without a window; needs --keys\n"
      << "  --keys FILE         the key script to play (UTF-8 text; '-' reads standard\n"
      << "                      input); with a window it is played as a demonstration\n"
      << "  --screens DIR       the folder for the snapshots (default: current directory)\n"
      << "  --key-delay MS      the pause between scripted keys in a window\n"
      << "  --drive X=DIR       drive X (A to D) is the folder DIR; by default drive X is\n"
      << "                      the folder X in the current directory, and a drive whose\n"
      << "                      folder does not exist has no disk\n"
      << "  --printer TARGET    the printer LPT1: a file the printouts are appended to\n"
      << "                      (default LPT1.PRN), or |COMMAND, whose standard input\n"
      << "                      receives each printout\n"
      << "  --no-graphics       a machine without the graphics mode\n"
      << "  --square-pixels     square pixels in the window instead of the 4:3 screen\n"
      << "  --font PATH         an 8x14 PSF console font file (gzipped or not), or the\n"
      << "                      folder holding Uni2-VGA14.psf.gz\n"
      << "  --help              this text\n"
      << "\n"
      << "Without --window, --terminal or --headless a window is opened when a display\n"
      << "is there; otherwise, when standard input and output are a terminal, the\n"
      << "programs run in it. The terminal wants at least 80 x 25 characters and is\n"
      << "handed back as it was on every way out (also Ctrl+C and Ctrl+Z).\n"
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
      << "                 digits, '-', '_', '.')\n"
      << "  Every key read, waiting or not, takes the next key of the script. When the\n"
      << "  program reads a key after the last one, the snapshot 'end' is written and\n"
      << "  the run stops with exit status 3. A malformed script is refused before the\n"
      << "  program starts, with its line and column.\n"
      << "\n"
      << "Exit status: 0 the program ended by itself, 1 no display or a run-time\n"
      << "failure, 2 bad command line or key script, 3 the key script ran out.\n";
  return out.str();
}

Options parse_options(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inline_value;
    if (arg.rfind("--", 0) == 0) {
      const auto equals = arg.find('=');
      if (equals != std::string::npos) {
        inline_value = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
      }
    }
    auto value = [&]() -> std::string {
      if (inline_value) return *inline_value;
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    auto no_value = [&] {
      if (inline_value) throw UsageError{arg + " takes no value"};
    };
    if (arg == "--help" || arg == "-h") {
      no_value();
      options.help = true;
    } else if (arg == "--headless") {
      no_value();
      options.headless = true;
    } else if (arg == "--window") {
      no_value();
      options.window = true;
    } else if (arg == "--terminal") {
      no_value();
      options.terminal = true;
    } else if (arg == "--graphics") {
      options.graphics = value();
      const std::string& g = *options.graphics;
      if (g != "sixel" && g != "kitty" && g != "iterm" && g != "symbols") {
        throw UsageError{"--graphics wants sixel, kitty, iterm or symbols"};
      }
    } else if (arg == "--keys") {
      options.keys = value();
    } else if (arg == "--screens") {
      options.screens = value();
      if (options.screens.empty()) throw UsageError{"--screens needs a folder"};
    } else if (arg == "--drive") {
      const std::string spec = value();
      if (spec.size() < 3 || spec[1] != '=') throw UsageError{"--drive wants X=DIR"};
      const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
      if (drive < 'A' || drive > 'D') throw UsageError{"--drive: the drives are A to D"};
      options.drives.emplace_back(drive, spec.substr(2));
    } else if (arg == "--printer") {
      options.printer = value();
      if (options.printer->empty() || *options.printer == "|") {
        throw UsageError{"--printer needs a file or |COMMAND"};
      }
    } else if (arg == "--no-graphics") {
      no_value();
      options.no_graphics = true;
    } else if (arg == "--key-delay") {
      const std::string text = value();
      char* end = nullptr;
      const long ms = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || ms < 0 || ms > 60000) {
        throw UsageError{"--key-delay wants milliseconds from 0 to 60000"};
      }
      options.key_delay_ms = static_cast<int>(ms);
    } else if (arg == "--square-pixels") {
      no_value();
      options.square_pixels = true;
    } else if (arg == "--font") {
      options.font = value();
      std::error_code ec;
      if (!fs::exists(*options.font, ec))
        throw UsageError{"--font: " + *options.font + " is not there"};
    } else {
      throw UsageError{"unknown option " + args[i]};
    }
  }
  if (options.help) return options;
  if (options.headless && options.window) {
    throw UsageError{"--headless and --window exclude each other"};
  }
  if (options.headless && !options.keys) throw UsageError{"--headless needs --keys FILE"};
  if (options.terminal && (options.headless || options.window)) {
    throw UsageError{"--terminal excludes --headless and --window"};
  }
  if (options.terminal && options.keys) {
    throw UsageError{"--keys plays in the window or with --headless, not with --terminal"};
  }
  return options;
}

std::string read_script(const std::string& file) {
  std::string text;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw UsageError{"the key script cannot be read from standard input"};
    return text;
  }
  std::error_code ec;
  if (fs::is_directory(file, ec)) throw UsageError{"the key script " + file + " is a folder"};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError{"the key script " + file + " cannot be read"};
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw UsageError{"the key script " + file + " cannot be read"};
  return text;
}

bool display_available() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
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
    terminal.graphics =
        services::parse_terminal_graphics(*options.graphics).value_or(terminal.graphics);
  }
  return services::open_terminal(terminal, error);
#else
  if (options.terminal) error = "this build has no terminal front-end";
  return nullptr;
#endif
}

}  // namespace

int launch(int argc, char** argv, const std::string& first_program) {
  const std::string name = lower(first_program);
  Options options;
  std::vector<services::ScriptStep> script;
  try {
    options = parse_options(argc, argv);
    if (options.help) {
      std::cout << usage(name);
      return kEnded;
    }
    if (options.keys) {
      const std::string text = read_script(*options.keys);
      try {
        script = services::parse_script(text);
      } catch (const services::ScriptError& e) {
        throw UsageError{"key script " + *options.keys + ": " + e.what()};
      }
    }
    if (options.keys) {
      std::error_code ec;
      fs::create_directories(options.screens, ec);
      if (!fs::is_directory(options.screens, ec)) {
        throw UsageError{"the snapshot folder " + options.screens + " cannot be made"};
      }
    }
  } catch (const UsageError& e) {
    std::cerr << name << ": " << e.message << "\n"
              << "Run " << name << " --help for the options.\n";
    return kBadCommandLine;
  }

  try {
    if (options.font) services::set_font_path(*options.font);

    std::unique_ptr<Frontend> frontend;
    if (options.headless) {
      frontend = std::make_unique<services::HeadlessFrontend>(std::move(script), options.screens);
    } else {
      std::string error;
#ifdef VT_HAVE_WINDOW
      if (!options.terminal && (options.window || display_available())) {
        services::WindowOptions window;
        window.square_pixels = options.square_pixels;
        window.key_delay_ms = options.key_delay_ms;
        window.play_script = options.keys.has_value();
        window.script = std::move(script);
        window.snapshot_folder = options.screens;
        frontend = services::open_window(window, error);
      }
#else
      error = "this build has no window";
#endif
      if (!frontend) {
        std::string terminal_error;
        frontend = make_terminal_frontend(options, terminal_error);
        if (!frontend && options.terminal) {
          std::cerr << name << ": the terminal cannot be used (" << terminal_error
                    << "); run with --headless --keys FILE to use the scripted mode.\n";
          return kFailed;
        }
      }
      if (!frontend) {
        // One sentence that names the way out: the scripted mode.
        if (options.window) {
          std::cerr << name << ": the window could not be opened"
                    << (error.empty() ? "" : " (" + error + ")")
                    << "; run with --headless --keys FILE to use the scripted mode.\n";
        } else {
          std::cerr << name
                    << ": no display could be opened; run with --headless --keys FILE to use "
                       "the scripted mode.\n";
        }
        return kFailed;
      }
    }

    Machine machine(*frontend);
    for (const auto& [drive, folder] : options.drives) machine.drives.set_folder(drive, folder);
    if (options.printer) machine.printer.set_target(*options.printer);
    machine.display.set_graphics_available(!options.no_graphics);

    services::ProgramSwitch programs;
    programs.add("VTREGA4S", menus::run_main_program);
    programs.add("VTRUTILS", utilities::run_utility_program);
    machine.program_exists = [&programs](const std::string& program) {
      return programs.has(program);
    };
    try {
      programs.run(machine, first_program);
    } catch (const services::SessionEnd& end) {
      return end.exit_status();
    }
    return kEnded;
  } catch (const services::SessionEnd& end) {
    return end.exit_status();
  } catch (const services::RunError& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return kFailed;
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace vt::app
