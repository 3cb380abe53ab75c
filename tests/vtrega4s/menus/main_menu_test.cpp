// The main menu, the time-saver menu and the notices, each run on a key
// script against a machine whose keys run out at the end of the script.
#include "vtrega4s/menus/main_menu.h"

#include <string>
#include <vector>

#include "services/errors.h"
#include "tests/support/default_settings.h"
#include "tests/support/main_flow_run.h"
#include "vtrega4s/menus/time_saver_menu.h"
#include "vtrega4s/program/main_program.h"
#include "vtrega4s/program/notices.h"

namespace vt::testing {
namespace {

using vtrega4s::program::Entry;
using vtrega4s::program::Flow;
using vtrega4s::program::Step;

// Runs the main menu on a key script. When the script runs out at a key read, the result is empty
// and the screen stays as it was, ready to be checked; when the menu is left, the result is the
// next step. Tests of drawing therefore expect no step.
class MainMenu : public MainFlowRun {
 protected:
  std::optional<Step> menu(const std::string& script) {
    return run(script, [](vtrega4s::program::MainProgram& p) {
      return vtrega4s::menus::main_menu_entry(p);
    });
  }
  // The bar is colour 4 on 7, tested at column 15, where the option texts begin.
  bool highlighted(int row) const { return cell(row, 15).fg == 4 && cell(row, 15).bg == 7; }
};

TEST_F(MainMenu, DrawsTheTitleFrameOptionsAndPrompt) {
  // With an empty script the run stops at the first key read, after the whole menu is drawn.
  EXPECT_FALSE(menu(""));
  // Double-line box characters: two corners and 32 bars make 34 columns, 24 to 57, which is why
  // the right side is looked for at column 57 below.
  EXPECT_EQ(row_text(5, 24, 34), "\xC9" + std::string(32, '\xCD') + "\xBB");
  EXPECT_EQ(row_text(6, 24, 1), "\xBA");
  EXPECT_EQ(row_text(7, 57, 1), "\xBA");
  EXPECT_EQ(row_text(8, 24, 34), "\xC8" + std::string(32, '\xCD') + "\xBC");
  EXPECT_EQ(cell(5, 24).fg, 15);
  EXPECT_TRUE(shows(6, 30, "ValtrendEGA (vers.4.2s)"));
  EXPECT_EQ(cell(6, 30).fg, 9);
  EXPECT_TRUE(shows(7, 30, "\xAE M A I N   M E N U \xAF"));
  EXPECT_EQ(cell(7, 30).fg, 11);
  EXPECT_EQ(row_text(13, 10, 61), "\xC9" + std::string(59, '\xCD') + "\xBB");
  EXPECT_EQ(row_text(19, 10, 61), "\xC8" + std::string(59, '\xCD') + "\xBC");
  EXPECT_EQ(row_text(16, 10, 5), "\xBA    ");
  // The option frame spans columns 10 to 70, so six columns from 65 end on its right side.
  EXPECT_EQ(row_text(16, 65, 6), "     \xBA");
  EXPECT_EQ(cell(16, 12).bg, 1);
  const std::vector<std::string> texts = {
      " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    ",
      " 2.) PRINT / SORT DATA SUMMARY OF STOCKS OR FUNDS ",
      " 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     ",
      " 4.) DATA FILE UTILITIES                          ",
      " 5.) EXIT TO DOS                                  ",
  };
  // Option i + 1 stands on row 14 + i. The bar starts on the fifth, row 18, and the other four
  // must have the plain colours.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(shows(14 + i, 15, texts[i])) << i;
    EXPECT_EQ(highlighted(14 + i), i == 4) << i;
    if (i < 4) {
      EXPECT_EQ(cell(14 + i, 15).fg, 15);
      EXPECT_EQ(cell(14 + i, 15).bg, 1);
    }
  }
  EXPECT_TRUE(shows(22, 13, " Press \x18\x19 or number to select option, then <ENTER>... "));
  EXPECT_EQ(cell(22, 13).fg, 15);
  EXPECT_EQ(cell(22, 13).bg, 4);
}

TEST_F(MainMenu, DigitsAndArrowsMoveTheBarAndEnterConfirms) {
  struct Case {
    const char* script;
    Flow flow;
    int option;
  };
  // The bar starts on 5 in each case, so <Up> leads to 4 and <Down> wraps to 1. In the last case Q
  // is ignored at the quit question, n goes back to the menu, and the second <Enter> asks again
  // before y quits.
  const std::vector<Case> cases = {
      {"1<Enter>", Flow::DailyUpdate, 1},
      {"2<Enter>", Flow::Summary, 2},
      {"3<Enter>", Flow::GraphRun, 3},
      {"4<Enter>", Flow::Utilities, 4},
      {"351<Enter>", Flow::DailyUpdate, 1},  // only the last digit counts
      {"2067890<Enter>", Flow::Summary, 2},  // 0 and 6 to 9 do nothing
      {"<Up><Enter>", Flow::Utilities, 4},
      {"<Down><Enter>", Flow::DailyUpdate, 1},   // down from 5 wraps to 1
      {"1<Up><Up><Enter>", Flow::Utilities, 4},  // up from 1 wraps to 5
      {"<Down><Down><Down><Enter>", Flow::GraphRun, 3},
      {"QxA<Esc><Left><Right><F1>3<Enter>", Flow::GraphRun, 3},
      {"<Enter>n3<Enter>", Flow::GraphRun, 3},
      {"<Enter>Qn<Enter>y", Flow::Quit, 5},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so the used script and the option left by the previous case are
    // cleared. With 0 in place, the option checked below must have been set by this run.
    keys_.keys.clear();
    keys_.next = 0;
    program_.active_option = 0;
    const auto step = menu(c.script);
    ASSERT_TRUE(step) << c.script;
    EXPECT_EQ(*step, (Step{c.flow, Entry::Start})) << c.script;
    EXPECT_EQ(program_.active_option, c.option) << c.script;
    // Guards against a menu that leaves early, before the keys meant for it are used up.
    EXPECT_TRUE(all_keys_read()) << c.script;
  }
}

TEST_F(MainMenu, EnterAtOnceAsksTheQuitQuestion) {
  // The script ends while the question waits for its answer, so the question is still on the
  // screen and no step comes back.
  EXPECT_FALSE(menu("<Enter>"));
  EXPECT_TRUE(shows(24, 27, "QUIT: ARE YOU SURE ? <Y/N>")) << screen();
  EXPECT_EQ(cell(24, 27).fg, 12);
  // 31 is colour 15 plus 16 for blinking. Column 32 is the blank after "QUIT:", and column 47 the
  // blank before "<Y/N>", where the steady colour returns.
  EXPECT_EQ(cell(24, 32).fg, 31);  // " ARE YOU SURE ?" blinks
  EXPECT_EQ(cell(24, 47).fg, 12);
  EXPECT_EQ(program_.active_option, 5);
}

TEST_F(MainMenu, NoErasesTheQuestionAndKeepsTheBarOnFive) {
  EXPECT_FALSE(menu("<Enter>n"));
  // The question is 26 characters long, so columns 27 to 52 must all be blank again.
  EXPECT_EQ(row_text(24, 27, 26), std::string(26, ' ')) << screen();
  EXPECT_TRUE(highlighted(18));
  // The flag may change on a yes alone; the next test covers that side.
  EXPECT_EQ(machine_.shared.opening_flag, "ON");
}

TEST_F(MainMenu, YesEndsWithTheOpeningFlagOff) {
  const auto step = menu("<Enter>Y");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->flow, Flow::Quit);
  EXPECT_EQ(machine_.shared.opening_flag, "OFF");
  // The answered question is wiped before the menu returns.
  EXPECT_EQ(row_text(24), std::string(80, ' '));
}

