// A FIFO or a device named at a file prompt: the programs answer at once
// with the message for a file that cannot be used, and go on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;

// Each case names a FIFO or a device at a prompt, snaps the refusal, then presses Enter and
// expects the program's own menu back.
TEST(HostileFilesOnScreen, AFifoOrADeviceIsAFileThatCannotBeUsed) {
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
    // A new fixture for each case, because mkfifo fails on a path that already exists.
    Fixture fx;
    fx.make_drive('C');
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the run.
    ASSERT_EQ(::mkfifo(fx.path("C/PIPE").c_str(), 0644), 0);
    // Reads from /dev/zero never reach an end; a link to it needs no privileges, unlike making a
    // device node.
    std::filesystem::create_symlink("/dev/zero", fx.path("C/ZERO"));
    const auto r = fx.run(c.program, c.keys);
    EXPECT_EQ(r.status, 3) << c.keys << r.err;
    const Snapshot s = fx.load_snapshot("refused");
    // find_row gives 0 when no row holds the text.
    EXPECT_NE(s.find_row("is not a file"), 0) << c.keys << "\n" << s.screen();
    EXPECT_NE(s.find_row("PRESS <ENTER> TO CONTINUE..."), 0) << s.screen();
    const Snapshot after = fx.load_snapshot("after");
    EXPECT_NE(after.find_row(c.menu), 0) << after.screen();
  }
}

TEST(HostileFilesOnScreen, TheMainProgramNamesTheFault) {
  Fixture fx;
  fx.make_drive('C');
  ASSERT_EQ(::mkfifo(fx.path("C/PIPE").c_str(), 0644), 0);
  const auto r = fx.run("vtrega4s", "C1<Enter>PIPE<Enter><snap refused>");
  EXPECT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("refused");
  const int row = s.find_row("THE FILE CANNOT BE USED (ERROR 75)");
  // Stops here on 0, since the next check reads the row below this one.
  ASSERT_GT(row, 0) << s.screen();
  // 44 is the full length of the expected text, from column 1.
  EXPECT_EQ(s.text(row + 1, 1, 44), "Path/file access error: C:PIPE is not a file");
}

}  // namespace
