#include "services/machine.h"

#include <cstdio>

namespace vt::services {

Machine::Machine(Frontend& frontend_in, const Font& font_in)
    : font(font_in), frontend(frontend_in), keyboard(display, frontend_in) {
  display.set_bell_handler([this] { frontend.bell(); });
}

void Machine::notice(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  frontend.notice(text);
}

}  // namespace vt::services