TEST_F(MainMenu, EntryClearsThePriceTableAndNames) {
  // A price and a name are planted first, so that their absence afterwards proves the clearing. An
  // empty script is enough, as it happens before the first key is read.
  program_.table.at(3, 2) = 12.5f;
  program_.table.names[2] = "OLD FUND";
  EXPECT_FALSE(menu(""));
  EXPECT_EQ(program_.table.at(3, 2), 0.0f);
  EXPECT_EQ(program_.table.names[2], "");
}

// Runs the time-saver menu on a table that counts as loaded. The main menu's option is set to 1 so
// that a test can see whether this menu disturbs it.
class TimeSaver : public MainFlowRun {
 protected:
  void SetUp() override {
    MainFlowRun::SetUp();
    program_.table.file_name = "FUNDS";
    program_.table.fund_count = 1;
    // Ten is the smallest day count that gets the menu; with nine the notice takes its place.
    program_.table.day_count = 10;
    program_.active_option = 1;
  }
  std::optional<Step> saver(const std::string& script) {
    return run(script, [](vtrega4s::program::MainProgram& p) {
      return vtrega4s::menus::time_saver_menu(p);
    });
  }
  // This menu marks its option with 15 on 1, not with the main menu's 4 on 7.
  bool highlighted(int row) const { return cell(row, 29).fg == 15 && cell(row, 29).bg == 1; }
};

