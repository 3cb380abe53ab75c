#pragma once
// A machine with a temporary drive C and a key feed, to run the utility
// program on a key script and look at the screen and the files afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture.h"
#include "vtrutils/utility_program.h"

namespace vt::vtrutils::testing {

// How a run ended.
struct RunResult {
  bool switched = false;  // option 7 returned a program name
  std::string program;    // that name
};

class UtilityRun : public vt::testing::MachineRun {
 public:
  // A data file's text for the given funds (each a name and its prices).
  static std::string data_file(const std::vector<vt::testing::Fund>& funds, int days) {
    return vt::testing::data_file(funds, days);
  }

 protected:
  void SetUp() override {
    MachineRun::SetUp();
    machine_.drives.set_folder('D', root_ / "D-missing");
  }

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

  // The key feed (the utility tests' name for it).
  vt::testing::ScriptKeys& feed_ = keys_;
};

}  // namespace vt::vtrutils::testing
