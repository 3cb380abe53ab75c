// The browser front-end on the program's side: what the program shows is
// handed to the server as a whole state whenever it changed, and the server
// sends each page what changed for it; keys come back from the page in
// control.
#include "services/web/web_frontend.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "services/display.h"
#include "services/notice_strip.h"
#include "services/render.h"
#include "services/text_out.h"
#include "services/web/web_server.h"

namespace vt::services::web {
namespace {

using Clock = std::chrono::steady_clock;

// While a program only polls for keys the pages are sent the screen at most
// this often.
constexpr auto kPollPublish = std::chrono::milliseconds(16);
// A wait for a key wakes this often to see whether the strip's notice ran out.
constexpr auto kLongestWait = std::chrono::milliseconds(1000);

class WebFrontend final : public Frontend {
 public:
  explicit WebFrontend(std::unique_ptr<WebServer> server) : server_(std::move(server)) {}
  ~WebFrontend() override { server_->stop(); }

  std::optional<Key> next_key(const Display& display, bool wait) override {
    if (wait || Clock::now() - published_at_ >= kPollPublish) publish(display);
    if (!wait) return handed_out(server_->next_key(std::chrono::milliseconds(0)));
    for (;;) {
      auto timeout = kLongestWait;
      if (auto change = strip_.next_change(now())) {
        timeout = std::min(timeout, std::max(std::chrono::milliseconds(1), *change - now()));
      }
      if (auto key = server_->next_key(timeout)) return handed_out(key);
      publish(display);
    }
  }
  void bell() override { server_->bell(); }
  void line_input(bool active) override { line_input_ = active; }
  void present(const Display& display) override {
    ended_ = true;
    published_ = false;
    publish(display);
  }
  void notice(std::string_view text) override { strip_.notice(text); }

 private:
  static NoticeStrip::Time now() {
    return std::chrono::duration_cast<NoticeStrip::Time>(Clock::now().time_since_epoch());
  }
  std::optional<Key> handed_out(std::optional<Key> key) {
    if (key) strip_.key_read(now());
    return key;
  }

  // Hands the screen to the server when anything the pages show changed.
  void publish(const Display& display) {
    published_at_ = Clock::now();
    std::string strip = strip_.line(display, now());
    if (published_ && display.version() == version_ && line_input_ == sent_line_input_ &&
        strip == sent_strip_ && display.row() == row_ && display.col() == col_) {
      return;
    }
    if (!font_sent_) {
      std::string glyphs;
      for (const Glyph& glyph : display.font().glyphs) glyphs.append(glyph.begin(), glyph.end());
      server_->set_font(std::move(glyphs));
      font_sent_ = true;
    }
    auto state = std::make_shared<ScreenState>();
    state->graphics = display.mode() == Mode::Graphics;
    state->cells = display.cells();
    state->frame = render_frame(display, true);
    state->row = display.row();
    state->col = display.col();
    state->line_input = line_input_;
    state->strip = strip;
    state->ended = ended_;
    server_->publish(std::move(state));
    published_ = true;
    version_ = display.version();
    sent_line_input_ = line_input_;
    sent_strip_ = std::move(strip);
    row_ = display.row();
    col_ = display.col();
  }

  std::unique_ptr<WebServer> server_;
  NoticeStrip strip_;
  bool line_input_ = false;
  bool ended_ = false;
  bool font_sent_ = false;
  bool published_ = false;
  std::uint64_t version_ = 0;
  bool sent_line_input_ = false;
  std::string sent_strip_;
  int row_ = 0, col_ = 0;
  Clock::time_point published_at_{};
};

}  // namespace

std::unique_ptr<Frontend> open_web(const WebOptions& options, std::string& error) {
  std::unique_ptr<WebServer> server = start_web_server(options, error);
  if (!server) return nullptr;
  standard_error() << server->url() << "\n";
  return std::make_unique<WebFrontend>(std::move(server));
}

}  // namespace vt::services::web
