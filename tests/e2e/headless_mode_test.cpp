// The headless mode as a user of the scripted mode meets it, through the
// real programs: the key script syntax reaching the program, malformed
// scripts refused before the start, the snapshot files, the exit statuses,
// line editing, the drive folders with their name rules, the printer
// target, the notices about the host on standard error, the font (built in,
// or a --font that cannot be read) and key scripts that never end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// The main menu's highlight bar is colour 4 on 7; the other option rows are
// 15 on 1.
int bar_row(const Snapshot& s) {
  int found = 0;
  for (int row = 14; row <= 18; ++row) {
    if (s.fg(row, 20) == 4 && s.bg(row, 20) == 7) {
      if (found != 0) return -1;  // two bars
      found = row;
    }
  }
  return found;
}

struct BarCase {
  const char* script;
  int row;  // where the bar stands at the snapshot "s"
};

TEST(KeyScript, NamedKeysCommentsAndLineBreaksReachTheProgramAsTheKeysTheyName) {
  const BarCase cases[] = {
      {"C<snap s>", 18},
      {"c<Up><snap s>", 17},
      {"C<up><UP><snap s>", 16},
      {"C<Down><snap s>", 14},
      {"C<DOWN><dOwN><snap s>", 15},
      {"C2<snap s>", 15},
      // Keys the menu ignores still parse and are taken one by one.
      {"C<Left><Right><Home><End><PgUp><PgDn><Ins><Del><F1><F9><F10><Alt-A><alt-z><Tab><Esc>"
       "<Space><Backspace> x<snap s>",
       18},
      // "<lt>" is a literal '<', which the menu ignores; '>' alone is a key too.
      {"C<lt>>3<snap s>", 16},
      // Line breaks (LF or CR LF) type nothing; a line starting with '#' is a
      // comment even when it holds key names; '#' elsewhere is a key.
      {"# the drive\r\nC\r\n<Up>\r\n#<Up><Up>\r\n<snap s>", 17},
      {"C\n#\n1#\n<snap s>", 14},
      // Every key read, waiting or not, takes the next key: two snapshots in
      // a row show the same screen, and the key after them still counts.
      {"C<snap t><snap s>", 18},
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.make_drive('C');
    const auto r = fx.run("vtrega4s", c.script);
    EXPECT_EQ(r.status, 3) << c.script << r.err;
    const auto s = fx.load_snapshot("s");
    ASSERT_TRUE(s.exists) << c.script;
    EXPECT_EQ(s.text(7, 32, 17), "M A I N   M E N U") << c.script;
    EXPECT_EQ(bar_row(s), c.row) << c.script << "\n" << s.screen();
  }
}

TEST(KeyScript, EnterConfirmsInAnyCaseOfItsName) {
  for (const char* enter : {"<Enter>", "<enter>", "<ENTER>"}) {
    Fixture fx;
    fx.make_drive('C');
    const auto r = fx.run("vtrega4s", std::string("C5") + enter + "<snap q>y");
    EXPECT_EQ(r.status, 0) << enter << r.err;
    const auto q = fx.load_snapshot("q");
    EXPECT_EQ(q.text(24, 27, 26), "QUIT: ARE YOU SURE ? <Y/N>") << enter;
  }
}

struct BadScript {
  const char* script;
  const char* where;
};

TEST(KeyScript, MalformedScriptIsRefusedBeforeTheProgramStarts) {
  // A snapshot name one character longer than a folder takes (NAME.attr
  // included) is refused by the check, not when the snapshot is written.
  const std::string too_long_snap = "<snap " + std::string(252, 's') + ">";
  const BadScript cases[] = {
      {"C<Foo>", "line 1, column 2"},
      {too_long_snap.c_str(), "line 1, column 1"},
      {"C\n\n  <Enter", "line 3, column 3"},
      {"C<Enter\n>", "line 1, column 2"},
      {"<snap>", "line 1, column 1"},
      {"C\n<snap a b>", "line 2, column 1"},
      {"C<Enter>\n#<Bad> is only a comment\n<Alt-1>", "line 3, column 1"},
      {"C<F11>", "line 1, column 2"},
      {"C\xff", "line 1, column 2"},
      {"C<<Enter>>", "line 1, column 2"},
  };
  for (const auto& c : cases) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      Fixture fx;
      fx.make_drive('C');
      const auto r = fx.run(program, c.script);
      EXPECT_EQ(r.status, 2) << program << " " << c.script;
      EXPECT_NE(r.err.find(c.where), std::string::npos) << program << " " << c.script << r.err;
      // Nothing ran: no snapshot, not even "end".
      EXPECT_FALSE(fx.load_snapshot("end").exists) << program << " " << c.script;
      EXPECT_FALSE(fx.exists("VTRSETUP.40")) << program << " " << c.script;
    }
  }
}

