// Two programs on one file: a save waits while another program holds the
// file's lock and gives up after the wait, a holder's own saves go ahead, a
// save over a file read earlier goes ahead only while the file still holds
// what was read, a save's clean-up never takes another live save's
// temporary file, and the lock file is gone once its holder lets go, also
// when a signal ends the holder.
#include "services/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "services/drives.h"
#include "services/errors.h"
#include "services/signals.h"
#include "tests/support/e2e.h"
#include "tests/support/failing_files.h"
#include "tests/support/flow.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vt::testing::error_code_of;

const std::string kOld = "1,1\r\n\"A\"\r\n1\r\n";

class FileLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", kOld);
    drives_.set_folder('C', fx_.path("C"));
    drives_.set_current_folder(fx_.root());
  }
  Drives another_program() const {
    Drives drives;
    drives.set_folder('C', fx_.path("C"));
    return drives;
  }
  // The hidden files of drive C: temporary and lock files.
  std::vector<std::string> hidden() const {
    std::vector<std::string> names;
    for (const auto& name : fx_.list("C")) {
      if (name.front() == '.') names.push_back(name);
    }
    return names;
  }
  e2e::Fixture fx_;
  Drives drives_;
};

TEST_F(FileLocks, ASaveWaitsForTheHolderThenGivesUpAndTheFileStaysAsItWas) {
  {
    FileLock held;
    ASSERT_EQ(held.take(fx_.path("C/FUNDS"), 0ms), FileLock::Outcome::Held);
    drives_.set_lock_wait(150ms);
    try {
      drives_.write_file("C:FUNDS", "new");
      ADD_FAILURE() << "the save went ahead while another program held the file";
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), err::kFileInUse);
      EXPECT_EQ(std::string(e.what()), "C:FUNDS is in use by another program");
    }
    EXPECT_EQ(fx_.read_file("C/FUNDS"), kOld);
    // Nor may a second lock be taken while the first is held.
    FileLock second;
    EXPECT_EQ(second.take(fx_.path("C/FUNDS"), 50ms), FileLock::Outcome::Busy);
  }
  EXPECT_EQ(hidden(), std::vector<std::string>{}) << "the lock file is removed with the lock";
  drives_.write_file("C:FUNDS", "new");
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
  EXPECT_EQ(hidden(), std::vector<std::string>{});
}

TEST_F(FileLocks, ASaveGoesAheadOnceTheHolderLetsGoWithinTheWait) {
  auto held = std::make_unique<FileLock>();
  ASSERT_EQ(held->take(fx_.path("C/FUNDS"), 0ms), FileLock::Outcome::Held);
  std::thread holder([&] {
    std::this_thread::sleep_for(200ms);
    held.reset();
  });
  EXPECT_NO_THROW(drives_.write_file("C:FUNDS", "after the holder"));
  holder.join();
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "after the holder");
}

TEST_F(FileLocks, TheHoldersOwnSavesGoAheadAndOtherProgramsWait) {
  Drives other = another_program();
  other.set_lock_wait(100ms);
  {
    const FileHold hold = drives_.lock("C:funds");  // the same file, as typed otherwise
    const Drives copy = drives_;
    drives_.write_file("C:FUNDS", "first");
    copy.write_file("C:FUNDS", "second");
    EXPECT_EQ(error_code_of([&] { other.write_file("C:FUNDS", "other"); }), err::kFileInUse);
    EXPECT_EQ(error_code_of([&] { other.lock("C:FUNDS"); }), err::kFileInUse);
  }
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "second");
  other.write_file("C:FUNDS", "other");
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "other");
}

// A save stopped between its temporary file and its rename until released,
// as a slow disk would stop it.
class HeldWrite : public vt::testing::FailingFiles {
 public:
  bool write(int fd, const void* data, std::size_t size) override {
    started.set_value();
    release.get_future().wait();
    return FailingFiles::write(fd, data, size);
  }
  std::promise<void> started;
  std::promise<void> release;
};

