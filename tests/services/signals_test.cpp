// The process's signals: SIGHUP, SIGTERM and SIGINT arriving at every step of
// a save end the program once the save is done, with no temporary file left
// and the file either replaced whole or as it was; outside a save they end it
// at once; SIGPIPE and SIGXFSZ are ignored, so the write fails instead.
//
// Every case runs in a child process, which the signal ends.
#include "services/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "services/drives.h"
#include "services/errors.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"
#include "tests/support/signal_at_step.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

using testing::SignalAtStep;
using Step = SignalAtStep::Step;

using vt::testing::in_child;

const std::string kOld = "2,1\r\n\"OLD\"\r\n1\r\n\"FILE\"\r\n2\r\n";
const std::string kNew = "2,2\r\n\"NEW\"\r\n1\r\n3\r\n\"FILE\"\r\n2\r\n4\r\n";

TEST(Signals, EndingSignalDuringASaveLeavesNoTemporaryFileAndAWholeFile) {
  const struct {
    Step step;
    const char* name;
  } steps[] = {{Step::Created, "created"},
               {Step::Written, "written"},
               {Step::Synced, "synced"},
               {Step::Closed, "closed"},
               {Step::BeforeRename, "before rename"},
               {Step::Renamed, "renamed"},
               {Step::FailedRename, "failed rename"}};
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(strsignal(sig)) + ", " + step.name);
      e2e::Fixture fx;
      fx.make_drive('C');
      fx.write_file("C/FUNDS", kOld);
      const int status = in_child([&] {
        SignalAtStep files(step.step, sig);
        Drives drives;
        drives.set_folder('C', fx.path("C"));
        drives.set_file_layer(&files);
        drives.write_file("C:FUNDS", kNew);
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), sig);
      EXPECT_EQ(fx.list("C"), std::vector<std::string>{"FUNDS"});
      const std::string after = fx.read_file("C/FUNDS");
      if (step.step == Step::FailedRename) {
        EXPECT_EQ(after, kOld);
      } else {
        EXPECT_TRUE(after == kOld || after == kNew) << after;
      }
    }
  }
}

TEST(Signals, EndingSignalOutsideASaveEndsTheProgramAtOnce) {
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
    const int status = in_child([sig] {
      ::raise(sig);
      ::_exit(7);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(sig);
    EXPECT_EQ(WTERMSIG(status), sig);
  }
}

TEST(Signals, HangUpIgnoredAtTheStartStaysIgnored) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGHUP, SIG_IGN);
    install_signal_handling();
    ::raise(SIGHUP);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file-size limit below the file's size: the save fails as a full disk
// and the old file stays, instead of the program being killed.
TEST(Signals, FileSizeLimitIsAFullDiskThatKeepsTheOldFile) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kOld);
  const int status = in_child([&] {
    const rlimit limit{8, 8};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    Drives drives;
    drives.set_folder('C', fx.path("C"));
    try {
      drives.write_file("C:FUNDS", kNew);
    } catch (const RunError& e) {
      ::_exit(e.code() == err::kDiskFull ? 0 : 3);
    }
    ::_exit(4);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fx.read_file("C/FUNDS"), kOld);
  EXPECT_EQ(fx.list("C"), std::vector<std::string>{"FUNDS"});
}

}  // namespace
}  // namespace vt::services