TEST(KeyScript, SnapshotNameAsLongAsAFolderTakesIsWritten) {
  Fixture fx;
  const std::string longest(250, 's');  // 250 + ".attr" = 255 bytes
  const auto taken = fx.run("vtrega4s", "<snap " + longest + ">");
  EXPECT_EQ(taken.status, 3) << taken.err;
  EXPECT_TRUE(fx.exists("snaps/" + longest + ".attr"));
}

TEST(SnapshotFiles, FilesHoldEveryCellAsUnicodeTheColoursAndThePicture) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "C5<Enter><snap q>y");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string txt = vt::e2e::read_host_file(fx.path("snaps/q.txt"));
  const std::string attr = vt::e2e::read_host_file(fx.path("snaps/q.attr"));

  // 25 lines ended by LF, each of 80 characters (counted as UTF-8 characters).
  std::vector<std::string> lines;
  std::istringstream in(txt);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(txt.back(), '\n');
  EXPECT_EQ(txt.find('\r'), std::string::npos);
  for (const auto& line : lines) {
    std::size_t chars = 0;
    for (const char ch : line) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(chars, 80u) << line;
  }
  // Code page 437 pictures as their Unicode characters: frames, arrows and
  // the guillemets of the title.
  EXPECT_EQ(lines[4].substr(0, 23), std::string(23, ' '));
  EXPECT_EQ(lines[4].substr(23, 3), "\u2554");
  EXPECT_NE(lines[6].find("\u00ab M A I N   M E N U \u00bb"), std::string::npos) << lines[6];
  EXPECT_NE(lines[21].find(" Press \u2191\u2193 or number to select option"), std::string::npos)
      << lines[21];

  // 25 lines of 80 cells of three characters: foreground, background, blink.
  std::vector<std::string> attr_lines;
  std::istringstream attr_in(attr);
  for (std::string line; std::getline(attr_in, line);) attr_lines.push_back(line);
  ASSERT_EQ(attr_lines.size(), 25u);
  for (const auto& line : attr_lines) EXPECT_EQ(line.size(), 240u);
  const auto q = fx.load_snapshot("q");
  struct CellCase {
    int row, col, fg, bg;
    bool blink;
  };
  const CellCase cells[] = {
      {24, 27, 12, 0, false},  // "QUIT:"
      {24, 33, 15, 0, true},   // " ARE YOU SURE ?" blinks
      {24, 46, 15, 0, true},   // its '?'
      {24, 48, 12, 0, false},  // " <Y/N>"
      {6, 30, 9, 0, false},    // the title
      {14, 20, 15, 1, false},  // an option row
      {18, 20, 4, 7, false},   // the bar on option 5
  };
  for (const auto& c : cells) {
    EXPECT_EQ(q.fg(c.row, c.col), c.fg) << c.row << "," << c.col;
    EXPECT_EQ(q.bg(c.row, c.col), c.bg) << c.row << "," << c.col;
    EXPECT_EQ(q.blink(c.row, c.col), c.blink) << c.row << "," << c.col;
    EXPECT_EQ(attr_lines[c.row - 1][(c.col - 1) * 3 + 2], c.blink ? '*' : '.');
  }

  // The picture: 640 x 350 colour numbers, blinking text in its visible
  // phase, each cell in its background where the glyph leaves it.
  ASSERT_EQ(q.width, 640);
  ASSERT_EQ(q.height, 350);
  auto cell_colours = [&](int row, int col) {
    std::vector<int> seen(16, 0);
    for (int y = (row - 1) * 14; y < row * 14; ++y) {
      for (int x = (col - 1) * 8; x < col * 8; ++x) ++seen[q.pixel(x, y)];
    }
    return seen;
  };
  const auto a = cell_colours(24, 33);  // the blinking 'A'
  EXPECT_GT(a[15], 0);
  EXPECT_EQ(a[15] + a[0], 8 * 14);
  const auto bar = cell_colours(18, 15);  // a blank of the bar: all background
  EXPECT_EQ(bar[7], 8 * 14);
  const auto digit = cell_colours(18, 16);  // the bar's "5"
  EXPECT_GT(digit[4], 0);
  EXPECT_EQ(digit[4] + digit[7], 8 * 14);
}

