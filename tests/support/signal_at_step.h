/*
 * Passes a save's file operations on to the host's and raises one chosen signal as the save
 * reaches one chosen step. Most steps lie just after the host's call and before its result is
 * returned, so the file is already changed when the signal arrives. The two rename steps that
 * differ raise it before anything is renamed.
 */
#pragma once
// The host's file operations for tests of the saves, raising a signal at one
// step of the save (the rename failing after the signal at FailedRename).
//
//   vt::testing::SignalAtStep files(SignalAtStep::Step::Synced, SIGTERM);
//   drives.set_file_layer(&files);
#include <signal.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>

#include "services/drives.h"

namespace vt::testing {

class SignalAtStep : public services::FileLayer {
 public:
  enum class Step { Created, Written, Synced, Closed, BeforeRename, Renamed, FailedRename };

  SignalAtStep(Step step, int sig) : step_(step), sig_(sig) {}
  int open_new(const std::filesystem::path& path) override {
    const int fd = services::host_files().open_new(path);
    at(Step::Created);
    return fd;
  }
  bool write(int fd, const void* data, std::size_t size) override {
    const bool ok = services::host_files().write(fd, data, size);
    at(Step::Written);
    return ok;
  }
  bool sync(int fd) override {
    const bool ok = services::host_files().sync(fd);
    at(Step::Synced);
    return ok;
  }
  bool close(int fd) override {
    const bool ok = services::host_files().close(fd);
    at(Step::Closed);
    return ok;
  }
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    at(Step::BeforeRename);
    if (step_ == Step::FailedRename) {
      ::raise(sig_);
      // Set after the signal, so a handler can't overwrite it. The host's rename isn't called,
      // which leaves both paths as they were.
      errno = EIO;
      return false;
    }
    const bool ok = services::host_files().rename(from, to);
    at(Step::Renamed);
    return ok;
  }
  void sync_folder(const std::filesystem::path& folder) override {
    services::host_files().sync_folder(folder);
  }
  void remove(const std::filesystem::path& path) override { services::host_files().remove(path); }

 private:
  void at(Step step) {
    // Raised on each matching call, so a save that writes in several pieces gets the signal after
    // each one.
    if (step == step_) ::raise(sig_);
  }
  Step step_;
  int sig_;
};

}  // namespace vt::testing
