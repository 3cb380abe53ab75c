#pragma once
// A machine with a temporary drive C, a printer file and a key feed, to run
// one flow of the main program on a key script and look at the screen, the
// files and the printer bytes afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/main_program.h"
#include "pricedata/price_table.h"
#include "services/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt::testing {

class MainFlowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.root();
    use_drive_c(machine_, folder_);
    machine_.drives.set_folder('D', root_ / "D-missing");
    machine_.printer.set_target((root_ / "LPT1.PRN").string());
  }

  void put_file(const std::string& name, const std::string& bytes) {
    folder_.write_file("C/" + name, bytes);
  }
  void put_funds(const std::string& name, const std::vector<Fund>& funds, int days) {
    put_file(name, data_file(funds, days));
  }
  std::string file(const std::string& name) const { return folder_.read_file("C/" + name); }
  std::string printer_bytes() const { return folder_.read_file("LPT1.PRN"); }

  // Plays `script` (the headless key script notation) through `flow` until
  // it returns a step, or the keys run out (then empty).
  std::optional<menus::Step> run(const std::string& script,
                                 const std::function<menus::Step(menus::MainProgram&)>& flow) {
    keys_.add(script);
    try {
      return flow(program_);
    } catch (const services::SessionEnd&) {
      return std::nullopt;
    }
  }
  // Whether every key of the script was read.
  bool all_keys_read() const { return keys_.all_read(); }

  // The text of a screen row (code page 437 bytes), or `length` cells of it
  // from column `col`.
  std::string row_text(int row, int col = 1, int length = -1) const {
    return testing::row_text(machine_.display, row, col, length);
  }
  std::string screen() const { return screen_text(machine_.display); }
  bool shows(int row, int col, const std::string& text) const {
    return testing::shows(machine_.display, row, col, text);
  }
  int find_row(const std::string& text) const { return testing::find_row(machine_.display, text); }
  const services::Cell& cell(int row, int col) const { return machine_.display.cell(row, col); }

  static std::string data_file(const std::vector<Fund>& funds, int days) {
    return testing::data_file(funds, days);
  }
  // A run of `days` prices starting at `first`, rising by `step` a day.
  static std::vector<float> prices(int days, float first, float step = 1) {
    return testing::prices(days, first, step);
  }
  static pricedata::PriceTable parse(const std::string& bytes) { return testing::parse(bytes); }

  e2e::Fixture folder_;
  std::filesystem::path root_;
  ScriptKeys keys_;
  services::Machine machine_{keys_};
  menus::MainProgram program_{machine_};
};

}  // namespace vt::testing
