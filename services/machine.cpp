#include "services/machine.h"

namespace vt::services {

Machine::Machine(Frontend& frontend_in) : frontend(frontend_in), keyboard(display, frontend_in) {
  display.set_bell_handler([this] { frontend.bell(); });
}

}  // namespace vt::services
