#include "services/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "services/drives.h"

namespace vt::services {

namespace fs = std::filesystem;

fs::path lock_file_path(const fs::path& target) {
  // The name of the save's temporary files with "lock" in the place of their
  // random letters: never taken for a leftover temporary file, and of one
  // length like them.
  return target.parent_path() / (temporary_prefix(target.filename().string()) + "lock");
}

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Removed while still held: a program waiting on this lock file then finds
  // the name gone and makes a new one.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  signals_wait_.reset();  // a signal that came meanwhile ends the program here
}

namespace {

// Opens (making it when missing) the lock file. Never follows a link and
// never waits on a FIFO planted under its name. -1 with errno set on failure.
int open_lock_file(const fs::path& path) {
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0444);
  // One another user made: reading is enough to lock it.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags, 0444);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  // Readable by everyone who may save the file (it never holds anything).
  if (info.st_uid == ::geteuid()) ::fchmod(fd, 0444);
  return fd;
}

// Whether the lock file's name still refers to the file behind `fd`.
bool still_named(int fd, const fs::path& path) {
  struct stat locked {};
  struct stat named {};
  return ::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

}  // namespace

FileLock::Outcome FileLock::take(const fs::path& target, std::chrono::milliseconds wait) {
  release();
  const fs::path path = lock_file_path(target);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  auto wait_a_little = [&] {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(25));
    return true;
  };
  for (;;) {
    // From before the lock file may be made: a program ended by a signal
    // never leaves one of its own behind.
    signals_wait_.emplace();
    const int fd = open_lock_file(path);
    if (fd < 0) {
      const int e = errno;
      signals_wait_.reset();
      // Another user's lock file that this user may not open yet (it is
      // made before it is opened to all): as good as held.
      struct stat there {};
      if (e == EACCES && ::lstat(path.c_str(), &there) == 0) {
        if (wait_a_little()) continue;
        return Outcome::Busy;
      }
      errno = e;
      return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (still_named(fd, path)) {
        fd_ = fd;
        path_ = path;
        return Outcome::Held;
      }
      // Its holder removed it in the meantime: a new one is made at once.
      ::close(fd);
      signals_wait_.reset();
      continue;
    }
    const int e = errno;
    ::close(fd);
    signals_wait_.reset();
    if (e != EWOULDBLOCK && e != EINTR) {
      errno = e;
      return Outcome::Failed;
    }
    if (!wait_a_little()) return Outcome::Busy;
  }
}

}  // namespace vt::services
