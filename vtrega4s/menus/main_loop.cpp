// The main program VTREGA4S: start-up, the drive question and the loop that
// runs one flow after the other, every error going to the one recovery.
#include "vtrega4s/menus/main_loop.h"

#include <string>

#include "common/program_names.h"
#include "common/screens/prompts.h"
#include "services/errors.h"
#include "vtrega4s/charts/graph_run.h"
#include "vtrega4s/menus/main_menu.h"
#include "vtrega4s/menus/time_saver_menu.h"
#include "vtrega4s/pricedata/daily_update.h"
#include "vtrega4s/program/main_program.h"
#include "vtrega4s/program/main_recovery.h"
#include "vtrega4s/program/notices.h"
#include "vtrega4s/program/startup_images.h"
#include "vtrega4s/summary/summary_table.h"

namespace vt::vtrega4s::menus {

namespace {

// "WHICH DRIVE WILL STORE THE DATA...": A to D in either case; every other
// key is ignored.
void which_drive(services::Machine& m) {
  auto& d = m.display;
  d.set_text_mode();
  d.cls();
  d.color(14, 0);
  d.locate(24, 17);
  d.print("WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)");
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    for (char letter : {'A', 'B', 'C', 'D'}) {
      if (key.is_letter(letter)) {
        m.shared.data_drive = std::string(1, letter);
        m.shared.opening_flag = "ON";
        return;
      }
    }
  }
}

// Option 4: the utility program takes over with the shared state, unless
// its program file is missing.
std::string data_file_utilities(program::MainProgram& program, program::Step& next) {
  auto& m = program.machine;
  m.display.cls();
  if (m.program_exists(common::kUtilityProgramName)) return common::kUtilityProgramName;
  {
    services::ColorSaver keep(m.display);
    m.display.color(12);
    m.display.bell_line();
    m.display.print_line("THE UTILITY PROGRAM VTRUTILS CANNOT BE FOUND");
  }
  common::screens::enter_wait(m);
  next = program::Step{program::Flow::MainMenu, program::Entry::Start};
  return {};
}

// One flow step; an empty result goes on with `next`.
std::string run_step(program::MainProgram& program, program::Step& next, bool& ended) {
  switch (next.flow) {
    case program::Flow::MainMenu:
      next = main_menu_entry(program);
      break;
    case program::Flow::DailyUpdate:
      next = pricedata::daily_update(program, next.entry);
      break;
    case program::Flow::Summary:
      next = summary::summary_run(program, next.entry);
      break;
    case program::Flow::GraphRun:
      next = charts::graph_run(program, next.entry);
      break;
    case program::Flow::TimeSaver:
      next = time_saver_menu(program);
      break;
    case program::Flow::Utilities: {
      std::string target = data_file_utilities(program, next);
      if (!target.empty()) ended = true;
      return target;
    }
    case program::Flow::Quit:
      ended = true;
      return {};
  }
  return {};
}

}  // namespace

std::string run_main_program(services::Machine& machine) {
  program::MainProgram program(machine);
  machine.shared.main_name = common::kMainProgramName;
  machine.shared.version = common::kVersionText;
  if (!program::capture_startup_images(machine.display, program.images)) {
    program::adapter_notice(machine);
    return {};
  }
  if (machine.shared.opening_flag != "ON") which_drive(machine);

  program::Step next{program::Flow::MainMenu, program::Entry::Start};
  for (;;) {
    try {
      bool ended = false;
      std::string target = run_step(program, next, ended);
      if (ended) return target;
    } catch (const services::RunError& error) {
      // A failure while the recovery shows its screens is recovered in turn.
      const services::RunError* pending = &error;
      services::RunError again = error;
      for (;;) {
        try {
          next = program::recover(program.machine, program.active_option, *pending);
          break;
        } catch (const services::RunError& during) {
          again = during;
          pending = &again;
        }
      }
    }
  }
}

}  // namespace vt::vtrega4s::menus
