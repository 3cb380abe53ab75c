// The terminal is handed back as it was found on every way out: the
// alternate screen left, the cursor shown, line editing and echo on again,
// and what was written on standard error meanwhile shown after the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/drives.h"
#include "services/signals.h"
#include "services/terminal/terminal_frontend.h"
#include "tests/support/signal_at_step.h"
#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;
using testing::SignalAtStep;

// Callers first wait for the exit or the stop, so that the state read here is the final one.
void expect_handed_back(const PtyTerminal& term) {
  EXPECT_FALSE(term.alternate_screen());
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_TRUE(term.line_mode());
}

struct EndingCase {
  int sig;
  bool ignored_at_start;  // started as nohup starts a program
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << sigabbrev_np(c.sig) << (c.ignored_at_start ? " ignored at the start" : "");
}

class TerminalEndingSignal : public TerminalRun,
                             public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TerminalEndingSignal, HandsTheTerminalBackAndEndsByTheSignalUnlessIgnored) {
  const EndingCase& c = GetParam();
  PtyTerminal term(80, 25);
  if (c.ignored_at_start) {
    ASSERT_TRUE(term.start({"/usr/bin/env", std::string("--ignore-signal=") + sigabbrev_np(c.sig),
                            VT_VTREGA4S, "--terminal"},
                           shown_.root()));
  } else {
    start(term, "vtrega4s");
  }
  term.settle();
  term.type("C1<Enter>FUNDS<Enter>12");
  ASSERT_TRUE(term.alternate_screen());
  ASSERT_FALSE(term.line_mode());
  term.signal(c.sig);
  if (c.ignored_at_start) {
    EXPECT_EQ(term.wait_exit(1s), std::nullopt);
    EXPECT_TRUE(term.alternate_screen());
    EXPECT_FALSE(term.line_mode());
    return;
  }
  EXPECT_EQ(term.wait_exit(10s), 128 + c.sig);
  expect_handed_back(term);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalEndingSignal,
                         ::testing::Values(EndingCase{SIGINT, false}, EndingCase{SIGTERM, false},
                                           EndingCase{SIGHUP, false}, EndingCase{SIGHUP, true}),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(info.param.sig)) +
                                  (info.param.ignored_at_start ? "IgnoredAtStart" : "");
                         });

// The same in the program: a signal at the daily update's save, while the
// terminal is shown, waits for the save (the new day is in the file, no
// temporary file is left), then the terminal is handed back and the program
// ends by the signal.
TEST_F(TerminalRun, AnEndingSignalAtTheDailyUpdatesSaveWaitsForIt) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    shown_.write_file("C/NEWF", "2,0\r\n\"GROWTH FUND\"\r\n\"INDEX\"\r\n");
    const std::vector<std::string> files = shown_.list("C");
    PtyTerminal term(80, 25);
    ASSERT_TRUE(term.start({VT_VTREGA4S, "--terminal"}, shown_.root(),
                           {{"LD_PRELOAD", VT_RAISE_AT_FSYNC},
                            {"VT_TEST_RAISE_AT_FSYNC", std::to_string(sig)},
                            {"ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0"}}));
    term.settle();
    term.type("C1<Enter>NEWF<Enter>12.5<Enter>8<Enter>");
    term.send("y");
    EXPECT_EQ(term.wait_exit(10s), 128 + sig);
    expect_handed_back(term);
    EXPECT_EQ(shown_.read_file("C/NEWF"), "2,1\r\n\"GROWTH FUND\"\r\n12.5\r\n\"INDEX\"\r\n8\r\n");
    EXPECT_EQ(shown_.list("C"), files);
  }
}

// A signal that arrives while a save syncs its temporary file: the save
// completes, no temporary file is left, and only then is the terminal handed
// back and the program ended by the signal, whichever front-end runs.
TEST(TerminalFrontEnd, AnEndingSignalDuringASaveLetsTheSaveFinishFirst) {
  const std::string old_file = "2,1\r\n\"OLD\"\r\n1\r\n\"FILE\"\r\n2\r\n";
  const std::string new_file = "2,2\r\n\"NEW\"\r\n1\r\n3\r\n\"FILE\"\r\n2\r\n4\r\n";
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    e2e::Fixture fx;
    fx.make_drive('C');
    fx.write_file("C/FUNDS", old_file);
    PtyTerminal term(80, 25);
    ASSERT_TRUE(term.start_function([&] {
      services::install_signal_handling();
      std::string error;
      auto frontend = services::terminal::open_terminal(services::TerminalOptions{}, error);
      if (!frontend) _exit(2);
      services::Display display;
      display.print("SAVING");
      frontend->present(display);
      SignalAtStep files(SignalAtStep::Step::Synced, sig);
      services::Drives drives;
      drives.set_folder('C', fx.path("C"));
      drives.set_file_layer(&files);
      drives.write_file("C:FUNDS", new_file);
      _exit(7);  // not reached: the signal ends the program after the save
    }));
    EXPECT_EQ(term.wait_exit(10s), 128 + sig);
    expect_handed_back(term);
    EXPECT_EQ(fx.read_file("C/FUNDS"), new_file);
    EXPECT_EQ(fx.list("C"), std::vector<std::string>{"FUNDS"});
  }
}

