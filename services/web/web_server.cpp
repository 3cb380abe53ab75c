// The server of the browser front-end on Boost.Beast and Asio: one thread
// runs every connection; the program's thread only publishes the screen and
// takes keys, through the few calls of WebServer.
#include "services/web/web_server.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "services/png_io.h"
#include "services/render.h"
#include "services/web/page_files.h"

namespace vt::services::web {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The limits of what anyone reaching the port may make the program do.
constexpr std::size_t kHeaderLimit = 8192;                  // bytes of a request's head
// The count is raised before it is compared, so the hundredth request is still answered, but
// without keep-alive: 99 < 100 holds and 100 < 100 does not.
constexpr int kRequestsPerConnection = 100;                 // then the connection is closed
constexpr auto kRequestTimeout = std::chrono::seconds(10);  // a request, or an idle connection
constexpr int kMaxHttpConnections = 64;                     // more are closed at once
constexpr int kMaxSockets = 8;                              // pages open at once
constexpr std::size_t kMaxPageMessage = 4096;               // bytes of one message of a page
constexpr std::size_t kMaxKeysWaiting = 1024;               // keys typed ahead of the program
constexpr std::size_t kMaxPrinterFile = std::size_t{64} << 20;

// Only the page's own files, its own socket and its own pictures.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

class Server;

// One page's WebSocket.
class Socket : public std::enable_shared_from_this<Socket> {
 public:
  Socket(Server& server, tcp::socket socket, std::string client)
      : server_(server), ws_(std::move(socket)), client_(std::move(client)) {}
  void start(http::request<http::empty_body> request);
  const std::string& client() const { return client_; }
  // Sends what changed since the last message, when no write is under way.
  void update();
  void send(std::string message, bool text);
  // Closes the socket once what is queued, and the last state, is sent.
  void close();

 private:
  void read();
  // Queues what changed since the last message.
  void queue_changes();
  void write_next();

  Server& server_;
  websocket::stream<beast::tcp_stream> ws_;
  std::string client_;
  beast::flat_buffer buffer_;
  // Messages in order, each with true for text and false for binary. The front one stays here
  // while it is written, because the write uses its bytes in place; adding at the back of a deque
  // does not move them.
  std::deque<std::pair<std::string, bool>> outbox_;
  bool writing_ = false;
  bool open_ = false;
  bool closing_ = false;  // to be closed once the last state is sent
  // The state the page will have once the queue is written: the base of the next difference, null
  // before the first.
  std::shared_ptr<const ScreenState> sent_;
  bool sent_control_ = false;
  bool sent_any_ = false;
  bool sent_font_ = false;
};

// The calls of the program's thread post their work to io_, whose one thread owns the pages and
// the screen, so these need no lock. The keys go the other way, through a queue under keys_mutex_.
class Server final : public WebServer {
 public:
  Server() : acceptor_(io_), finish_timer_(io_) {}
  ~Server() override { stop(); }

