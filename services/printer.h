#pragma once
// The printer "LPT1:": a file that printouts are appended to exactly as sent
// (default LPT1.PRN in the current directory), or "|COMMAND", whose standard
// input receives one printout.
#include <cstdio>
#include <string>
#include <string_view>

namespace vt::services {

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void set_target(std::string target) { target_ = std::move(target); }
  const std::string& target() const { return target_; }
  // The line width, 80 or 132: a line longer than it is broken with CR LF.
  void set_width(int width) { width_ = width; }
  int width() const { return width_; }

  // Sends bytes as they are (control bytes pass unchanged); "\r\n" ends a
  // line. The line text goes through the width rule. Throws RunError: 68
  // when the target cannot be opened, 25 when a write fails, 27 when the
  // target has no space left. A failed send sends nothing of its bytes, so
  // sending them again after a recovery prints them once.
  void send(std::string_view bytes);
  // Sends text then CR LF.
  void send_line(std::string_view text);
  // Ends one printout: closes a "|COMMAND" pipe (the next send opens a new one).
  void end_printout();

 private:
  std::string target_ = "LPT1.PRN";
  int width_ = 80;
  int column_ = 0;
  std::FILE* pipe_ = nullptr;
};

}  // namespace vt::services
