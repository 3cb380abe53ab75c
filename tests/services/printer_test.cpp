// The printer: bytes appended to a file exactly as sent, printouts piped to a
// command, the line width rule, and the codes of a printer that fails.
#include "services/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/errors.h"
#include "services/signals.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt::services {
namespace {

using testing::error_code_of;

TEST(Printer, FileTargetGetsTheBytesAppendedExactly) {
  e2e::Fixture fx;
  fx.write_file("LPT1.PRN", "before\r\n");
  Printer printer;
  printer.set_target(fx.path("LPT1.PRN").string());
  printer.send("\x1B\x0F");
  printer.send_line("STOCK");
  printer.send(std::string("a\0b\x12\xC4", 5));
  printer.end_printout();
  EXPECT_EQ(fx.read_file("LPT1.PRN"), std::string("before\r\n\x1B\x0FSTOCK\r\na\0b\x12\xC4", 22));
}

TEST(Printer, LongLinesBreakBeforeTheColumnPastTheWidth) {
  const struct {
    int width;
    std::string sent;
    std::string printed;
  } cases[] = {
      // Exactly the width: no break.
      {80, std::string(80, 'x') + "\r\n", std::string(80, 'x') + "\r\n"},
      // One more: CR LF before column 81.
      {80, std::string(81, 'x') + "\r\n", std::string(80, 'x') + "\r\nx\r\n"},
      {132, std::string(140, 'y'), std::string(132, 'y') + "\r\n" + std::string(8, 'y')},
      // Control bytes take no column on paper.
      {5,
       "\x1B\x0F"
       "abcde"
       "\x12"
       "\r\n",
       "\x1B\x0F"
       "abcde"
       "\x12"
       "\r\n"},
      // A line ended by CR LF starts again at column 1.
      {3, "abc\r\nabcd", "abc\r\nabc\r\nd"},
      {3, "abcdefg", "abc\r\ndef\r\ng"},
  };
  for (const auto& c : cases) {
    e2e::Fixture fx;
    Printer printer;
    printer.set_target(fx.path("out").string());
    printer.set_width(c.width);
    printer.send(c.sent);
    EXPECT_EQ(fx.read_file("out"), c.printed) << c.width << " " << c.sent;
  }
}

TEST(Printer, TheWidthRuleCountsAcrossSends) {
  e2e::Fixture fx;
  Printer printer;
  printer.set_target(fx.path("out").string());
  printer.set_width(4);
  printer.send("ab");
  printer.send("cd");
  printer.send("e");
  EXPECT_EQ(fx.read_file("out"), "abcd\r\ne");
}

TEST(Printer, PipeTargetReceivesOnePrintoutPerCommand) {
  e2e::Fixture fx;
  Printer printer;
  const std::string out = fx.path("piped").string();
  printer.set_target("|cat >> '" + out + "'");
  printer.send_line("FIRST");
  printer.send_line("PRINTOUT");
  printer.end_printout();
  EXPECT_EQ(fx.read_file("piped"), "FIRST\r\nPRINTOUT\r\n");
  printer.send_line("SECOND");
  printer.end_printout();
  EXPECT_EQ(fx.read_file("piped"), "FIRST\r\nPRINTOUT\r\nSECOND\r\n");
}

TEST(Printer, FailuresGiveThePrinterCodes) {
  e2e::Fixture fx;
  const struct {
    std::string target;
    int code;
  } cases[] = {
      {fx.path("no-such-folder/LPT1.PRN").string(), err::kDeviceUnavailable},
      {fx.root().string(), err::kDeviceUnavailable},  // a folder
      {"/dev/full", err::kOutOfPaper},
  };
  for (const auto& c : cases) {
    Printer printer;
    printer.set_target(c.target);
    EXPECT_EQ(error_code_of([&] { printer.send_line("LINE"); }), c.code) << c.target;
    EXPECT_TRUE(is_printer_error(c.code));
  }
}

TEST(Printer, CommandThatEndsEarlyIsADeviceFaultNotACrash) {
  install_signal_handling();  // as the launcher does: a broken pipe is a failed write
  Printer printer;
  printer.set_target("|true");
  // The pipe breaks once the command has gone; some write must report it.
  int code = 0;
  for (int i = 0; i < 200 && code == 0; ++i) {
    code = error_code_of([&] { printer.send(std::string(65536, 'x')); });
  }
  EXPECT_EQ(code, err::kDeviceFault);
  printer.end_printout();
}

TEST(Printer, RetryAfterTheCommandFailedStartsItAgain) {
  install_signal_handling();
  e2e::Fixture fx;
  // The first command takes nothing and ends; the next one prints to the file.
  fx.write_file("flag", "");
  const std::string out = fx.path("piped").string();
  const std::string flag = fx.path("flag").string();
  Printer printer;
  printer.set_target("|if [ -e '" + flag + "' ]; then rm '" + flag + "'; else cat >> '" + out +
                     "'; fi");
  // A chunk bigger than a pipe holds, in lines that fit the width.
  std::string chunk;
  for (int i = 0; i < 2048; ++i) chunk += std::string(63, 'a' + i % 26) + "\r\n";
  int failures = 0;
  for (int i = 0; i < 200; ++i) {
    try {
      printer.send(chunk);
      if (failures > 0) break;
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), err::kDeviceFault);
      ++failures;
    }
  }
  printer.end_printout();
  EXPECT_EQ(failures, 1);
  // The failed chunk printed once, on the second command.
  const std::string printed = fx.read_file("piped");
  EXPECT_EQ(printed.size(), chunk.size());
  EXPECT_TRUE(printed == chunk);
}

TEST(Printer, FailedSendCanBeRetriedWithoutDoubleOutput) {
  e2e::Fixture fx;
  Printer printer;
  printer.set_width(6);
  printer.set_target(fx.path("LPT1.PRN").string());
  printer.send("abc");
  printer.set_target("/dev/full");
  EXPECT_EQ(error_code_of([&] { printer.send_line("defgh"); }), err::kOutOfPaper);
  EXPECT_EQ(error_code_of([&] { printer.send_line("defgh"); }), err::kOutOfPaper);
  // The printer is seen to; the line goes out once, its width counted from "abc".
  printer.set_target(fx.path("LPT1.PRN").string());
  printer.send_line("defgh");
  EXPECT_EQ(fx.read_file("LPT1.PRN"), "abcdef\r\ngh\r\n");
}

}  // namespace
}  // namespace vt::services
