/*
 * Opens the browser front-end by handing its module's description to open_module.
 */
#include "services/web_module.h"

namespace vt::services {

std::unique_ptr<Frontend> open_web_module(const WebOptions& options, std::string& error) {
  return open_module(kWebModule, options, error);
}

}  // namespace vt::services
