#pragma once
// What the browser front-end reads from the network and decides by itself,
// apart from the HTTP and WebSocket library so that it is tested and fuzzed
// alone: the request's target (which of the few things served, and the
// token), the WebSocket's Origin, the messages the page sends, and the
// changes of the screen the program sends to the page.
//
// Every byte handled here comes from whoever reaches the port: nothing is
// trusted, nothing is read past its end, nothing of it names a file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/keyboard.h"
#include "services/picture.h"
#include "services/text_screen.h"

namespace vt::services::web {

// The things served; everything else is NotFound.
enum class Route { Page, Script, Style, Icon, Socket, Picture, Printer, NotFound };

struct Target {
  Route route = Route::NotFound;
  std::string token;   // the value of "token" in the query, empty when none
  std::string client;  // the value of "client" (the socket only), empty when none or malformed
};

// Reads a request target ("/?token=...", "/page.js?token=...",
// "/socket?token=...&client=..."). A query field given twice, a field of
// another name, or any byte outside the URL's own set makes the target
// NotFound.
Target parse_target(std::string_view target);

// Whether `given` is the token, compared in a time that does not depend on
// where the two differ.
bool token_matches(std::string_view given, std::string_view token);

// Whether a WebSocket upgrade's Origin is the page's own: "http://" or
// "https://" followed by exactly the request's Host.
bool origin_matches(std::string_view origin, std::string_view host);

// A message of the page, one per WebSocket text frame:
//   "k NAME MODS"  a key pressed: NAME is the browser's key name ("Enter",
//                  "ArrowUp", "F3") or, with Alt, the letter; MODS the
//                  modifiers held, the sum of 1 Shift, 2 Ctrl, 4 Alt
//   "t TEXT"       text typed (UTF-8), one key per character
//   "c"            take control
// Anything else is ignored.
struct PageMessage {
  enum class Kind { Ignored, Keys, TakeControl };
  Kind kind = Kind::Ignored;
  std::vector<Key> keys;
};
PageMessage parse_page_message(std::string_view message);

inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// The key a named key of the browser gives with the modifiers `mods`, as the
// window gives it for the same key; empty when it gives none.
std::optional<Key> browser_key(std::string_view name, int mods);

// The screen as the page is sent it.
struct ScreenState {
  bool graphics = false;
  std::array<Cell, kRows * kCols> cells{};
  std::vector<std::uint8_t> frame;  // kWidth * kHeight colour numbers, blinking text shown
  int row = 1, col = 1;             // the cursor
  bool line_input = false;
  std::string strip;  // the line below the screen
  bool ended = false;
};

// The binary message that brings a page showing `before` (null: nothing yet)
// to `after`: "C" then runs of changed cells (u16 first index, u16 count,
// then per cell its character, foreground and background), in the text
// mode; "R" then the changed spans of the picture's rows (u16 row, u16 first
// column, u16 count, then the colour numbers), in the graphics mode, whole
// rows for a page that has nothing of them. Empty when nothing
// changed. Numbers are little-endian.
std::string screen_changes(const ScreenState* before, const ScreenState& after);

// The page's text message of the rest of the state, JSON:
// {"graphics":B,"row":N,"col":N,"input":B,"cursorColour":N,"strip":"...",
//  "control":B,"ended":B}
std::string state_message(const ScreenState& state, bool control);

// `text` as a JSON string literal, quotes included.
std::string json_string(std::string_view text);

// 16 random bytes from getrandom as 32 lowercase hexadecimal digits; throws
// std::runtime_error when the system gives none.
std::string make_token();

}  // namespace vt::services::web