TEST_F(TerminalRun, CtrlCTypedEndsTheProgramAndHandsTheTerminalBack) {
  PtyTerminal term(80, 25);
  start(term, "vtrega4s");
  term.settle();
  // This is the byte Ctrl-C sends; the status wanted is the same 130 as for a SIGINT sent from
  // outside.
  term.send("\x03");
  EXPECT_EQ(term.wait_exit(10s), 128 + SIGINT);
  expect_handed_back(term);
}

TEST_F(TerminalRun, AStopHandsTheTerminalBackAndTheContinueDrawsTheScreenAnew) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", "C<Up>");
  PtyTerminal term(80, 25);
  ASSERT_TRUE(term.start_job({VT_VTREGA4S, "--terminal"}, shown_.root()));
  term.settle();
  term.type("C<Up>");
  ASSERT_TRUE(term.wait_for([&] { return screen_differences(term, snap).empty(); }))
      << screen_differences(term, snap);

  term.signal(SIGTSTP);
  // The stop must be complete before the state is checked and before SIGCONT goes out.
  ASSERT_TRUE(term.wait_stopped(10s));
  expect_handed_back(term);

  term.signal(SIGCONT);
  // No key is sent before this wait, so the redraw has to come from the continue itself.
  EXPECT_TRUE(term.wait_for([&] {
    return term.alternate_screen() && !term.line_mode() && screen_differences(term, snap).empty();
  })) << screen_differences(term, snap);
  // The keys go on where they were: option 4 is chosen, down to 5 and quit.
  term.type("<Down><Enter>y");
  EXPECT_EQ(term.wait_exit(10s), 0);
  expect_handed_back(term);
}

// The front-end made inside a child on the pty; what happens to it then.
void run_front_end_then(void (*ending)()) {
  std::string error;
  auto frontend = services::terminal::open_terminal(services::TerminalOptions{}, error);
  if (!frontend) _exit(2);
  services::Display display;
  display.print("SHOWN");
  frontend->present(display);
  ending();
}

TEST(TerminalFrontEnd, AnExceptionOutOfTheFlowHandsTheTerminalBack) {
  PtyTerminal term(80, 25);
  ASSERT_TRUE(term.start_function(
      [] { run_front_end_then([] { throw std::runtime_error("out of the flow"); }); }));
  // Status 1 tells a caught exception from an uncaught one, which would end in std::abort and give
  // 134.
  EXPECT_EQ(term.wait_exit(10s), 1);
  expect_handed_back(term);
  EXPECT_NE(term.received().find("SHOWN"), std::string::npos);
}

TEST(TerminalFrontEnd, StandardErrorWrittenMeanwhileAppearsAfterTheScreen) {
  PtyTerminal term(80, 25);
  ASSERT_TRUE(term.start_function([] {
    run_front_end_then([] {
      std::fputs("WRITTEN ON STANDARD ERROR\n", stderr);
      std::fflush(stderr);
    });
  }));
  EXPECT_EQ(term.wait_exit(10s), 0);
  expect_handed_back(term);
  const std::string sent = term.received();
  // The sequence that leaves the alternate screen splits the received bytes: the message must come
  // after it and not before, where it would vanish with that screen.
  const std::size_t left = sent.find("\033[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(sent.find("WRITTEN ON STANDARD ERROR", left), std::string::npos);
  EXPECT_EQ(sent.substr(0, left).find("WRITTEN"), std::string::npos);
}

TEST(TerminalFrontEnd, ACrashHandsTheTerminalBack) {
  PtyTerminal term(80, 25);
  ASSERT_TRUE(term.start_function([] { run_front_end_then([] { std::abort(); }); }));
  EXPECT_EQ(term.wait_exit(10s), 128 + SIGABRT);
  expect_handed_back(term);
}

}  // namespace
}  // namespace vt::testing
