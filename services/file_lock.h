#pragma once
// The exclusive advisory lock of one file: a hidden lock file beside it,
// locked with flock(2), so that two programs that read, change and save the
// same file take turns. The lock is not on the file itself because every
// save renames a new file over the old one: a lock on the old file would
// guard a file no longer under that name.
//
// The lock file exists only while the lock is held (a program killed while
// holding it leaves an unlocked one, which the next holder takes over):
// whoever holds it removes it before letting go, and a program that locked a
// lock file checks that the name still refers to what it locked, else it
// tries again.
//
// While the lock is held, a signal to end the program waits (as during a
// save): the program that holds it ends only after it has finished and
// removed the lock file.
#include <chrono>
#include <filesystem>
#include <optional>

#include "services/signals.h"

namespace vt::services {

// The lock file of `target`: in the same folder, hidden, of one short length
// whatever the length of the target's name.
std::filesystem::path lock_file_path(const std::filesystem::path& target);

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Removes the lock file and lets go.
  ~FileLock();

  enum class Outcome {
    Held,    // the lock is this one's
    Busy,    // another program held it all the time waited
    Failed,  // the lock file cannot be made (errno set): the folder may not be written
  };
  // Takes the lock of `target`, waiting up to `wait` while another program
  // holds it.
  Outcome take(const std::filesystem::path& target, std::chrono::milliseconds wait);
  bool held() const { return fd_ >= 0; }

 private:
  void release();
  int fd_ = -1;
  std::filesystem::path path_;
  std::optional<SaveInProgress> signals_wait_;
};

}  // namespace vt::services
