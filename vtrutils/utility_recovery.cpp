// The utility error recovery. Its rows, tested in order, match an error code
// and the active utility option; the first match decides the message and
// where the operation resumes:
//
//   code     option  shown                                   resumes at
//   53/64 save 1     "PLEASE ENTER A VALID FILENAME.." + name  the saving step
//   71 save  1       disk message (colour 12)                the saving step
//   71       2, 3    disk message, wait for Enter            the file listing
//   53, 64   2, 3    listing, "FILE DOES NOT EXIST, ..."     the file prompt
//   53, 64   4       listing, "FILE DOES NOT EXIST,..."      the file prompt
//   71       4, 5, 6 one-line disk message, wait for Enter   the file listing
//   53, 64   5, 6    listing, "FILE DOES NOT EXIST, ..."     the file prompt
#include "vtrutils/utility_recovery.h"

#include <string>

#include "common/screens/prompts.h"
#include "common/screens/recovery_screen.h"

namespace vt::vtrutils {

namespace {

using services::RunError;
namespace err = services::err;

// Errors no row names: a message that stays until Enter, then the menu.
UtilityEntry unnamed_error(UtilityProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  program.saving_new_file = false;
  d.color(11, 0);
  d.cls();
  d.locate(11, 1);
  common::screens::error_message_and_enter_wait(program.machine, "", error);
  return UtilityEntry::Menu;
}

UtilityEntry recover_named(UtilityProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  d.color(11);
  const int code = error.code();
  const int option = program.active_option;
  const bool missing = code == err::kFileNotFound || code == err::kBadFileName;
  const bool not_ready = code == err::kDiskNotReady;
  if (not_ready) program.machine.notice_drive_without_disk();
  const bool saving = program.saving_new_file;
  program.saving_new_file = false;

  if (option == 1) {
    // A name the drive refuses (a bad name, a folder part that does not
    // exist) is asked again, so the answers are kept.
    if (saving && missing) {
      d.color(12);
      d.bell_line();
      d.print("PLEASE ENTER A VALID FILENAME..");
      program.table.file_name = program.machine.keyboard.ask_text();
      return UtilityEntry::SavingStep;
    }
    if (not_ready) {
      d.color(12);
      common::screens::place_the_data_disk(program.machine,
                                           common::screens::kPleasePlaceTheDataDiskIndented);
      // Before the saving step only the file listing can meet a drive that
      // is not ready; the option then starts again from its listing.
      return saving ? UtilityEntry::SavingStep : UtilityEntry::Start;
    }
    return unnamed_error(program, error);
  }
  if (option < 2 || option > 6) return unnamed_error(program, error);
  if (not_ready) {
    common::screens::place_the_data_disk(program.machine,
                                         option <= 3 ? common::screens::kPleasePlaceTheDataDisk
                                                     : common::screens::kPlaceTheDataDiskOneLine);
    return UtilityEntry::Start;
  }
  if (missing) {
    // Option 4 has its own spelling of the message.
    common::screens::file_does_not_exist(program.machine,
                                         option == 4 ? "FILE DOES NOT EXIST,PLEASE RE-ENTER..."
                                                     : common::screens::kFileDoesNotExist);
    return UtilityEntry::FilePrompt;
  }
  if (code == err::kBadLayout || code == err::kInputPastEnd) {
    // Never half loaded, and nothing has been written.
    common::screens::file_refused(program.machine, error);
    return UtilityEntry::FilePrompt;
  }
  return unnamed_error(program, error);
}

}  // namespace

UtilityEntry recover(UtilityProgram& program, const RunError& error) {
  try {
    return recover_named(program, error);
  } catch (const RunError& again) {
    return unnamed_error(program, again);
  }
}

}  // namespace vt::vtrutils
