// The exported factory of the browser module (see services/web_module.h).
#include "services/web_module.h"

#include "services/web/web_frontend.h"

extern "C" __attribute__((visibility("default"))) vt::services::ModuleFrontend* vt_open_web(
    int version, const vt::services::WebOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  return module_entry(kWebModule, version, options, error, &web::open_web);
}
