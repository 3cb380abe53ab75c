// Writes that meet a file-size limit or a reader that went away, end to end:
// the program goes on through the usual failure of the save or the printer
// instead of being ended by SIGXFSZ or SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;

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

TEST(SignalsHeadless, SaveOverTheFileSizeLimitIsADiskFullAndKeepsTheOldFile) {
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

TEST(SignalsHeadless, PrintoutOverTheFileSizeLimitIsOutOfPaperAndLeavesTheFileAsItWas) {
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

TEST(SignalsHeadless, PrinterFifoWhoseReaderWentAwayIsAPrinterFault) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/F", ten_funds_full());
  const std::string fifo = fx.path("printer.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Close-on-exec, so that the program does not hold the reader open too.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  {
    // Fill the FIFO, so that the program's first write waits.
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
  }
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
  std::thread go_away([&] {
    pollfd opened{watch, POLLIN, 0};
    ::poll(&opened, 1, 15000);
    ::close(reader);
  });
  const auto r = fx.run("vtrega4s", "C2<Enter>F<Enter>p<Space>12-24-26<Enter><snap asked>",
                        {"--printer", "printer.fifo"});
  go_away.join();
  ::close(watch);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row("CHECK PRINTER..THEN PRESS <ENTER>"), 0) << s.screen();
  EXPECT_NE(r.err.find("Broken pipe"), std::string::npos) << r.err;
}

}  // namespace
