// The indicator screen: the compressed price band over the relative
// strength, group comparison and Williams panels, and its keys.
#include "vtrega4s/charts/graph_run.h"
#include "common/panels/group_comparison.h"
#include "vtrega4s/panels/panels.h"
#include "common/panels/relative_strength.h"
#include "common/panels/williams.h"
#include "services/keyboard.h"

namespace vt::panels {
namespace {

constexpr charts::ChartGeometry kPriceBand{105, 67};

void draw_price_band(menus::MainProgram& program, const charts::FundChart& chart) {
  services::Display& d = program.machine.display;
  charts::draw_frame_and_price_curve(program, chart, kPriceBand);
  d.color(11);
  d.locate(3, 1);
  d.print_using("####.##", chart.scale_high);
  d.locate(8, 1);
  d.print_using("####.##", chart.scale_low);
}

void print_screen_labels(menus::MainProgram& program, const charts::FundChart& chart) {
  services::Display& d = program.machine.display;
  print_group_comparison_labels(d, program.settings.group_days);
  print_at(d, 1, 15, "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...");
  d.locate(2, 7);
  d.print_number(chart.first_day);
  d.color(4);
  print_at(d, 2, 35, program.table.names[chart.fund]);
  d.locate(2, 73);
  d.color(7);
  d.print_number(chart.last_day);
  print_williams_labels(d, program.settings.williams_days);
}

void draw_indicator_screen(menus::MainProgram& program, const charts::FundChart& chart) {
  services::Display& d = program.machine.display;
  const charts::Settings& s = program.settings;
  const pricedata::PriceTable& table = program.table;
  const int first = static_cast<int>(chart.first_day);
  const int last = static_cast<int>(chart.last_day);
  d.cls();
  d.set_graphics_mode();
  d.color(d.foreground(), 0);
  draw_price_band(program, chart);
  draw_relative_strength_panel(d, table, chart.fund, first, last, s.relative_strength_days);
  if (s.oscillator_flag != 0) {
    GroupInputs in{whole_days(s.group_days), s.dampening_factor, chart.scale_low, chart.scale_high};
    draw_group_comparison_panel(d, table, chart.fund, first, last, in);
  }
  draw_williams_panel(d, table, chart.fund, first, last, s.williams_days);
  print_screen_labels(program, chart);
}

}  // namespace

charts::PageExit indicator_screen(menus::MainProgram& program, charts::FundChart& chart) {
  services::Machine& m = program.machine;
  draw_indicator_screen(program, chart);
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    if (key.is_letter('L')) {
      const charts::PageExit exit = line_cursor(program, chart, true);
      if (exit != charts::PageExit::Indicator) return exit;
      draw_indicator_screen(program, chart);
    } else if (key.is_letter('I')) {
      draw_indicator_screen(program, chart);
    } else if (key.is_letter('B')) {
      return charts::PageExit::Chart;
    } else if (key.is(static_cast<char>(services::kEnter))) {
      m.display.cls();
      return charts::PageExit::NextFund;
    }
  }
}

}  // namespace vt::panels
