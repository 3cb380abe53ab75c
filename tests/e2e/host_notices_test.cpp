// Notices about the host, end to end: the facts the screen has no room for (a
// drive's folder, the folder the settings file was looked for in, where a
// printout went) come as one line each on standard error, with absolute
// paths, while the screens stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;

// The fixture folder as the program sees it from inside.
std::string folder_of(const Fixture& fx) {
  return std::filesystem::canonical(fx.root()).string();
}

std::string ten_days() {
  std::string bytes = "1,10\r\n\"ONE\"\r\n";
  for (int d = 1; d <= 10; ++d) bytes += std::to_string(10 + d) + "\r\n";
  return bytes;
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

TEST(HostNotices, DriveFolderGivenOnTheCommandLine) {
  Fixture fx;
  const auto r = fx.run("vtrega4s", "C1<Enter><snap s>", {"--drive", "C=data/../nowhere"});
  EXPECT_EQ(r.status, 3) << r.err;
  expect_line(r.err, "drive C is the folder " + folder_of(fx) + "/nowhere, which does not exist");
}

TEST(HostNotices, SettingsFileThatIsNotThereNamesTheFolderItWasLookedFor) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/TEN", ten_days());
  const auto r = fx.run("vtrega4s", "C3<Enter>TEN<Enter><snap s>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("s");
  EXPECT_GT(s.find_row("FILE DOES NOT EXIST, PLEASE RE-ENTER..."), 0) << s.screen();
  expect_line(r.err, "the settings file VTRSETUP.40 is not in " + folder_of(fx));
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
