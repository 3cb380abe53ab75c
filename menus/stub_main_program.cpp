// Placeholder until the main program's spine lands.
#include "menus/main_program.h"

namespace vt::menus {
std::string run_main_program(services::Machine&) { return ""; }
}  // namespace vt::menus
