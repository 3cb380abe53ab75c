#include "services/web/web_protocol.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "services/cp437.h"
#include "services/host_io.h"

namespace vt::services::web {
namespace {

// The bytes a token or a client name may hold.
bool plain_word(std::string_view text) {
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

constexpr std::size_t kLongestField = 128;

void put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

Target parse_target(std::string_view target) {
  Target result;
  const std::size_t question = target.find('?');
  const std::string_view path = target.substr(0, question);
  std::string_view query =
      question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
  Route route = Route::NotFound;
  if (path == "/") {
    route = Route::Page;
  } else if (path == "/page.js") {
    route = Route::Script;
  } else if (path == "/page.css") {
    route = Route::Style;
  } else if (path == "/icon.svg") {
    route = Route::Icon;
  } else if (path == "/socket") {
    route = Route::Socket;
  } else if (path == "/picture.png") {
    route = Route::Picture;
  } else if (path == "/printer.txt") {
    route = Route::Printer;
  } else {
    return result;
  }
  bool have_token = false;
  bool have_client = false;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (amp != std::string_view::npos && query.empty()) return {};  // a field left empty
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view name = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (value.size() > kLongestField || !plain_word(value)) return {};
    if (name == "token" && !have_token) {
      have_token = true;
      result.token = std::string(value);
    } else if (name == "client" && !have_client && route == Route::Socket) {
      have_client = true;
      result.client = std::string(value);
    } else {
      return {};
    }
  }
  result.route = route;
  return result;
}

bool token_matches(std::string_view given, std::string_view token) {
  if (token.empty()) return false;
  // Every byte of the token is looked at whatever the given one holds.
  unsigned difference = given.size() == token.size() ? 0u : 1u;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char g = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned char>(g ^ token[i]);
  }
  return difference == 0;
}

bool origin_matches(std::string_view origin, std::string_view host) {
  if (host.empty()) return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (origin.size() == scheme.size() + host.size() && origin.substr(0, scheme.size()) == scheme &&
        origin.substr(scheme.size()) == host) {
      return true;
    }
  }
  return false;
}

std::optional<Key> browser_key(std::string_view name, int mods) {
  const bool shift = (mods & kShift) != 0;
  const bool ctrl = (mods & kCtrl) != 0;
  const bool alt = (mods & kAlt) != 0;
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"Enter", {kEnter, 0}},
      {"Backspace", {kBackspace, 0}},
      {"Escape", {kEscape, 0}},
      {"ArrowUp", {0, scan::kUp}},
      {"ArrowDown", {0, scan::kDown}},
      {"ArrowLeft", {0, scan::kLeft}},
      {"ArrowRight", {0, scan::kRight}},
      {"PageUp", {0, scan::kPgUp}},
      {"PageDown", {0, scan::kPgDn}},
      {"Home", {0, scan::kHome}},
      {"End", {0, scan::kEnd}},
      {"Insert", {0, scan::kIns}},
      {"Delete", {0, scan::kDel}},
  };
  for (const Named& named : kNamed) {
    if (name == named.name) return named.key;
  }
  if (name == "Tab") return shift ? extended_key(scan::kBackTab) : char_key(kTab);
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10 &&
        name[1] != '0') {
      const auto k = static_cast<std::uint8_t>(n - 1);
      if (alt) return extended_key(static_cast<std::uint8_t>(scan::kAltF1 + k));
      if (ctrl) return extended_key(static_cast<std::uint8_t>(scan::kCtrlF1 + k));
      if (shift) return extended_key(static_cast<std::uint8_t>(scan::kShiftF1 + k));
      return extended_key(static_cast<std::uint8_t>(scan::kF1 + k));
    }
  }
  if (name.size() == 1 && alt && !ctrl) {
    const std::uint8_t code = alt_letter_scan(static_cast<unsigned char>(name[0]));
    if (code != 0) return extended_key(code);
  }
  return std::nullopt;
}

