#pragma once
// A machine with a temporary drive C (also the current directory, where the
// settings file lives), a key feed that keeps the screen as it stood at every
// key read, and a small price table: to run the graph run, the settings
// screen and the chart pages on a key script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "tests/support/fixture.h"
#include "vtrega4s/program/main_program.h"

namespace vt::vtrega4s::charts::testing {

using vt::testing::plain_settings;
using vt::testing::Seen;

class ChartFlow : public vt::testing::MachineRun {
 protected:
  void SetUp() override {
    MachineRun::SetUp();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    keys_.record = true;
    services::Image line;
    line.width = 541;
    line.height = 1;
    line.pixels.assign(541, 7);
    program_.images.horizontal_line = line;
  }
  void TearDown() override { std::filesystem::current_path(old_cwd_); }

  // Funds named A, B, ... (or `names`) with the given prices from day 1 on.
  void load_table(const std::vector<std::vector<float>>& funds,
                  const std::vector<std::string>& names = {}) {
    std::vector<vt::testing::Fund> named;
    for (std::size_t f = 0; f < funds.size(); ++f) {
      named.emplace_back(f < names.size() ? names[f] : std::string(1, static_cast<char>('A' + f)),
                         funds[f]);
    }
    program_.table = vt::testing::table_of(named);
    program_.table.file_name = "FUNDS";
  }
  static std::vector<float> rising(int days, float first, float step = 1) {
    return vt::testing::prices(days, first, step);
  }

  void put_settings(const common::charts::Settings& s) {
    write_host("VTRSETUP.40", common::charts::format_settings_file(s));
  }
  std::string settings_bytes() const { return folder_.read_file("VTRSETUP.40"); }
  common::charts::Settings settings_in_file() const {
    return common::charts::parse_settings_file(settings_bytes(), "VTRSETUP.40");
  }
  void write_host(const std::string& name, const std::string& bytes) {
    folder_.write_file(name, bytes);
  }

  // Plays a key script (headless notation) through `flow`; false when the
  // keys ran out first.
  template <typename Flow>
  bool run(const std::string& script, Flow flow) {
    keys_.add(script);
    try {
      flow(program_);
      return true;
    } catch (const services::SessionEnd&) {
      return false;
    }
  }
  const Seen& last_seen() const { return keys_.seen.back(); }
  const services::Display& display() const { return machine_.display; }

  std::filesystem::path old_cwd_;
  program::MainProgram program_{machine_};
};

}  // namespace vt::vtrega4s::charts::testing
