// The headless mode: snapshots due before a key, the "end" snapshot and exit
// status 3 when the script runs out, the program switch, and the command line
// of the real programs.
#include "services/headless.h"

#include <gtest/gtest.h>

#include <string>

#include "services/errors.h"
#include "services/machine.h"
#include "services/program_switch.h"
#include "services/script.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

// A tiny program: prints what it is asked, reads a line, and ends after
// "Q" or switches to the program named by the line after "S".
std::string echo_program(Machine& m) {
  m.display.locate(1, 1);
  m.display.print("NAME");
  for (;;) {
    const std::string line = m.keyboard.ask_text();
    if (line == "Q") return "";
    if (line.rfind("S", 0) == 0) return line.substr(1);
    m.display.print_line("GOT " + line);
  }
}

std::string second_program(Machine& m) {
  m.display.print("SECOND ");
  m.shared.opening_flag = "ON";
  const Key key = m.keyboard.wait_key();
  return key.is_letter('B') ? "ECHO" : "";
}

struct Session {
  explicit Session(e2e::Fixture& fx, const std::string& script)
      : frontend(parse_script(script), fx.path("snaps").string()), machine(frontend) {
    programs.add("ECHO", echo_program);
    programs.add("SECOND", second_program);
  }
  // The exit status as the launcher gives it.
  int run(const std::string& first = "ECHO") {
    try {
      programs.run(machine, first);
      return 0;
    } catch (const SessionEnd& end) {
      return end.exit_status();
    }
  }
  HeadlessFrontend frontend;
  Machine machine;
  ProgramSwitch programs;
};

TEST(Headless, SnapshotsShowTheScreenWhenTheNextKeyIsRead) {
  e2e::Fixture fx;
  Session session(fx, "<snap start>ab<snap typed><Enter><snap after>");
  EXPECT_EQ(session.run(), 3);
  const auto start = fx.load_snapshot("start");
  ASSERT_TRUE(start.exists);
  EXPECT_EQ(start.text(1, 1, 8), "NAME?   ");
  // Snapshots are taken when a key is read, so "typed" holds both letters.
  EXPECT_EQ(fx.load_snapshot("typed").text(1, 1, 8), "NAME? ab");
  EXPECT_EQ(fx.load_snapshot("after").text(2, 1, 8), "GOT ab  ");
  // The script ran out while the program waited: "end" shows that moment.
  const auto end = fx.load_snapshot("end");
  ASSERT_TRUE(end.exists);
  EXPECT_EQ(end.text(3, 1, 3), "?  ");
  EXPECT_EQ(end.fg(1, 1), 7);
  EXPECT_EQ(end.bg(1, 1), 0);
  EXPECT_EQ(end.width, 640);
  EXPECT_EQ(end.height, 350);
}

TEST(Headless, ProgramThatEndsByItselfEndsWithZeroAndWritesNoEnd) {
  e2e::Fixture fx;
  Session session(fx, "Q<Enter><snap last>");
  EXPECT_EQ(session.run(), 0);
  EXPECT_FALSE(fx.load_snapshot("end").exists);
  // A snapshot still due shows the screen as the program left it.
  EXPECT_EQ(fx.load_snapshot("last").text(1, 1, 7), "NAME? Q");
  EXPECT_TRUE(session.frontend.finished());
}

TEST(Headless, ProgramSwitchKeepsTheScreenAndTheSharedState) {
  e2e::Fixture fx;
  Session session(fx, "SSECOND<Enter>B<snap back>Q<Enter>");
  EXPECT_EQ(session.run(), 0);
  const auto back = fx.load_snapshot("back");
  // ECHO's prompt, SECOND's text after it on the next row, and ECHO again on row 1.
  EXPECT_EQ(back.text(1, 1, 13), "NAME? SSECOND");
  EXPECT_EQ(back.text(2, 1, 7), "SECOND ");
  EXPECT_EQ(session.machine.shared.opening_flag, "ON");
}