TEST_F(TimeSaver, DrawsTheMenuWithOptionOneHighlighted) {
  EXPECT_FALSE(saver(""));
  EXPECT_EQ(row_text(2, 1, 77), std::string(77, '-'));
  EXPECT_TRUE(shows(3, 11, "      T I M E   S A V E R   O P T I O N S    M E N U "));
  EXPECT_EQ(cell(3, 20).fg, 3);
  EXPECT_EQ(row_text(4, 1, 77), std::string(77, '-'));
  EXPECT_TRUE(shows(6, 26, "( For data CURRENTLY loaded)"));
  EXPECT_EQ(cell(6, 26).fg, 14);
  EXPECT_EQ(row_text(10, 27, 27), "\xC9" + std::string(25, '\xCD') + "\xBB");
  // The divider's ends are characters that join a single line to the frame's double sides; rows 12
  // and 14 separate the three options.
  EXPECT_EQ(row_text(12, 27, 27), "\xC7" + std::string(25, '\xC4') + "\xB6");
  EXPECT_EQ(row_text(14, 27, 27), "\xC7" + std::string(25, '\xC4') + "\xB6");
  EXPECT_EQ(row_text(16, 27, 27), "\xC8" + std::string(25, '\xCD') + "\xBC");
  EXPECT_EQ(row_text(11, 27, 1) + row_text(11, 53, 1), "\xBA\xBA");
  EXPECT_TRUE(shows(11, 29, " 1.) GRAPH DATA        "));
  EXPECT_TRUE(highlighted(11));
  EXPECT_TRUE(shows(13, 29, " 2.) PRINT / SORT"));
  EXPECT_EQ(cell(13, 29).fg, 11);
  EXPECT_TRUE(shows(15, 29, " 3.) EXIT TO MAIN MENU"));
  EXPECT_FALSE(highlighted(15));
  EXPECT_TRUE(shows(23, 13, " Press \x18\x19 or number to select option, then <ENTER>... "));
  EXPECT_EQ(cell(23, 13).bg, 4);
}

TEST_F(TimeSaver, SelectionAndDispatch) {
  struct Case {
    const char* script;
    Step step;
  };
  // The bar starts on 1. From 3, two <Down> keys go to 1 and then 2, which is why that case ends
  // in the summary. The keys 9, 4, x and <Esc> leave the bar alone.
  const std::vector<Case> cases = {
      {"2<Enter>", {Flow::Summary, Entry::AfterLoad}},
      {"3<Enter>", {Flow::MainMenu, Entry::Start}},
      {"<Up><Enter>", {Flow::MainMenu, Entry::Start}},  // up from 1 wraps to 3
      {"<Down><Enter>", {Flow::Summary, Entry::AfterLoad}},
      {"3<Down><Down><Enter>", {Flow::Summary, Entry::AfterLoad}},  // down from 3 wraps to 1
      {"94x<Esc>2<Enter>", {Flow::Summary, Entry::AfterLoad}},
  };
  for (const auto& c : cases) {
    keys_.keys.clear();
    keys_.next = 0;
    const auto step = saver(c.script);
    ASSERT_TRUE(step) << c.script;
    EXPECT_EQ(*step, c.step) << c.script;
    // The menu moves its own bar without touching the main menu's option, even when 2 or 3 is
    // chosen.
    EXPECT_EQ(program_.active_option, 1) << c.script;
  }
}

