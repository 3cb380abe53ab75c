#pragma once
// The two fixture bases of the tests, each with drive C in a fresh temporary
// folder:
//  - HeadlessRun (and MainHeadlessRun) runs vtrega4s or vtrutils in the
//    headless mode on a key script and reads back its snapshots (as code
//    page 437 rows), the data files and the printer file: the end-to-end
//    tests of every screen.
//  - MachineRun is a machine whose front-end hands out the keys of a script:
//    the base of the fixtures that run one part of the programs inside the
//    test process and look at the screen and the files afterwards
//    (MainFlowRun, ChartFlow, PanelFlow, UtilityRun).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

  static common::pricedata::PriceTable parse(const std::string& bytes) {
    return testing::parse(bytes);
  }

  e2e::Fixture folder_;
  std::filesystem::path root_;
  ScriptKeys keys_;
  services::Machine machine_{keys_};
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fx_.root();
    fx_.make_drive('C');
    printer_ = fx_.path("LPT1.PRN").string();
  }

  void put(const std::string& name, const std::string& bytes) {
    fx_.write_file("C/" + name, bytes);
  }
  std::string file(const std::string& name) const { return fx_.read_file("C/" + name); }
  std::string printer_bytes() const { return e2e::read_host_file(printer_); }

  // Plays the script through `program` ("vtrega4s", "vtrutils" or a path)
  // with the extra arguments; returns its exit status (3 when the keys ran
  // out while it waited for one).
  int play_program(const std::string& program, const std::string& script,
                   std::vector<std::string> extra_args = {}) {
    return fx_.run(program, script, std::move(extra_args)).status;
  }

  // The 25 rows of a snapshot, each as 80 code page 437 bytes.
  std::vector<std::string> rows(const std::string& snap) const {
    return fx_.load_snapshot(snap).rows;
  }
  std::string row(const std::string& snap, int r) const { return fx_.load_snapshot(snap).row(r); }
  bool shows(const std::string& snap, int r, int col, const std::string& text) const {
    return fx_.load_snapshot(snap).shows(r, col, text);
  }
  int find_row(const std::string& snap, const std::string& text) const {
    return fx_.load_snapshot(snap).find_row(text);
  }
  // The attribute of a cell: foreground hex digit, background hex digit,
  // '*' when blinking else '.'.
  std::string attr(const std::string& snap, int r, int col) const {
    return fx_.load_snapshot(snap).attr(r, col);
  }
  std::string screen(const std::string& snap) const { return fx_.load_snapshot(snap).screen(); }

  e2e::Fixture fx_;
  std::filesystem::path root_;
  std::string printer_;
};

// The main program with the printer `printer_`.
class MainHeadlessRun : public HeadlessRun {
 protected:
  int play(const std::string& script) {
    return play_program("vtrega4s", script, {"--printer", printer_});
  }
};

}  // namespace vt::testing
