#include "services/window_module.h"

namespace vt::services {

std::unique_ptr<Frontend> open_window_module(const window::WindowOptions& options,
                                             std::string& error) {
  auto* open = reinterpret_cast<decltype(&vt_open_window)>(
      module_symbol(kWindowModuleFile, "vt_open_window", error));
  if (open == nullptr) return nullptr;
  ModuleFrontend* window = open(kFrontendModuleVersion, &options, &error);
  if (window == nullptr) return nullptr;
  return adopt_module_frontend(window);
}

}  // namespace vt::services
