/*
 * Passes the window module's descriptor to the shared module opener and returns its front-end.
 */
#include "services/window_module.h"

namespace vt::services {

std::unique_ptr<Frontend> open_window_module(const WindowOptions& options, std::string& error) {
  return open_module(kWindowModule, options, error);
}

}  // namespace vt::services
