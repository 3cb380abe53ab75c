/*
 * Passes file operations on to the host's file layer, with one chosen call per operation made to
 * fail. Open, write, sync, close and rename ask failing() first, which counts the call and sets
 * errno on a match; sync_folder and remove go straight through.
 */
#include "tests/support/failing_files.h"

namespace vt::testing {

bool FailingFiles::failing(Op op) {
  // Counting starts at construction, not at fail(): after two opens, failing the first open no
  // longer matches.
  const int call = ++calls_[op];
  const auto found = failures_.find(op);
  if (found == failures_.end() || found->second.nth != call) return false;
  errno = found->second.error;
  return true;
}

int FailingFiles::open_new(const std::filesystem::path& path) {
  if (failing(Op::Open)) return -1;
  return services::host_files().open_new(path);
}

bool FailingFiles::write(int fd, const void* data, std::size_t size) {
  if (failing(Op::Write)) {
    // The real write may change errno, so the injected value is put back afterwards.
    const int error = errno;
    services::host_files().write(fd, data, size / 2);
    errno = error;
    return false;
  }
  return services::host_files().write(fd, data, size);
}

bool FailingFiles::sync(int fd) {
  if (failing(Op::Sync)) return false;
  return services::host_files().sync(fd);
}

bool FailingFiles::close(int fd) {
  if (failing(Op::Close)) {
    const int error = errno;
    services::host_files().close(fd);  // the descriptor is gone either way
    errno = error;
    return false;
  }
  return services::host_files().close(fd);
}

bool FailingFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (failing(Op::Rename)) return false;
  return services::host_files().rename(from, to);
}

void FailingFiles::sync_folder(const std::filesystem::path& folder) {
  services::host_files().sync_folder(folder);
}

void FailingFiles::remove(const std::filesystem::path& path) {
  ++removes_;
  services::host_files().remove(path);
}

}  // namespace vt::testing
