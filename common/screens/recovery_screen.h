#pragma once
// The screens both programs' error recoveries show.
#include <string_view>

#include "services/display.h"

namespace vt::menus {

// Prints a run-time error's message from the cursor on, one screen line for
// each of its lines (a damaged file's message names the fault, then its
// place in the file), each ended.
void print_message_lines(services::Display& d, std::string_view message);

}  // namespace vt::menus
