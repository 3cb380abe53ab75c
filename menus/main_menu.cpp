// The main menu entry: the title frame, the five options, the selection
// with the highlight bar and the quit question.
#include <string>

#include "menus/main_program.h"

namespace vt::menus {

namespace {

constexpr int kMenuColumn = 15;
// Rows 14 to 18 stand for options 1 to 5, so the option is the row less 13. The box in title_frame
// spells out the same rows and must move with them.
constexpr int kFirstRow = 14;
constexpr int kLastRow = 18;

// The trailing blanks pad each text to 50 columns, the width of the highlight bar, so reprinting a
// text repaints the whole bar.
constexpr const char* kOptionTexts[5] = {
    " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    ",
    " 2.) PRINT / SORT DATA SUMMARY OF STOCKS OR FUNDS ",
    " 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     ",
    " 4.) DATA FILE UTILITIES                          ",
    " 5.) EXIT TO DOS                                  ",
};

std::string repeat(int count, char c) {
  return std::string(static_cast<std::size_t>(count), c);
}
std::string ch(int code) {
  return std::string(1, static_cast<char>(code));
}

// The row must lie in 14 to 18, as it is not checked here: row 16 gives index 2, the third text.
const char* option_text(int row) {
  return kOptionTexts[row - kFirstRow];
}

void title_frame(services::Display& d) {
  d.color(15);
  d.locate(5, 24);
  // A corner, 32 bars and a corner fill columns 24 to 57, which is why the right-hand sides below
  // go to column 57.
  d.print(ch(201) + repeat(32, '\xCD') + ch(187));
  for (int row : {6, 7}) {
    d.locate(row, 24);
    d.print(ch(186));
    d.locate(row, 57);
    d.print(ch(186));
  }
  d.locate(8, 24);
  d.print(ch(200) + repeat(32, '\xCD') + ch(188));
  d.color(9);
  d.locate(6, 30);
  d.print("ValtrendEGA (vers.4.2s)");
  d.color(11);
  d.locate(7, 30);
  d.print(ch(174) + " M A I N   M E N U " + ch(175));
  d.color(15, 1);
  d.locate(13, 10);
  d.print(ch(201) + repeat(59, '\xCD') + ch(187));
  for (int row = 14; row <= 18; ++row) {
    d.locate(row, 10);
    // The 59 blanks paint the inside of the box in background 1, so this must come before the
    // option texts.
    d.print(ch(186) + repeat(59, ' ') + ch(186));
  }
  d.locate(19, 10);
  d.print(ch(200) + repeat(59, '\xCD') + ch(188));
}

void option_texts(services::Display& d) {
  d.color(15, 1);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    d.locate(row, kMenuColumn);
    d.print(option_text(row));
  }
}

void prompt_line(services::Display& d) {
  d.color(15, 4);
  d.locate(22, 13);
  d.print(" Press " + ch(24) + ch(25) + " or number to select option, then <ENTER>... ");
}

void highlight(services::Display& d, int row) {
  d.color(4, 7);
  d.locate(row, kMenuColumn);
  d.print(repeat(50, ' '));
  d.locate(row, kMenuColumn);
  d.print(option_text(row));
}

void unhighlight(services::Display& d, int row) {
  d.color(15, 1);
  d.locate(row, kMenuColumn);
  d.print(option_text(row));
}

// Row 19 becomes 14 and row 13 becomes 18, so the arrows run round the menu in both directions.
int wrapped(int row) {
  if (row > kLastRow) return kFirstRow;
  if (row < kFirstRow) return kLastRow;
  return row;
}

// Moves the bar with the digits and arrows until Enter; returns the option.
int selection(MainProgram& program, int& row) {
  auto& d = program.machine.display;
  highlight(d, row);
  for (;;) {
    const services::Key key = program.machine.keyboard.wait_key();
    int target = 0;
    if (!key.extended() && key.ch >= '1' && key.ch <= '5') {
      // A digit moves the bar and confirms nothing; '3' gives 14 + 2 = 16, and Enter must still
      // follow.
      target = kFirstRow + (key.ch - '1');
    } else if (key.is_scan(services::scan::kUp)) {
      target = row - 1;
    } else if (key.is_scan(services::scan::kDown)) {
      target = row + 1;
    } else if (key.is('\r')) {
      program.active_option = row - 13;
      // Leaves colours 11 on 0 in force, so the bar's or the option's colours don't carry over to
      // what is printed next.
      d.color(11, 0);
      return program.active_option;
    } else {
      continue;
    }
    // Must run before row changes, because it repaints the old row in the plain colours.
    unhighlight(d, row);
    row = wrapped(target);
    highlight(d, row);
  }
}

// "QUIT: ARE YOU SURE ? <Y/N>" at row 24. Yes ends the program; no erases
// the question.
bool quit_confirmation(services::Machine& m) {
  auto& d = m.display;
  d.color(12, 0);
  d.locate(24, 27);
  d.print("QUIT:");
  // 31 is colour 15 with the fifth foreground bit added; background 0 stays in force.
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
      // The question is 5 + 15 + 6 = 26 characters long, so 26 blanks from the same column remove
      // it. Change this count with the texts.
      d.print(repeat(26, ' '));
      return false;
    }
  }
}

}  // namespace

Step main_menu_entry(MainProgram& program) {
  auto& d = program.machine.display;
  // Needed although set_text_mode can clear too: that call does nothing when the screen is already
  // in text mode.
  d.cls();
  d.set_text_mode();
  d.color(0, 0);
  title_frame(d);
  // Each entry to the menu empties the table, so data loaded earlier does not survive a return
  // here.
  program.table.clear();
  // The bar first stands on option 5. The row lives outside the loop, so a refused quit leaves the
  // bar where it was.
  int row = kLastRow;
  option_texts(d);
  for (;;) {
    prompt_line(d);
    switch (selection(program, row)) {
      case 1:
        return Step{Flow::DailyUpdate, Entry::Start};
      case 2:
        return Step{Flow::Summary, Entry::Start};
      case 3:
        return Step{Flow::GraphRun, Entry::Start};
      case 4:
        return Step{Flow::Utilities, Entry::Start};
      default:
        // Reached with option 5, as selection returns 1 to 5. After a no, the loop prints the
        // prompt again and selection redraws the bar.
        if (quit_confirmation(program.machine)) return Step{Flow::Quit, Entry::Start};
    }
  }
}

}  // namespace vt::menus
