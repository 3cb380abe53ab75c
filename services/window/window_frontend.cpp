// Placeholder until the window front-end lands.
#include "services/window/window_frontend.h"

namespace vt::services {
std::unique_ptr<Frontend> open_window(const WindowOptions&, std::string& error) {
  error = "no window front-end";
  return nullptr;
}
}  // namespace vt::services
