/*
 * Lets a test look at a screen, feed scripted keys to a program and build the price data it runs
 * on. Screens are read two ways: from a live display, or from a Seen copy that later drawing can't
 * change. ScriptKeys joins the two, handing out parsed keys and, when recording, storing a Seen at
 * each request. The data helpers build on one another, from fund lists to a price table to file
 * bytes, and parse leads back from bytes to a table. Rows, columns, days and funds count from 1,
 * while vectors and pixels count from 0.
 */
#include "tests/support/flow.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/pricedata/data_file.h"
#include "services/errors.h"
#include "services/script.h"
#include "services/signals.h"

namespace vt::testing {

Seen Seen::of(const services::Display& display) {
  Seen s;
  s.cells.assign(display.cells().begin(), display.cells().end());
  s.picture = display.picture();
  s.mode = display.mode();
  return s;
}

std::string Seen::row(int r, int col, int length) const {
  std::string text;
  // Stops at the last column, so the result may be shorter than asked.
  for (int c = col; c < col + length && c <= services::kCols; ++c) {
    text += static_cast<char>(cell(r, c).ch);
  }
  return text;
}

// Text that would run past the row's end can't match: five characters at column 78 of an 80-column
// row are compared with the three cells left there. Empty text matches anywhere.
bool Seen::shows(int r, int col, const std::string& text) const {
  return row(r, col, static_cast<int>(text.size())) == text;
}

int Seen::find_row(const std::string& text) const {
  for (int r = 1; r <= services::kRows; ++r) {
    if (row(r).find(text) != std::string::npos) return r;
  }
  return 0;
}

const services::Cell& Seen::cell(int r, int c) const {
  // Static, because the function returns a reference that must outlive the call.
  static const services::Cell kOffScreen{};
  const std::size_t at = static_cast<std::size_t>((r - 1) * services::kCols + (c - 1));
  // The range tests come first because an off-screen place can still give a valid index: row 1,
  // column 81 would land on row 2, column 1. The size test covers a Seen that was never filled.
  if (r < 1 || r > services::kRows || c < 1 || c > services::kCols || at >= cells.size()) {
    return kOffScreen;
  }
  return cells[at];
}

int Seen::pixel(int x, int y) const {
  // Without the limit on x, a pixel past the right edge would be read from the start of the next
  // line. The lower edge needs no test here, as the picture's size bounds it.
  if (x < 0 || y < 0 || x >= services::kWidth) return -1;
  const std::size_t at = static_cast<std::size_t>(y * services::kWidth + x);
  return at < picture.size() ? picture[at] : -1;
}

std::string row_text(const services::Display& display, int row, int col, int length) {
  std::string text;
  // A negative length means up to the row's end; a length of 0 puts last before col and gives
  // empty text.
  const int last = length < 0 ? services::kCols : col + length - 1;
  for (int c = col; c <= last && c <= services::kCols; ++c) {
    text += static_cast<char>(display.cell(row, c).ch);
  }
  return text;
}

bool shows(const services::Display& display, int row, int col, const std::string& text) {
  return row_text(display, row, col, static_cast<int>(text.size())) == text;
}

int find_row(const services::Display& display, const std::string& text) {
  for (int row = 1; row <= services::kRows; ++row) {
    if (row_text(display, row).find(text) != std::string::npos) return row;
  }
  return 0;
}

std::string screen_text(const services::Display& display) {
  std::string all;
  for (int row = 1; row <= services::kRows; ++row) all += row_text(display, row) + "\n";
  return all;
}

std::vector<services::Key> script_keys(const std::string& script) {
  std::vector<services::Key> keys;
  for (const auto& step : services::parse_script(script)) {
    if (step.kind == services::ScriptStep::Kind::Key) keys.push_back(step.key);
  }
  return keys;
}

void ScriptKeys::add(const std::string& script) {
  for (const auto& key : script_keys(script)) keys.push_back(key);
}

std::optional<services::Key> ScriptKeys::next_key(const services::Display& display, bool) {
  // Recorded before the end check, so a script of n keys that runs out leaves n + 1 screens.
  if (record) seen.push_back(Seen::of(display));
  if (next == keys.size()) throw services::SessionEnd(3);
  // The hook runs after the screen is recorded, so its changes don't show in that key's Seen. One
  // set for the index just past the last key isn't reached, since the throw comes first.
  if (auto hook = before_key.find(next); hook != before_key.end()) hook->second();
  return keys[next++];
}

int in_child(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Done after the fork, so the test process keeps its own signal handling.
    services::install_signal_handling();
    try {
      body();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // This is the raw wait status, to be read with WIFEXITED, WIFSIGNALED and the like; a body that
  // throws gives WEXITSTATUS 1, not a status equal to 1.
  return status;
}

int error_code_of(const std::function<void()>& action) {
  try {
    // Exceptions of other types pass through to the caller.
    action();
  } catch (const services::RunError& e) {
    return e.code();
  }
  return 0;
}

std::vector<std::string> crlf_lines(const std::string& bytes, bool with_unended) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Two CR LF in a row give an empty line, and a lone CR or LF stays inside its line. "A\r\nB"
  // gives A, then B only when with_unended is set.
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  if (with_unended && start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

void use_drive_c(services::Machine& machine, e2e::Fixture& folder) {
  folder.make_drive('C');
  machine.drives.set_folder('C', folder.path("C"));
  machine.shared = {"C", "ON", "VTREGA4S", "EGA Version 4.2s"};
}

common::pricedata::PriceTable table_of(const std::vector<Fund>& funds, int days) {
  common::pricedata::PriceTable table;
  table.fund_count = static_cast<float>(funds.size());
  table.day_count = static_cast<float>(days);
  for (std::size_t f = 0; f < funds.size(); ++f) {
    table.names[f + 1] = funds[f].first;
    for (int d = 1; d <= days; ++d) {
      // Moves from the 0-based vectors to the table's 1-based days and funds. A fund must have at
      // least `days` prices, as the index isn't checked; further prices are ignored.
      table.at(d, static_cast<int>(f) + 1) = funds[f].second[static_cast<std::size_t>(d - 1)];
    }
  }
  return table;
}

common::pricedata::PriceTable table_of(const std::vector<Fund>& funds) {
  return table_of(funds, funds.empty() ? 0 : static_cast<int>(funds[0].second.size()));
}

std::string data_file(const std::vector<Fund>& funds, int days) {
  return common::pricedata::format_data_file(table_of(funds, days), 0);
}

std::string data_file(const std::vector<Fund>& funds) {
  return common::pricedata::format_data_file(table_of(funds), 0);
}

std::string data_file_lines(const std::vector<FundLines>& funds, int days) {
  // The count goes only into the heading line; the lines below are written in full whatever it
  // says. One fund with two lines and days 3 gives "1,3" followed by two prices.
  if (days < 0) days = funds.empty() ? 0 : static_cast<int>(funds.front().second.size());
  std::string bytes = std::to_string(funds.size()) + "," + std::to_string(days) + "\r\n";
  for (const auto& [name, lines] : funds) {
    bytes += "\"" + name + "\"\r\n";
    for (const auto& line : lines) bytes += line + "\r\n";
  }
  return bytes;
}

std::string one_fund_file(int days, const std::string& name, int first) {
  std::vector<std::string> lines;
  for (int d = 0; d < days; ++d) lines.push_back(std::to_string(first + d));
  return data_file_lines({{name, lines}}, days);
}

std::string screen_row(const std::string& text) {
  // The text may not be longer than a row: the subtraction is unsigned and would wrap to a huge
  // count.
  return text + std::string(services::kCols - text.size(), ' ');
}

common::pricedata::PriceTable parse(const std::string& bytes) {
  common::pricedata::PriceTable table;
  common::pricedata::parse_data_file(bytes, "test", table);
  return table;
}

std::vector<float> prices(int days, float first, float step) {
  std::vector<float> p;
  // Each price is worked out from the first, so rounding doesn't build up over the days: 10 with
  // step .5 gives 10, 10.5, 11.
  for (int d = 0; d < days; ++d) p.push_back(first + step * static_cast<float>(d));
  return p;
}

std::vector<DamagedFile> damaged_files(const std::string& kind) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(VT_SOURCE_DIR) / "tests" / "fixtures" / "damaged" / kind;
  std::vector<DamagedFile> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".why") continue;
    DamagedFile file{entry.path().filename().string(), e2e::read_host_file(entry.path()), ""};
    // The suffix is added to the whole name, extension included, so X.DAT pairs with X.DAT.why.
    file.why = e2e::read_host_file(fs::path(entry.path()).concat(".why"));
    while (!file.why.empty() && (file.why.back() == '\n' || file.why.back() == '\r')) {
      file.why.pop_back();
    }
    files.push_back(std::move(file));
  }
  // Directory iteration has no set order; sorting keeps the tests' order the same on each run.
  std::sort(files.begin(), files.end(),
            [](const DamagedFile& a, const DamagedFile& b) { return a.name < b.name; });
  return files;
}

common::charts::Settings plain_settings() {
  common::charts::Settings s;
  // An average over one day is that day's price, so its curve falls on the price curve.
  s.first_average_days = 1;
  s.second_average_days = 1;
  s.overbought_factor = .8f;
  s.oversold_factor = .2f;
  s.lower_trend_days = 1;
  s.upper_trend_days = 1;
  s.filter_days = 1;
  s.filter_percent = 1;
  s.williams_days = 14;
  s.relative_strength_days = 9;
  s.oscillator_flag = 1;
  s.group_days = 9;
  s.dampening_factor = 1.5f;
  return s;
}

common::charts::Settings plain_short_panel_settings() {
  common::charts::Settings s = plain_settings();
  s.williams_days = 3;
  s.relative_strength_days = 4;
  s.group_days = 4;
  return s;
}

}  // namespace vt::testing
