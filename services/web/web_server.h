#pragma once
// The server of the browser front-end: one thread of its own serving the
// page, its files, the two downloads and the WebSocket, and handing the keys
// of the controlling page to the program's thread. See web_protocol.h for
// what it reads and sends.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>  // (Asio of Boost 1.74, included after, wants std::exchange)

#include "services/keyboard.h"
#include "services/web/web_protocol.h"
#include "services/web_module.h"

namespace vt::services::web {

class WebServer {
 public:
  virtual ~WebServer() = default;
  // The address a person opens: http://HOST:PORT/?token=TOKEN.
  virtual std::string url() const = 0;
  // The font's glyphs (256 x 14 bytes) the page draws the text with; sent to
  // every page before the screen.
  virtual void set_font(std::string glyphs) = 0;
  // The screen as it stands now; the pages are sent what changed.
  virtual void publish(std::shared_ptr<const ScreenState> state) = 0;
  virtual void bell() = 0;
  // The next key of the controlling page: waits up to `timeout` for one.
  virtual std::optional<Key> next_key(std::chrono::milliseconds timeout) = 0;
  // Ends every connection (after the last state is sent) and the thread.
  virtual void stop() = 0;
};

// Listens on the options' address and port, with a new token. Returns null,
// with `error` set, when it cannot.
std::unique_ptr<WebServer> start_web_server(const WebOptions& options, std::string& error);

}  // namespace vt::services::web
