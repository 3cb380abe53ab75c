// The exported factory of the browser module (see services/web_module.h).
#include "services/web_module.h"

#include <exception>
#include <memory>
#include <utility>

#include "services/web/web_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_web(
    int version, const vt::services::WebOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  if (version != kFrontendModuleVersion) {
    *error = "the browser module belongs to another build";
    return nullptr;
  }
  try {
    std::unique_ptr<Frontend> web = open_web(*options, *error);
    if (!web) return nullptr;
    return guard_module_frontend(std::move(web));
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}
