// The host's files as the programs meet them, end to end: a FIFO or a
// device named at a file prompt is answered at once with the message for a
// file that cannot be used, and writes that meet a file-size limit go on
// through the usual failure of the save or the printer instead of the
// program being ended by SIGXFSZ.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

TEST(UnusableFiles, AFifoOrADeviceIsAFileThatCannotBeUsed) {
  const struct {
    const char* program;
    const char* keys;
    const char* menu;
  } cases[] = {
      {"vtrega4s", "C1<Enter>PIPE<Enter><snap refused><Enter><snap after>", "M A I N   M E N U"},
      {"vtrega4s", "C2<Enter>ZERO<Enter><snap refused><Enter><snap after>", "M A I N   M E N U"},
      {"vtrutils", "2<Enter>PIPE<Enter><snap refused><Enter><snap after>",
       "DATA FILE UTILITY MENU"},
  };
  for (const auto& c : cases) {
    Fixture fx;
    fx.make_drive('C');
    ASSERT_EQ(::mkfifo(fx.path("C/PIPE").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", fx.path("C/ZERO"));
    const auto r = fx.run(c.program, c.keys);
    EXPECT_EQ(r.status, 3) << c.keys << r.err;
    const Snapshot s = fx.load_snapshot("refused");
    EXPECT_NE(s.find_row("is not a file"), 0) << c.keys << "\n" << s.screen();
    EXPECT_NE(s.find_row("PRESS <ENTER> TO CONTINUE..."), 0) << s.screen();
    const Snapshot after = fx.load_snapshot("after");
    EXPECT_NE(after.find_row(c.menu), 0) << after.screen();
  }
}

TEST(UnusableFiles, TheMainProgramNamesTheFault) {
  Fixture fx;
  fx.make_drive('C');
  ASSERT_EQ(::mkfifo(fx.path("C/PIPE").c_str(), 0644), 0);
  const auto r = fx.run("vtrega4s", "C1<Enter>PIPE<Enter><snap refused>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("THE FILE CANNOT BE USED (ERROR 75)");
  ASSERT_GT(row, 0) << s.screen();
  EXPECT_EQ(s.text(row + 1, 1, 44), "Path/file access error: C:PIPE is not a file");
}

// Ten funds over 130 days, each price ten bytes with its line end: over
// 13000 bytes, and the same after a daily update and its roll-over.
std::string ten_funds_full() {
  std::string bytes = "10,130\r\n";
  for (int f = 1; f <= 10; ++f) {
    bytes += "\"FUND" + std::to_string(f) + "\"\r\n";
    for (int d = 1; d <= 130; ++d) bytes += std::to_string(1000 + d) + ".125\r\n";
  }
  return bytes;
}

// The program under a file-size limit of 12000 bytes, which the snapshots
// stay below.
vt::e2e::RunResult run_limited(Fixture& fx, const std::string& script) {
  fx.write_file(".run/keys.txt", script);
  return fx.run_args("/usr/bin/prlimit",
                     {"--fsize=12000", VT_VTREGA4S, "--headless", "--keys",
                      fx.path(".run/keys.txt").string(), "--screens", fx.path("snaps").string()});
}

TEST(FileSizeLimit, SaveOverTheLimitIsADiskFullAndKeepsTheOldFile) {
  Fixture fx;
  fx.make_drive('C');
  const std::string old = ten_funds_full();
  ASSERT_GT(old.size(), 13000u);
  fx.write_file("C/F", old);
  std::string prices;
  for (int f = 1; f <= 10; ++f) prices += "9<Enter>";
  const auto r = run_limited(fx, "C1<Enter>F<Enter>" + prices + "y<snap saved>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("saved");
  EXPECT_GT(s.find_row("THE DISK IS FULL: NOTHING WAS SAVED (ERROR 61)"), 0) << s.screen();
  EXPECT_EQ(fx.read_file("C/F"), old);
  EXPECT_EQ(fx.list("C"), std::vector<std::string>{"F"});
}

// A command says which limit it met: the file-size limit, not a full disk.
TEST(FileSizeLimit, AnAppendOverTheLimitSaysSo) {
  Fixture fx;
  fx.make_drive('C');
  const std::string old = ten_funds_full();
  fx.write_file("C/F", old);
  std::vector<std::string> args = {"--fsize=12000", VT_VTRUTILS, "append", "C:F"};
  for (int f = 1; f <= 10; ++f) args.push_back("9");
  const auto r = fx.run_args("/usr/bin/prlimit", args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vtrutils append: C:F cannot be saved: the file would pass the file-size limit\n");
  EXPECT_EQ(fx.read_file("C/F"), old);
  EXPECT_EQ(fx.list("C"), std::vector<std::string>{"F"});
}

TEST(FileSizeLimit, PrintoutOverTheLimitIsOutOfPaperAndLeavesTheFileAsItWas) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", ten_funds_full());
  const std::string earlier(11990, 'x');
  fx.write_file("LPT1.PRN", earlier);
  const auto r = run_limited(fx, "C2<Enter>F<Enter>p<Space>12-24-26<Enter><snap asked>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row("CHECK PRINTER..THEN PRESS <ENTER>"), 0) << s.screen();
  EXPECT_EQ(fx.read_file("LPT1.PRN"), earlier);
}

}  // namespace
