// The exported factory of the window module (see services/window_module.h).
#include "services/window_module.h"

#include <exception>
#include <memory>
#include <utility>

#include "services/window/window_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_window(
    int version, const vt::services::window::WindowOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  if (version != kFrontendModuleVersion) {
    *error = "the window module belongs to another build";
    return nullptr;
  }
  try {
    std::unique_ptr<Frontend> window = open_window(*options, *error);
    if (!window) return nullptr;
    return guard_module_frontend(std::move(window));
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}
