#pragma once
// A machine whose front-end hands out the keys of a script, with drive C in a
// fresh temporary folder: the base of the fixtures that run one part of the
// programs inside the test process and look at the screen and the files
// afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt::testing {

class MachineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.root();
    use_drive_c(machine_, folder_);
  }

  // Writes a file on drive C, or reads one back (empty when it is missing).
  void put_file(const std::string& name, const std::string& bytes) {
    folder_.write_file("C/" + name, bytes);
  }
  std::string file(const std::string& name) const { return folder_.read_file("C/" + name); }

  // Whether every key of the script was read.
  bool all_keys_read() const { return keys_.all_read(); }

  // The text of a screen row (code page 437 bytes), or `length` cells of it
  // from column `col`.
  std::string row_text(int row, int col = 1, int length = -1) const {
    return testing::row_text(machine_.display, row, col, length);
  }
  // The screen as 25 lines, for failure messages.
  std::string screen() const { return screen_text(machine_.display); }
  // True when `text` stands at row, col.
  bool shows(int row, int col, const std::string& text) const {
    return testing::shows(machine_.display, row, col, text);
  }
  // The first row holding `text`, or 0.
  int find_row(const std::string& text) const { return testing::find_row(machine_.display, text); }
  const services::Cell& cell(int row, int col) const { return machine_.display.cell(row, col); }

  static pricedata::PriceTable parse(const std::string& bytes) { return testing::parse(bytes); }

  e2e::Fixture folder_;
  std::filesystem::path root_;
  ScriptKeys keys_;
  services::Machine machine_{keys_};
};

}  // namespace vt::testing
