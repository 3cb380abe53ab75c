#pragma once
// A file layer for tests of the saves: the real file operations, except that
// the Nth call of a chosen operation fails with a chosen errno.
//
//   vt::testing::FailingFiles files;
//   files.fail(FailingFiles::Op::Rename, 1, EIO);   // the first rename fails
//   drives.set_file_layer(&files);
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>

#include "services/drives.h"

namespace vt::testing {

class FailingFiles : public services::FileLayer {
 public:
  enum class Op { Open, Write, Sync, Close, Rename };

  // The `nth` call (from 1) of `op` fails with `error`. A failing write
  // first writes half of its bytes, as a disk that fills up would.
  void fail(Op op, int nth, int error = EIO) { failures_[op] = {nth, error}; }
  // How often `op` was called.
  int calls(Op op) const {
    const auto found = calls_.find(op);
    return found == calls_.end() ? 0 : found->second;
  }
  // How often remove() was called.
  int removes() const { return removes_; }

  int open_new(const std::filesystem::path& path) override;
  bool write(int fd, const void* data, std::size_t size) override;
  bool sync(int fd) override;
  bool close(int fd) override;
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void sync_folder(const std::filesystem::path& folder) override;
  void remove(const std::filesystem::path& path) override;

 private:
  // Counts the call; true (with errno set) when it is the one to fail.
  bool failing(Op op);

  struct Failure {
    int nth;
    int error;
  };
  std::map<Op, Failure> failures_;
  std::map<Op, int> calls_;
  int removes_ = 0;
};

}  // namespace vt::testing