PageMessage parse_page_message(std::string_view message) {
  PageMessage result;
  if (message == "c") {
    result.kind = PageMessage::Kind::TakeControl;
    return result;
  }
  if (message.size() < 2 || message[1] != ' ') return result;
  const std::string_view rest = message.substr(2);
  if (message[0] == 't') {
    for (char32_t c : utf8_decode(rest)) {
      if (c < 32 || c == 127) continue;  // control characters are not typing
      const int byte = unicode_to_cp437(c);
      if (byte <= 0) continue;
      result.keys.push_back(char_key(static_cast<std::uint8_t>(byte)));
    }
  } else if (message[0] == 'k') {
    const std::size_t blank = rest.rfind(' ');
    if (blank == std::string_view::npos) return result;
    const std::string_view mods_text = rest.substr(blank + 1);
    int mods = 0;
    const auto [end, error] =
        std::from_chars(mods_text.data(), mods_text.data() + mods_text.size(), mods);
    if (error != std::errc() || end != mods_text.data() + mods_text.size() || mods < 0 ||
        mods > 7) {
      return result;
    }
    if (auto key = browser_key(rest.substr(0, blank), mods)) result.keys.push_back(*key);
  } else {
    return result;
  }
  if (!result.keys.empty()) result.kind = PageMessage::Kind::Keys;
  return result;
}

std::string screen_changes(const ScreenState* before, const ScreenState& after) {
  std::string out;
  const bool fresh = before == nullptr || before->graphics != after.graphics;
  if (!after.graphics) {
    out.push_back('C');
    const std::size_t count = after.cells.size();
    std::size_t i = 0;
    while (i < count) {
      if (!fresh && before->cells[i] == after.cells[i]) {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      // A run goes on over a few equal cells rather than start anew.
      while (end < count) {
        std::size_t same = 0;
        while (!fresh && end + same < count && before->cells[end + same] == after.cells[end + same])
          ++same;
        if (end + same == count || same > 2) break;
        end += same + 1;
      }
      put16(out, static_cast<unsigned>(i));
      put16(out, static_cast<unsigned>(end - i));
      for (std::size_t k = i; k < end; ++k) {
        out.push_back(static_cast<char>(after.cells[k].ch));
        out.push_back(static_cast<char>(after.cells[k].fg));
        out.push_back(static_cast<char>(after.cells[k].bg));
      }
      i = end;
    }
  } else {
    out.push_back('R');
    const std::size_t width = kWidth;
    for (int y = 0; y < kHeight; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * width;
      if (after.frame.size() < at + width) break;
      const std::uint8_t* now = after.frame.data() + at;
      const auto put_span = [&](std::size_t first, std::size_t end) {
        put16(out, static_cast<unsigned>(y));
        put16(out, static_cast<unsigned>(first));
        put16(out, static_cast<unsigned>(end - first));
        out.append(reinterpret_cast<const char*>(now + first), end - first);
      };
      if (fresh || before->frame.size() < at + width) {
        put_span(0, width);
        continue;
      }
      // Only the spans that changed; a gap of equal pixels shorter than a
      // span's head goes along with them.
      constexpr std::size_t kSpanHead = 6;
      const std::uint8_t* was = before->frame.data() + at;
      std::size_t x = 0;
      while (x < width) {
        if (now[x] == was[x]) {
          ++x;
          continue;
        }
        const std::size_t first = x;
        std::size_t end = x + 1;
        for (std::size_t next = end; next < width; ++next) {
          if (now[next] != was[next]) {
            end = next + 1;
          } else if (next - end >= kSpanHead) {
            break;
          }
        }
        put_span(first, end);
        x = end;
      }
    }
  }
  if (out.size() == 1) out.clear();
  return out;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::string state_message(const ScreenState& state, bool control) {
  const auto flag = [](bool b) { return b ? "true" : "false"; };
  const int index = (state.row - 1) * kCols + (state.col - 1);
  const int colour = index >= 0 && index < kRows * kCols
                         ? state.cells[static_cast<std::size_t>(index)].fg & 15
                         : 7;
  std::string out = "{\"graphics\":";
  out += flag(state.graphics);
  out += ",\"row\":" + std::to_string(state.row) + ",\"col\":" + std::to_string(state.col);
  out += ",\"input\":";
  out += flag(state.line_input);
  out += ",\"cursorColour\":" + std::to_string(colour);
  out += ",\"strip\":" + json_string(state.strip);
  out += ",\"control\":";
  out += flag(control);
  out += ",\"ended\":";
  out += flag(state.ended);
  out += "}";
  return out;
}

std::string make_token() {
  unsigned char bytes[16];
  if (!random_bytes(bytes, sizeof bytes)) {
    throw std::runtime_error("no random bytes could be had for the token");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 15]);
  }
  return token;
}

}  // namespace vt::services::web
