// The screens both programs' error recoveries show.
#include "common/screens/recovery_screen.h"

namespace vt::menus {

void print_message_lines(services::Display& d, std::string_view message) {
  for (;;) {
    const std::size_t end = message.find('\n');
    d.print_line(message.substr(0, end));
    if (end == std::string_view::npos) return;
    message.remove_prefix(end + 1);
  }
}

}  // namespace vt::menus
