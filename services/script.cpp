/*
 * Turns a key script into a list of steps and plays it back. parse_script first decodes the text
 * into characters that carry their line and column, then makes each one a key step or, from '<' to
 * '>', a named key or snapshot step; the first fault it meets ends it with a ScriptError.
 * ScriptPlayer walks the finished list with one index, writing the snapshots it passes and handing
 * out one key per call.
 */
#include "services/script.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "services/cp437.h"
#include "services/snapshot.h"

namespace vt::services {

namespace {

// The longest name a folder takes, less the longest ending of a snapshot
// file (".attr").
constexpr std::size_t kLongestSnapName = NAME_MAX - 5;

// A key that types a character holds its byte and 0; one that types none, such as an arrow, holds
// 0 and a second number that tells it apart.
struct NamedKey {
  const char* name;
  Key key;
};

constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"enter", {13, 0}}, {"esc", {27, 0}},   {"tab", {9, 0}},   {"backspace", {8, 0}},
    {"space", {32, 0}}, {"lt", {'<', 0}},   {"up", {0, 72}},   {"down", {0, 80}},
    {"left", {0, 75}},  {"right", {0, 77}}, {"pgup", {0, 73}}, {"pgdn", {0, 81}},
    {"home", {0, 71}},  {"end", {0, 79}},   {"ins", {0, 82}},  {"del", {0, 83}},
    {"f1", {0, 59}},    {"f2", {0, 60}},    {"f3", {0, 61}},   {"f4", {0, 62}},
    {"f5", {0, 63}},    {"f6", {0, 64}},    {"f7", {0, 65}},   {"f8", {0, 66}},
    {"f9", {0, 67}},
}};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_snap_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// Expects the name in lower case already, since it compares exactly. F10 and the Alt letters are
// handled outside the table.
std::optional<Key> named_key(const std::string& name) {
  if (name == "f10") return Key{0, 68};
  for (const auto& named : kNamedKeys) {
    if (name == named.name) return named.key;
  }
  if (name.size() == 5 && name.compare(0, 4, "alt-") == 0 && name[4] >= 'a' && name[4] <= 'z') {
    return Key{0, alt_letter_scan(static_cast<char32_t>(name[4]))};
  }
  return std::nullopt;
}

// Decodes the UTF-8 text into characters; a byte sequence that is not UTF-8
// is reported at its place.
struct Char {
  char32_t code;
  // Both count from 1, and the column counts characters, not bytes, so a two-byte letter moves it
  // by one.
  int line;
  int column;
};

std::vector<Char> decode(std::string_view text) {
  std::vector<Char> chars;
  int line = 1;
  int column = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const std::size_t length = utf8_decode_one(text, i, code);
    if (length == 0) throw ScriptError(line, column, "the text is not UTF-8");
    i += length;
    // The column is not advanced, so a '#' right after the mark still stands in column 1 and opens
    // a comment.
    if (code == 0xFEFF && chars.empty() && line == 1 && column == 1) continue;  // byte order mark
    chars.push_back({code, line, column});
    if (code == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return chars;
}

// The code page 437 byte a character types. Control characters type
// themselves (a tab character is the Tab key).
int key_byte(char32_t code) {
  if (code >= 1 && code < 32) return static_cast<int>(code);
  if (code == 127) return 127;
  return unicode_to_cp437(code);
}

std::string describe(char32_t code) {
  static const char* kHex = "0123456789ABCDEF";
  std::string digits;
  // Digits are taken from the low end and put in front, with zeros up to four: 0xE9 gives
  // "U+00E9", while 0x1F600 keeps its five digits.
  for (char32_t v = code; v != 0 || digits.size() < 4; v >>= 4) {
    digits.insert(digits.begin(), kHex[v & 0xF]);
  }
  return "U+" + digits;
}

}  // namespace

