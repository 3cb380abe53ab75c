// Data files named on the command line, loaded and saved through the
// programs' own reader and atomic save.
#include "app/commands/command_support.h"

#include <cmath>

#include "app/arguments/arguments.h"
#include "app/arguments/data_home.h"
#include "common/pricedata/calendar.h"
#include "common/pricedata/data_file.h"
#include "common/pricedata/records.h"
#include "services/numform.h"
#include "services/text_out.h"

namespace vt::app::commands {

using arguments::OptionRow;
using arguments::UsageError;

namespace fs = std::filesystem;
using services::RunError;
namespace err = services::err;

CommandDrives command_drives(const DriveFolders& drives, bool data_home,
                             const std::string& command) {
  CommandDrives out;
  if (data_home) {
    const arguments::DataHome home = arguments::open_data_home();
    if (home.made)
      services::standard_error() << command << ": " << arguments::data_home_made_notice(home)
                                 << "\n";
    for (char drive = 'A'; drive <= 'D'; ++drive) {
      // With the home folder /h/vt, drive A becomes /h/vt/A.
      out.folders.emplace_back(drive, (home.folder / std::string(1, drive)).string());
    }
    // Left empty without --data-home; charts_command reads this to choose where its default
    // settings file lies.
    out.home = home.folder;
  }
  // Later folders of a drive stand over earlier ones.
  out.folders.insert(out.folders.end(), drives.begin(), drives.end());
  return out;
}

// At least one character must follow the colon, so "C:" alone counts as a host path, and so does
// "C:sub/FUNDS" because of its slash.
bool is_drive_name(std::string_view file) {
  if (file.size() < 3 || file[1] != ':') return false;
  const char drive = file[0];
  if (!((drive >= 'A' && drive <= 'D') || (drive >= 'a' && drive <= 'd'))) return false;
  return file.find('/') == std::string_view::npos;
}

// A drive name is resolved through `folders`; a host path ignores them. Either way the result is a
// drive letter and a name, so the other functions here need not tell the two apart.
DataFileRef locate_file(const std::string& file, const DriveFolders& folders,
                        const std::string& command) {
  DataFileRef ref;
  ref.shown = file;
  // A name on the command line is the host's bytes: "café" names café.
  ref.drives.set_host_names(true);
  if (!command.empty()) {
    // The lambda keeps its own copy of `command`, because the drive set is returned inside `ref`
    // and outlives the parameter. With an empty `command` no notice handler is set.
    ref.drives.set_notice([command](std::string_view text) {
      services::standard_error() << command << ": " << text << "\n";
    });
  }
  if (is_drive_name(file)) {
    for (const auto& [drive, folder] : folders) ref.drives.set_folder(drive, folder);
    // Clearing bit 0x20 makes an ASCII letter upper case: 'c' (0x63) becomes 'C' (0x43). This
    // holds only because is_drive_name has already limited the character to a letter.
    ref.drive = static_cast<char>(file[0] & ~0x20);
    ref.name = file.substr(2);
    // Must follow the setting of drive and name, since drive_path() is put together from both.
    ref.drives.name_in_messages(ref.drive_path(), ref.shown);
    return ref;
  }
  // A host path: its folder stands in as drive C of a drive set of its own.
  const fs::path path(file);
  // "data/FUNDS" gives the folder "data" and the path "C:FUNDS"; a bare "FUNDS" has no parent, so
  // the current directory stands in.
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  ref.drives.set_folder('C', folder);
  ref.drive = 'C';
  ref.name = path.filename().string();
  ref.drives.name_in_messages(ref.drive_path(), ref.shown);
  return ref;
}

std::string failure_sentence(const DataFileRef& ref, const RunError& error) {
  const fs::path folder = ref.drives.folder(ref.drive);
  switch (error.code()) {
    case err::kFileNotFound:
      return "the file " + ref.shown + " does not exist";
    case err::kDiskNotReady:
      // The user who typed a drive letter may not know which folder it stands for, so this
      // sentence names both.
      if (is_drive_name(ref.shown)) {
        return std::string("drive ") + ref.drive + " is the folder " + folder.string() +
               ", which does not exist (" + ref.shown + ")";
      }
      return "the folder " + folder.string() + " of " + ref.shown + " does not exist";
    case err::kBadFileName:
      return ref.shown + " is not a usable file name";
    case err::kDiskFull:
      return ref.shown + " cannot be saved: " +
             (error.reason().empty() ? "no space is left on the disk" : error.reason());
    case err::kPermissionDenied:
      return ref.shown + " cannot be written: permission denied";
    case err::kFileInUse:
      return "another program is using " + ref.shown + " (waited " +
             std::to_string(services::kLockWait.count() / 1000) +
             " seconds for it to finish); nothing was saved";
    case err::kBadLayout: {
      // The screen shows the fault and its place on two lines; a command's
      // failure is one line.
      std::string sentence = error.what();
      // The search resumes at the replaced position; "; " holds no newline, so each pass removes
      // one and the loop ends. "a\nb" becomes "a; b".
      for (std::size_t at = sentence.find('\n'); at != std::string::npos;
           at = sentence.find('\n', at)) {
        sentence.replace(at, 1, "; ");
      }
      return sentence;
    }
    default:
      // The drives name the file as the command line did (locate_file).
      return error.what();
  }
}

common::pricedata::PriceTable load_table(const DataFileRef& ref, std::string_view command) {
  common::pricedata::PriceTable table;
  try {
    const std::string bytes = ref.drives.read_file(ref.drive_path());
    // A returned notice does not stop the load: it is printed and the table is still used. Only a
    // RunError from the read or the parse becomes a CommandFailure.
    if (const auto notice = common::pricedata::parse_data_file(bytes, ref.shown, table)) {
      services::standard_error() << command << ": " << *notice << "\n";
    }
  } catch (const RunError& e) {
    throw CommandFailure{failure_sentence(ref, e)};
  }
  table.file_name = ref.name;
  return table;
}

// Keep the returned hold in a named variable until the save is done, as append_command does; a
// discarded result would be destroyed at the end of its statement.
services::FileHold lock_file(const DataFileRef& ref) {
  try {
    return ref.drives.lock(ref.drive_path());
  } catch (const RunError& e) {
    throw CommandFailure{failure_sentence(ref, e)};
  }
}

// False means only that the file is absent; a RunError during the check becomes a CommandFailure
// instead of passing for a missing file.
bool file_exists(const DataFileRef& ref) {
  try {
    return ref.drives.exists(ref.drive_path());
  } catch (const RunError& e) {
    throw CommandFailure{failure_sentence(ref, e)};
  }
}

void save_bytes(const DataFileRef& ref, std::string_view bytes) {
  try {
    ref.drives.write_file(ref.drive_path(), bytes);
  } catch (const RunError& e) {
    throw CommandFailure{failure_sentence(ref, e)};
  }
}

// The form is checked first, so a failed conversion afterwards can be reported as out of range.
// The fault is worded to follow a subject, as in: the price "1,5" for fund 2 of FUNDS is not a
// number. The sign is not judged here; append_command itself refuses values of 0 or below.
TypedPrice price_value(std::string_view text) {
  if (!common::pricedata::is_number_form(text)) return {std::nullopt, "is not a number"};
  if (const auto value = services::text_to_single(text)) return {*value, ""};
  return {std::nullopt, "is beyond single precision (at most 3.402823E+38)"};
}

std::string quoted_input(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  std::size_t shown = 0;  // characters, a UTF-8 sequence counting once
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool continues = (c & 0xC0) == 0x80;
    // Stops only where a new character begins, so the continuation bytes of the last one shown are
    // still copied and no UTF-8 sequence is cut in half.
    if (!continues && shown == kQuotedLength) break;
    if (!continues) ++shown;
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      // The high half of the byte comes first: a tab (0x09) is written \x09. It still counts as
      // one character, so the output can be longer than kQuotedLength.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out += "\"";
  // Bytes are left over only when the loop stopped early. The dots go in before the closing quote:
  // 41 letters give the first 40, then ..." (41 bytes in all), while exactly 40 are quoted whole.
  if (i < text.size()) out.insert(out.size() - 1, "...");
  if (i < text.size()) out += " (" + std::to_string(text.size()) + " bytes in all)";
  return out;
}

}  // namespace vt::app::commands

namespace vt::app::commands {

// Runs as a row's store inside read_arguments, so a bad date is refused as a UsageError before
// append_command opens its data file.
date::sys_days option_date(std::string_view option, const std::string& text) {
  if (const auto when = common::pricedata::parse_iso_date(text)) return *when;
  throw UsageError{std::string(option) + " wants a date written YYYY-MM-DD, not \"" + text + "\""};
}

}  // namespace vt::app::commands
