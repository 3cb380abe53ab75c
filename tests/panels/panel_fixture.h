#pragma once
// Small price tables for the indicator panels, and a machine that keeps the
// screen as it stood at every key read, to run the indicator screen and the
// line cursor on a key script.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "charts/price_chart.h"
#include "menus/main_program.h"
#include "pricedata/data_file.h"
#include "pricedata/price_table.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/script.h"

namespace vt::panels::testing {

// A price table of the given funds (prices from day 1 on), group sums built.
inline pricedata::PriceTable table_of(const std::vector<std::vector<float>>& funds) {
  pricedata::PriceTable t;
  t.fund_count = static_cast<float>(funds.size());
  t.day_count = static_cast<float>(funds[0].size());
  t.file_name = "FUNDS";
  for (std::size_t f = 0; f < funds.size(); ++f) {
    t.names[f + 1] = std::string("FUND ") + static_cast<char>('A' + f);
    for (std::size_t d = 0; d < funds[f].size(); ++d) {
      t.at(static_cast<int>(d) + 1, static_cast<int>(f) + 1) = funds[f][d];
    }
  }
  pricedata::build_group_sums(t);
  return t;
}

// `days` prices from `first`, changing by `step` a day.
inline std::vector<float> run_of(int days, float first, float step) {
  std::vector<float> p;
  for (int d = 0; d < days; ++d) p.push_back(first + step * static_cast<float>(d));
  return p;
}

// The screen as it stood when a key was asked for.
struct Seen {
  std::vector<services::Cell> cells;
  std::vector<std::uint8_t> picture;
  std::string row(int r, int col, int length) const {
    std::string text;
    for (int c = col; c < col + length && c <= services::kCols; ++c) {
      text += static_cast<char>(cells[(r - 1) * services::kCols + (c - 1)].ch);
    }
    return text;
  }
  bool shows(int r, int col, const std::string& text) const {
    return row(r, col, static_cast<int>(text.size())) == text;
  }
  const services::Cell& cell(int r, int c) const {
    return cells[(r - 1) * services::kCols + c - 1];
  }
  int pixel(int x, int y) const { return picture[y * services::kWidth + x]; }
};

class SeenKeys : public services::Frontend {
 public:
  std::vector<services::Key> keys;
  std::size_t next = 0;
  std::vector<Seen> seen;  // seen[i]: the screen when key i was asked for
  std::optional<services::Key> next_key(const services::Display& d, bool) override {
    seen.push_back({{d.cells().begin(), d.cells().end()}, d.picture()});
    if (next == keys.size()) throw services::SessionEnd(3);
    return keys[next++];
  }
};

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

class PanelFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(menus::capture_startup_images(machine_.display, program_.images));
    program_.settings = panel_settings();
  }

  void load(const std::vector<std::vector<float>>& funds) { program_.table = table_of(funds); }
  charts::FundChart chart_of(int fund, int first_day, int last_day) {
    return charts::prepare_fund_chart(program_, fund, first_day, last_day, {});
  }

  // Plays a key script through `flow`; empty when the keys ran out first.
  template <typename Flow>
  std::optional<charts::PageExit> run(const std::string& script, Flow flow) {
    for (const auto& step : services::parse_script(script)) {
      if (step.kind == services::ScriptStep::Kind::Key) keys_.keys.push_back(step.key);
    }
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

  SeenKeys keys_;
  services::Machine machine_{keys_};
  menus::MainProgram program_{machine_};
};

}  // namespace vt::panels::testing
