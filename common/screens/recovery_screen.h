#pragma once
// The screens both programs' error recoveries show. Each program keeps its
// own table of which error, in which option, shows which screen and where
// its flow resumes; the screens themselves, and the texts that differ
// between the programs and options, are here.
#include <string_view>

#include "services/errors.h"
#include "services/machine.h"

namespace vt::common::screens {

// The message for a drive without its disk: `lead`, the data drive letter and
// "-"; then, on the next line or (when `own_line` is false) right after it,
// `then_press`.
struct DiskMessage {
  std::string_view lead;
  bool own_line;
  std::string_view then_press;
};

// "PLEASE PLACE THE DATA DISK IN DRIVE -C-" and "THEN PRESS <ENTER> TO
// CONTINUE..." under it (the main program's options 2 and 3, the utility's
// options 2 and 3).
inline constexpr DiskMessage kPleasePlaceTheDataDisk{"PLEASE PLACE THE DATA DISK IN DRIVE -", true,
                                                     "THEN PRESS <ENTER> TO CONTINUE..."};
// The same with a blank before the second line (option 1 of both programs).
inline constexpr DiskMessage kPleasePlaceTheDataDiskIndented{
    "PLEASE PLACE THE DATA DISK IN DRIVE -", true, " THEN PRESS <ENTER> TO CONTINUE..."};
// "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE..." on one
// line (the utility's options 4 to 6).
inline constexpr DiskMessage kPlaceTheDataDiskOneLine{"PLACE THE DATA DISK IN DRIVE-", false,
                                                      "THEN PRESS <ENTER> TO CONTINUE..."};

inline constexpr std::string_view kFileDoesNotExist = "FILE DOES NOT EXIST, PLEASE RE-ENTER...";

// Prints a run-time error's message from the cursor on, one screen line for
// each of its lines (a damaged file's message names the fault, then its
// place in the file), each ended.
void print_message_lines(services::Display& d, std::string_view message);

// A bell, the disk message in the colour in force and a number entry that
// only waits for Enter.
void place_the_data_disk(services::Machine& m, const DiskMessage& message);

// The file listing screen again, then in `colour` (the listing's colour 11
// when 0) a bell and `message` as a line. The colour stays in force, so the
// file prompt printed next appears in it.
void file_does_not_exist(services::Machine& m, std::string_view message, int colour = 0);

// A file that breaks its layout: the file listing screen, then in colour 12
// a bell and the error's message lines; the listing's colour is in force
// again afterwards. The file prompt follows under it.
void file_refused(services::Machine& m, const services::RunError& error);

// An error without a recovery of its own: in colour 12 a bell, `headline`
// as a line when there is one, and the error's message lines; then, in the
// colour in force before, the Enter wait.
void error_message_and_enter_wait(services::Machine& m, std::string_view headline,
                                  const services::RunError& error);

// A bell, "CHECK PRINTER..THEN PRESS <ENTER>" and a number entry that only
// waits for Enter.
void check_printer(services::Machine& m);

}  // namespace vt::common::screens