  bool listen(const WebOptions& options, std::string& error);
  std::string url() const override { return url_; }
  void set_font(std::string glyphs) override {
    net::post(io_, [this, glyphs = std::move(glyphs)] { font_ = glyphs; });
  }
  void publish(std::shared_ptr<const ScreenState> state) override {
    // The pointer is handed over, not the cells, so a state must stay unchanged once it is
    // published.
    net::post(io_, [this, state = std::move(state)] {
      current_ = state;
      for (const auto& socket : sockets_) socket->update();
    });
  }
  void bell() override {
    net::post(io_, [this] {
      for (const auto& socket : sockets_) socket->send("{\"bell\":true}", true);
    });
  }
  std::optional<Key> next_key(std::chrono::milliseconds timeout) override {
    std::unique_lock lock(keys_mutex_);
    if (timeout.count() > 0) {
      // The condition is tested again at each wake-up, so a spurious one does not end the wait
      // early; a timeout of zero skips the wait and only polls.
      keys_ready_.wait_for(lock, timeout, [this] { return !keys_.empty(); });
    }
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void stop() override;

  // --- the server's thread only ---
  const std::string& token() const { return token_; }
  const std::shared_ptr<const ScreenState>& current() const { return current_; }
  const std::string& font() const { return font_; }
  const std::string& printer_file() const { return printer_file_; }
  bool stopping() const { return stopping_; }
  int& http_connections() { return http_connections_; }
  bool room_for_socket() const { return static_cast<int>(sockets_.size()) < kMaxSockets; }
  bool in_control(const Socket* socket) const { return controller_ == socket; }
  void opened(const std::shared_ptr<Socket>& socket) {
    sockets_.push_back(socket);
    // A page takes control when none has it, or when it is the same page
    // loaded again (its connection before the reload may not be seen closed
    // yet).
    const bool same_page = !socket->client().empty() && socket->client() == controller_client_;
    // With one page in control, a second page only looks on, but the first one reloaded, with the
    // same client value, takes over from its old connection. An empty client value never counts as
    // the same page.
    if (controller_ == nullptr || same_page) take_control(socket.get());
  }
  // `socket` stays valid through this call because the read handler that makes it holds its own
  // reference. Control is not passed on: it stays free until a page asks for it or a new one
  // opens.
  void closed(const Socket* socket) {
    std::erase_if(sockets_, [socket](const auto& s) { return s.get() == socket; });
    if (controller_ == socket) controller_ = nullptr;
    if (stopping_ && sockets_.empty()) io_.stop();  // every page has been told
  }
  // Every page is updated, not just this one, since the page that loses control must be told as
  // well.
  void take_control(Socket* socket) {
    controller_ = socket;
    controller_client_ = socket->client();
    for (const auto& s : sockets_) s->update();
  }
  void keys_from(const Socket* socket, const std::vector<Key>& keys) {
    if (controller_ != socket) return;  // a page that only looks on
    {
      std::lock_guard lock(keys_mutex_);
      for (const Key& key : keys) {
        if (keys_.size() < kMaxKeysWaiting) keys_.push_back(key);
      }
    }
    keys_ready_.notify_one();
  }

 private:
  void accept();

  // Declared before the acceptor and the timer, which are built on it and must be destroyed first.
  // The 1 tells Asio that a single thread runs it.
  net::io_context io_{1};
  tcp::acceptor acceptor_;
  net::steady_timer finish_timer_;
  std::thread thread_;
  std::string token_;
  std::string url_;
  std::string printer_file_;
  bool stopped_ = false;

  // The server's thread only.
  std::shared_ptr<const ScreenState> current_;
  std::string font_;
  std::vector<std::shared_ptr<Socket>> sockets_;
  const Socket* controller_ = nullptr;
  std::string controller_client_;
  int http_connections_ = 0;
  bool stopping_ = false;

  std::mutex keys_mutex_;
  std::condition_variable keys_ready_;
  std::deque<Key> keys_;
};

// The headers every answer carries.
template <class Body>
void common_headers(http::response<Body>& response, std::string_view type) {
  response.set(http::field::server, "valtrend");
  response.set(http::field::content_type, type);
  response.set(http::field::cache_control, "no-store");
  response.set("Content-Security-Policy", kContentSecurityPolicy);
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set("X-Frame-Options", "DENY");
  response.set("Cross-Origin-Resource-Policy", "same-origin");
}

http::response<http::string_body> answer(http::status status, unsigned version, bool keep_alive,
                                         std::string body, std::string_view type) {
  http::response<http::string_body> response{status, version};
  common_headers(response, type);
  response.keep_alive(keep_alive);
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

http::response<http::string_body> refusal(http::status status, unsigned version, bool keep_alive) {
  return answer(status, version, keep_alive, std::string(http::obsolete_reason(status)) + "\n",
                "text/plain; charset=utf-8");
}

// The printer file's bytes, or empty when there is none to give.
std::optional<std::string> read_printer_file(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Without O_NONBLOCK, opening a named pipe that nobody writes to would hold up the server's one
  // thread.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  // The open descriptor is examined rather than the path, so the file checked is the one read.
  // Anything but a regular file gives nothing.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::size_t>(info.st_size) <= kMaxPrinterFile) {
    std::string text;
    char buffer[65536];
    ssize_t n = 0;
    // The size is tested again because the file may grow while it is read. The loop can pass the
    // limit by at most one buffer, and the text is then refused below.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxPrinterFile) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (n == 0 && text.size() <= kMaxPrinterFile) bytes = std::move(text);
  }
  ::close(fd);
  return bytes;
}

std::string picture_file_name() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "vtr-%Y%m%d-%H%M%S.png", &local);
  return name;
}

