// The main program's menus end to end: vtrega4s in the headless mode on a
// key script against a fixture folder, the screens read back from snapshots.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// Each string is padded to 50 columns, so a comparison also covers the blanks to the right of the
// words. Index i holds option i + 1, shown on row 14 + i.
const std::string kOptions[5] = {
    " 1.) UPDATE DAILY CLOSE FOR EACH STOCK OR FUND    ",
    " 2.) PRINT / SORT DATA SUMMARY OF STOCKS OR FUNDS ",
    " 3.) VIEW/PRINT GRAPHS (OR ADJUST INDICATORS)     ",
    " 4.) DATA FILE UTILITIES                          ",
    " 5.) EXIT TO DOS                                  ",
};

// The main menu as it stands after its entry: frame, options, bar on 5.
void expect_main_menu(const Snapshot& s, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the calling test, which carries on with its own
  // checks.
  ASSERT_TRUE(s.exists) << name;
  // One corner, 32 bars and one corner make the 34 columns compared.
  EXPECT_EQ(s.text(5, 24, 34), "\xC9" + std::string(32, '\xCD') + "\xBB") << name;
  EXPECT_EQ(s.text(6, 30, 23), "ValtrendEGA (vers.4.2s)") << name;
  EXPECT_EQ(s.fg(6, 30), 9) << name;
  EXPECT_EQ(s.text(7, 30, 21), "\xAE M A I N   M E N U \xAF") << name;
  EXPECT_EQ(s.fg(7, 30), 11) << name;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.text(14 + i, 15, 50), kOptions[i]) << name << " option " << i + 1;
    // Index 4 is option 5 on row 18. The bar shows as colour 4 on 7 where the other options have
    // 15 on 1; column 20 stands for the whole row.
    const bool bar = i == 4;
    EXPECT_EQ(s.fg(14 + i, 20), bar ? 4 : 15) << name << " option " << i + 1;
    EXPECT_EQ(s.bg(14 + i, 20), bar ? 7 : 1) << name << " option " << i + 1;
  }
  // The blank after \x19 ends the hex escape; a hex digit in its place would be read as part of
  // it.
  EXPECT_EQ(s.text(22, 13, 54), " Press \x18\x19 or number to select option, then <ENTER>... ")
      << name;
  EXPECT_EQ(s.bg(22, 13), 4) << name;
  // The drive and quit questions are both printed on row 24, so a blank row shows that nothing of
  // them is left behind.
  EXPECT_EQ(s.text(24, 1, 80), std::string(80, ' ')) << name << "\n" << s.screen();
}

TEST(MenuMainHeadless, DriveQuestionThenMenu) {
  Fixture fx;
  fx.make_drive('C');
  // E is not among the drives offered, so the question must stay as it was; the lower-case c is
  // then taken without Enter.
  const auto r = fx.run("vtrega4s", "<snap drive>E<snap still>c<snap menu>");
  // The script ends while the menu still waits for a key, which gives status 3. Runs that quit the
  // program expect 0.
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char* name : {"drive", "still"}) {
    const Snapshot s = fx.load_snapshot(name);
    EXPECT_EQ(s.text(24, 17, 46), "WHICH DRIVE WILL STORE THE DATA...(A,B,C,OR D)") << name << "\n"
                                                                                    << s.screen();
    EXPECT_EQ(s.fg(24, 17), 14);
    // Rows count from 1, so find_row gives 0 for text that is nowhere on the screen.
    EXPECT_EQ(s.find_row("M A I N"), 0) << name;
  }
  expect_main_menu(fx.load_snapshot("menu"), "menu");
}

TEST(MenuMainHeadless, ToTheUtilitiesAndBackWithoutTheDriveQuestion) {
  Fixture fx;
  fx.make_drive('C');
  // Enter at the utilities menu leads back here with the bar on 5 again, so the next Enter raises
  // the quit question and y confirms it.
  const auto r =
      fx.run("vtrega4s", "C<snap menu>4<Enter><snap utils><Enter><snap back><Enter><snap quit>y");
  EXPECT_EQ(r.status, 0) << r.err;
  expect_main_menu(fx.load_snapshot("menu"), "menu");
  const Snapshot utils = fx.load_snapshot("utils");
  ASSERT_TRUE(utils.exists);
  EXPECT_EQ(utils.find_row("M A I N   M E N U"), 0) << utils.screen();
  EXPECT_NE(utils.find_row("EGA Version 4.2s"), 0) << utils.screen();
  expect_main_menu(fx.load_snapshot("back"), "back");
  const Snapshot quit = fx.load_snapshot("quit");
  ASSERT_TRUE(quit.exists);
  EXPECT_EQ(quit.text(24, 27, 26), "QUIT: ARE YOU SURE ? <Y/N>") << quit.screen();
  EXPECT_EQ(quit.fg(24, 27), 12);
  // The question starts at column 27: "QUIT:" and a blank take six columns, so ARE begins at 33,
  // and <Y/N> begins at 48. Only the middle part blinks.
  EXPECT_EQ(quit.fg(24, 33), 15);
  EXPECT_TRUE(quit.blink(24, 33));
  EXPECT_FALSE(quit.blink(24, 27));
  EXPECT_EQ(quit.fg(24, 48), 12);
  // The quit ends with a cleared text screen.
  const Snapshot end = fx.load_snapshot("end");
  if (end.exists) {
    EXPECT_EQ(end.find_row("QUIT"), 0);
  }
}

