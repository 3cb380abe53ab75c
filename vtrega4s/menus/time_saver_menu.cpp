// The time-saver menu: graph or summarise the data in memory without
// choosing and loading the file again.
#include "vtrega4s/menus/time_saver_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "common/charts/graph_choices.h"
#include "common/screens/bar_menu.h"
#include "common/screens/frames.h"
#include "vtrega4s/charts/settings_screen.h"
#include "vtrega4s/program/main_program.h"
#include "vtrega4s/program/notices.h"
#include "vtrega4s/summary/summary_sort.h"

namespace vt::vtrega4s::menus {

namespace {

// Shared by the menu and option_box, so the highlight bar lands exactly on the texts drawn in the
// box.
constexpr int kColumn = 29;
// Each text is padded to 23 characters, which gives the bar one width on every option and covers
// columns 29 to 51, inside the box sides at 27 and 53.
constexpr std::array<std::string_view, 3> kOptionTexts = {
    " 1.) GRAPH DATA        ",
    " 2.) PRINT / SORT      ",
    " 3.) EXIT TO MAIN MENU ",
};

// Rows 11, 13 and 15 at column 29; the bar in colour 15 on 1, the others 11
// on 0.
constexpr common::screens::BarMenu kMenu{kOptionTexts, 11, 2, kColumn, 3, 15, 1, 11, 0};

void heading(services::Display& d) {
  d.color(3);
  d.print_line();
  d.print_line(common::screens::chars('-', 77));
  d.tab(11);
  d.print_line("      T I M E   S A V E R   O P T I O N S    M E N U ");
  d.print_line(common::screens::chars('-', 77));
  d.color(14);
  d.print_line();
  d.tab(26);
  d.print_line("( For data CURRENTLY loaded)");
}

void option_box(services::Display& d) {
  d.color(15, 0);
  common::screens::double_box(d, 10, 27, 16, 53);
  // The dividers between the options.
  for (int row : {12, 14}) {
    // One end piece, 25 line characters and the other end piece fill columns 27 to 53, the full
    // width of the box.
    d.locate(row, 27);
    d.print(common::screens::chars(199) + common::screens::chars(196, 25) +
            common::screens::chars(182));
  }
  d.color(11);
  d.locate(11, kColumn);
  d.print(" 1.) GRAPH DATA");
  d.locate(13, kColumn);
  d.print(" 2.) PRINT / SORT");
  d.locate(15, kColumn);
  d.print(" 3.) EXIT TO MAIN MENU");
}

// Option 1 highlighted, the prompt line, then the bar until Enter.
int selection(services::Machine& m) {
  auto& d = m.display;
  int option = 1;
  common::screens::highlight(d, kMenu, option);
  common::screens::bar_prompt_line(d, 23);
  return common::screens::select_option(m, kMenu, option);
}

}  // namespace

program::Step time_saver_menu(program::MainProgram& program) {
  auto& m = program.machine;
  auto& d = m.display;
  // Checked before the screen is touched: with too few days in the table the user gets the notice
  // and goes to the main menu, without seeing this menu.
  if (!common::charts::has_minimum_days(program.table)) {
    program::minimum_days_notice(program.machine, program.table);
    return program::Step{program::Flow::MainMenu, program::Entry::Start};
  }
  d.set_text_mode();
  d.cls();
  heading(d);
  option_box(d);
  const int option = selection(m);
  d.color(11, 0);
  switch (option) {
    case 1:
      // Reads the settings file again, so the graphs use what is saved there. The AfterLoad entry
      // returned below goes on with the table in memory.
      charts::read_settings(program.machine, program.settings);
      summary::view_graphs_by_last_sort(program.machine, program.summary, program.table);
      return program::Step{program::Flow::GraphRun, program::Entry::AfterLoad};
    case 2:
      return program::Step{program::Flow::Summary, program::Entry::AfterLoad};
    default:
      return program::Step{program::Flow::MainMenu, program::Entry::Start};
  }
}

}  // namespace vt::vtrega4s::menus
