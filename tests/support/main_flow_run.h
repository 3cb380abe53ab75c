#pragma once
// A machine with a temporary drive C, a printer file and a key feed, to run
// one flow of the main program on a key script and look at the screen, the
// files and the printer bytes afterwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "vtrega4s/program/main_program.h"

namespace vt::testing {

class MainFlowRun : public MachineRun {
 protected:
  void SetUp() override {
    MachineRun::SetUp();
    machine_.drives.set_folder('D', root_ / "D-missing");
    machine_.printer.set_target((root_ / "LPT1.PRN").string());
  }

  void put_funds(const std::string& name, const std::vector<Fund>& funds, int days) {
    put_file(name, data_file(funds, days));
  }
  std::string printer_bytes() const { return folder_.read_file("LPT1.PRN"); }

  // Plays `script` (the headless key script notation) through `flow` until
  // it returns a step, or the keys run out (then empty).
  std::optional<vtrega4s::program::Step> run(
      const std::string& script,
      const std::function<vtrega4s::program::Step(vtrega4s::program::MainProgram&)>& flow) {
    keys_.add(script);
    try {
      return flow(program_);
    } catch (const services::SessionEnd&) {
      return std::nullopt;
    }
  }

  static std::string data_file(const std::vector<Fund>& funds, int days) {
    return testing::data_file(funds, days);
  }
  // A run of `days` prices starting at `first`, rising by `step` a day.
  static std::vector<float> prices(int days, float first, float step = 1) {
    return testing::prices(days, first, step);
  }

  vtrega4s::program::MainProgram program_{machine_};
};

}  // namespace vt::testing
