#pragma once
// The command lines of the programs and of their commands, read from tables:
// each row names an option, its argument, the check that stores it and its
// help lines, so the usage text, the checks and the tests all come from the
// same rows. The launcher and every command open the same way, through
// read_arguments, and share the rows and checks that are the same for all
// (the --drive and --data-home rows, whole numbers).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::app::arguments {

// Exit statuses of the launcher and the commands.
inline constexpr int kEnded = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadCommandLine = 2;

// A fault of the command line, reported with exit status 2.
struct UsageError {
  std::string message;
};

// The drive folders given with --drive, in the order given.
using DriveFolders = std::vector<std::pair<char, std::string>>;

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

// Stores "X=DIR" (X from A to D, either case, DIR not empty). Throws UsageError.
void store_drive(DriveFolders& drives, const std::string& value);

// The --drive row of a table whose target keeps its drives in `drives`.
template <class Target>
constexpr OptionRow<Target> drive_row(std::string_view help = "drive X is the folder DIR") {
  return {"--drive", "", "X=DIR", help,
          [](Target& target, const std::string& value) { store_drive(target.drives, value); }};
}

// The --data-home row of a table whose target says so in `data_home`: the
// drives A to D and the settings file are those of the data home.
template <class Target>
constexpr OptionRow<Target> data_home_row(
    std::string_view help = "the drives A to D and VTRSETUP.40 of the data folder") {
  return {"--data-home", "", "", help,
          [](Target& target, const std::string&) { target.data_home = true; }};
}

// A whole number from `low` to `high` written in digits alone (no sign, no
// blank), or nothing.
std::optional<int> whole_number(std::string_view text, int low, int high);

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
// "-o VALUE". An argument that is no option goes to `target.*positional`
// when it is given ("--" makes every later argument positional); an unknown
// option, or any positional argument without `positional`, is refused.
// Throws UsageError.
template <class Target>
Target read_arguments(std::span<const OptionRow<Target>> rows, std::span<const std::string> args,
                      std::vector<std::string> Target::*positional = nullptr) {
  Target target;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (options_ended || !looks_like_option(arg)) {
      if (!positional) throw UsageError{"unknown option " + arg};
      (target.*positional).push_back(arg);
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
  return target;
}

template <class Target, std::size_t N>
Target read_arguments(const OptionRow<Target> (&rows)[N], std::span<const std::string> args,
                      std::vector<std::string> Target::*positional = nullptr) {
  return read_arguments(std::span<const OptionRow<Target>>(rows), args, positional);
}

}  // namespace vt::app::arguments