// One HTTP connection: requests read one at a time, each answered before
// the next is read, until the connection is idle too long, has asked
// enough, or becomes the page's WebSocket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // The object lives as long as a pending read or write holds it: when a handler starts no other,
  // it is destroyed and its place in the count is free again.
  HttpConnection(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
    ++server_.http_connections();
  }
  ~HttpConnection() { --server_.http_connections(); }
  void start() { read(); }

 private:
  void read() {
    if (server_.stopping()) return;
    // A parser reads one message only, so each request gets a new one; buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    stream_.expires_after(kRequestTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
  }

  void on_read(beast::error_code ec) {
    if (ec == http::error::header_limit) {
      write(refusal(http::status::request_header_fields_too_large, 11, false));
      return;
    }
    if (ec == http::error::unexpected_body || ec == http::error::body_limit) {
      write(refusal(http::status::payload_too_large, 11, false));
      return;
    }
    if (ec) return;  // closed, timed out or malformed: the connection ends
    ++requests_;
    handle(parser_->release());
  }

  // The order of the tests matters: method, then target, then token, so nothing but a refusal is
  // sent before the token has matched.
  void handle(http::request<http::empty_body> request) {
    const unsigned version = request.version();
    const bool keep_alive = request.keep_alive() && requests_ < kRequestsPerConnection;
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      write(refusal(http::status::method_not_allowed, version, false));
      return;
    }
    const Target target = parse_target(request.target());
    if (target.route == Route::NotFound) {
      write(refusal(http::status::not_found, version, keep_alive));
      return;
    }
    if (!token_matches(target.token, server_.token())) {
      write(refusal(http::status::forbidden, version, keep_alive));
      return;
    }
    if (target.route == Route::Socket) {
      upgrade(std::move(request), target.client);
      return;
    }
    const bool head = request.method() == http::verb::head;
    http::response<http::string_body> response = body_of(target.route, version, keep_alive);
    if (head) {
      // A HEAD answer tells the length a GET would have, 5000 bytes for instance, so it is taken
      // before the body is cleared.
      const auto length = response.body().size();
      response.body().clear();
      response.content_length(length);
    }
    write(std::move(response));
  }

  http::response<http::string_body> body_of(Route route, unsigned version, bool keep_alive) {
    switch (route) {
      case Route::Page: {
        std::string page(kPageHtml);
        const std::string placeholder = "__TOKEN__";
        for (std::size_t at = page.find(placeholder); at != std::string::npos;
             at = page.find(placeholder, at)) {
          page.replace(at, placeholder.size(), server_.token());
          at += server_.token().size();
        }
        return answer(http::status::ok, version, keep_alive, std::move(page),
                      "text/html; charset=utf-8");
      }
      case Route::Script:
        return answer(http::status::ok, version, keep_alive, std::string(kPageScript),
                      "text/javascript; charset=utf-8");
      case Route::Style:
        return answer(http::status::ok, version, keep_alive, std::string(kPageStyle),
                      "text/css; charset=utf-8");
      case Route::Icon:
        return answer(http::status::ok, version, keep_alive, std::string(kPageIcon),
                      "image/svg+xml");
      case Route::Picture: {
        const auto& state = server_.current();
        // The encoder is told kWidth by kHeight, so a frame of another size, an empty one
        // included, is answered 404.
        if (!state || state->frame.size() != static_cast<std::size_t>(kWidth) * kHeight) {
          return refusal(http::status::not_found, version, keep_alive);
        }
        const std::vector<std::uint8_t> png = encode_palette_png(state->frame, kWidth, kHeight);
        auto response = answer(http::status::ok, version, keep_alive,
                               std::string(png.begin(), png.end()), "image/png");
        response.set(http::field::content_disposition,
                     "attachment; filename=\"" + picture_file_name() + "\"");
        return response;
      }
      case Route::Printer: {
        auto bytes = read_printer_file(server_.printer_file());
        if (!bytes) return refusal(http::status::not_found, version, keep_alive);
        auto response = answer(http::status::ok, version, keep_alive, std::move(*bytes),
                               "application/octet-stream");
        response.set(http::field::content_disposition, "attachment; filename=\"LPT1.PRN\"");
        return response;
      }
      default:
        return refusal(http::status::not_found, version, keep_alive);
    }
  }

  void upgrade(http::request<http::empty_body> request, std::string client) {
    const unsigned version = request.version();
    if (!websocket::is_upgrade(request)) {
      write(refusal(http::status::bad_request, version, false));
      return;
    }
    // A browser names in Origin the site whose page opens the socket, so a page of another site is
    // refused even with the right token.
    if (!origin_matches(request[http::field::origin], request[http::field::host])) {
      write(refusal(http::status::forbidden, version, false));
      return;
    }
    if (!server_.room_for_socket()) {
      write(refusal(http::status::service_unavailable, version, false));
      return;
    }
    // From here on the WebSocket's own timeouts count. Releasing the socket leaves this object
    // without one; it starts nothing more and ends when the handler returns.
    stream_.expires_never();
    auto socket = std::make_shared<Socket>(server_, stream_.release_socket(), std::move(client));
    socket->start(std::move(request));
  }

  void write(http::response<http::string_body> response) {
    auto message = std::make_shared<http::response<http::string_body>>(std::move(response));
    stream_.expires_after(kRequestTimeout);
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                        if (ec || !message->keep_alive()) {
                          beast::error_code ignored;
                          // Only the sending side is shut: the client sees the end after the whole
                          // answer, and with no new read the connection is destroyed.
                          self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                          return;
                        }
                        self->read();
                      });
  }

  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_{kHeaderLimit};
  std::optional<http::request_parser<http::empty_body>> parser_;
  int requests_ = 0;
};

