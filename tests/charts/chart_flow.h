#pragma once
// A machine with a temporary drive C (also the current directory, where the
// settings file lives), a key feed that keeps the screen as it stood at every
// key read, and a small price table: to run the graph run, the settings
// screen and the chart pages on a key script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "charts/settings_file.h"
#include "menus/main_program.h"
#include "pricedata/data_file.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/script.h"

namespace vt::charts::testing {

// One screen as it stood when the program asked for a key.
struct Seen {
  std::vector<services::Cell> cells;
  std::vector<std::uint8_t> picture;
  services::Mode mode = services::Mode::Text;

  std::string row(int r, int col = 1, int length = services::kCols) const {
    std::string text;
    for (int c = col; c < col + length && c <= services::kCols; ++c) {
      text += static_cast<char>(cells[(r - 1) * services::kCols + (c - 1)].ch);
    }
    return text;
  }
  bool shows(int r, int col, const std::string& text) const {
    return row(r, col, static_cast<int>(text.size())) == text;
  }
  int find_row(const std::string& text) const {
    for (int r = 1; r <= services::kRows; ++r) {
      if (row(r).find(text) != std::string::npos) return r;
    }
    return 0;
  }
  const services::Cell& cell(int r, int c) const {
    return cells[(r - 1) * services::kCols + c - 1];
  }
  int pixel(int x, int y) const { return picture[y * services::kWidth + x]; }
};

// Settings a user might keep: nothing drawn but the price curve.
inline Settings plain_settings() {
  Settings s;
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

class RecordingKeys : public services::Frontend {
 public:
  std::vector<services::Key> keys;
  std::size_t next = 0;
  int bells = 0;
  std::vector<Seen> seen;  // seen[i]: the screen when key i was asked for
  std::optional<services::Key> next_key(const services::Display& d, bool) override {
    Seen s;
    s.cells.assign(d.cells().begin(), d.cells().end());
    s.picture = d.picture();
    s.mode = d.mode();
    seen.push_back(std::move(s));
    if (next == keys.size()) throw services::SessionEnd(3);
    return keys[next++];
  }
  void bell() override { ++bells; }
};

class ChartFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("vt_charts_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "C");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    machine_.drives.set_folder('C', root_ / "C");
    machine_.shared = {"C", "ON", "VTREGA4S", "EGA Version 4.2s"};
    services::Image line;
    line.width = 541;
    line.height = 1;
    line.pixels.assign(541, 7);
    program_.images.horizontal_line = line;
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    if (!HasFailure()) std::filesystem::remove_all(root_);
  }

  // Funds named A, B, ... with the given prices from day 1 on.
  void load_table(const std::vector<std::vector<float>>& funds,
                  const std::vector<std::string>& names = {}) {
    pricedata::PriceTable& t = program_.table;
    t.clear();
    t.fund_count = static_cast<float>(funds.size());
    t.day_count = static_cast<float>(funds[0].size());
    t.file_name = "FUNDS";
    for (std::size_t f = 0; f < funds.size(); ++f) {
      t.names[f + 1] = f < names.size() ? names[f] : std::string(1, static_cast<char>('A' + f));
      for (std::size_t d = 0; d < funds[f].size(); ++d)
        t.at(static_cast<int>(d) + 1, f + 1) = funds[f][d];
    }
  }
  static std::vector<float> rising(int days, float first, float step = 1) {
    std::vector<float> p;
    for (int d = 0; d < days; ++d) p.push_back(first + step * static_cast<float>(d));
    return p;
  }

  void put_settings(const Settings& s) { write_host("VTRSETUP.40", format_settings_file(s)); }
  std::string settings_bytes() const { return read_host(root_ / "VTRSETUP.40"); }
  Settings settings_in_file() const { return parse_settings_file(settings_bytes(), "VTRSETUP.40"); }
  void write_host(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }

  // Plays a key script (headless notation) through `flow`; the result is
  // empty when the keys ran out first.
  template <typename Flow>
  bool run(const std::string& script, Flow flow) {
    for (const auto& step : services::parse_script(script)) {
      if (step.kind == services::ScriptStep::Kind::Key) keys_.keys.push_back(step.key);
    }
    try {
      flow(program_);
      return true;
    } catch (const services::SessionEnd&) {
      return false;
    }
  }
  bool all_keys_read() const { return keys_.next == keys_.keys.size(); }
  const Seen& last_seen() const { return keys_.seen.back(); }
  const services::Display& display() const { return machine_.display; }

  static std::string read_host(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path root_;
  std::filesystem::path old_cwd_;
  RecordingKeys keys_;
  services::Machine machine_{keys_};
  menus::MainProgram program_{machine_};
};

}  // namespace vt::charts::testing
