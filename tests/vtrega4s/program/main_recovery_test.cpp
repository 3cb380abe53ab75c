// The main program's error recovery: what each error shows for each active
// option and where the flow resumes.
#include "vtrega4s/program/main_recovery.h"

#include <string>
#include <vector>

#include "services/errors.h"
#include "tests/support/main_flow_run.h"

namespace vt::testing {
namespace {

using services::RunError;
using vtrega4s::program::Entry;
using vtrega4s::program::Flow;
using vtrega4s::program::Step;
namespace err = services::err;

// Hands made-up errors to the recovery and checks the message, its colour, the bell and the step
// that says where the program goes on. The active option picks the flow to return to: 1 the daily
// update, 2 the summary, 3 the graphs. A missing or damaged file leads back to the file prompt and
// a missing disk to the start of the flow, while other errors wait for Enter and go to the main
// menu. Printer errors have their own function, which returns to its caller.
class MainRecovery : public MainFlowRun {
 protected:
  std::optional<Step> recover(const std::string& script, int option, const RunError& error) {
    program_.active_option = option;
    return run(script, [&](vtrega4s::program::MainProgram& p) {
      return vtrega4s::program::recover(p.machine, p.active_option, error);
    });
  }
  // Run before each case of a loop: the script is read from its start again, and the bell count
  // goes back to 0 so that each case can expect exactly one. The screen is not cleared, so tests
  // that check fixed rows call cls() too.
  void again() {
    keys_.keys.clear();
    keys_.next = 0;
    keys_.bells = 0;
  }
};

TEST_F(MainRecovery, MissingFileShowsTheListingAndResumesAtTheFilePrompt) {
  put_file("FUNDS", "0,0\r\n");
  struct Case {
    int option;
    Flow flow;
    int colour;
  };
  for (const Case& c : std::vector<Case>{
           {1, Flow::DailyUpdate, 12}, {2, Flow::Summary, 11}, {3, Flow::GraphRun, 11}}) {
    // A name that cannot be a file name is treated like a file that is not there.
    for (int code : {err::kFileNotFound, err::kBadFileName}) {
      again();
      const auto step = recover("", c.option, RunError(code, "C:NOPE"));
      ASSERT_TRUE(step) << c.option;
      EXPECT_EQ(*step, (Step{c.flow, Entry::FilePrompt})) << c.option;
      EXPECT_TRUE(shows(2, 26, "CURRENT  FILES (DRIVE -C-)")) << screen();
      // Finds the lower left corner of the listing's frame. Its row depends on the number of files
      // listed, so the rows below are counted from it.
      const int border = find_row("\xC0\xC4\xC4");
      ASSERT_GT(border, 0);
      // The bell's empty line, then the message, then the cursor for the prompt.
      EXPECT_EQ(row_text(border + 1), std::string(80, ' '));
      EXPECT_TRUE(shows(border + 2, 1, "FILE DOES NOT EXIST, PLEASE RE-ENTER..."));
      EXPECT_EQ(cell(border + 2, 1).fg, c.colour) << c.option;
      // The cursor and colour left here are what the flow uses when it is entered at
      // Entry::FilePrompt, which prints its question under this message without clearing the
      // screen.
      EXPECT_EQ(machine_.display.row(), border + 3);
      EXPECT_EQ(machine_.display.foreground(), c.colour);
      EXPECT_EQ(keys_.bells, 1);
    }
  }
}

TEST_F(MainRecovery, MissingDiskAsksForItAndRestartsTheFlow) {
  machine_.shared.data_drive = "D";
  struct Case {
    int option;
    Flow flow;
    std::string second;
    int colour;
  };
  for (const Case& c :
       std::vector<Case>{{1, Flow::DailyUpdate, " THEN PRESS <ENTER> TO CONTINUE...? ", 12},
                         {2, Flow::Summary, "THEN PRESS <ENTER> TO CONTINUE...? ", 11},
                         {3, Flow::GraphRun, "THEN PRESS <ENTER> TO CONTINUE...? ", 11}}) {
    again();
    machine_.display.cls();
    const auto step = recover("<Enter>", c.option, RunError(err::kDiskNotReady, "D:"));
    ASSERT_TRUE(step);
    // The flow starts from the beginning here and not at the file prompt, as the disk put in may
    // hold other files.
    EXPECT_EQ(*step, (Step{c.flow, Entry::Start})) << c.option;
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_TRUE(shows(2, 1, "PLEASE PLACE THE DATA DISK IN DRIVE -D-")) << screen();
    EXPECT_EQ(cell(2, 1).fg, c.colour);
    EXPECT_TRUE(shows(3, 1, c.second)) << screen();
    EXPECT_EQ(keys_.bells, 1);
    EXPECT_TRUE(all_keys_read());
  }
}

TEST_F(MainRecovery, DamagedFileIsNamedAndTheFilePromptFollows) {
  // Unlike a missing file, a damaged one is reported in colour 12 for all three options, in the
  // error's own words and two rows below the listing's frame.
  for (int option : {1, 2, 3}) {
    again();
    const auto step = recover(
        "", option, RunError(err::kBadLayout, "FILE C:FUNDS IS DAMAGED: MORE THAN 10 FUNDS"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->entry, Entry::FilePrompt);
    const int row = find_row("FILE C:FUNDS IS DAMAGED: MORE THAN 10 FUNDS");
    ASSERT_GT(row, 0) << screen();
    EXPECT_EQ(cell(row, 1).fg, 12);
    EXPECT_TRUE(shows(row - 2, 1, "\xC0\xC4"));
    EXPECT_EQ(keys_.bells, 1);
  }
}

// No error of the live program is raised while a graphics page is shown:
// the pages draw from the table in memory and only read keys. The handler
// still takes the screen back to the text mode before it says anything, as
// the cases that start in the graphics mode show.
TEST_F(MainRecovery, OtherErrorsShowAMessageAndGoBackToTheMainMenu) {
  // The headline may be just the first part of the line, as shows() compares from the given column
  // for the length of the text.
  struct Case {
    int code;
    int option;
    std::string headline;
    bool chart_shown = false;
  };
  for (const Case& c :
       std::vector<Case>{{err::kDiskFull, 1, "THE DISK IS FULL: NOTHING WAS SAVED (ERROR 61)"},
                         {err::kPermissionDenied, 1, "THE DISK OR FILE CANNOT BE WRITTEN"},
                         {err::kPathAccess, 2, "THE FILE CANNOT BE USED (ERROR 75)"},
                         {err::kInputPastEnd, 3, "THE FILE ENDS TOO EARLY (ERROR 62)"},
                         {err::kFileNotFound, 4, "FILE DOES NOT EXIST (ERROR 53)"},
                         {err::kProgramMissing, 4, "THE PROGRAM CANNOT BE FOUND (ERROR 201)"},
                         {err::kDiskFull, 3, "THE DISK IS FULL: NOTHING WAS SAVED", true},
                         {err::kPathAccess, 3, "THE FILE CANNOT BE USED (ERROR 75)", true}}) {
    again();
    machine_.display.cls();
    if (c.chart_shown) {
      ASSERT_TRUE(machine_.display.set_graphics_mode());
      // A line across the whole 640 by 350 picture puts something on the graphics page before the
      // error comes.
      machine_.display.line(0, 0, 639, 349, 14);
    }
    // The x must be ignored: the message stays until Enter.
    const auto step = recover("x<Enter>", c.option, RunError(c.code, "C:FUNDS: the reason"));
    ASSERT_TRUE(step) << c.code;
    EXPECT_EQ(*step, (Step{Flow::MainMenu, Entry::Start})) << c.code;
    EXPECT_TRUE(shows(2, 1, c.headline)) << screen();
    EXPECT_TRUE(shows(3, 1, "C:FUNDS: the reason"));
    EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
    EXPECT_TRUE(all_keys_read());
    EXPECT_EQ(machine_.display.mode(), services::Mode::Text) << c.code;
  }
}

TEST_F(MainRecovery, PrinterErrorsAskToCheckThePrinter) {
  for (int code :
       {err::kDeviceTimeout, err::kDeviceFault, err::kOutOfPaper, err::kDeviceUnavailable}) {
    again();
    machine_.display.cls();
    program_.active_option = 2;
    // The printer recovery gives no step: after Enter it returns, and the caller can go on from
    // where it was. The Step returned here just satisfies run().
    EXPECT_TRUE(run("<Enter>", [&](vtrega4s::program::MainProgram& p) {
      vtrega4s::program::recover_printer(p.machine, RunError(code, "LPT1:"));
      return Step{};
    }));
    EXPECT_TRUE(shows(2, 1, "CHECK PRINTER..THEN PRESS <ENTER>? ")) << screen();
    EXPECT_EQ(cell(2, 1).fg, 11);
    EXPECT_EQ(keys_.bells, 1);
  }
  again();
  // An error that is not about the printer is thrown on, so that the general recovery can deal
  // with it.
  EXPECT_THROW(run("",
                   [&](vtrega4s::program::MainProgram& p) {
                     vtrega4s::program::recover_printer(p.machine,
                                                        RunError(err::kFileNotFound, "X"));
                     return Step{};
                   }),
               RunError);
}

}  // namespace
}  // namespace vt::testing