void Socket::start(http::request<http::empty_body> request) {
  // The options are set before the handshake, which negotiates with them. The last value turns on
  // pings to a quiet page, so a page that answers them stays connected though nobody types.
  ws_.set_option(websocket::stream_base::timeout{
      std::chrono::seconds(30),  // the handshake
      std::chrono::seconds(60),  // no answer to a ping for this long: the page is gone
      true});
  websocket::permessage_deflate deflate;
  deflate.server_enable = true;
  deflate.client_enable = true;
  ws_.set_option(deflate);
  ws_.read_message_max(kMaxPageMessage);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "valtrend"); }));
  auto self = shared_from_this();
  auto held = std::make_shared<http::request<http::empty_body>>(std::move(request));
  ws_.async_accept(*held, [self, held](beast::error_code ec) {
    if (ec || self->server_.stopping()) return;
    // Set before opened(), which may call update() for this very socket, and update() does nothing
    // while it is false.
    self->open_ = true;
    self->server_.opened(self);
    // Needed for a page that only looks on, as opened() updates the pages only when control is
    // taken. For one just updated, the write under way makes this do nothing.
    self->update();
    self->read();
  });
}

// Each read starts the next, so one is pending for the life of the connection. That is how its end
// is noticed: a close, a timeout or an oversized message all arrive as an error, and the server
// then forgets the page.
void Socket::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      self->open_ = false;
      self->server_.closed(self.get());
      return;
    }
    const std::string message = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    if (self->ws_.got_text()) {
      const PageMessage parsed = parse_page_message(message);
      if (parsed.kind == PageMessage::Kind::TakeControl) {
        self->server_.take_control(self.get());
      } else if (parsed.kind == PageMessage::Kind::Keys) {
        self->server_.keys_from(self.get(), parsed.keys);
      }
    }
    self->read();
  });
}

void Socket::update() {
  // A busy page is skipped, not given a backlog: when its queue runs dry the write handler
  // compares with the newest state. If screens 2, 3 and 4 are published while 1 is being written,
  // the page goes from 1 straight to 4.
  if (!open_ || writing_ || !outbox_.empty()) return;
  queue_changes();
  write_next();
}

void Socket::queue_changes() {
  const auto& current = server_.current();
  // Nothing goes out until there is both a screen and a font; sent_font_ stays false, so the next
  // update tries again.
  if (!current || server_.font().empty()) return;
  if (!sent_font_) {
    // The font and the palette come first, once.
    std::string font = "F" + server_.font();
    // Three bytes a colour, highest first: 0xAA5500 becomes AA 55 00.
    for (std::uint32_t rgb : kPalette) {
      font.push_back(static_cast<char>((rgb >> 16) & 0xFF));
      font.push_back(static_cast<char>((rgb >> 8) & 0xFF));
      font.push_back(static_cast<char>(rgb & 0xFF));
    }
    outbox_.emplace_back(std::move(font), false);
    sent_font_ = true;
  }
  const bool control = server_.in_control(this);
  // The pointers are compared, not the contents: a new state with an equal screen gives no changes
  // message, but its state message is sent.
  if (sent_any_ && current == sent_ && control == sent_control_) return;
  std::string changes = screen_changes(sent_.get(), *current);
  if (!changes.empty()) outbox_.emplace_back(std::move(changes), false);
  outbox_.emplace_back(state_message(*current, control), true);
  // Recorded when queued, not when written. This holds because messages go out in order and a
  // failed write ends the connection, so the page has this state before the next difference
  // reaches it.
  sent_ = current;
  sent_control_ = control;
  sent_any_ = true;
}

