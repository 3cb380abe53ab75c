// What the terminal answers about itself (see terminal_info.h).
#include <charconv>
#include <string>
#include <vector>

#include "services/terminal/terminal_info.h"

namespace vt::services::terminal {
namespace {

// Where the device attributes' answer starts and ends (its final c).
bool find_attributes(std::string_view reply, std::size_t& start, std::size_t& end) {
  start = reply.find("\033[?");
  if (start == std::string_view::npos) return false;
  // Steps over the three characters ESC, '[' and '?'. In "\033[?62;4c" the numbers start at 3 and
  // end stops at 7, on the c.
  end = start + 3;
  while (end < reply.size() && ((reply[end] >= '0' && reply[end] <= '9') || reply[end] == ';'))
    ++end;
  // An answer cut off before its c does not count yet.
  return end < reply.size() && reply[end] == 'c';
}

// The numbers of "n;n;n", empty when any is not a number.
std::vector<int> numbers(std::string_view text) {
  std::vector<int> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t semicolon = text.find(';', at);
    // Without a further semicolon the count is huge, and substr stops at the end of the text.
    const std::string_view part = text.substr(at, semicolon - at);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // One bad part discards the whole list: an empty one, one with other characters such as "6x",
    // or one too large for an int.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return {};
    out.push_back(value);
    if (semicolon == std::string_view::npos) return out;
    at = semicolon + 1;
  }
}

}  // namespace

bool answered(std::string_view reply) {
  std::size_t start = 0, end = 0;
  return find_attributes(reply, start, end);
}

TerminalAnswers read_answers(std::string_view reply) {
  TerminalAnswers answers;
  std::string rest(reply);
  std::size_t start = 0, end = 0;
  if (find_attributes(rest, start, end)) {
    for (int attribute : numbers(std::string_view(rest).substr(start + 3, end - start - 3))) {
      if (attribute == 4) answers.sixel = true;
    }
    // Each answer found is taken out of the text, so that what remains at the end is what was
    // typed.
    rest.erase(start, end - start + 1);
  }
  const std::size_t cell = rest.find("\033[6;");
  if (cell != std::string::npos) {
    const std::size_t t = rest.find('t', cell);
    if (t != std::string::npos) {
      // For "\033[6;16;8t" this reads "16;8": a height of 16 and a width of 8.
      const std::vector<int> size = numbers(std::string_view(rest).substr(cell + 4, t - cell - 4));
      // Height first, then width.
      if (size.size() == 2 && size[0] > 0 && size[1] > 0 && size[0] < 1000 && size[1] < 1000) {
        answers.cell_height = size[0];
        answers.cell_width = size[1];
      }
      // Removed even when its sizes were refused, so it never passes for typing.
      rest.erase(cell, t - cell + 1);
    }
  }
  answers.typed = rest;
  return answers;
}

// The match is exact, case included; any other value, or an empty one, means no true colour.
bool shows_true_colour(std::string_view colorterm) {
  return colorterm == "truecolor" || colorterm == "24bit";
}

}  // namespace vt::services::terminal
