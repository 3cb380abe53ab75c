#pragma once
// A machine with a temporary drive C, a printer file and a key feed, to run
// one flow of the main program on a key script and look at the screen, the
// files and the printer bytes afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "menus/main_program.h"
#include "pricedata/data_file.h"
#include "pricedata/price_table.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/script.h"

namespace vt::testing {

// Hands out the keys of a script; when they run out the session ends.
class FlowKeys : public services::Frontend {
 public:
  std::vector<services::Key> keys;
  std::size_t next = 0;
  int bells = 0;
  // Run just before the key of that index is handed out (to change the
  // world while the program waits, e.g. switch the printer on).
  std::map<std::size_t, std::function<void()>> before_key;
  std::optional<services::Key> next_key(const services::Display&, bool) override {
    if (next == keys.size()) throw services::SessionEnd(3);
    if (auto hook = before_key.find(next); hook != before_key.end()) hook->second();
    return keys[next++];
  }
  void bell() override { ++bells; }
};

// A fund of a fixture file: its name and its prices from day 1 on.
using Fund = std::pair<std::string, std::vector<float>>;

class MainFlowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("vt_flow_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "C");
    machine_.drives.set_folder('C', root_ / "C");
    machine_.drives.set_folder('D', root_ / "D-missing");
    machine_.printer.set_target((root_ / "LPT1.PRN").string());
    machine_.shared = {"C", "ON", "VTREGA4S", "EGA Version 4.2s"};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void put_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(root_ / "C" / name, std::ios::binary);
    out << bytes;
  }
  void put_funds(const std::string& name, const std::vector<Fund>& funds, int days) {
    put_file(name, data_file(funds, days));
  }
  std::string file(const std::string& name) const { return read_host(root_ / "C" / name); }
  std::string printer_bytes() const { return read_host(root_ / "LPT1.PRN"); }

  // Plays `script` (the headless key script notation) through `flow` until
  // it returns a step, or the keys run out (then empty).
  std::optional<menus::Step> run(const std::string& script,
                                 const std::function<menus::Step(menus::MainProgram&)>& flow) {
    for (const auto& step : services::parse_script(script)) {
      if (step.kind == services::ScriptStep::Kind::Key) keys_.keys.push_back(step.key);
    }
    try {
      return flow(program_);
    } catch (const services::SessionEnd&) {
      return std::nullopt;
    }
  }
  // Whether every key of the script was read.
  bool all_keys_read() const { return keys_.next == keys_.keys.size(); }

  // The text of a screen row (code page 437 bytes), or `length` cells of it
  // from column `col`.
  std::string row_text(int row, int col = 1, int length = -1) const {
    std::string text;
    const int last = length < 0 ? services::kCols : col + length - 1;
    for (int c = col; c <= last && c <= services::kCols; ++c) {
      text += static_cast<char>(machine_.display.cell(row, c).ch);
    }
    return text;
  }
  std::string screen() const {
    std::string all;
    for (int row = 1; row <= services::kRows; ++row) all += row_text(row) + "\n";
    return all;
  }
  bool shows(int row, int col, const std::string& text) const {
    return row_text(row, col, static_cast<int>(text.size())) == text;
  }
  int find_row(const std::string& text) const {
    for (int row = 1; row <= services::kRows; ++row) {
      if (row_text(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
  const services::Cell& cell(int row, int col) const { return machine_.display.cell(row, col); }

  static std::string data_file(const std::vector<Fund>& funds, int days) {
    pricedata::PriceTable table;
    table.fund_count = static_cast<float>(funds.size());
    table.day_count = static_cast<float>(days);
    for (std::size_t f = 0; f < funds.size(); ++f) {
      table.names[f + 1] = funds[f].first;
      for (int d = 1; d <= days; ++d) table.at(d, static_cast<int>(f) + 1) = funds[f].second[d - 1];
    }
    return pricedata::format_data_file(table, 0);
  }
  // A run of `days` prices starting at `first`, rising by `step` a day.
  static std::vector<float> prices(int days, float first, float step = 1) {
    std::vector<float> p;
    for (int d = 0; d < days; ++d) p.push_back(first + step * static_cast<float>(d));
    return p;
  }
  static pricedata::PriceTable parse(const std::string& bytes) {
    pricedata::PriceTable table;
    pricedata::parse_data_file(bytes, "test", table);
    return table;
  }

  static std::string read_host(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path root_;
  FlowKeys keys_;
  services::Machine machine_{keys_};
  menus::MainProgram program_{machine_};
};

}  // namespace vt::testing
