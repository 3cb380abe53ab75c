#include "services/program_switch.h"

#include "services/errors.h"

namespace vt::services {

void ProgramSwitch::run(Machine& machine, const std::string& first) const {
  std::string name = first;
  while (!name.empty()) {
    const auto found = programs_.find(name);
    if (found == programs_.end()) {
      throw RunError(err::kProgramMissing, "there is no program named " + name);
    }
    // The entry's own state ends with it; the machine, and with it the
    // screen and the shared state, goes on to the next program.
    name = found->second(machine);
  }
  machine.frontend.present(machine.display);
}

}  // namespace vt::services
