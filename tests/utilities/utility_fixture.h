#pragma once
// A machine with a temporary drive C and a key feed, to run the utility
// program on a key script and look at the screen and the files afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pricedata/data_file.h"
#include "pricedata/price_table.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/script.h"
#include "utilities/utility_program.h"

namespace vt::utilities::testing {

// Hands out the keys of a script; when they run out the session ends.
class KeyFeed : public services::Frontend {
 public:
  std::vector<services::Key> keys;
  std::size_t next = 0;
  int bells = 0;
  // Called with the index of each key before it is handed out, so a test can
  // take a disk out (or put it back) at a chosen moment.
  std::function<void(std::size_t)> on_key;
  std::optional<services::Key> next_key(const services::Display&, bool) override {
    if (next == keys.size()) throw services::SessionEnd(3);
    if (on_key) on_key(next);
    return keys[next++];
  }
  void bell() override { ++bells; }
};

// How a run ended.
struct RunResult {
  bool switched = false;  // option 7 returned a program name
  std::string program;    // that name
};

class UtilityRun : public ::testing::Test {
 public:
  // A data file's text for the given funds (each a name and its prices).
  static std::string data_file(const std::vector<std::pair<std::string, std::vector<float>>>& funds,
                               int days) {
    pricedata::PriceTable table;
    table.fund_count = static_cast<float>(funds.size());
    table.day_count = static_cast<float>(days);
    for (std::size_t f = 0; f < funds.size(); ++f) {
      table.names[f + 1] = funds[f].first;
      for (int d = 1; d <= days; ++d) table.at(d, static_cast<int>(f) + 1) = funds[f].second[d - 1];
    }
    return pricedata::format_data_file(table, 0);
  }

 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("vt_utilities_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "C");
    machine_.drives.set_folder('C', root_ / "C");
    machine_.drives.set_folder('D', root_ / "D-missing");
    machine_.shared = {"C", "ON", "VTREGA4S", "EGA Version 4.2s"};
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Writes a file on drive C.
  void put_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(root_ / "C" / name, std::ios::binary);
    out << bytes;
  }
  std::string file(const std::string& name) const {
    std::ifstream in(root_ / "C" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool has_file(const std::string& name) const {
    return std::filesystem::exists(root_ / "C" / name);
  }
  // Names of the files on drive C.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "C")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // The number of keys of a script, to aim on_key at one of them.
  static std::size_t key_count(const std::string& script) {
    std::size_t n = 0;
    for (const auto& step : services::parse_script(script)) {
      if (step.kind == services::ScriptStep::Kind::Key) ++n;
    }
    return n;
  }
  // Takes drive C's folder away while the key with index `out` is read, and
  // puts it back while the key `back` is read.
  void disk_out_between(std::size_t out, std::size_t back) {
    const std::filesystem::path folder = root_ / "C";
    const std::filesystem::path away = root_ / "C-away";
    feed_.on_key = [=](std::size_t index) {
      if (index == out) std::filesystem::rename(folder, away);
      if (index == back) std::filesystem::rename(away, folder);
    };
  }

  // Plays `script` (the headless key script notation) through the utility
  // program until option 7 or the end of the keys.
  RunResult run(const std::string& script) {
    for (const auto& step : services::parse_script(script)) {
      if (step.kind == services::ScriptStep::Kind::Key) feed_.keys.push_back(step.key);
    }
    RunResult result;
    try {
      result.program = run_utility_program(machine_);
      result.switched = true;
    } catch (const services::SessionEnd&) {
    }
    return result;
  }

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
  // The screen as 25 lines, for failure messages.
  std::string screen() const {
    std::string all;
    for (int row = 1; row <= services::kRows; ++row) all += row_text(row) + "\n";
    return all;
  }
  // True when `text` stands at row, col.
  bool shows(int row, int col, const std::string& text) const {
    return row_text(row, col, static_cast<int>(text.size())) == text;
  }
  // The first row holding `text`, or 0.
  int find_row(const std::string& text) const {
    for (int row = 1; row <= services::kRows; ++row) {
      if (row_text(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
  const services::Cell& cell(int row, int col) const { return machine_.display.cell(row, col); }

  static pricedata::PriceTable parse(const std::string& bytes) {
    pricedata::PriceTable table;
    pricedata::parse_data_file(bytes, "test", table);
    return table;
  }

  std::filesystem::path root_;
  KeyFeed feed_;
  services::Machine machine_{feed_};
};

}  // namespace vt::utilities::testing
