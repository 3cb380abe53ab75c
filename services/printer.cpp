#include "services/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "services/errors.h"
#include "services/host_io.h"

namespace vt::services {

namespace {

// Whether a byte takes a column on paper: control bytes (escape sequences,
// condensed print on and off) pass through without one.
bool takes_column(unsigned char c) {
  return c >= 32 && c != 127;
}

RunError write_failure(int e, const std::string& target) {
  if (e == ENOSPC || e == EDQUOT || e == EFBIG) {
    return RunError(err::kOutOfPaper, "Out of paper: no space left on " + target);
  }
  return RunError(err::kDeviceFault,
                  "Device fault: printing to " + target + " failed (" + std::strerror(e) + ")");
}

}  // namespace

Printer::Printer() = default;

Printer::~Printer() {
  if (pipe_ != nullptr) ::pclose(pipe_);
}

void Printer::send(std::string_view bytes) {
  // The bytes as they go out, with a CR LF before any character that would
  // stand past the line width; the column counts only once they are out.
  std::string out;
  out.reserve(bytes.size() + 8);
  int column = column_;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r' || c == '\n') {
      column = 0;
    } else if (takes_column(c)) {
      if (width_ > 0 && column >= width_) {
        out += "\r\n";
        column = 0;
      }
      ++column;
    }
    out.push_back(ch);
  }
  if (out.empty()) return;

  int error = 0;
  if (!target_.empty() && target_.front() == '|') {
    if (pipe_ == nullptr) {
      // A printer command that ends early must not end the program.
      std::signal(SIGPIPE, SIG_IGN);
      std::fflush(nullptr);
      pipe_ = ::popen(target_.c_str() + 1, "w");
      if (pipe_ == nullptr) {
        throw RunError(err::kDeviceUnavailable, "Device unavailable: the printer command " +
                                                    target_.substr(1) + " cannot be started");
      }
    }
    if (!write_all(fileno(pipe_), out.data(), out.size())) {
      error = errno;
      // The command is gone: the retry starts it again with a fresh line.
      ::pclose(pipe_);
      pipe_ = nullptr;
      column_ = 0;
      throw write_failure(error, target_);
    }
  } else {
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
      throw RunError(err::kDeviceUnavailable, "Device unavailable: the printer " + target_ +
                                                  " cannot be opened (" + std::strerror(errno) +
                                                  ")");
    }
    // What was there before, so that a failed write leaves nothing of its bytes.
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    if (!write_all(fd, out.data(), out.size())) {
      error = errno;
      if (sized && ::ftruncate(fd, before.st_size) != 0) {
        // The partial bytes stay; nothing more can be done about them.
      }
      ::close(fd);
      throw write_failure(error, target_);
    }
    if (::close(fd) != 0) {
      error = errno;
      throw write_failure(error, target_);
    }
  }
  column_ = column;
}

void Printer::send_line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  send(line);
}

void Printer::end_printout() {
  if (pipe_ == nullptr) return;
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  column_ = 0;
  if (status != 0) {
    std::cerr << "printer command " << target_.substr(1) << " ended with status "
              << (WIFEXITED(status) ? WEXITSTATUS(status) : status) << "\n";
  }
}

}  // namespace vt::services
