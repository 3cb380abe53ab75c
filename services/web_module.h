#pragma once
// The browser front-end in its module, vt_web.so, opened only with --web:
// any other run never loads its server. See services/frontend_module.h. The
// options are the loader's: the module includes this header, not the reverse.
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/frontend_module.h"

namespace vt::services {

struct WebOptions {
  // The address listened on (an IPv4 or IPv6 address) and the port; port 0
  // takes any free one.
  std::string address = "127.0.0.1";
  int port = 0;
  // The printer file the page offers for download; empty when the printer is
  // a command.
  std::string printer_file;
};

inline constexpr FrontendModule<WebOptions> kWebModule{"vt_web.so", "vt_open_web",
                                                       "the browser module"};

// Loads the module and starts serving with `options`. Returns null, with
// `error` set, when the module cannot be loaded or the address cannot be
// listened on. The module stays loaded until the process ends.
std::unique_ptr<Frontend> open_web_module(const WebOptions& options, std::string& error);

}  // namespace vt::services

// The module's one exported function: checks `version` against its own and
// starts serving (see web::open_web). Returns null, with `*error` set, when
// either fails; never throws. The caller owns the front-end returned.
extern "C" vt::services::ModuleFrontend* vt_open_web(int version,
                                                     const vt::services::WebOptions* options,
                                                     std::string* error) noexcept;
