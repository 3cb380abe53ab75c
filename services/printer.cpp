#include "services/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

  if (is_command()) {
    send_to_command(out);
  } else {
    send_to_file(out);
  }
  column_ = column;
}

std::string Printer::where() const {
  if (is_command()) return "the command " + target_.substr(1);
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(target_, ec);
  return ec ? target_ : path.lexically_normal().string();
}

bool Printer::is_command() const {
  return !target_.empty() && target_.front() == '|';
}

void Printer::start_command() {
  std::fflush(nullptr);
  pipe_ = ::popen(target_.c_str() + 1, "w");
  if (pipe_ == nullptr) {
    throw RunError(err::kDeviceUnavailable, "Device unavailable: the printer command " +
                                                target_.substr(1) + " cannot be started");
  }
  // A command started again after a failure gets the printout from its
  // start, so that it prints all of it once.
  if (!printout_.empty() && !write_all(fileno(pipe_), printout_.data(), printout_.size())) {
    lose_command(errno);
  }
}

void Printer::lose_command(int error) {
  // The command's own failure says more than the broken pipe it left.
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  if (status > 0) throw command_failure(status);
  throw write_failure(error, target_);
}

RunError Printer::command_failure(int status) const {
  // A command that the shell cannot start (126, 127) is not there; any other
  // failure is a fault.
  const std::string command = target_.substr(1);
  if (status < 0) {
    return RunError(err::kDeviceFault,
                    "Device fault: the printer command " + command + " could not be waited for");
  }
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    const std::string how = " ended with status " + std::to_string(code);
    if (code == 126 || code == 127) {
      return RunError(err::kDeviceUnavailable,
                      "Device unavailable: the printer command " + command + how);
    }
    return RunError(err::kDeviceFault, "Device fault: the printer command " + command + how);
  }
  const std::string how =
      WIFSIGNALED(status) ? " was ended by signal " + std::to_string(WTERMSIG(status)) : " failed";
  return RunError(err::kDeviceFault, "Device fault: the printer command " + command + how);
}

void Printer::send_to_command(const std::string& out) {
  if (pipe_ == nullptr) start_command();
  if (!write_all(fileno(pipe_), out.data(), out.size())) lose_command(errno);
  printout_ += out;
}

void Printer::send_to_file(const std::string& out) {
  // Without O_NONBLOCK the open of a FIFO that nobody reads would wait for
  // ever; with it, such a printer is not ready. The writes then block again.
  const int fd =
      ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    throw RunError(err::kDeviceUnavailable, "Device unavailable: the printer " + target_ +
                                                " cannot be opened (" + std::strerror(errno) + ")");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // What was there before, so that a failed write leaves nothing of its bytes.
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  if (!write_all(fd, out.data(), out.size())) {
    const int error = errno;
    if (sized && ::ftruncate(fd, before.st_size) != 0) {
      // The partial bytes stay; nothing more can be done about them.
    }
    ::close(fd);
    throw write_failure(error, target_);
  }
  if (::close(fd) != 0) throw write_failure(errno, target_);
}

void Printer::send_line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  send(line);
}

void Printer::end_printout() {
  if (!is_command()) return;
  if (pipe_ == nullptr) {
    // Nothing to close, unless the last close failed: then the command runs
    // again with the whole printout.
    if (!unfinished_) {
      printout_.clear();
      column_ = 0;
      return;
    }
    start_command();
  }
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  if (status != 0) {
    // The printout did not get printed.
    unfinished_ = true;
    throw command_failure(status);
  }
  unfinished_ = false;
  printout_.clear();
  column_ = 0;
}

}  // namespace vt::services
