#pragma once
// The browser front-end: the program serves its screen to one web page and
// takes its keys from it over a WebSocket (Boost.Beast on Asio).
#include <memory>
#include <string>

#include "services/frontend.h"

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

// Listens and prints the page's address, with its token, on standard error.
// Returns null (with `error` set) when the address cannot be listened on.
std::unique_ptr<Frontend> open_web(const WebOptions& options, std::string& error);

}  // namespace vt::services