std::vector<ScriptStep> parse_script(std::string_view utf8_text) {
  const std::vector<Char> chars = decode(utf8_text);
  std::vector<ScriptStep> steps;
  std::size_t i = 0;
  while (i < chars.size()) {
    const Char& c = chars[i];
    // Only column 1 counts: a '#' further along the line is typed as a key. The loop stops at the
    // line break, which the next pass skips.
    if (c.column == 1 && c.code == '#') {
      while (i < chars.size() && chars[i].code != '\n') ++i;
      continue;
    }
    if (c.code == '\n' || c.code == '\r') {
      ++i;
      continue;
    }
    if (c.code != '<') {
      const int byte = key_byte(c.code);
      // 0 is refused along with "no byte", because a key whose first number is 0 stands for one
      // that types no character.
      if (byte <= 0) {
        throw ScriptError(c.line, c.column,
                          "the character " + describe(c.code) + " has no key on this keyboard");
      }
      ScriptStep step;
      step.key = Key{static_cast<std::uint8_t>(byte), 0};
      steps.push_back(step);
      ++i;
      continue;
    }
    // A named key or directive, closed by '>' on the same line.
    std::size_t close = i + 1;
    std::string inside;  // ASCII of the name; other characters never match
    std::string shown;   // the name as typed, for the message
    while (close < chars.size() && chars[close].code != '>' && chars[close].code != '\n' &&
           chars[close].code != '\r') {
      const char32_t code = chars[close].code;
      // One byte per character, with 0x7f for anything beyond ASCII, which no key name or snapshot
      // name can hold.
      inside.push_back(code < 0x80 ? static_cast<char>(code) : '\x7f');
      shown += utf8_encode(code);
      ++close;
    }
    // A second '<' inside means that the first was never closed: "<up <down>" is reported at the
    // '<' of "<up".
    if (close == chars.size() || chars[close].code != '>' ||
        inside.find('<') != std::string::npos) {
      throw ScriptError(c.line, c.column, "'<' is not closed by '>' on its line");
    }
    const std::string name = lower(inside);
    // The fifth character must be a space, so "<snapshot>" is not taken for a directive and ends
    // as an unknown key name.
    if (name.compare(0, 4, "snap") == 0 && (name.size() == 4 || name[4] == ' ')) {
      std::size_t start = 4;
      while (start < inside.size() && inside[start] == ' ') ++start;
      std::size_t end = inside.size();
      while (end > start && inside[end - 1] == ' ') --end;
      // Cut from the text as typed, not from the lowered name, so the file keeps its capitals.
      // Lowering changes no lengths, so positions fit both.
      const std::string snap = inside.substr(start, end - start);
      if (snap.empty()) throw ScriptError(c.line, c.column, "<snap> needs a name");
      for (char ch : snap) {
        // With no '/' allowed, the name cannot lead into another folder.
        if (!is_snap_name_char(ch)) {
          throw ScriptError(c.line, c.column,
                            "a snapshot name holds only letters, digits, '-', '_' and '.'");
        }
      }
      if (snap == "." || snap == "..") {
        throw ScriptError(c.line, c.column, "a snapshot name holds at least one letter or digit");
      }
      // The name is plain ASCII by now, so its size in bytes is its length in characters.
      if (snap.size() > kLongestSnapName) {
        throw ScriptError(
            c.line, c.column,
            "a snapshot name is at most " + std::to_string(kLongestSnapName) + " characters long");
      }
      ScriptStep step;
      step.kind = ScriptStep::Kind::Snap;
      step.snap_name = snap;
      steps.push_back(step);
    } else if (auto key = named_key(name)) {
      ScriptStep step;
      step.key = *key;
      steps.push_back(step);
    } else {
      throw ScriptError(c.line, c.column, "unknown key name <" + shown + ">");
    }
    i = close + 1;
  }
  return steps;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, std::string snapshot_folder)
    : steps_(std::move(steps)), folder_(std::move(snapshot_folder)) {}

void ScriptPlayer::write_due_snapshots(const Display& display) {
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Snap) {
    // The index moves on only after the write returns; if the write throws, the snapshot is still
    // due.
    snapshots_.write(display, folder_, steps_[next_].snap_name);
    ++next_;
  }
}

// Leaves the position in the script alone, so the snapshots due there are still written later.
void ScriptPlayer::write_snapshot_now(const Display& display, const std::string& name) {
  snapshots_.write(display, folder_, name);
}

std::optional<Key> ScriptPlayer::next_key(const Display& display) {
  write_due_snapshots(display);
  if (next_ == steps_.size()) return std::nullopt;
  // The step here is always a key, as the snapshots before it have just been passed.
  return steps_[next_++].key;
}

}  // namespace vt::services
