// A set of files replaced as one: whichever step fails, every old file is as
// it was and nothing of the run is left; leftovers of a stopped run go with
// the next; a link planted under a name is replaced, never followed; a signal
// to end waits until every file is in.
#include "services/file_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/signals.h"
#include "tests/support/e2e.h"
#include "tests/support/failing_files.h"
#include "tests/support/flow.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using vt::testing::FailingFiles;

const std::vector<std::string> kNames = {"a.png", "b.png", "c.png"};

std::vector<std::uint8_t> bytes_of(std::size_t i) {
  const std::string text = "new " + kNames[i];
  return {text.begin(), text.end()};
}

// The three files written as one set.
void write_set(const fs::path& folder, FileLayer& files = host_files()) {
  FileSet set(folder, "pictures", "picture", files);
  for (std::size_t i = 0; i < kNames.size(); ++i) set.add(kNames[i], bytes_of(i));
  set.commit();
}

class FileSets : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.write_file("out/a.png", "old a");
    fx_.write_file("out/c.png", "old c");
  }
  void expect_old_set(const std::string& what) const {
    EXPECT_EQ(fx_.list("out"), (std::vector<std::string>{"a.png", "c.png"})) << what;
    EXPECT_EQ(fx_.read_file("out/a.png"), "old a") << what;
    EXPECT_EQ(fx_.read_file("out/c.png"), "old c") << what;
  }
  void expect_new_set(const std::string& what) const {
    EXPECT_EQ(fx_.list("out"), kNames) << what;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const auto bytes = bytes_of(i);
      EXPECT_EQ(fx_.read_file("out/" + kNames[i]), std::string(bytes.begin(), bytes.end())) << what;
    }
  }
  e2e::Fixture fx_;
};

TEST_F(FileSets, AFailingStepLeavesEveryOldFileAndNothingOfTheRun) {
  // Two old files set aside and three new ones renamed in: five renames,
  // five files opened (two of them the places the old ones go aside to),
  // three written and closed; each fails in turn.
  const struct {
    FailingFiles::Op op;
    int calls;
  } steps[] = {{FailingFiles::Op::Rename, 5},
               {FailingFiles::Op::Write, 3},
               {FailingFiles::Op::Open, 5},
               {FailingFiles::Op::Close, 3}};
  for (const auto& step : steps) {
    for (int nth = 1; nth <= step.calls; ++nth) {
      const std::string what =
          "op " + std::to_string(static_cast<int>(step.op)) + ", call " + std::to_string(nth);
      FailingFiles files;
      files.fail(step.op, nth, ENOSPC);
      try {
        write_set(fx_.path("out"), files);
        ADD_FAILURE() << what << ": no failure";
      } catch (const RunError& e) {
        EXPECT_EQ(e.code(), err::kDiskFull) << what;
        EXPECT_NE(std::string(e.what()).find(" cannot be written: No space left on device"),
                  std::string::npos)
            << what << ": " << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("the picture " + fx_.path("out").string() + "/", 0),
                  0u)
            << e.what();
      }
      expect_old_set(what);
    }
  }
  write_set(fx_.path("out"));
  expect_new_set("after the failures");
}

TEST_F(FileSets, TheLeftoversOfAStoppedRunGoWithTheNextAndOthersStay) {
  const std::string prefix = temporary_prefix("pictures");
  fx_.write_file("out/" + prefix + "k3x9q2", "a stopped run's picture");
  fx_.write_file("out/" + prefix + "zz0011", "another");
  fx_.write_file("out/.vtr-AbC123", "not of this set");
  fx_.write_file("out/" + temporary_prefix("other") + "k3x9q2", "another set's");
  write_set(fx_.path("out"));
  std::vector<std::string> hidden;
  for (const auto& name : fx_.list("out")) {
    if (name.front() == '.') hidden.push_back(name);
  }
  EXPECT_EQ(hidden,
            (std::vector<std::string>{temporary_prefix("other") + "k3x9q2", ".vtr-AbC123"}));
}

TEST_F(FileSets, ALinkUnderANameIsReplacedNotFollowed) {
  fx_.write_file("notes", "mine");
  fs::create_symlink(fx_.path("notes"), fx_.path("out/b.png"));
  write_set(fx_.path("out"));
  EXPECT_EQ(fx_.read_file("notes"), "mine");
  EXPECT_FALSE(fs::is_symlink(fx_.path("out/b.png")));
  expect_new_set("over a link");
}

// Sends a signal to end at the first rename.
class SignalAtTheFirstRename : public FailingFiles {
 public:
  bool rename(const fs::path& from, const fs::path& to) override {
    if (!sent_) ::raise(SIGTERM);
    sent_ = true;
    return FailingFiles::rename(from, to);
  }

 private:
  bool sent_ = false;
};

TEST_F(FileSets, ASetThatIsNotCommittedLeavesTheFolderAsItWas) {
  {
    FileSet set(fx_.path("out"), "pictures", "picture");
    set.add("a.png", bytes_of(0));
    set.add("b.png", bytes_of(1));
  }
  expect_old_set("without commit");
}

TEST_F(FileSets, ASignalWaitsUntilEveryFileIsIn) {
  const int status = vt::testing::in_child([&] {
    SignalAtTheFirstRename files;
    write_set(fx_.path("out"), files);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  expect_new_set("after the signal");
}

}  // namespace
}  // namespace vt::services
