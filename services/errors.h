#pragma once
// Run-time error codes and the one exception type that carries them to a
// program's recovery handler.
#include <stdexcept>
#include <string>
#include <utility>

namespace vt::services {

// The codes a failed file, disk or printer operation reports.
namespace err {
inline constexpr int kDeviceTimeout = 24;  // printer
inline constexpr int kDeviceFault = 25;    // printer: a write failed
inline constexpr int kOutOfPaper = 27;     // printer: no space left on the target
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;      // no space left while writing a file
inline constexpr int kInputPastEnd = 62;  // a file ended before the reader was done
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;  // printer: the target cannot be opened
inline constexpr int kPermissionDenied = 70;   // the file or folder cannot be written
inline constexpr int kDiskNotReady = 71;       // the drive has no folder (no disk)
inline constexpr int kPathAccess = 75;         // a folder where a file should be, or similar
inline constexpr int kBadLayout = 200;         // a data or settings file that breaks its layout
inline constexpr int kProgramMissing = 201;    // the program switch names an unknown program
inline constexpr int kFileInUse = 202;         // another program kept the file locked for its save
inline constexpr int kFileChanged = 203;       // another program saved the file since it was read
}  // namespace err

// True for the printer codes whose recovery retries the failed output.
inline bool is_printer_error(int code) {
  return code == err::kDeviceTimeout || code == err::kDeviceFault || code == err::kOutOfPaper ||
         code == err::kDeviceUnavailable;
}

// A failed run-time operation. `what()` is a one-line description for the
// user (it names the file and the fault where there is one).
class RunError : public std::runtime_error {
 public:
  RunError(int code, const std::string& message, std::string reason = "")
      : std::runtime_error(message), code_(code), reason_(std::move(reason)) {}
  int code() const { return code_; }
  // The host's fault behind the code, in words, where it says more than the
  // code ("the file would pass the file-size limit" for a full disk); empty
  // otherwise.
  const std::string& reason() const { return reason_; }

 private:
  int code_;
  std::string reason_;
};

}  // namespace vt::services
