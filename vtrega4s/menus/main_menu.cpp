// The main menu entry: the title frame, the five options, the selection
// with the highlight bar and the quit question.
#include "vtrega4s/menus/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "common/screens/bar_menu.h"
#include "common/screens/frames.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::menus {

namespace {

constexpr std::array<std::string_view, 5> kOptionTexts = {
    " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    ",
    " 2.) PRINT / SORT DATA SUMMARY OF STOCKS OR FUNDS ",
    " 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     ",
    " 4.) DATA FILE UTILITIES                          ",
    " 5.) EXIT TO DOS                                  ",
};

// Rows 14 to 18 at column 15; the bar in colour 4 on 7, the others 15 on 1.
constexpr common::screens::BarMenu kMenu{kOptionTexts, 14, 1, 15, 5, 4, 7, 15, 1};

void title_frame(services::Display& d) {
  d.color(15);
  common::screens::double_box(d, 5, 24, 8, 57);
  d.color(9);
  d.locate(6, 30);
  d.print("ValtrendEGA (vers.4.2s)");
  d.color(11);
  d.locate(7, 30);
  d.print(common::screens::chars(174) + " M A I N   M E N U " + common::screens::chars(175));
  d.color(15, 1);
  common::screens::double_box(d, 13, 10, 19, 70, true);
}

// The five texts in colour 15 on 1, as the bar leaves them.
void option_texts(services::Display& d) {
  for (int option = 1; option <= kMenu.options(); ++option)
    common::screens::unhighlight(d, kMenu, option);
}

// Moves the bar until Enter; the option confirmed becomes the active option.
int selection(program::MainProgram& program, int& option) {
  auto& d = program.machine.display;
  common::screens::highlight(d, kMenu, option);
  program.active_option = common::screens::select_option(program.machine, kMenu, option);
  d.color(11, 0);
  return program.active_option;
}

// "QUIT: ARE YOU SURE ? <Y/N>" at row 24. Yes ends the program; no erases
// the question.
bool quit_confirmation(services::Machine& m) {
  auto& d = m.display;
  d.color(12, 0);
  d.locate(24, 27);
  d.print("QUIT:");
  d.color(31);
  d.print(" ARE YOU SURE ?");
  d.color(12);
  d.print(" <Y/N>");
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    if (key.is_letter('Y')) {
      m.shared.opening_flag = "OFF";
      d.cls();
      d.set_text_mode();
      return true;
    }
    if (key.is_letter('N')) {
      d.locate(24, 27);
      d.print(common::screens::chars(' ', 26));
      return false;
    }
  }
}

}  // namespace

program::Step main_menu_entry(program::MainProgram& program) {
  auto& d = program.machine.display;
  d.cls();
  d.set_text_mode();
  d.color(0, 0);
  title_frame(d);
  program.table.clear();
  int option = 5;
  option_texts(d);
  for (;;) {
    common::screens::bar_prompt_line(d, 22);
    switch (selection(program, option)) {
      case 1:
        return program::Step{program::Flow::DailyUpdate, program::Entry::Start};
      case 2:
        return program::Step{program::Flow::Summary, program::Entry::Start};
      case 3:
        return program::Step{program::Flow::GraphRun, program::Entry::Start};
      case 4:
        return program::Step{program::Flow::Utilities, program::Entry::Start};
      default:
        if (quit_confirmation(program.machine))
          return program::Step{program::Flow::Quit, program::Entry::Start};
    }
  }
}

}  // namespace vt::vtrega4s::menus