TEST(SnapshotFiles, SnapshotsDueWhenTheProgramEndsShowItsLastScreen) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "C5<Enter>y<snap after>");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto after = fx.load_snapshot("after");
  ASSERT_TRUE(after.exists);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(after.row(row), std::string(80, ' ')) << row;
  EXPECT_FALSE(fx.load_snapshot("end").exists);
}

TEST(SnapshotFiles, EndIsTheScreenAtTheReadAfterTheLastKey) {
  Fixture fx;
  fx.make_drive('C');
  const auto r = fx.run("vtrega4s", "C<Up><snap last>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto last = fx.load_snapshot("last");
  const auto end = fx.load_snapshot("end");
  ASSERT_TRUE(last.exists);
  ASSERT_TRUE(end.exists);
  EXPECT_EQ(end.rows, last.rows);
  EXPECT_EQ(end.attrs, last.attrs);
  EXPECT_EQ(end.pixels, last.pixels);
  EXPECT_EQ(bar_row(end), 17);
}

TEST(SnapshotFiles, ScreensOptionNamesTheFolderAndMakesIt) {
  Fixture fx;
  fx.make_drive('C');
  const auto script = fx.path("keys.txt");
  fx.write_file("keys.txt", "C<snap here>");
  const auto r = fx.run_args("vtrutils", {"--headless", "--keys", script.string(), "--screens",
                                          fx.path("deep/er/shots").string()});
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char* file : {"here.txt", "here.attr", "here.png", "end.txt", "end.attr", "end.png"}) {
    EXPECT_TRUE(fx.exists(std::string("deep/er/shots/") + file)) << file;
  }
}

// A data file of one fund and one day.
const std::string kOneFund = "1,1\r\n\"AAA\"\r\n5\r\n";

TEST(DriveFolders, DriveFolderFromTheCommandLineListsNamesWithoutRegardToCase) {
  Fixture fx;
  fx.write_file("elsewhere/beta", kOneFund);
  fx.write_file("elsewhere/Alpha", kOneFund);
  fx.write_file("elsewhere/GAMMA", kOneFund);
  fx.write_file("elsewhere/.hidden", kOneFund);
  fx.write_file("elsewhere/sub/inner", kOneFund);
  // No folder C in the fixture: drive C is only the folder given.
  const auto r =
      fx.run("vtrega4s", "C1<Enter><snap list>", {"--drive", "C=" + fx.path("elsewhere").string()});
  EXPECT_EQ(r.status, 3) << r.err;
  const auto list = fx.load_snapshot("list");
  const int row = list.find_row("Alpha");
  ASSERT_GT(row, 0) << list.screen();
  const std::string names = list.row(row);
  const auto alpha = names.find("Alpha");
  const auto beta = names.find("beta");
  const auto gamma = names.find("GAMMA");
  ASSERT_NE(beta, std::string::npos) << names;
  ASSERT_NE(gamma, std::string::npos) << names;
  EXPECT_LT(alpha, beta);
  EXPECT_LT(beta, gamma);
  EXPECT_EQ(list.find_row("hidden"), 0);
  EXPECT_EQ(list.find_row("sub"), 0);
  EXPECT_EQ(list.find_row("inner"), 0);
  EXPECT_NE(list.row(row + 1).find(" Bytes free"), std::string::npos) << list.screen();
}

