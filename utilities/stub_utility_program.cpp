// Placeholder until the utility program lands.
#include "utilities/utility_program.h"

namespace vt::utilities {
std::string run_utility_program(services::Machine& machine) { return machine.shared.main_name; }
}  // namespace vt::utilities
