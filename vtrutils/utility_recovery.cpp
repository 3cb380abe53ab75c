// The utility error recovery. Its rows, tested in order, match an error code
// and the active utility option; the first match decides the message and
// where the operation resumes:
//
//   code     option  shown                                   resumes at
//   64 save  1       "PLEASE ENTER A VALID FILENAME.." + name  the saving step
//   71 save  1       disk message (colour 12)                the saving step
//   71       2, 3    disk message, wait for Enter            the file listing
//   53, 64   2, 3    listing, "FILE DOES NOT EXIST, ..."     the file prompt
//   53, 64   4       listing, "FILE DOES NOT EXIST,..."      the file prompt
//   71       4, 5, 6 one-line disk message, wait for Enter   the file listing
//   53, 64   5, 6    listing, "FILE DOES NOT EXIST, ..."     the file prompt
#include "vtrutils/utility_recovery.h"

#include <string>

#include "common/screens/prompts.h"

namespace vt::utilities {

namespace {

using services::RunError;
namespace err = services::err;

std::string drive_letter(const UtilityProgram& program) {
  return std::string(1, program.machine.data_drive());
}

// Rows 2, 3 and 5: the disk message over two lines. Option 1 prints its
// second line with a leading blank.
void please_place_the_data_disk(UtilityProgram& program, bool leading_blank) {
  auto& d = program.machine.display;
  d.bell_line();
  d.print_line("PLEASE PLACE THE DATA DISK IN DRIVE -" + drive_letter(program) + "-");
  d.print(leading_blank ? " THEN PRESS <ENTER> TO CONTINUE..."
                        : "THEN PRESS <ENTER> TO CONTINUE...");
  program.machine.keyboard.ask_number();  // only waits for Enter
}

// Rows 8, 10 and 11: the disk message of options 4 to 6, on one line.
void place_the_data_disk(UtilityProgram& program) {
  auto& d = program.machine.display;
  d.bell_line();
  d.print("PLACE THE DATA DISK IN DRIVE-" + drive_letter(program) +
          "-THEN PRESS <ENTER> TO CONTINUE...");
  program.machine.keyboard.ask_number();
}

// Rows 4, 6, 7, 9 and 12: the listing again, then the file prompt under it.
UtilityEntry file_does_not_exist(UtilityProgram& program) {
  auto& d = program.machine.display;
  menus::file_listing_screen(program.machine);
  d.bell_line();
  d.print_line(program.active_option == 4 ? "FILE DOES NOT EXIST,PLEASE RE-ENTER..."
                                          : "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  return UtilityEntry::FilePrompt;
}

// A data file that breaks the layout is never half loaded: the listing, the
// fault and the file prompt again. Nothing has been written.
UtilityEntry file_refused(UtilityProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  menus::file_listing_screen(program.machine);
  d.color(12);
  d.bell_line();
  d.print_line(error.what());
  d.color(11);
  return UtilityEntry::FilePrompt;
}

// Errors no row names: a message that stays until Enter, then the menu.
UtilityEntry unnamed_error(UtilityProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  program.saving_new_file = false;
  d.color(11, 0);
  d.cls();
  d.locate(11, 1);
  d.color(12);
  d.bell_line();
  d.print_line(error.what());
  d.color(11);
  menus::enter_wait(program.machine);
  return UtilityEntry::Menu;
}

UtilityEntry recover_named(UtilityProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  d.color(11);
  const int code = error.code();
  const int option = program.active_option;
  const bool missing = code == err::kFileNotFound || code == err::kBadFileName;
  const bool not_ready = code == err::kDiskNotReady;
  const bool saving = program.saving_new_file;
  program.saving_new_file = false;

  if (option == 1) {
    if (saving && code == err::kBadFileName) {
      d.color(12);
      d.bell_line();
      d.print("PLEASE ENTER A VALID FILENAME..");
      program.table.file_name = program.machine.keyboard.ask_text();
      return UtilityEntry::SavingStep;
    }
    if (not_ready) {
      d.color(12);
      please_place_the_data_disk(program, true);
      // Before the saving step only the file listing can meet a drive that
      // is not ready; the option then starts again from its listing.
      return saving ? UtilityEntry::SavingStep : UtilityEntry::Start;
    }
    return unnamed_error(program, error);
  }
  if (option < 2 || option > 6) return unnamed_error(program, error);
  if (not_ready) {
    if (option <= 3) {
      please_place_the_data_disk(program, false);
    } else {
      place_the_data_disk(program);
    }
    return UtilityEntry::Start;
  }
  if (missing) return file_does_not_exist(program);
  if (code == err::kBadLayout || code == err::kInputPastEnd) return file_refused(program, error);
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

}  // namespace vt::utilities