TEST(DriveFolders, NameTypedInAnotherCaseLoadsAndSavesTheFileThatIsThere) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/Alpha", kOneFund);
  const auto r = fx.run("vtrega4s", "C1<Enter>ALPHA<Enter><snap entry>6<Enter>y<Enter>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto entry = fx.load_snapshot("entry");
  EXPECT_GT(entry.find_row("CURRENT DATA FILE:ALPHA"), 0) << entry.screen();
  // The existing file took the new day; no second file in the other case.
  EXPECT_EQ(fx.list("C"), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(fx.read_file("C/Alpha"), "1,2\r\n\"AAA\"\r\n5\r\n6\r\n");
}

// One fund, ONE, over ten days at 1 to 10.
std::string ten_days() {
  return vt::testing::one_fund_file(10, "ONE", 1);
}

struct TypedCase {
  const char* typing;  // keys typed at the file prompt before the snapshot
  const char* shown;   // what the prompt row then shows after the prompt
};

TEST(LineEditing, BackspaceEditsTheEchoedLineAndTheEditedNameIsTheOneUsed) {
  const TypedCase cases[] = {
      {"TEN", "TEN"},
      {"TEXX<Backspace><Backspace>N", "TEN"},
      {"<Backspace><Backspace>TEN", "TEN"},
      {"T<Left><Up>EN<F1>", "TEN"},  // extended keys type nothing
      {"XTEN<Home><Backspace><Backspace><Backspace><Backspace>TEN", "TEN"},
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/TEN", ten_days());
    const auto r =
        fx.run("vtrega4s", std::string("C2<Enter>") + c.typing + "<snap typed><Enter><snap table>");
    EXPECT_EQ(r.status, 3) << c.typing << r.err;
    const auto typed = fx.load_snapshot("typed");
    const int row = typed.find_row("EXIT to MAIN MENU):");
    ASSERT_GT(row, 0) << c.typing << "\n" << typed.screen();
    const std::string line = typed.row(row);
    const std::string after = line.substr(line.find("MENU):") + 6);
    EXPECT_EQ(after, " " + std::string(c.shown) +
                         std::string(after.size() - 1 - std::string(c.shown).size(), ' '))
        << c.typing;
    // The echo is in the colour in force: the name's 10 on 0.
    const int first = static_cast<int>(line.find("MENU):")) + 8;
    EXPECT_EQ(typed.fg(row, first), 10) << c.typing;
    const auto table = fx.load_snapshot("table");
    EXPECT_GT(table.find_row("ONE           400.00"), 0) << c.typing << "\n" << table.screen();
  }
}

struct NameCase {
  const char* typed;
  const char* shows;  // a text of the screen after the name
};

TEST(DriveFolders, FolderPartsOfANameAndNamesThatLeaveTheDrive) {
  const char* kLoaded = "ONE           400.00";
  const char* kMissing = "FILE DOES NOT EXIST, PLEASE RE-ENTER...";
  const NameCase cases[] = {
      {"sub\\ten", kLoaded},
      {"SUB/TEN", kLoaded},
      {"Sub\\Ten", kLoaded},
      {"sub\\..\\sub\\TEN", kLoaded},
      {"..\\TEN", kMissing},  // the file beside the drive's folder is not on the drive
      {"../C/sub/TEN", kMissing},
      {"sub\\", kMissing},
      {"TE*", kMissing},
      {"T?N", kMissing},
      {"sub", "C:sub is a folder"},  // a folder is no file, and is named as one
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/sub/TEN", ten_days());
    fx.write_file("TEN", ten_days());
    const auto r = fx.run("vtrega4s", std::string("C2<Enter>") + c.typed + "<Enter><snap after>");
    EXPECT_EQ(r.status, 3) << c.typed << r.err;
    const auto after = fx.load_snapshot("after");
    EXPECT_GT(after.find_row(c.shows), 0) << c.typed << "\n" << after.screen();
    if (c.shows != kLoaded) {
      EXPECT_EQ(after.find_row(kLoaded), 0) << c.typed << "\n" << after.screen();
    }
  }
}

struct PrinterCase {
  std::vector<std::string> args;
  const char* lands_in;  // the file of the fixture that receives the bytes
  const char* before;    // what that file held before the run
};

TEST(PrinterTarget, PrintoutGoesToTheTargetAppendedExactlyAsSent) {
  const PrinterCase cases[] = {
      {{}, "LPT1.PRN", "EARLIER PRINTOUT\r\n"},
      {{"--printer", "paper/lpt.txt"}, "paper/lpt.txt", ""},
      {{"--printer=paper/lpt.txt"}, "paper/lpt.txt", "\x1B\x0Fold\x12\r\n"},
      {{"--printer", "|cat > piped.txt"}, "piped.txt", ""},
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/TEN", ten_days());
    fx.write_file("paper/.keep", "");
    if (*c.before != '\0') fx.write_file(c.lands_in, c.before);
    const auto r =
        fx.run("vtrega4s", "C2<Enter>TEN<Enter>p<Space>01-02-03<Enter><snap done>", c.args);
    EXPECT_EQ(r.status, 3) << c.lands_in << r.err;
    EXPECT_GT(fx.load_snapshot("done").find_row("PRESS <ENTER> TO CONTINUE..."), 0)
        << fx.load_snapshot("done").screen();
    const std::string bytes = fx.read_file(c.lands_in);
    const std::string before = c.before;
    ASSERT_GT(bytes.size(), before.size() + 5) << c.lands_in;
    EXPECT_EQ(bytes.substr(0, before.size()), before) << c.lands_in;
    const std::string printout = bytes.substr(before.size());
    EXPECT_EQ(printout.substr(0, 2), "\x1B\x0F") << c.lands_in;
    EXPECT_EQ(printout.substr(printout.size() - 3), "\x12\r\n") << c.lands_in;
    EXPECT_NE(printout.find("(ENDING: 01-02-03)"), std::string::npos) << printout;
    EXPECT_NE(printout.find("ONE"), std::string::npos) << printout;
    // Only the target got the printout.
    if (std::string(c.lands_in) != "LPT1.PRN") {
      EXPECT_FALSE(fx.exists("LPT1.PRN")) << c.lands_in;
    }
  }
}

// Notices about the host, end to end: the facts the screen has no room for (a
// drive's folder, the folder the settings file was looked for in, where a
// printout went) come as one line each on standard error, with absolute
// paths, while the screens stay as they are.
// The fixture folder as the program sees it from inside.
std::string folder_of(const Fixture& fx) {
  return std::filesystem::canonical(fx.root()).string();
}

// Standard error holds `line` as a whole line.
void expect_line(const std::string& err, const std::string& line) {
  EXPECT_NE(("\n" + err).find("\n" + line + "\n"), std::string::npos)
      << "wanted the line: " << line << "\nstandard error:\n"
      << err;
}

TEST(HostNotices, DriveWithoutADiskNamesItsFolder) {
  const struct {
    const char* program;
    const char* script;
    const char* drive;
    const char* screen;
  } cases[] = {
      {"vtrega4s", "D1<Enter><snap s>", "D", "PLEASE PLACE THE DATA DISK IN DRIVE -D-"},
      {"vtrega4s", "B3<Enter><snap s>", "B", "PLEASE PLACE THE DATA DISK IN DRIVE -B-"},
      // The utility on its own uses drive C.
      {"vtrutils", "2<Enter><snap s>", "C", "DATA DISK IN DRIVE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Fixture fx;
    const auto r = fx.run(c.program, c.script);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_GT(fx.load_snapshot("s").find_row(c.screen), 0) << fx.load_snapshot("s").screen();
    expect_line(r.err, std::string("drive ") + c.drive + " is the folder " + folder_of(fx) + "/" +
                           c.drive + ", which does not exist");
  }
}

// Every round of the wait for a drive names the folder again, so that
// the strip beside the screen keeps saying what is missing.
TEST(HostNotices, EveryWaitForADriveNamesItsFolder) {
  const struct {
    const char* program;
    const char* script;
    char drive;
    int waits;
  } cases[] = {
      {"vtrutils", "1<Enter><Enter><Enter><snap s>", 'C', 3},
      {"vtrega4s", "A1<Enter><Enter><snap s>", 'A', 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Fixture fx;
    const auto r = fx.run(c.program, c.script);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_GT(fx.load_snapshot("s").find_row("DATA DISK IN DRIVE"), 0)
        << fx.load_snapshot("s").screen();
    const std::string line = std::string("drive ") + c.drive + " is the folder " + folder_of(fx) +
                             "/" + c.drive + ", which does not exist\n";
    int said = 0;
    for (auto at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1)) ++said;
    EXPECT_EQ(said, c.waits) << r.err;
  }
}

TEST(HostNotices, DriveFolderGivenOnTheCommandLine) {
  Fixture fx;
  const auto r = fx.run("vtrega4s", "C1<Enter><snap s>", {"--drive", "C=data/../nowhere"});
  EXPECT_EQ(r.status, 3) << r.err;
  expect_line(r.err, "drive C is the folder " + folder_of(fx) + "/nowhere, which does not exist");
}

TEST(HostNotices, SettingsFileThatIsNotThereIsWrittenWhereItWasLookedFor) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/TEN", ten_days());
  const auto r = fx.run("vtrega4s", "C3<Enter>TEN<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("s");
  EXPECT_EQ(s.find_row("FILE DOES NOT EXIST"), 0) << s.screen();
  expect_line(r.err, "the settings file VTRSETUP.40 was not in " + folder_of(fx) +
                         "; the default settings are written there");
  EXPECT_TRUE(fx.exists("VTRSETUP.40"));
}

TEST(HostNotices, PrintoutTellsWhereItWent) {
  const struct {
    std::vector<std::string> args;
    std::string where;  // after the fixture folder, or the command
  } cases[] = {
      {{}, "/LPT1.PRN"},
      {{"--printer", "paper/./lpt.txt"}, "/paper/lpt.txt"},
      {{"--printer", "|cat > piped.txt"}, "the command cat > piped.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/TEN", ten_days());
    fx.write_file("paper/.keep", "");
    const auto r = fx.run("vtrega4s", "C2<Enter>TEN<Enter>p<Space>1-2-3<Enter><snap s>", c.args);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_GT(fx.load_snapshot("s").find_row("PRESS <ENTER> TO CONTINUE..."), 0);
    const std::string where = c.where.front() == '/' ? folder_of(fx) + c.where : c.where;
    expect_line(r.err, "printed to " + where);
  }
}

}  // namespace

// The font: built into the programs, so they draw their text where no
// console font is installed; --font puts another in its place, and one that
// cannot be read ends the run with one sentence and status 1.
namespace vt::e2e {
namespace {

// The drive question stands on row 24 of the first screen.
constexpr int kQuestionRow = 24;

// How many pixels of the cell at row, col show its foreground.
int lit_pixels(const Snapshot& s, int row, int col) {
  int lit = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      lit += s.pixel((col - 1) * 8 + x, (row - 1) * 14 + y) == s.fg(row, col);
    }
  }
  return lit;
}

// A version-1 PSF font of 256 glyphs in code page 437 order: 'A' a full
// block, everything else blank.
std::string block_a_font() {
  std::string font = {'\x36', '\x04', '\x00', '\x0e'};
  for (int ch = 0; ch < 256; ++ch) font += std::string(14, ch == 'A' ? '\xff' : '\0');
  return font;
}

TEST(BuiltInFont, TheFirstScreenHasItsLettersWithoutAConsoleFontInstalled) {
  Fixture fx;
  fx.write_file("keys.txt", "<snap start>");
  // A private mount hides the installed console fonts from this run only.
  const RunResult r =
      fx.run_args("/usr/bin/unshare",
                  {"-m", "sh", "-c",
                   "mount -t tmpfs none /usr/share/consolefonts 2>/dev/null || exit 99; "
                   "[ -e /usr/share/consolefonts/Uni2-VGA14.psf.gz ] && exit 98; exec \"$@\"",
                   "sh", VT_VTREGA4S, "--headless", "--keys", "keys.txt", "--screens", "snaps"});
  if (r.status == 99 || r.status == 127 || r.err.find("unshare") != std::string::npos) {
    GTEST_SKIP() << "no private mount here: " << r.err;
  }
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("start");
  const int col = static_cast<int>(s.row(kQuestionRow).find("WHICH DRIVE")) + 1;
  ASSERT_GT(col, 0) << s.screen();
  for (int i = 0; i < 5; ++i) {  // W H I C H
    EXPECT_GT(lit_pixels(s, kQuestionRow, col + i), 10) << "letter " << i << " is drawn";
  }
}

TEST(FontOption, AnotherFontDrawsTheText) {
  Fixture fx;
  fx.write_file("block-a.psf", block_a_font());
  const RunResult r = fx.run("vtrega4s", "<snap start>", {"--font", "block-a.psf"});
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("start");
  const std::string row = s.row(kQuestionRow);
  const int a = static_cast<int>(row.find("DATA")) + 2;  // the first A of DATA
  const int d = a - 1;
  ASSERT_GT(d, 0) << s.screen();
  EXPECT_EQ(lit_pixels(s, kQuestionRow, a), 8 * 14) << "A is the font's full block";
  EXPECT_EQ(lit_pixels(s, kQuestionRow, d), 0) << "D has no picture in that font";
}

TEST(FontOption, AFontThatCannotBeReadIsOneSentenceAndStatus1) {
  struct Case {
    const char* what;
    const char* font;
    const char* named;  // the file the sentence names
  };
  const std::vector<Case> cases = {
      {"not a font", "notes.txt", "notes.txt"},
      {"a font cut short", "short.psf", "short.psf"},
      {"a folder without the console font", "fonts", "fonts/Uni2-VGA14.psf.gz"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.write_file("notes.txt", "these are my notes\n");
    fx.write_file("short.psf", block_a_font().substr(0, 200));
    fx.write_file("fonts/readme", "no font here\n");
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      const RunResult r = fx.run(program, "<snap start>", {"--font", c.font});
      EXPECT_EQ(r.status, 1) << c.what << ", " << program;
      ASSERT_FALSE(r.err.empty()) << c.what;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": one line: " << r.err;
      EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
      EXPECT_FALSE(fx.exists("snaps/start.txt")) << c.what << ": the program did not start";
    }
  }
}

// A key script that never ends (a link to /dev/zero, or /dev/zero on standard
// input) is refused as a bad key script, status 2, once it has grown past any
// script's size, instead of filling the memory until the program is killed.
// AddressSanitizer reserves more address space than a limit could allow; the
// limit only keeps a reader without a bound from taking the machine's memory.

// AddressSanitizer reserves more address space than a limit could allow; the
// limit only keeps a reader without a bound from taking the machine's memory.
#if defined(__SANITIZE_ADDRESS__)
const std::vector<std::string> kLimit = {};
#else
const std::vector<std::string> kLimit = {"/usr/bin/prlimit", "--as=2000000000"};
#endif

RunResult run_limited(Fixture& fx, const std::string& shell_line) {
  std::vector<std::string> args = {"-c", "exec \"$@\" " + shell_line, "sh"};
  args.insert(args.end(), kLimit.begin(), kLimit.end());
  args.insert(args.end(), {VT_VTREGA4S, "--headless", "--screens", "snaps"});
  return fx.run_args("/bin/sh", args, 20);
}

TEST(EndlessKeyScript, IsRefusedAsABadKeyScript) {
  const struct {
    const char* what;
    const char* shell_line;  // what follows the program's arguments
    const char* sentence;
  } cases[] = {
      {"a link to /dev/zero", "--keys keys.txt",
       "vtrega4s: the key script keys.txt is not a regular file (a FIFO or a device); give - to "
       "read the keys from standard input\n"},
      {"/dev/zero on standard input", "--keys - </dev/zero",
       "vtrega4s: the key script on standard input is larger than 64 MiB\n"},
  };
  for (const auto& c : cases) {
    Fixture fx;
    ASSERT_EQ(::symlink("/dev/zero", fx.path("keys.txt").c_str()), 0);
    const RunResult r = run_limited(fx, c.shell_line);
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.sentence) << c.what;
    EXPECT_FALSE(fx.exists("snaps/end.txt")) << c.what << ": the program did not start";
  }
}

// A --font file that is not there is a font that cannot be read: one sentence
// naming it and status 1, as for a file that is no font, and the program does
// not start. An empty --font is a bad command line.

TEST(MissingFont, IsOneSentenceNamingTheFileAndStatus1) {
  for (const char* font : {"no-such-font.psf", "gone/Uni2-VGA14.psf.gz"}) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      Fixture fx;
      const RunResult r = fx.run(program, "<snap start>", {"--font", font});
      EXPECT_EQ(r.status, 1) << program << " --font " << font << ": " << r.err;
      ASSERT_FALSE(r.err.empty()) << program << " " << font;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
      EXPECT_NE(r.err.find(font), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("--help"), std::string::npos) << "no usage tail: " << r.err;
      EXPECT_FALSE(fx.exists("snaps/start.txt")) << program << ": the program did not start";
    }
  }
}

TEST(MissingFont, AnEmptyFontIsABadCommandLine) {
  Fixture fx;
  const RunResult r = fx.run("vtrega4s", "<snap start>", {"--font", ""});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("--font"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vt::e2e
