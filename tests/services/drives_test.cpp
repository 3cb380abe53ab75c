// Drives: names looked up as typed or without regard to case, the error
// codes of bad names, missing files and drives without a disk, the atomic
// save under injected faults, and the directory listing.
#include "services/drives.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/errors.h"
#include "services/host_io.h"
#include "tests/support/e2e.h"
#include "tests/support/failing_files.h"
#include "tests/support/flow.h"

namespace vt::services {
namespace {

using testing::FailingFiles;

using testing::error_code_of;

// Drives A to D all get a folder, but only the one for C is made here. That gives the tests both
// kinds of absent drive: A, B and D are known but without a disk, while E is not known at all.
class DrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", "2,0\r\n");
    fx_.write_file("C/Mixed.Txt", "mixed");
    fx_.write_file("C/SUB/X", "in sub");
    fx_.write_file("C/SUB/Deep/Y", "deep");
    fx_.write_file("settings", "here");
    for (char d = 'A'; d <= 'D'; ++d) drives_.set_folder(d, fx_.path(std::string(1, d)));
    // Names without a drive letter, such as SETTINGS or VTRSETUP.40, are looked up in this folder.
    drives_.set_current_folder(fx_.root());
  }
  e2e::Fixture fx_;
  Drives drives_;
};

// A command names its file as its command line did: the messages about that
// one file are built with the name given, every other file keeps its own.
// The names of temporary files and folders under construction: letters and
// digits only, a new name every time, and every one of the 36 in use.
TEST(RandomLetters, LettersAndDigitsNeverTheSameName) {
  std::set<std::string> names;
  std::set<char> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string name = random_letters(12);
    ASSERT_EQ(name.size(), 12u);
    for (const char c : name) {
      ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
      seen.insert(c);
    }
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 500u);
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(random_letters(0), "");
  EXPECT_EQ(random_letters(100).size(), 100u);
}

TEST_F(DrivesTest, MessagesNameTheFileAsTheCommandLineDid) {
  drives_.name_in_messages("C:NOPE", "prices/NOPE");
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"C:NOPE", "File not found: prices/NOPE"},
      {"C:GONE", "File not found: C:GONE"},
      {"C:SUB", "Path/file access error: C:SUB is a folder"},
  };
  for (const auto& c : cases) {
    try {
      drives_.read_file(c.file);
      ADD_FAILURE() << c.file << " was read";
    } catch (const RunError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Case is ignored in folder names as well as in the file name, both slashes separate, and "." and
// ".." are accepted as long as the path stays inside the drive.
TEST_F(DrivesTest, NamesResolveAsTypedOrWithoutRegardToCase) {
  const struct {
    const char* name;
    const char* contents;
  } cases[] = {
      {"C:FUNDS", "2,0\r\n"},          {"C:funds", "2,0\r\n"},    {"c:Funds", "2,0\r\n"},
      {"C:mixed.txt", "mixed"},        {"C:MIXED.TXT", "mixed"},  {"C:SUB\\X", "in sub"},
      {"C:sub\\x", "in sub"},          {"C:sub/x", "in sub"},     {"C:Sub\\deep\\y", "deep"},
      {"C:SUB\\..\\FUNDS", "2,0\r\n"}, {"C:.\\FUNDS", "2,0\r\n"}, {"SETTINGS", "here"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drives_.read_file(c.name), c.contents) << c.name;
    EXPECT_TRUE(drives_.exists(c.name)) << c.name;
  }
}

// A name is bad if it climbs above its drive, starts or ends with a separator, doubles one, or
// holds a wildcard, control or other reserved character. SUB\..\..\x goes down one level and up
// two, so it fails where SUB\..\FUNDS passes. A file used as a folder (FUNDS\X) counts as not
// found; a folder used as a file (SUB) is a path access error.
TEST_F(DrivesTest, BadNamesMissingFilesAndMissingDrivesGiveTheirCodes) {
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"C:../x", err::kBadFileName},
      {"C:..\\x", err::kBadFileName},
      {"C:SUB\\..\\..\\x", err::kBadFileName},
      {"C:", err::kBadFileName},
      {"", err::kBadFileName},
      {"C:a*b", err::kBadFileName},
      {"C:a?b", err::kBadFileName},
      {"C:a\"b", err::kBadFileName},
      {"C:a<b", err::kBadFileName},
      {"C:a>b", err::kBadFileName},
      {"C:a|b", err::kBadFileName},
      {"C:a\tb", err::kBadFileName},
      {"C:\\FUNDS", err::kBadFileName},
      {"C:/etc/passwd", err::kBadFileName},
      {"C:SUB\\", err::kBadFileName},
      {"C:SUB\\\\X", err::kBadFileName},
      {"E:FUNDS", err::kBadFileName},
      {"D:FUNDS", err::kDiskNotReady},
      {"A:X", err::kDiskNotReady},
      {"C:NOPE", err::kFileNotFound},
      {"C:NOPE\\X", err::kFileNotFound},
      {"C:FUNDS\\X", err::kFileNotFound},
      {"C:SUB", err::kPathAccess},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_code_of([&] { drives_.read_file(c.name); }), c.code) << "'" << c.name << "'";
  }
  EXPECT_FALSE(drives_.exists("C:NOPE"));
  // A missing file answers false, but a missing disk throws, so a caller of exists() has to be
  // ready for an error too.
  EXPECT_EQ(error_code_of([&] { drives_.exists("D:FUNDS"); }), err::kDiskNotReady);
}

