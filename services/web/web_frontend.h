#pragma once
// The browser front-end: the program serves its screen to one web page and
// takes its keys from it over a WebSocket (Boost.Beast on Asio).
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/web_module.h"

namespace vt::services::web {

// Listens and prints the page's address, with its token, on standard error.
// Returns null (with `error` set) when the address cannot be listened on.
std::unique_ptr<Frontend> open_web(const WebOptions& options, std::string& error);

}  // namespace vt::services::web
