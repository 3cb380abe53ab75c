#pragma once
// Small price tables for the indicator panels, and a machine that keeps the
// screen as it stood at every key read, to run the indicator screen and the
// line cursor on a key script.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/pricedata/data_file.h"
#include "common/pricedata/price_table.h"
#include "services/machine.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"
#include "vtrega4s/charts/price_chart.h"
#include "vtrega4s/program/main_program.h"
#include "vtrega4s/program/startup_images.h"

namespace vt::common::panels::testing {

using vt::testing::Seen;

// A price table of the given funds (prices from day 1 on), named FUND A,
// FUND B, ..., group sums built.
inline pricedata::PriceTable table_of(const std::vector<std::vector<float>>& funds) {
  std::vector<vt::testing::Fund> named;
  for (std::size_t f = 0; f < funds.size(); ++f) {
    named.emplace_back(std::string("FUND ") + static_cast<char>('A' + f), funds[f]);
  }
  pricedata::PriceTable t = vt::testing::table_of(named);
  t.file_name = "FUNDS";
  pricedata::build_group_sums(t);
  return t;
}

// `days` prices from `first`, changing by `step` a day.
inline std::vector<float> run_of(int days, float first, float step) {
  return vt::testing::prices(days, first, step);
}

// Settings with every panel on: R.S.I. of 4 days, Williams of 3, group
// comparison of 4 days at dampening 1.5.
inline charts::Settings panel_settings() {
  charts::Settings s;
  s.relative_strength_days = 4;
  s.williams_days = 3;
  s.oscillator_flag = 1;
  s.group_days = 4;
  s.dampening_factor = 1.5f;
  return s;
}

class PanelFlow : public vt::testing::MachineRun {
 protected:
  void SetUp() override {
    MachineRun::SetUp();
    keys_.record = true;
    ASSERT_TRUE(vtrega4s::program::capture_startup_images(machine_.display, program_.images));
    program_.settings = panel_settings();
  }

  void load(const std::vector<std::vector<float>>& funds) { program_.table = table_of(funds); }
  charts::FundChart chart_of(int fund, int first_day, int last_day) {
    return vtrega4s::charts::prepare_fund_chart(program_.table, program_.settings, fund, first_day,
                                                last_day, {});
  }

  // Plays a key script through `flow`; empty when the keys ran out first.
  template <typename Flow>
  std::optional<vtrega4s::program::PageExit> run(const std::string& script, Flow flow) {
    keys_.add(script);
    try {
      return flow(program_);
    } catch (const services::SessionEnd&) {
      return std::nullopt;
    }
  }
  // The screen when key i was read (the last one: after the script ran out).
  const Seen& seen(std::size_t i) const { return keys_.seen.at(i); }
  const Seen& last_seen() const { return keys_.seen.back(); }
  const services::Display& display() const { return machine_.display; }

  vtrega4s::program::MainProgram program_{machine_};
};

}  // namespace vt::common::panels::testing
