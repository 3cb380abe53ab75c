#pragma once
// The printer "LPT1:": a file that printouts are appended to exactly as sent
// (default LPT1.PRN in the current directory), or "|COMMAND", whose standard
// input receives one printout.
#include <cstdio>
#include <string>
#include <string_view>

#include "services/errors.h"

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

  // Where the printouts go, for a notice: the absolute path of the file, or
  // "the command " and the command.
  std::string where() const;

  // Sends bytes as they are (control bytes pass unchanged); "\r\n" ends a
  // line. The line text goes through the width rule. Throws RunError: 68
  // when the target cannot be opened (also a FIFO that nobody reads), 25 when
  // a write fails, 27 when the target has no space left. A failed send sends
  // nothing of its bytes to a file, so sending them again after a recovery
  // prints them once; a "|COMMAND" that failed is started again by the next
  // send and gets the printout from its start.
  void send(std::string_view bytes);
  // Sends text then CR LF.
  void send_line(std::string_view text);
  // Ends one printout. For a "|COMMAND": closes its pipe and waits for it;
  // a command that cannot be started (the shell's status 126 or 127) throws
  // RunError 68, one that fails otherwise 25. Called again after such a
  // failure, it runs the command again with the whole printout.
  void end_printout();

 private:
  bool is_command() const;
  void start_command();
  [[noreturn]] void lose_command(int error);
  RunError command_failure(int status) const;
  void send_to_command(const std::string& out);
  void send_to_file(const std::string& out);

  std::string target_ = "LPT1.PRN";
  int width_ = 80;
  int column_ = 0;
  std::FILE* pipe_ = nullptr;
  std::string printout_;     // what the running command was sent of this printout
  bool unfinished_ = false;  // the command's last run failed at its end
};

}  // namespace vt::services
