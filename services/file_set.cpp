/*
 * Writes a group of files under temporary names, then swaps them all in together or undoes the
 * swap. The constructor takes the set's lock, add() puts each file on disk and records it in
 * written_, and commit() renames the recorded files into place. written_ is the list of what still
 * has to be cleaned up: a failure in add() or commit() ends in fail(), which removes those
 * temporaries and throws, and the destructor removes those of a set never committed.
 */
#include "services/file_set.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "services/errors.h"
#include "services/signals.h"

namespace vt::services {

namespace fs = std::filesystem;

FileSet::FileSet(fs::path folder, const std::string& set_name, std::string noun, FileLayer& files)
    : folder_(std::move(folder)), noun_(std::move(noun)), files_(files) {
  switch (lock_.take(folder_ / set_name, kLockWait)) {
    case FileLock::Outcome::Held:
      break;
    case FileLock::Outcome::Busy:
      throw RunError(err::kFileInUse,
                     "another program is writing its " + set_name + " into " + folder_.string());
    case FileLock::Outcome::Failed: {
      const int e = errno;
      throw RunError(write_error_code(e), "no " + noun_ + " can be written into " +
                                              folder_.string() + ": " + std::strerror(e));
    }
  }
  prefix_ = temporary_prefix(set_name);
  // Only after the lock is held: before that, files with this prefix could belong to a writer
  // still at work.
  remove_temporary_files(files_, folder_, prefix_);
}

FileSet::~FileSet() {
  // The body runs before lock_ is destroyed, so the temporaries go while the lock still keeps
  // other writers of the set out.
  remove_written();
}

void FileSet::remove_written() {
  for (const Written& w : written_) files_.remove(w.temporary);
  written_.clear();
}

void FileSet::fail(const std::string& name, std::string_view why, int code) {
  // Said before the written files go: `name` may be one of theirs.
  const std::string message =
      "the " + noun_ + " " + (folder_ / name).string() + " cannot be written: " + std::string(why);
  remove_written();
  throw RunError(code, message);
}

void FileSet::fail(const std::string& name, int e) {
  fail(name, e == EFBIG ? write_error_text(e) : std::strerror(e), write_error_code(e));
}

void FileSet::add(const std::string& name, std::span<const std::uint8_t> bytes) {
  fs::path temp;
  const int fd = open_temporary_file(files_, folder_, prefix_, temp);
  if (fd < 0) fail(name, errno);
  // Recorded before the write, so that fail() also removes a half-written file.
  written_.push_back({name, temp});
  const bool ok = files_.write(fd, bytes.data(), bytes.size());
  // Kept now because close() may change errno; a failed write is reported ahead of a failed close.
  const int e = errno;
  if (!files_.close(fd) || !ok) fail(name, ok ? errno : e);
}

void FileSet::commit() {
  for (const Written& w : written_) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder_ / w.name, ec))) {
      fail(w.name, "a folder has its name", err::kPathAccess);
    }
  }
  const SaveInProgress signals_wait;
  std::vector<fs::path> aside(written_.size());  // where each old file waits
  std::size_t placed = 0;                        // the files renamed in so far
  // Every old file back under its name, every new one gone.
  auto put_back = [&](std::size_t failed_at) {
    // With three new names and the third rename failing, placed is 2: files 0 and 1 are removed,
    // and file 2, never placed, is left alone.
    for (std::size_t j = 0; j <= failed_at; ++j) {
      const fs::path target = folder_ / written_[j].name;
      if (!aside[j].empty()) {
        files_.rename(aside[j], target);
      } else if (j < placed) {
        files_.remove(target);
      }
    }
  };
  for (std::size_t i = 0; i < written_.size(); ++i) {
    const fs::path target = folder_ / written_[i].name;
    struct stat there {};
    // lstat, so that a link under the name is itself moved aside and put back, not the file it
    // points to.
    if (::lstat(target.c_str(), &there) == 0) {
      fs::path kept;
      // The empty file only reserves a free hidden name; the rename below replaces it with the old
      // file.
      const int fd = open_temporary_file(files_, folder_, prefix_, kept);
      if (fd >= 0) files_.close(fd);
      if (fd < 0 || !files_.rename(target, kept)) {
        const int e = errno;
        if (fd >= 0) files_.remove(kept);
        put_back(i);
        fail(written_[i].name, e);
      }
      aside[i] = kept;
    }
    if (!files_.rename(written_[i].temporary, target)) {
      const int e = errno;
      put_back(i);
      fail(written_[i].name, e);
    }
    placed = i + 1;
  }
  // All are in: the temporary names are gone, and the old files can now be dropped.
  written_.clear();
  for (const auto& kept : aside) {
    if (!kept.empty()) files_.remove(kept);
  }
}

}  // namespace vt::services
