// Placeholder until the launcher lands.
#include "app/launcher.h"

namespace vt::app {
int launch(int, char**, const std::string&) { return 1; }
}  // namespace vt::app