TEST(Headless, SwitchToAnUnknownProgramIsARunError) {
  e2e::Fixture fx;
  Session session(fx, "SNOWHERE<Enter>");
  try {
    session.run();
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), err::kProgramMissing);
  }
}

TEST(Headless, BellGoesToTheFrontend) {
  e2e::Fixture fx;
  HeadlessFrontend frontend({}, fx.path("snaps").string());
  Machine machine(frontend);
  machine.display.print("\a");
  machine.display.bell();
  EXPECT_EQ(frontend.bells(), 2);
}

// The command line of the real programs.
TEST(Launcher, ExitStatusesAndMessages) {
  e2e::Fixture fx;
  fx.write_file("bad.txt", "ok\n<Nope>");
  fx.write_file("good.txt", "");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of the message on stderr
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"--bogus"}, 2, "--bogus"},
      {{"--headless"}, 2, "--keys"},
      {{"--headless", "--keys", "bad.txt"}, 2, "line 2, column 1"},
      {{"--headless", "--keys", "missing.txt"}, 2, "missing.txt"},
      {{"--headless", "--keys", "snaps"}, 2, "snaps"},
      {{"--headless", "--keys", "good.txt", "--drive", "E=x"}, 2, "--drive"},
      {{"--headless", "--keys", "good.txt", "--key-delay", "soon"}, 2, "--key-delay"},
      {{"--headless", "--keys", "good.txt", "--font", ""}, 2, "--font"},
      {{"--headless", "--window", "--keys", "good.txt"}, 2, "--window"},
      {{}, 1, "--headless"},
      {{"--keys", "good.txt"}, 1, "--headless"},
  };
  for (const auto& c : cases) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      const auto result = fx.run_args(program, c.args);
      std::string shown;
      for (const auto& a : c.args) shown += a + " ";
      EXPECT_EQ(result.status, c.status) << program << " " << shown << result.err;
      EXPECT_NE(result.err.find(c.err), std::string::npos) << program << " " << shown << result.err;
    }
  }
  const auto help = fx.run_args("vtrega4s", {"--help"});
  for (const char* part : {"--headless", "--keys", "--drive", "--printer", "<Enter>", "<snap",
                           "<Alt-A>", "<lt>", "#"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Without a display the default is one sentence naming the scripted mode.
  const auto none = fx.run_args("vtrutils", {});
  EXPECT_EQ(none.err,
            "vtrutils: no display could be opened; run with --headless --keys FILE to use the "
            "scripted mode.\n");
}

TEST(Launcher, ScriptThatRunsOutWritesEndAndExitsWith3) {
  for (const char* program : {"vtrega4s", "vtrutils"}) {
    e2e::Fixture fx;
    fx.make_drive('C');
    const auto result = fx.run(program, "C");
    EXPECT_EQ(result.status, 3) << program << result.err;
    const auto end = fx.load_snapshot("end");
    ASSERT_TRUE(end.exists) << program;
    EXPECT_EQ(end.rows.size(), 25u);
    EXPECT_EQ(end.row(1).size(), 80u);
    EXPECT_EQ(end.width, 640);
  }
}

TEST(Launcher, ProgramThatQuitsByItselfExitsWithZero) {
  e2e::Fixture fx;
  fx.make_drive('C');
  const auto result = fx.run("vtrega4s", "C5<Enter>Y");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(fx.load_snapshot("end").exists);
}

TEST(Launcher, InProcessRunPlaysTheRealProgramsToo) {
  e2e::Fixture fx;
  fx.make_drive('C');
  std::string error;
  EXPECT_EQ(fx.run_in_process("vtrutils", "C<snap menu>", {}, &error), 3) << error;
  EXPECT_TRUE(fx.load_snapshot("menu").exists);
  EXPECT_TRUE(fx.load_snapshot("end").exists);
  EXPECT_EQ(fx.run_in_process("vtrutils", "<Bad>", {}, &error), 2);
  EXPECT_NE(error.find("line 1, column 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt::services
