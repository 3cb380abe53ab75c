// Printers that fail, end to end: a printer command that cannot be started or
// ends with a failure, a FIFO that nobody reads, and one whose reader goes
// away in the middle of the printout. Each is a printer that is not ready:
// "CHECK PRINTER..THEN PRESS <ENTER>", and after Enter the printout again.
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

const char kCheckPrinter[] = "CHECK PRINTER..THEN PRESS <ENTER>";
const char kPrinted[] = "PRESS <ENTER> TO CONTINUE...";

// Drive C with a file of two funds over ten days.
void make_ten_days(Fixture& fx) {
  std::string bytes = "2,10\r\n";
  for (const char* name : {"\"ONE\"", "\"TWO\""}) {
    bytes += std::string(name) + "\r\n";
    for (int d = 1; d <= 10; ++d) bytes += std::to_string(10 + d) + "\r\n";
  }
  fx.make_drive('C');
  fx.write_file("C/TEN", bytes);
}

// The summary of TEN, the printout with the date 12-24-26, then `after`.
std::string print_then(const std::string& after) {
  return "C2<Enter>TEN<Enter>p<Space>12-24-26<Enter>" + after;
}

// A whole printout of TEN, from condensed print on to its closing line.
void expect_one_whole_printout(const std::string& bytes) {
  ASSERT_GT(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 7), "\x1B\x0FSTOCK") << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n") << bytes;
  EXPECT_EQ(bytes.find("STOCK", 7), std::string::npos) << "printed twice:\n" << bytes;
  EXPECT_NE(bytes.find("(ENDING: 12-24-26)"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\nTWO "), std::string::npos) << bytes;
}

TEST(PrinterFaults, CommandThatCannotStartIsAPrinterNotReady) {
  Fixture fx;
  make_ten_days(fx);
  const auto r = fx.run("vtrega4s", print_then("<snap asked>"), {"--printer", "|nosuchcmd"});
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row(kCheckPrinter), 0) << s.screen();
  EXPECT_EQ(s.find_row(kPrinted), 0) << s.screen();
  EXPECT_NE(r.err.find("the printer command nosuchcmd ended with status 127\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("printed to"), std::string::npos) << r.err;
}

TEST(PrinterFaults, CommandThatFailsOnceGetsTheWholePrintoutOnTheRetry) {
  Fixture fx;
  make_ten_days(fx);
  fx.write_file("fail-once", "");
  // The first run takes the printout and fails; the second one prints it.
  const std::string command =
      "|if [ -e fail-once ]; then rm fail-once; cat >/dev/null; exit 1; fi; cat > paper.txt";
  const auto r =
      fx.run("vtrega4s", print_then("<snap asked><Enter><snap printed>"), {"--printer", command});
  EXPECT_EQ(r.status, 3) << r.err;
  const auto asked = fx.load_snapshot("asked");
  EXPECT_GT(asked.find_row(kCheckPrinter), 0) << asked.screen();
  EXPECT_EQ(asked.find_row(kPrinted), 0) << asked.screen();
  const auto printed = fx.load_snapshot("printed");
  EXPECT_GT(printed.find_row(kPrinted), 0) << printed.screen();
  expect_one_whole_printout(fx.read_file("paper.txt"));
  EXPECT_NE(r.err.find("ended with status 1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("printed to the command " + command.substr(1) + "\n"), std::string::npos)
      << r.err;
}

TEST(PrinterFaults, FifoThatNobodyReadsIsNotReadyAndDoesNotHang) {
  Fixture fx;
  make_ten_days(fx);
  ASSERT_EQ(::mkfifo(fx.path("printer.fifo").c_str(), 0600), 0);
  const auto r = fx.run("vtrega4s", print_then("<snap asked>"), {"--printer", "printer.fifo"}, 10);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row(kCheckPrinter), 0) << s.screen();
  EXPECT_NE(r.err.find("printer.fifo cannot be opened"), std::string::npos) << r.err;
}

}  // namespace
