#pragma once
// A machine with a temporary drive C and a key feed, to run the utility
// program on a key script and look at the screen and the files afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pricedata/price_table.h"
#include "services/machine.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"
#include "utilities/utility_program.h"

namespace vt::utilities::testing {

// How a run ended.
struct RunResult {
  bool switched = false;  // option 7 returned a program name
  std::string program;    // that name
};

class UtilityRun : public ::testing::Test {
 public:
  // A data file's text for the given funds (each a name and its prices).
  static std::string data_file(const std::vector<vt::testing::Fund>& funds, int days) {
    return vt::testing::data_file(funds, days);
  }

 protected:
  void SetUp() override {
    root_ = folder_.root();
    vt::testing::use_drive_c(machine_, folder_);
    machine_.drives.set_folder('D', root_ / "D-missing");
  }

  // Writes a file on drive C.
  void put_file(const std::string& name, const std::string& bytes) {
    folder_.write_file("C/" + name, bytes);
  }
  std::string file(const std::string& name) const { return folder_.read_file("C/" + name); }
  bool has_file(const std::string& name) const { return folder_.exists("C/" + name); }
  // Names of the files on drive C.
  std::vector<std::string> files() const { return folder_.list("C"); }

  // The number of keys of a script, to aim a disk change at one of them.
  static std::size_t key_count(const std::string& script) {
    return vt::testing::script_keys(script).size();
  }
  // Takes drive C's folder away while the key with index `out` is read, and
  // puts it back while the key `back` is read.
  void disk_out_between(std::size_t out, std::size_t back) {
    const std::filesystem::path folder = root_ / "C";
    const std::filesystem::path away = root_ / "C-away";
    if (back == out) {
      feed_.before_key[out] = [=] {
        std::filesystem::rename(folder, away);
        std::filesystem::rename(away, folder);
      };
    } else {
      feed_.before_key[out] = [=] { std::filesystem::rename(folder, away); };
      feed_.before_key[back] = [=] { std::filesystem::rename(away, folder); };
    }
  }

  // Plays `script` (the headless key script notation) through the utility
  // program until option 7 or the end of the keys.
  RunResult run(const std::string& script) {
    feed_.add(script);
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
    return vt::testing::row_text(machine_.display, row, col, length);
  }
  // The screen as 25 lines, for failure messages.
  std::string screen() const { return vt::testing::screen_text(machine_.display); }
  // True when `text` stands at row, col.
  bool shows(int row, int col, const std::string& text) const {
    return vt::testing::shows(machine_.display, row, col, text);
  }
  // The first row holding `text`, or 0.
  int find_row(const std::string& text) const {
    return vt::testing::find_row(machine_.display, text);
  }
  const services::Cell& cell(int row, int col) const { return machine_.display.cell(row, col); }

  static pricedata::PriceTable parse(const std::string& bytes) { return vt::testing::parse(bytes); }

  e2e::Fixture folder_;
  std::filesystem::path root_;
  vt::testing::ScriptKeys feed_;
  services::Machine machine_{feed_};
};

}  // namespace vt::utilities::testing
