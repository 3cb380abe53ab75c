#pragma once
// Programs started by name in the same process. A program runs until it
// ends (returns "") or switches to another (returns its name); its own state
// is dropped when its entry returns, the machine stays.
#include <functional>
#include <map>
#include <string>

#include "services/machine.h"

namespace vt::services {

using ProgramEntry = std::function<std::string(Machine&)>;

class ProgramSwitch {
 public:
  void add(const std::string& name, ProgramEntry entry) { programs_[name] = std::move(entry); }
  bool has(const std::string& name) const { return programs_.count(name) != 0; }
  // Runs `first` and every program it switches to. A switch to an unknown
  // name throws RunError(err::kProgramMissing) out of run(); programs check
  // has() first to show a message instead.
  void run(Machine& machine, const std::string& first) const;

 private:
  std::map<std::string, ProgramEntry> programs_;
};

}  // namespace vt::services