TEST_F(DrivesTest, NewFileTakesTheNameAsTypedAndAnExistingOneIsReplaced) {
  drives_.write_file("C:NewFile", "new\r\n");
  EXPECT_EQ(fx_.read_file("C/NewFile"), "new\r\n");
  drives_.write_file("C:funds", "3,0\r\n");  // replaces FUNDS, makes no second file
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "3,0\r\n");
  EXPECT_FALSE(fx_.exists("C/funds"));
  // The existing folder is found in spite of its case, while the new file keeps the case it was
  // typed in.
  drives_.write_file("C:sub\\new", "x");
  EXPECT_EQ(fx_.read_file("C/SUB/new"), "x");
  drives_.write_file("VTRSETUP.40", "s");
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), "s");
  EXPECT_EQ(error_code_of([&] { drives_.write_file("D:X", "x"); }), err::kDiskNotReady);
  EXPECT_EQ(error_code_of([&] { drives_.write_file("C:../X", "x"); }), err::kBadFileName);
  EXPECT_EQ(error_code_of([&] { drives_.write_file("C:NOPE\\X", "x"); }), err::kFileNotFound);
  EXPECT_EQ(error_code_of([&] { drives_.write_file("C:SUB", "x"); }), err::kPathAccess);
  // This is where C:../X would have landed, one level above the folder of C.
  EXPECT_FALSE(fx_.exists("X"));
}

// One step of the save fails per round. The errno decides the code, not the step: ENOSPC means a
// full disk from a write and from a sync alike, and EIO a path access error at the write, sync,
// close and rename steps. Whatever fails, the old bytes must stand and the folder must list the
// same three names as before.
TEST_F(DrivesTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::string old_bytes = fx_.read_file("C/FUNDS");
  const std::string big(200000, 'x');  // big enough for a write cut in half to matter
  const struct {
    FailingFiles::Op op;
    int error;
    int code;
  } cases[] = {
      {FailingFiles::Op::Open, EACCES, err::kPermissionDenied},
      {FailingFiles::Op::Open, EROFS, err::kPermissionDenied},
      {FailingFiles::Op::Write, ENOSPC, err::kDiskFull},
      {FailingFiles::Op::Write, EDQUOT, err::kDiskFull},
      {FailingFiles::Op::Write, EFBIG, err::kDiskFull},
      {FailingFiles::Op::Write, EIO, err::kPathAccess},
      {FailingFiles::Op::Sync, EIO, err::kPathAccess},
      {FailingFiles::Op::Sync, ENOSPC, err::kDiskFull},
      {FailingFiles::Op::Close, EIO, err::kPathAccess},
      {FailingFiles::Op::Rename, EPERM, err::kPermissionDenied},
      {FailingFiles::Op::Rename, EIO, err::kPathAccess},
  };
  for (const auto& c : cases) {
    FailingFiles files;
    files.fail(c.op, 1, c.error);
    // The drives work through this address and files lives for one round only, so another layer
    // has to be set before they are used again.
    drives_.set_file_layer(&files);
    EXPECT_EQ(error_code_of([&] { drives_.write_file("C:FUNDS", big); }), c.code)
        << static_cast<int>(c.op) << " errno " << c.error;
    EXPECT_EQ(fx_.read_file("C/FUNDS"), old_bytes) << static_cast<int>(c.op);
    EXPECT_EQ(fx_.list("C"), (std::vector<std::string>{"FUNDS", "Mixed.Txt", "SUB"}))
        << "a temporary file is left after a failed " << static_cast<int>(c.op);
  }
  // And a save that goes through afterwards replaces the file whole.
  FailingFiles files;
  drives_.set_file_layer(&files);
  drives_.write_file("C:FUNDS", big);
  EXPECT_EQ(fx_.read_file("C/FUNDS"), big);
  // The 200000 bytes are synced once and put in place by one rename, however many writes they
  // took.
  EXPECT_EQ(files.calls(FailingFiles::Op::Sync), 1);
  EXPECT_EQ(files.calls(FailingFiles::Op::Rename), 1);
  EXPECT_EQ(fx_.list("C"), (std::vector<std::string>{"FUNDS", "Mixed.Txt", "SUB"}));
  // files ends with this function but drives_ outlives it, so the pointer must not stay behind.
  drives_.set_file_layer(nullptr);
}