TEST_F(TimeSaver, ArrowsMoveTheHighlight) {
  EXPECT_FALSE(saver("<Up>"));
  EXPECT_TRUE(highlighted(15));
  EXPECT_FALSE(highlighted(11));
  // The option left behind must go back to its plain colours, or two rows would look selected.
  EXPECT_EQ(cell(11, 29).fg, 11);
  EXPECT_EQ(cell(11, 29).bg, 0);
}

TEST_F(TimeSaver, GraphDataWithoutASettingsFileWritesTheDefaultsAndGraphs) {
  // The settings file is looked for in the current folder, so this decides where the defaults are
  // written and which folder the notice names.
  machine_.drives.set_current_folder(root_);
  const auto step = saver("1<Enter>");
  ASSERT_TRUE(step);
  EXPECT_EQ(*step, (Step{Flow::GraphRun, Entry::AfterLoad}));
  EXPECT_EQ(folder_.read_file("VTRSETUP.40"), testing::kDefaultSettingsFile);
  // The defaults must also reach the program's settings, as the graphs run next; 30 is the default
  // second average.
  EXPECT_EQ(program_.settings.second_average_days, 30);
  ASSERT_EQ(keys_.notices.size(), 1u);
  // The temporary folder may be reached through a link, so the expected path is resolved first to
  // match the one in the notice.
  EXPECT_EQ(keys_.notices[0], "the settings file VTRSETUP.40 was not in " +
                                  std::filesystem::canonical(root_).string() +
                                  "; the default settings are written there");
}

TEST_F(TimeSaver, NineDaysShowTheMinimumDaysNotice) {
  // One day below the minimum of ten.
  program_.table.day_count = 9;
  EXPECT_FALSE(saver(""));
  EXPECT_TRUE(shows(10, 10, "THE FILE, <FUNDS> CURRENTLY HAS ONLY  9  DAYS OF DATA.")) << screen();
  // The menu's title must not appear: the notice replaces the menu and is not drawn over it.
  EXPECT_EQ(find_row("T I M E"), 0);
  keys_.keys.clear();
  keys_.next = 0;
  // The first run stopped at the notice's key read. This one gives it a key, and the result is a
  // return to the main menu.
  const auto step = saver("x");
  ASSERT_TRUE(step);
  EXPECT_EQ(*step, (Step{Flow::MainMenu, Entry::Start}));
}

TEST_F(MainMenu, MinimumDaysNoticeText) {
  program_.table.file_name = "FUNDS";
  program_.table.day_count = 7;
  // The notice returns nothing, so the wrapper supplies an empty Step: a result then means that
  // the notice ended, and no result that it is still waiting for a key.
  EXPECT_FALSE(run("", [](vtrega4s::program::MainProgram& p) {
    vtrega4s::program::minimum_days_notice(p.machine, p.table);
    return Step{};
  }));
  // Nine blanks, 54 characters of text and 17 blanks fill the 80 columns.
  EXPECT_EQ(row_text(10), "         THE FILE, <FUNDS> CURRENTLY HAS ONLY  7  DAYS OF DATA." +
                              std::string(17, ' '));
  EXPECT_EQ(cell(10, 10).fg, 11);
  // The bracket at column 20 is skipped: the name runs from column 21 to 25, and ">" at 26 is back
  // in the text's colour.
  EXPECT_EQ(cell(10, 21).fg, 12);  // the file name
  EXPECT_EQ(cell(10, 26).fg, 11);
  // The digit 7 stands at column 48; its colour already covers the blank before it, and has ended
  // by column 50.
  EXPECT_EQ(cell(10, 47).fg, 12);  // the day count
  EXPECT_EQ(cell(10, 50).fg, 11);
  EXPECT_TRUE(shows(11, 10, "A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH."));
  EXPECT_TRUE(shows(20, 19, "< PRESS A KEY TO RETURN TO MAIN MENU... >"));
  // Any key ends it with a cleared screen.
  keys_.keys.clear();
  keys_.next = 0;
  EXPECT_TRUE(run("q", [](vtrega4s::program::MainProgram& p) {
    vtrega4s::program::minimum_days_notice(p.machine, p.table);
    return Step{};
  }));
  EXPECT_EQ(find_row("MINIMUM"), 0);
}

}  // namespace
}  // namespace vt::testing