TEST_F(FileLocks, ASecondSaveNeverRemovesTheTemporaryFileOfALiveOne) {
  HeldWrite slow_files;
  Drives slow = another_program();
  slow.set_file_layer(&slow_files);
  auto slow_save = std::async(std::launch::async, [&] { slow.write_file("C:FUNDS", "slow"); });
  slow_files.started.get_future().wait();
  auto second_save =
      std::async(std::launch::async, [&] { drives_.write_file("C:FUNDS", "second"); });
  EXPECT_EQ(second_save.wait_for(200ms), std::future_status::timeout)
      << "the second save did not wait for the first";
  // The first save's temporary file (and the lock file) are still there.
  EXPECT_EQ(hidden().size(), 2u);
  slow_files.release.set_value();
  EXPECT_NO_THROW(slow_save.get());
  EXPECT_NO_THROW(second_save.get());
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "second");
  EXPECT_EQ(hidden(), std::vector<std::string>{});
}

TEST_F(FileLocks, ASaveOverAFileReadEarlierNeedsItUnchanged) {
  const struct {
    const char* meanwhile;  // what another program left in the file; null: removed
    int code;
    const char* after;  // the file afterwards; null: missing
  } cases[] = {
      {"1,1\r\n\"A\"\r\n1\r\n", 0, "mine"},
      {"1,2\r\n\"A\"\r\n1\r\n2\r\n", err::kFileChanged, "1,2\r\n\"A\"\r\n1\r\n2\r\n"},
      // The same length and times are no proof: the bytes are compared.
      {"1,1\r\n\"B\"\r\n1\r\n", err::kFileChanged, "1,1\r\n\"B\"\r\n1\r\n"},
      {nullptr, err::kFileChanged, nullptr},
  };
  for (const auto& c : cases) {
    const std::string read = drives_.read_file("C:FUNDS");
    if (c.meanwhile) {
      fx_.write_file("C/FUNDS", c.meanwhile);
    } else {
      fs::remove(fx_.path("C/FUNDS"));
    }
    EXPECT_EQ(error_code_of([&] { drives_.replace_file("C:FUNDS", "mine", read); }), c.code)
        << (c.meanwhile ? c.meanwhile : "removed");
    EXPECT_EQ(fx_.exists("C/FUNDS"), c.after != nullptr);
    if (c.after) {
      EXPECT_EQ(fx_.read_file("C/FUNDS"), c.after);
    }
    EXPECT_EQ(hidden(), std::vector<std::string>{});
    fx_.write_file("C/FUNDS", kOld);
  }
}

TEST_F(FileLocks, WhatStandsInTheLockFilesPlaceIsTakenOverOrRefused) {
  const fs::path lock = lock_file_path(fx_.path("C/FUNDS"));
  EXPECT_EQ(lock.parent_path(), fx_.path("C"));
  EXPECT_EQ(lock.filename().string().front(), '.');

  // One a killed holder left is taken over, and gone after the save.
  fx_.write_file("C/" + lock.filename().string(), "");
  drives_.write_file("C:FUNDS", "new");
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
  EXPECT_FALSE(fs::exists(lock));

  // A link planted there is not followed, nor a FIFO waited on.
  fx_.write_file("elsewhere", "not ours");
  fs::create_symlink(fx_.path("elsewhere"), lock);
  EXPECT_NE(error_code_of([&] { drives_.write_file("C:FUNDS", "newer"); }), 0);
  EXPECT_EQ(fx_.read_file("elsewhere"), "not ours");
  fs::remove(lock);
  ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
  EXPECT_NE(error_code_of([&] { drives_.write_file("C:FUNDS", "newer"); }), 0);
  EXPECT_TRUE(fs::is_fifo(lock));
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
}

TEST_F(FileLocks, ASignalWhileTheLockIsHeldEndsTheProgramOnceTheSaveIsDone) {
  const int status = vt::testing::in_child([&] {
    const FileHold hold = drives_.lock("C:FUNDS");
    ::raise(SIGTERM);
    drives_.write_file("C:FUNDS", "saved");
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "saved");
  EXPECT_EQ(hidden(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vt::services