TEST_F(DrivesTest, ReadOnlyFolderRefusesTheSaveWithCode70) {
  // Root may create files in a folder without write permission, so the refusal would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  // The folder of B was assigned in SetUp before it existed; making it now is enough, since the
  // disk is looked for when the drive is used.
  fx_.make_drive('B');
  fx_.write_file("B/KEEP", "old");
  // Only the folder loses its write permission, not KEEP itself. The refusal comes from the
  // temporary file, which needs a new entry in the folder; writing straight into KEEP would have
  // gone through.
  std::filesystem::permissions(
      fx_.path("B"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(error_code_of([&] { drives_.write_file("B:KEEP", "new"); }), err::kPermissionDenied);
  std::filesystem::permissions(fx_.path("B"), std::filesystem::perms::owner_all);
  EXPECT_EQ(fx_.read_file("B/KEEP"), "old");
  EXPECT_EQ(fx_.list("B"), std::vector<std::string>{"KEEP"});
}

// A rename onto C/LINKED would put a plain file in place of the link and leave REAL with its old
// bytes. The save therefore has to follow the link first and replace the target, leaving no
// temporary file in the target's folder.
TEST_F(DrivesTest, LinkedFileIsReplacedWhereItLivesAndTheLinkStays) {
  fx_.write_file("elsewhere/REAL", "old");
  std::filesystem::create_symlink(fx_.path("elsewhere/REAL"), fx_.path("C/LINKED"));
  drives_.write_file("C:linked", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(fx_.path("C/LINKED")));
  EXPECT_EQ(fx_.read_file("elsewhere/REAL"), "new");
  EXPECT_EQ(fx_.list("elsewhere"), std::vector<std::string>{"REAL"});
}

// In plain byte order capitals come before small letters and "apple" would be last; without case
// it is first. The folder SUB and the name starting with a dot are left out.
TEST_F(DrivesTest, ListingSortsNamesWithoutCaseAndHidesFoldersAndHiddenFiles) {
  fx_.write_file("C/apple", "");
  fx_.write_file("C/Zeta", "");
  fx_.write_file("C/.FUNDS.tmpabc123", "");
  const DirectoryListing listing = drives_.list('C');
  EXPECT_EQ(listing.heading, "C:\\");
  EXPECT_EQ(listing.names, (std::vector<std::string>{"apple", "FUNDS", "Mixed.Txt", "Zeta"}));
  EXPECT_GT(listing.free_bytes, 0u);

  fx_.make_drive('A');
  EXPECT_TRUE(drives_.list('A').names.empty());
  // An empty drive gives a listing without names, a drive without a disk an error, so the two
  // cannot be confused.
  EXPECT_EQ(error_code_of([&] { drives_.list('D'); }), err::kDiskNotReady);
}

std::string row_text(const Display& display, int row) {
  std::string text;
  for (int col = 1; col <= kCols; ++col)
    text.push_back(static_cast<char>(display.cell(row, col).ch));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Columns start at 1, 19, 37 and 55; a fifth of 18 would end at 90, past the 80 of the screen. The
// long name starts at 19 and ends at 38, inside the third column, so F6 moves on to 55. The free
// bytes print as a number, with the blank for the sign in front.
TEST(PrintListing, NamesStandInColumnsOf18AndTheFreeBytesFollow) {
  Display display;
  display.locate(3, 1);
  DirectoryListing listing;
  listing.heading = "C:\\";
  listing.names = {"A1", "B2", "C3", "D4", "E5", std::string(20, 'L'), "F6", "G7", "H8"};
  listing.free_bytes = 1234567;
  print_listing(display, listing);
  EXPECT_EQ(row_text(display, 3), "C:\\");
  EXPECT_EQ(row_text(display, 4), "A1                B2                C3                D4");
  // The 20-character name takes two columns; H8 no longer fits the row.
  EXPECT_EQ(row_text(display, 5), "E5                LLLLLLLLLLLLLLLLLLLL                F6");
  EXPECT_EQ(row_text(display, 6), "G7                H8");
  EXPECT_EQ(row_text(display, 7), " 1234567 Bytes free");
  EXPECT_EQ(display.row(), 8);
  EXPECT_EQ(display.col(), 1);
}

// Without names no row is left empty between the heading and the free bytes.
TEST(PrintListing, EmptyDriveShowsHeadingAndFreeBytesOnly) {
  Display display;
  DirectoryListing listing;
  listing.heading = "A:\\";
  listing.free_bytes = 0;
  print_listing(display, listing);
  EXPECT_EQ(row_text(display, 1), "A:\\");
  EXPECT_EQ(row_text(display, 2), " 0 Bytes free");
}

// Files that are not what they seem: a FIFO, a device or an endless file
// named as a data or settings file is refused at once; a save keeps the old
// file's owner, group and mode and refuses a file without a write bit (also
// for the superuser); temporary files have short names of one length, and a
// save removes what an interrupted save of the same name left behind.
namespace fs = std::filesystem;

class DrivesHostFiles : public ::testing::Test {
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

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends, so a
// plain open and read would hang here. The links are judged by what they point to, not by being
// links.
TEST_F(DrivesHostFiles, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(fx_.path("C/PIPE").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(fx_.path("VTRSETUP.40").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", fx_.path("C/ZERO"));
  fs::create_symlink("/dev/null", fx_.path("C/NULL"));
  for (const char* name : {"C:PIPE", "VTRSETUP.40", "C:ZERO", "C:NULL"}) {
    EXPECT_EQ(error_code_of([&] { drives_.read_file(name); }), err::kPathAccess) << name;
  }
  // Nor is a save put in the place of one.
  EXPECT_EQ(error_code_of([&] { drives_.write_file("C:PIPE", "x"); }), err::kPathAccess);
  // A rename would have replaced the pipe with a regular file, so its kind is checked as well as
  // the error code.
  EXPECT_TRUE(fs::is_fifo(fx_.path("C/PIPE")));
}

TEST_F(DrivesHostFiles, AReaderTakesNoMoreThanAnyFileCouldHold) {
  // One byte over the limit is refused outright rather than cut to size; the 200000 bytes below
  // come back whole.
  fx_.write_file("C/HUGE", std::string(kMaxFileBytes + 1, '1'));
  EXPECT_EQ(error_code_of([&] { drives_.read_file("C:HUGE"); }), err::kPathAccess);
  fx_.write_file("C/LARGE", std::string(200000, ' '));
  EXPECT_EQ(drives_.read_file("C:LARGE").size(), 200000u);
}

// A save puts a new file in the place of the old one, and a new file starts with the owner of the
// process and a mode of its own. Owner, group and mode last only if the save carries them over.
TEST_F(DrivesHostFiles, ASaveKeepsTheOwnerGroupAndMode) {
  // Only the superuser can give the file away to check the owner and group.
  const bool superuser = ::geteuid() == 0;
  const std::string path = fx_.path("C/FUNDS").string();
  if (superuser) {
    // The ids need no account behind them; they only have to differ from those the process would
    // give a new file.
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  drives_.write_file("C:FUNDS", "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  if (superuser) {
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
  }
  // st_mode also holds the file type, which the mask takes off.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
}

// Another user of the file's group saves it: he may not give it back to its
// owner, so he becomes the owner, and the group and the mode stay, so that
// the group can still write it.
TEST_F(DrivesHostFiles, AGroupMemberSavesAGroupSharedFileAsHisOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two users";
  constexpr uid_t kOwner = 4242;
  constexpr uid_t kMember = 4545;
  constexpr gid_t kGroup = 4343;
  const std::string path = fx_.path("C/FUNDS").string();
  ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  fs::permissions(fx_.root(), fs::perms::all);
  fs::permissions(fx_.path("C"), fs::perms::all);
  const int status = vt::testing::in_child([&] {
    const gid_t groups[] = {kGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kGroup) != 0 || ::setuid(kMember) != 0) {
      throw std::runtime_error("cannot become the group member");
    }
    drives_.write_file("C:FUNDS", "new");
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save was refused";
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kMember);
  EXPECT_EQ(info.st_gid, kGroup);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
}

// A file of two names (hard links): the save replaces the name saved, the
// other name keeps the old bytes, and a notice says so.
TEST_F(DrivesHostFiles, AFileOfSeveralNamesIsSavedUnderOneAndTheOthersAreNamedInANotice) {
  fs::create_hard_link(fx_.path("C/FUNDS"), fx_.path("C/OTHER"));
  std::vector<std::string> notices;
  drives_.set_notice([&](std::string_view text) { notices.emplace_back(text); });
  drives_.write_file("C:FUNDS", "new");
  EXPECT_EQ(fx_.read_file("C/FUNDS"), "new");
  EXPECT_EQ(fx_.read_file("C/OTHER"), "1,0\r\n\"A\"\r\n");
  EXPECT_EQ(notices, std::vector<std::string>{
                         "C:FUNDS was saved as a file of its own: its 1 other name (a hard link) "
                         "keeps the contents it had before"});
  // Now of one name, the next save says nothing.
  drives_.write_file("C:FUNDS", "newer");
  EXPECT_EQ(notices.size(), 1u);
}

// A rename asks for write permission on the folder, not on the file, so it would replace a
// read-only file without complaint. The mode bits have to be checked by themselves, and for root
// too, whom the system would let write anyway.
TEST_F(DrivesHostFiles, AFileWithoutAWriteBitIsRefusedForEveryone) {
  for (const fs::perms mode :
       {fs::perms::owner_read,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none}) {
    fs::permissions(fx_.path("C/FUNDS"), mode);
    EXPECT_EQ(error_code_of([&] { drives_.write_file("C:FUNDS", "new"); }), err::kPermissionDenied);
    // The rights come back before the read, since with no permission bits an ordinary user could
    // not open the file to compare it.
    fs::permissions(fx_.path("C/FUNDS"), fs::perms::owner_all);
    EXPECT_EQ(fx_.read_file("C/FUNDS"), "1,0\r\n\"A\"\r\n");
    EXPECT_EQ(fx_.list("C"), std::vector<std::string>{"FUNDS"});
  }
}

// A save stopped after its temporary file was made, as a kill would stop it.
class StoppedBeforeTheRename : public testing::FailingFiles {
 public:
  // A rename that reports failure has its temporary file cleaned up, as the failed saves above
  // show. The exception leaves the save at this point instead, so the file stays behind.
  bool rename(const fs::path&, const fs::path&) override { throw std::runtime_error("killed"); }
};

// The three names cover an existing file, a file that was never saved, and a name so long that a
// temporary name built from it would not fit the host's limit.
TEST_F(DrivesHostFiles, TheNextSaveRemovesTheLeftoversOfItsName) {
  const std::string long_name(250, 'N');
  for (const std::string& name : {std::string("FUNDS"), std::string("OTHER"), long_name}) {
    StoppedBeforeTheRename stopped;
    drives_.set_file_layer(&stopped);
    EXPECT_THROW(drives_.write_file("C:" + name, "half"), std::runtime_error) << name.size();
    // The second stop shows that leftovers do not pile up: six stopped saves leave three files,
    // not six.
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
  // The length is the same for the 5 letters of FUNDS and the 250 of the long name, so the
  // temporary name cannot contain the file's name in full.
  for (const auto& leftover : leftovers) EXPECT_EQ(leftover.size(), 26u) << leftover;
  // The leftover form of earlier versions goes too, a look-alike stays.
  fx_.write_file("C/.FUNDS.tmpk3x9q2", "old form");
  // Six small letters and digits follow ".tmp" in the name above, seven capitals here, so matching
  // on the ".FUNDS.tmp" prefix alone would delete this file wrongly.
  fx_.write_file("C/.FUNDS.tmpNOTOURS", "not ours");

  // Each save clears the leftovers of its own name only. OTHER is not saved again, so its leftover
  // must survive both saves.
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
  // Only the look-alike can be searched for by name; the leftover of OTHER is known just by the
  // count of two.
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), ".FUNDS.tmpNOTOURS"), hidden.end());
}

TEST_F(DrivesHostFiles, NamesUpTo255BytesLoadAndSave) {
  // 255 bytes is the usual limit for one name on Linux file systems. A temporary name in the form
  // .FUNDS.tmpk3x9q2 adds 11 bytes to the file's name, so 245 is the first length where it would
  // no longer fit: 245 + 11 = 256.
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