void Socket::send(std::string message, bool text) {
  if (!open_) return;
  outbox_.emplace_back(std::move(message), text);
  write_next();
}

// Writes the next message, or, with nothing left to write and the socket to
// be closed, closes it: the last state published goes out first.
void Socket::write_next() {
  if (writing_ || !open_) return;
  if (outbox_.empty() && closing_) queue_changes();
  if (outbox_.empty()) {
    if (closing_) {
      // Stops further sends and updates. The pending read ends with an error once the page answers
      // the close, and calls Server::closed(), which may end the server.
      open_ = false;
      ws_.async_close(websocket::close_code::going_away,
                      [self = shared_from_this()](beast::error_code) {});
    }
    return;
  }
  writing_ = true;
  ws_.text(outbox_.front().second);
  ws_.async_write(net::buffer(outbox_.front().first),
                  [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    self->writing_ = false;
                    self->outbox_.pop_front();
                    if (ec) return;  // the read sees the connection end
                    if (self->outbox_.empty() && !self->closing_) self->queue_changes();
                    self->write_next();
                  });
}

void Socket::close() {
  closing_ = true;
  write_next();
}

bool Server::listen(const WebOptions& options, std::string& error) {
  beast::error_code ec;
  const net::ip::address address = net::ip::make_address(options.address, ec);
  if (ec) {
    error = "the address " + options.address + " is no IP address";
    return false;
  }
  // Tested before the cast to unsigned short, which would turn 65537 into 1.
  if (options.port < 0 || options.port > 65535) {
    error = "the port " + std::to_string(options.port) + " is out of range";
    return false;
  }
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
  acceptor_.open(endpoint.protocol(), ec);
  // Lets the port be taken again soon after an earlier run, while its old connections still linger
  // in the system. Each step runs only if those before it succeeded, so ec keeps the first error.
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + options.address + " port " + std::to_string(options.port) + " (" +
            ec.message() + ")";
    return false;
  }
  // Set before the thread starts and not changed after, so both threads read the token, the
  // address and the printer file without a lock.
  token_ = make_token();
  printer_file_ = options.printer_file;
  // Asked of the acceptor, because with port 0 the system has chosen the number.
  const auto port = acceptor_.local_endpoint().port();
  std::string host;
  if (address.is_unspecified()) {
    host = address.is_v6() ? "[::1]" : "127.0.0.1";
  } else {
    host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  }
  url_ = "http://" + host + ":" + std::to_string(port) + "/?token=" + token_;
  // Queued before the thread starts, because run() returns at once when there is no work.
  accept();
  // The signals that end the program are the program's thread's to take,
  // so that a save under way finishes there first.
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) sigaddset(&ending, sig);
  sigset_t before;
  // A new thread inherits the mask of its creator: the signals are blocked, the thread is made,
  // and the caller's own mask is put back.
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  thread_ = std::thread([this] { io_.run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return true;
}

void Server::accept() {
  acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
    // Closing the acceptor makes the pending accept fail; this test is what ends the chain then,
    // as other errors lead to another accept.
    if (stopping_) return;
    if (!ec) {
      if (http_connections_ < kMaxHttpConnections) {
        std::make_shared<HttpConnection>(*this, std::move(socket))->start();
      } else {
        beast::error_code ignored;
        socket.close(ignored);
      }
    }
    accept();
  });
}

void Server::stop() {
  // The destructor calls this too, so a second call must do nothing.
  if (stopped_) return;
  stopped_ = true;
  if (!thread_.joinable()) return;
  net::post(io_, [this] {
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    if (sockets_.empty()) {
      io_.stop();
      return;
    }
    for (const auto& socket : sockets_) socket->close();
    // The pages are told the program's end and closed; one that does not
    // answer the close is left after a second.
    finish_timer_.expires_after(std::chrono::seconds(1));
    // Whichever comes first ends run(): this timer or closed() for the last page.
    finish_timer_.async_wait([this](beast::error_code) { io_.stop(); });
  });
  thread_.join();
}

}  // namespace

std::unique_ptr<WebServer> start_web_server(const WebOptions& options, std::string& error) {
  auto server = std::make_unique<Server>();
  if (!server->listen(options, error)) return nullptr;
  return server;
}

}  // namespace vt::services::web