TEST(MenuMainHeadless, NoGraphicsShowsTheAdapterNoticeAndEndsAfterAKey) {
  Fixture fx;
  fx.make_drive('C');
  // The script gives no drive letter: the notice comes before the drive question, and the q is
  // just the key that ends the program.
  const auto r = fx.run("vtrega4s", "<snap notice>q", {"--no-graphics"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot s = fx.load_snapshot("notice");
  ASSERT_TRUE(s.exists);
  EXPECT_EQ(s.row(1), std::string(80, ' '));
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  EXPECT_TRUE(
      s.shows(3, 1, "ValtrendEGA requires the use of an IBM Enhanced Graphics Adapter (EGA) and"));
  EXPECT_TRUE(
      s.shows(4, 1, "display or an equivalent with 640 X 350 pixel GRAPHICS capability (mode 9)."));
  EXPECT_TRUE(s.shows(
      5, 1, "If your system is equipped with an IBM Color Graphics Adapter (CGA), you will"));
  EXPECT_TRUE(s.shows(6, 1, "need to use our CGA version of this program - ValtrendCGA."));
  // The sentence fills columns 1 to 58, so the remaining 22 must be blank.
  EXPECT_EQ(s.text(6, 59, 22), std::string(22, ' '));
  EXPECT_EQ(s.text(10, 20, 36), "[ press any key to return to DOS...]");
  EXPECT_EQ(s.fg(3, 1), 7);
  EXPECT_EQ(s.find_row("WHICH DRIVE"), 0);
  EXPECT_EQ(s.find_row("M A I N"), 0);
}

TEST(MenuMainHeadless, MenuKeysOnTheWayToAnOption) {
  Fixture fx;
  fx.make_drive('C');
  // A header of no funds and no days is enough for the file to exist.
  fx.write_file("C/FUNDS", "0,0\r\n");
  // "3", "5", "1" then Enter starts option 1: its file listing.
  const auto r = fx.run("vtrega4s", "C0689351<snap bar><Enter><snap listing>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot bar = fx.load_snapshot("bar");
  // The digits 0, 6, 8 and 9 name no option. After 3, 5 and 1 the bar stands on row 14, and row
  // 18, where it began, is back to the normal background.
  EXPECT_EQ(bar.bg(14, 20), 7) << bar.screen();
  EXPECT_EQ(bar.bg(18, 20), 1);
  const Snapshot listing = fx.load_snapshot("listing");
  EXPECT_EQ(listing.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << listing.screen();
}

TEST(MenuMainHeadless, XAtEachFilePromptGoesBackToTheMainMenu) {
  for (const char* option : {"1", "2", "3"}) {
    // A new fixture for each option keeps files and snapshots of one run out of the next.
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/FUNDS", "0,0\r\n");
    // After x the menu's bar is on 5, so the last Enter and y quit the program. The std::string
    // around "C" makes + join text instead of adding pointers.
    const auto r = fx.run("vtrega4s", std::string("C") + option + "<Enter><snap prompt>x<Enter>" +
                                          "<snap menu><Enter>y");
    EXPECT_EQ(r.status, 0) << option << r.err;
    const Snapshot prompt = fx.load_snapshot("prompt");
    EXPECT_NE(prompt.find_row("(OR Enter <X>"), 0) << option << "\n" << prompt.screen();
    const Snapshot menu = fx.load_snapshot("menu");
    EXPECT_EQ(menu.find_row("HOLD ON NOW"), 0) << option;
    expect_main_menu(menu, std::string("menu after x at option ") + option);
  }
}

TEST(MenuMainHeadless, TimeSaverAfterADailyUpdate) {
  Fixture fx;
  fx.make_drive('C');
  std::string bytes = "1,9\r\n\"GROWTH\"\r\n";
  // One fund with nine prices, 11 to 19, to match the "1,9" header.
  for (int d = 1; d <= 9; ++d) bytes += std::to_string(10 + d) + "\r\n";
  fx.write_file("C/F", bytes);
  // Option 1 opens file F and takes 25 as the new close; the 3 is then typed at the time saver
  // menu and leads to the main menu.
  const auto r = fx.run("vtrega4s",
                        "C1<Enter>F<Enter>25<Enter>y<Enter><snap saver>3<Enter>"
                        "<snap menu><Enter>y");
  EXPECT_EQ(r.status, 0) << r.err;
  const Snapshot saver = fx.load_snapshot("saver");
  EXPECT_TRUE(saver.shows(3, 11, "      T I M E   S A V E R   O P T I O N S    M E N U "))
      << saver.screen();
  EXPECT_EQ(saver.text(11, 29, 23), " 1.) GRAPH DATA        ");
  // Background 1 here means that the bar is not on the first option.
  EXPECT_EQ(saver.bg(11, 29), 1);
  expect_main_menu(fx.load_snapshot("menu"), "menu");
}

}  // namespace
