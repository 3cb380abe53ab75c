// Files that are not what they seem: a FIFO, a device or an endless file
// named as a data or settings file is refused at once; a save keeps the old
// file's owner, group and mode and refuses a file without a write bit (also
// for the superuser); temporary files have short names of one length, and a
// save removes what an interrupted save of the same name left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/drives.h"
#include "services/errors.h"
#include "tests/support/e2e.h"
#include "tests/support/failing_files.h"
#include "tests/support/flow.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;
using vt::testing::error_code_of;

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", "1,0\r\n\"A\"\r\n");
    drives_.set_folder('C', fx_.path("C"));
    drives_.set_current_folder(fx_.root());
  }
  e2e::Fixture fx_;
  Drives drives_;
};

TEST_F(HostileFiles, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(fx_.path("C/PIPE").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(fx_.path("VTRSETUP.40").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", fx_.path("C/ZERO"));
  fs::create_symlink("/dev/null", fx_.path("C/NULL"));
  for (const char* name : {"C:PIPE", "VTRSETUP.40", "C:ZERO", "C:NULL"}) {
    EXPECT_EQ(error_code_of([&] { drives_.read_file(name); }), err::kPathAccess) << name;
  }
  // Nor is a save put in the place of one.
  EXPECT_EQ(error_code_of([&] { drives_.write_file("C:PIPE", "x"); }), err::kPathAccess);
  EXPECT_TRUE(fs::is_fifo(fx_.path("C/PIPE")));
}

TEST_F(HostileFiles, AReaderTakesNoMoreThanAnyFileCouldHold) {
  fx_.write_file("C/HUGE", std::string(kMaxFileBytes + 1, '1'));
  EXPECT_EQ(error_code_of([&] { drives_.read_file("C:HUGE"); }), err::kPathAccess);
  fx_.write_file("C/LARGE", std::string(200000, ' '));
  EXPECT_EQ(drives_.read_file("C:LARGE").size(), 200000u);
}

TEST_F(HostileFiles, ASaveKeepsTheOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file away";
  const std::string path = fx_.path("C/FUNDS").string();
  ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  drives_.write_file("C:FUNDS", "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4242u);
  EXPECT_EQ(info.st_gid, 4343u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
}

TEST_F(HostileFiles, AFileWithoutAWriteBitIsRefusedForEveryone) {
  for (const fs::perms mode :
       {fs::perms::owner_read,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none}) {
    fs::permissions(fx_.path("C/FUNDS"), mode);
    EXPECT_EQ(error_code_of([&] { drives_.write_file("C:FUNDS", "new"); }), err::kPermissionDenied);
    fs::permissions(fx_.path("C/FUNDS"), fs::perms::owner_all);
    EXPECT_EQ(fx_.read_file("C/FUNDS"), "1,0\r\n\"A\"\r\n");
    EXPECT_EQ(fx_.list("C"), std::vector<std::string>{"FUNDS"});
  }
}

// A save stopped after its temporary file was made, as a kill would stop it.
class StoppedBeforeTheRename : public testing::FailingFiles {
 public:
  bool rename(const fs::path&, const fs::path&) override { throw std::runtime_error("killed"); }
};

TEST_F(HostileFiles, TheNextSaveRemovesTheLeftoversOfItsName) {
  const std::string long_name(250, 'N');
  for (const std::string& name : {std::string("FUNDS"), std::string("OTHER"), long_name}) {
    StoppedBeforeTheRename stopped;
    drives_.set_file_layer(&stopped);
    EXPECT_THROW(drives_.write_file("C:" + name, "half"), std::runtime_error) << name.size();
    EXPECT_THROW(drives_.write_file("C:" + name, "half"), std::runtime_error) << name.size();
  }
  drives_.set_file_layer(nullptr);
  // One leftover of each name (the second stopped save removed the first
  // one's), hidden, all of one short length.
  std::vector<std::string> leftovers;
  for (const auto& entry : fx_.list("C")) {
    if (entry.front() == '.') leftovers.push_back(entry);
  }
  ASSERT_EQ(leftovers.size(), 3u);
  for (const auto& leftover : leftovers) EXPECT_EQ(leftover.size(), 26u) << leftover;
  // The leftover form of earlier versions goes too, a look-alike stays.
  fx_.write_file("C/.FUNDS.tmpk3x9q2", "old form");
  fx_.write_file("C/.FUNDS.tmpNOTOURS", "not ours");

  drives_.write_file("C:FUNDS", "saved");
  drives_.write_file("C:" + long_name, "saved long");
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "saved");
  EXPECT_EQ(fx_.read_file("C/" + long_name), "saved long");
  std::vector<std::string> hidden;
  for (const auto& entry : fx_.list("C")) {
    if (entry.front() == '.') hidden.push_back(entry);
  }
  // What is left: the one of OTHER and the look-alike.
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), ".FUNDS.tmpNOTOURS"), hidden.end());
}

TEST_F(HostileFiles, NamesUpTo255BytesLoadAndSave) {
  for (const std::size_t length : {245u, 250u, 255u}) {
    const std::string name(length, 'L');
    fx_.write_file("C/" + name, "old");
    EXPECT_EQ(drives_.read_file("C:" + name), "old");
    EXPECT_NO_THROW(drives_.write_file("C:" + name, "new")) << length;
    EXPECT_EQ(fx_.read_file("C/" + name), "new") << length;
  }
}

}  // namespace
}  // namespace vt::services
