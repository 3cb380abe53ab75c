#pragma once
// What the commands share: where a data file named on the command line
// lives, loading and saving it through the programs' own reader and atomic
// save, the strict reading of a typed price, and the one sentence of a
// failure.
#include <date/date.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/arguments/arguments.h"
#include "common/pricedata/price_table.h"
#include "services/drives.h"
#include "services/errors.h"

namespace vt::app::commands {

// A failure of a command (exit status 1): one sentence that names the file,
// and the line and column for input.
struct CommandFailure {
  std::string sentence;
};

using arguments::DriveFolders;

// A data file named on the command line: a drive name ("C:FUNDS", drives as
// --drive sets them, by default the folders A to D of the current directory)
// or a host path. `drives`, `drive` and `name` are what the data file
// functions take; `shown` is the file as the user named it.
struct DataFileRef {
  services::Drives drives;
  char drive = 'C';
  std::string name;
  std::string shown;
  // The whole "X:NAME" the drives resolve.
  std::string drive_path() const { return std::string(1, drive) + ":" + name; }
};

// The drives of a command's file names, and its data home: with --data-home
// (`data_home`) the drives A to D are those of the data home, made on its
// first start (said on standard error after `command`), and --drive still
// names other folders.
struct CommandDrives {
  DriveFolders folders;
  std::optional<std::filesystem::path> home;
};
CommandDrives command_drives(const DriveFolders& drives, bool data_home,
                             const std::string& command);

// True for "X:NAME" with X one of A to D and a NAME without '/'.
bool is_drive_name(std::string_view file);

// The file named on the command line; `command` ("vtrutils append") leads
// the notices of its saves on standard error.
DataFileRef locate_file(const std::string& file, const DriveFolders& folders,
                        const std::string& command = "");

// The sentence for a run-time error of the file (missing, no disk, damaged,
// not writable...).
std::string failure_sentence(const DataFileRef& ref, const services::RunError& error);

// Takes the lock of the data file for a read-modify-write (waiting while
// another program saves it): held from before the read until the save is
// done, so that no other program's save comes in between.
services::FileHold lock_file(const DataFileRef& ref);
// Loads the data file; a missing, unreadable or damaged file is a
// CommandFailure. A calendar that does not fit is said on standard error,
// after `command` ("vtrutils export").
common::pricedata::PriceTable load_table(const DataFileRef& ref, std::string_view command);
bool file_exists(const DataFileRef& ref);
// Writes bytes through the atomic save of the drives.
void save_bytes(const DataFileRef& ref, std::string_view bytes);

// A price as typed: an optional sign, digits with at most one point, an
// optional exponent, and nothing else (no comma, no blank); the value is the
// run time's text-to-number conversion of it. Refused (no value, and the
// words of the fault) when it is no number or beyond single precision.
struct TypedPrice {
  std::optional<float> value;
  std::string fault;  // "is not a number", ...
};
TypedPrice price_value(std::string_view text);

// Text from an input (a CSV field, an argument) as a message quotes it: in
// double quotes, cut after kQuotedLength characters (with the whole length
// said), control characters, NUL and DEL as \xNN.
inline constexpr std::size_t kQuotedLength = 40;
std::string quoted_input(std::string_view text);

// The date of a command-line option, written YYYY-MM-DD; another form is a
// UsageError naming `option`.
date::sys_days option_date(std::string_view option, const std::string& text);

}  // namespace vt::app::commands
