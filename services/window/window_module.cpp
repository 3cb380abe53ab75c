// The exported factory of the window module (see services/window_module.h).
#include "services/window_module.h"

#include "services/window/window_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_window(
    int version, const vt::services::WindowOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  return module_entry(kWindowModule, version, options, error, &window::open_window);
}
