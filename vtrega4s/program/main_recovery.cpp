// The main program's error recovery. The first row that matches the error
// code and the active option decides what is shown and where the flow
// resumes: a file prompt, the start of a flow (its file listing), the
// failed printer output, or the main menu for the errors no row names.
#include "vtrega4s/program/main_recovery.h"

#include <string>

#include "common/screens/prompts.h"
#include "common/screens/recovery_screen.h"

namespace vt::vtrega4s::program {

using services::RunError;
namespace err = services::err;

namespace {

// The flow an active option runs; the main menu for the options without a
// data file flow.
Flow flow_of(int active_option) {
  switch (active_option) {
    case 1:
      return Flow::DailyUpdate;
    case 2:
      return Flow::Summary;
    case 3:
      return Flow::GraphRun;
    default:
      return Flow::MainMenu;
  }
}

// A file that cannot be found, or a name that cannot be a file (an empty
// line included): the listing again, the message, the option's file prompt.
// Option 1's prompt then appears in the message's colour 12.
Step file_does_not_exist(services::Machine& m, int active_option) {
  common::screens::file_does_not_exist(m, common::screens::kFileDoesNotExist,
                                       active_option == 1 ? 12 : 0);
  return Step{flow_of(active_option), Entry::FilePrompt};
}

// The data drive's folder is missing: the message, an entry, the option's
// file listing again.
Step place_the_data_disk(services::Machine& m, int active_option) {
  if (active_option == 1) {
    m.display.color(12);
    common::screens::place_the_data_disk(m, common::screens::kPleasePlaceTheDataDiskIndented);
  } else {
    common::screens::place_the_data_disk(m, common::screens::kPleasePlaceTheDataDisk);
  }
  return Step{flow_of(active_option), Entry::Start};
}

// A data or settings file that breaks its layout: nothing of it was taken
// over and nothing was written. The listing, the message naming the file and
// the fault, then the option's file prompt.
Step damaged_file(services::Machine& m, int active_option, const RunError& error) {
  common::screens::file_refused(m, error);
  return Step{flow_of(active_option), Entry::FilePrompt};
}

const char* headline(int code) {
  switch (code) {
    case err::kDiskFull:
      return "THE DISK IS FULL: NOTHING WAS SAVED";
    case err::kPermissionDenied:
      return "THE DISK OR FILE CANNOT BE WRITTEN: NOTHING WAS SAVED";
    case err::kPathAccess:
      return "THE FILE CANNOT BE USED";
    case err::kFileInUse:
      return "ANOTHER PROGRAM IS USING THE FILE: NOTHING WAS SAVED";
    case err::kFileChanged:
      return "ANOTHER PROGRAM CHANGED THE FILE: NOTHING WAS SAVED";
    case err::kInputPastEnd:
      return "THE FILE ENDS TOO EARLY";
    case err::kProgramMissing:
      return "THE PROGRAM CANNOT BE FOUND";
    case err::kFileNotFound:
      return "FILE DOES NOT EXIST";
    case err::kDiskNotReady:
      return "THE DATA DISK IS NOT READY";
    default:
      return "DISK ERROR";
  }
}

// The errors no row names: a message naming the problem, an Enter wait and
// the main menu, which clears the tables. Nothing is written.
Step unrecoverable(services::Machine& m, const RunError& error) {
  common::screens::error_message_and_enter_wait(
      m, std::string(headline(error.code())) + " (ERROR " + std::to_string(error.code()) + ")",
      error);
  return Step{Flow::MainMenu, Entry::Start};
}

}  // namespace

Step recover(services::Machine& m, int active_option, const RunError& error) {
  auto& d = m.display;
  // Every message of the recovery is a text screen message.
  if (d.mode() == services::Mode::Graphics) d.set_text_mode();
  d.color(11);
  const int code = error.code();
  if (code == err::kDiskNotReady) m.notice_drive_without_disk();
  const bool file_flow = flow_of(active_option) != Flow::MainMenu;
  if (file_flow && (code == err::kFileNotFound || code == err::kBadFileName)) {
    return file_does_not_exist(m, active_option);
  }
  if (file_flow && code == err::kDiskNotReady) return place_the_data_disk(m, active_option);
  if (file_flow && code == err::kBadLayout) return damaged_file(m, active_option, error);
  if (services::is_printer_error(code)) {
    // Printer output that reaches this handler has no one to send it again.
    common::screens::check_printer(m);
    return Step{Flow::MainMenu, Entry::Start};
  }
  return unrecoverable(m, error);
}

void recover_printer(services::Machine& m, const RunError& error) {
  if (!services::is_printer_error(error.code())) throw error;
  auto& d = m.display;
  if (d.mode() == services::Mode::Graphics) d.set_text_mode();
  d.color(11);
  common::screens::check_printer(m);
}

}  // namespace vt::vtrega4s::program
