#include "services/web_module.h"

namespace vt::services {

std::unique_ptr<Frontend> open_web_module(const WebOptions& options, std::string& error) {
  auto* open =
      reinterpret_cast<decltype(&vt_open_web)>(module_symbol(kWebModuleFile, "vt_open_web", error));
  if (open == nullptr) return nullptr;
  ModuleFrontend* web = open(kFrontendModuleVersion, &options, &error);
  if (web == nullptr) return nullptr;
  return adopt_module_frontend(web);
}

}  // namespace vt::services
