// The main program's error recovery. The first row that matches the error
// code and the active option decides what is shown and where the flow
// resumes: a file prompt, the start of a flow (its file listing), the
// failed printer output, or the main menu for the errors no row names.
#include "vtrega4s/pricedata/main_recovery.h"

#include <string>

#include "common/screens/prompts.h"

namespace vt::pricedata {

using menus::Entry;
using menus::Flow;
using menus::Step;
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

std::string disk_message(const services::Machine& m) {
  return std::string("PLEASE PLACE THE DATA DISK IN DRIVE -") + m.data_drive() + "-";
}

// A file that cannot be found, or a name that cannot be a file (an empty
// line included): the listing again, the message, the option's file prompt.
Step file_does_not_exist(menus::MainProgram& program) {
  auto& m = program.machine;
  menus::file_listing_screen(m);
  if (program.active_option == 1) m.display.color(12);
  m.display.bell_line();
  m.display.print_line("FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  return Step{flow_of(program.active_option), Entry::FilePrompt};
}

// The data drive's folder is missing: the message, an entry, the option's
// file listing again.
Step place_the_data_disk(menus::MainProgram& program) {
  auto& m = program.machine;
  auto& d = m.display;
  if (program.active_option == 1) d.color(12);
  d.bell_line();
  d.print_line(disk_message(m));
  d.print(program.active_option == 1 ? " THEN PRESS <ENTER> TO CONTINUE..."
                                     : "THEN PRESS <ENTER> TO CONTINUE...");
  menus::number_entry(m);
  return Step{flow_of(program.active_option), Entry::Start};
}

// A data or settings file that breaks its layout: nothing of it was taken
// over and nothing was written. The listing, the message naming the file and
// the fault, then the option's file prompt.
Step damaged_file(menus::MainProgram& program, const RunError& error) {
  auto& m = program.machine;
  menus::file_listing_screen(m);
  m.display.color(12);
  m.display.bell_line();
  m.display.print_line(error.what());
  m.display.color(11);
  return Step{flow_of(program.active_option), Entry::FilePrompt};
}

const char* headline(int code) {
  switch (code) {
    case err::kDiskFull:
      return "THE DISK IS FULL: NOTHING WAS SAVED";
    case err::kPermissionDenied:
      return "THE DISK OR FILE CANNOT BE WRITTEN: NOTHING WAS SAVED";
    case err::kPathAccess:
      return "THE FILE CANNOT BE USED";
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
Step unrecoverable(menus::MainProgram& program, const RunError& error) {
  auto& m = program.machine;
  auto& d = m.display;
  d.color(12);
  d.bell_line();
  d.print_line(std::string(headline(error.code())) + " (ERROR " + std::to_string(error.code()) +
               ")");
  const std::string what = error.what();
  if (!what.empty()) d.print_line(what);
  d.color(11);
  menus::enter_wait(m);
  return Step{Flow::MainMenu, Entry::Start};
}

void check_printer(menus::MainProgram& program) {
  auto& d = program.machine.display;
  d.bell_line();
  d.print("CHECK PRINTER..THEN PRESS <ENTER>");
  menus::number_entry(program.machine);
}

}  // namespace

Step recover(menus::MainProgram& program, const RunError& error) {
  auto& d = program.machine.display;
  // Every message of the recovery is a text screen message.
  if (d.mode() == services::Mode::Graphics) d.set_text_mode();
  d.color(11);
  const int code = error.code();
  const bool file_flow = flow_of(program.active_option) != Flow::MainMenu;
  if (file_flow && (code == err::kFileNotFound || code == err::kBadFileName)) {
    return file_does_not_exist(program);
  }
  if (file_flow && code == err::kDiskNotReady) return place_the_data_disk(program);
  if (file_flow && code == err::kBadLayout) return damaged_file(program, error);
  if (services::is_printer_error(code)) {
    // Printer output that reaches this handler has no one to send it again.
    check_printer(program);
    return Step{Flow::MainMenu, Entry::Start};
  }
  return unrecoverable(program, error);
}

void recover_printer(menus::MainProgram& program, const RunError& error) {
  if (!services::is_printer_error(error.code())) throw error;
  auto& d = program.machine.display;
  if (d.mode() == services::Mode::Graphics) d.set_text_mode();
  d.color(11);
  check_printer(program);
}

}  // namespace vt::pricedata
