// The main program's start-up and loop, run in this process on key scripts.
#include "vtrega4s/program/main_program.h"

#include <filesystem>
#include <string>

#include "tests/support/main_flow_run.h"
#include "vtrega4s/menus/main_loop.h"

namespace vt::testing {
namespace {

// Plays key scripts through the whole main program, from start-up through the menu to its end, and
// checks the returned program name, the shared settings and the screen. The settings in
// machine_.shared decide how it starts: blank ones bring the drive question, filled ones lead
// straight to the menu. Tests that run the program twice on one machine rewind the keys in
// between.
class MainProgramRun : public MainFlowRun {
 protected:
  // Runs the whole program; empty when the keys ran out first.
  std::optional<std::string> program(const std::string& script) {
    // The result comes out through this variable because run() passes on a Step. If the keys run
    // out, the assignment below is never reached and it stays empty; the Step returned is a
    // filler.
    std::optional<std::string> result;
    run(script, [&](vtrega4s::program::MainProgram&) {
      result = vtrega4s::menus::run_main_program(machine_);
      return vtrega4s::program::Step{};
    });
    return result;
  }
};

TEST_F(MainProgramRun, ColdStartAsksForTheDriveOnce) {
  machine_.shared = {};
  // The lower-case c is stored as C. The closing Enter and Y leave the program from the main menu.
  const auto end = program("Ex1c<Enter>y");
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, "");
  EXPECT_EQ(machine_.shared.data_drive, "C");
  EXPECT_EQ(machine_.shared.opening_flag, "OFF");
  EXPECT_EQ(machine_.shared.main_name, "VTREGA4S");
  EXPECT_EQ(machine_.shared.version, "EGA Version 4.2s");
  EXPECT_TRUE(all_keys_read());
}

TEST_F(MainProgramRun, TheDriveQuestionIgnoresOtherKeys) {
  machine_.shared = {};
  EXPECT_FALSE(program("E5<Enter>"));
  EXPECT_TRUE(shows(24, 17, "WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)")) << screen();
  EXPECT_EQ(machine_.shared.data_drive, "");
}

TEST_F(MainProgramRun, BackFromTheUtilitiesSkipsTheDriveQuestion) {
  // A drive already set means that the first key goes to the menu: 4 and Enter end the run with
  // the name of the utility program.
  machine_.shared = {"B", "ON", "", ""};
  const auto end = program("4<Enter>");
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, "VTRUTILS");
  EXPECT_EQ(machine_.shared.data_drive, "B");
  EXPECT_EQ(machine_.shared.opening_flag, "ON");
  EXPECT_EQ(machine_.shared.main_name, "VTREGA4S");
  EXPECT_EQ(program_.active_option, 0) << "the program keeps its own state";
}

TEST_F(MainProgramRun, AMissingUtilityProgramIsReportedAndTheMenuFollows) {
  // The machine asks this function whether a program is there, so the test can take one away
  // without touching the disk.
  machine_.program_exists = [](const std::string& name) { return name != "VTRUTILS"; };
  EXPECT_FALSE(program("4<Enter>"));
  EXPECT_NE(find_row("THE UTILITY PROGRAM VTRUTILS CANNOT BE FOUND"), 0) << screen();
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
  keys_.keys.clear();
  keys_.next = 0;
  // The first Enter after the choice closes the message; the next one and the Y leave from the
  // menu, which shows that the program went on after the error.
  const auto end = program("4<Enter><Enter><Enter>y");
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, "");
}

TEST_F(MainProgramRun, OnceTheDiskIsInEnterShowsTheListing) {
  machine_.shared.data_drive = "D";
  // The disk goes in while the message waits for Enter (the third key).
  keys_.before_key[2] = [this] { std::filesystem::create_directories(root_ / "D-missing"); };
  EXPECT_FALSE(program("2<Enter><Enter>"));
  EXPECT_TRUE(all_keys_read());
  EXPECT_TRUE(shows(2, 26, "CURRENT  FILES (DRIVE -D-)")) << screen();
  EXPECT_EQ(find_row("PLEASE PLACE THE DATA DISK"), 0);
  EXPECT_NE(find_row("ENTER FILE TO PRINTOUT"), 0) << screen();
}

// A daily update raced by an append: the recovery says why nothing was
// saved, and after Enter the main menu follows.
TEST_F(MainProgramRun, ADailyUpdateRacedByAnotherProgramSaysSoAndTheMenuFollows) {
  put_funds("F", {{"A", prices(5, 3)}}, 5);
  const std::string typed = "1<Enter>F<Enter>1.5<Enter>";
  // The typed part has 8 keys, so the append comes just before the Y, after the file was read.
  keys_.before_key[script_keys(typed).size()] = [this] {
    EXPECT_EQ(folder_.run_args("vtrutils", {"append", "C:F", "7"}).status, 0);
  };
  EXPECT_FALSE(program(typed + "y"));
  EXPECT_NE(find_row("ANOTHER PROGRAM CHANGED THE FILE: NOTHING WAS SAVED (ERROR 203)"), 0)
      << screen();
  EXPECT_NE(find_row("C:F was changed by another program after it was read: nothing was saved"), 0);
  EXPECT_TRUE(shows(23, 10, "PRESS <ENTER> TO CONTINUE..."));
  EXPECT_EQ(parse(file("F")).at(6, 1), 7);
  keys_.keys.clear();
  keys_.next = 0;
  // The hook must go, or the second run would be raced as well. The rival's 7 is day 6 by now, so
  // the close typed again becomes day 7.
  keys_.before_key.clear();
  EXPECT_FALSE(program("1<Enter>F<Enter>1.5<Enter>y<Enter>"));
  EXPECT_EQ(parse(file("F")).at(7, 1), 1.5f) << "typed again, the close is saved";
}

TEST_F(MainProgramRun, WithoutGraphicsTheAdapterNoticeEndsTheProgram) {
  // Without graphics the notice takes the place of the menu, and a single key of any kind ends the
  // program after one bell.
  machine_.display.set_graphics_available(false);
  const auto end = program("z");
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, "");
  EXPECT_EQ(keys_.bells, 1);
  EXPECT_TRUE(shows(10, 20, "[ press any key to return to DOS...]"));
}

}  // namespace
}  // namespace vt::testing
