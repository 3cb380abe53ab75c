#pragma once
// The options of both programs, read from one table: each row names the
// option, its argument, the check that stores it and its help lines, so the
// usage text, the checks and the tests all come from the same rows.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::app {

// Exit statuses of the launcher and the commands.
inline constexpr int kEnded = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadCommandLine = 2;

// A fault of the command line, reported with exit status 2.
struct UsageError {
  std::string message;
};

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
  std::vector<std::pair<char, std::string>> drives;
  std::optional<std::string> printer;
  bool no_graphics = false;
  int key_delay_ms = 0;
  bool square_pixels = false;
  std::optional<std::string> font;
  bool data_home = false;
};

// One option. `argument` is empty for an option without a value. `store`
// checks the value and stores it, throwing UsageError when it is refused.
// `help` is one or more lines, joined by '\n'.
template <class Target>
struct OptionRow {
  std::string_view name;        // "--drive"
  std::string_view short_name;  // "-h", or empty
  std::string_view argument;    // "X=DIR", or empty for a flag
  std::string_view help;
  void (*store)(Target& target, const std::string& value);
};

// The rows of the programs' options, in the order --help lists them.
std::span<const OptionRow<Options>> option_table();

// The help lines of rows, one option per line ("  --drive X=DIR" padded to
// column 23, then its help; further help lines indented as far).
template <class Target>
std::string option_help(std::span<const OptionRow<Target>> rows) {
  constexpr std::size_t kHelpColumn = 22;
  std::string out;
  for (const auto& row : rows) {
    std::string head = "  " + std::string(row.name);
    if (!row.argument.empty()) head += " " + std::string(row.argument);
    head += head.size() < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : "  ";
    std::string_view help = row.help;
    for (bool first = true;; first = false) {
      const std::size_t end = help.find('\n');
      out += first ? head : std::string(kHelpColumn, ' ');
      out += help.substr(0, end);
      out += '\n';
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
  return out;
}

// Whether an argument is meant as an option: "-x" or "--name", but not a
// lone "-" nor a negative number such as "-5" or "-.5".
inline bool looks_like_option(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

// Reads the arguments against the rows: "--name VALUE", "--name=VALUE",
// "-o VALUE". An argument that is no option goes to `positional` when it is
// given ("--" makes every later argument positional); an unknown option, or
// any positional argument without `positional`, is refused. Throws UsageError.
template <class Target>
void parse_rows(std::span<const OptionRow<Target>> rows, std::span<const std::string> args,
                Target& target, void (*positional)(Target&, const std::string&) = nullptr) {
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (options_ended || !looks_like_option(arg)) {
      if (!positional) throw UsageError{"unknown option " + arg};
      positional(target, arg);
      continue;
    }
    if (arg == "--" && positional) {
      options_ended = true;
      continue;
    }
    std::optional<std::string> inline_value;
    if (arg.rfind("--", 0) == 0) {
      const auto equals = arg.find('=');
      if (equals != std::string::npos) {
        inline_value = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
      }
    }
    const OptionRow<Target>* found = nullptr;
    for (const auto& row : rows) {
      if (arg == row.name || (!row.short_name.empty() && arg == row.short_name)) found = &row;
    }
    if (!found) throw UsageError{"unknown option " + args[i]};
    std::string value;
    if (found->argument.empty()) {
      if (inline_value) throw UsageError{arg + " takes no value"};
    } else if (inline_value) {
      value = *inline_value;
    } else {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      value = args[++i];
    }
    found->store(target, value);
  }
}

// The programs' options, with the checks that span options (--headless
// needs --keys, and so on). Throws UsageError.
Options parse_options(std::span<const std::string> args);

// The stores shared with the commands' own tables.
void store_drive(std::vector<std::pair<char, std::string>>& drives, const std::string& value);

}  // namespace vt::app
