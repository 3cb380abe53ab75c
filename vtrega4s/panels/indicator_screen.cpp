// The indicator screen: the compressed price band over the relative
// strength, group comparison and Williams panels, and its keys.
#include "vtrega4s/panels/indicator_screen.h"

#include "common/charts/day_labels.h"
#include "common/charts/price_curve.h"
#include "common/panels/group_comparison.h"
#include "common/panels/relative_strength.h"
#include "common/panels/williams.h"
#include "common/pricedata/calendar.h"
#include "services/keyboard.h"

namespace vt::vtrega4s::panels {
namespace {

// Handed to the shared chart drawing, which fits the frame and curve to it. The two scale labels
// in draw_price_band stand at fixed text rows, so a change here does not move them.
constexpr common::charts::ChartGeometry kPriceBand{105, 67};

// Draws the curve first, then prints the top and bottom prices of the chart's own scale in text
// rows 3 and 8.
void draw_price_band(services::Display& d, const common::pricedata::PriceTable& table,
                     const common::charts::FundChart& chart) {
  common::charts::draw_frame_and_price_curve(d, table, chart, kPriceBand);
  d.color(11);
  d.locate(3, 1);
  d.print_using("####.##", chart.scale_high);
  d.locate(8, 1);
  d.print_using("####.##", chart.scale_low);
}

void print_screen_labels(services::Display& d, const common::pricedata::PriceTable& table,
                         const common::charts::Settings& settings,
                         const common::charts::FundChart& chart, bool dates_for_days) {
  common::panels::print_group_comparison_labels(d, settings.group_days);
  common::panels::print_label(d, 1, 15, "Press <L> LINE cursor, <B> Back, <ENTER>= Continue...");
  {
    // The saver lives only to the closing brace, which keeps colour 4 to the fund's name and away
    // from the day labels printed next.
    services::ColorSaver keep(d);
    d.color(4);
    common::panels::print_label(d, 2, 35, table.names[chart.fund]);
  }
  common::charts::print_day_labels(d, table, chart.first_day, chart.last_day, dates_for_days);
  common::panels::print_williams_labels(d, settings.williams_days);
}

}  // namespace

void draw_indicator_screen(services::Display& d, const common::pricedata::PriceTable& table,
                           const common::charts::Settings& s,
                           const common::charts::FundChart& chart, bool dates_for_days) {
  d.cls();
  d.set_graphics_mode();
  d.set_caption(common::pricedata::days_caption(table, chart.first_day, chart.last_day));
  // Keeps the current foreground and sets only the background to 0.
  d.color(d.foreground(), 0);
  draw_price_band(d, table, chart);
  common::panels::draw_relative_strength_panel(d, table, chart.fund, chart.first_day,
                                               chart.last_day, s.relative_strength_days);
  // The flag governs the panel alone; print_screen_labels below runs whether it is on or off.
  if (s.oscillator_flag.on) {
    // The panel gets the price chart's own scale limits along with the group days and the
    // dampening factor, so it depends on the same FundChart as the price band.
    common::panels::GroupInputs in{common::panels::whole_days(s.group_days), s.dampening_factor,
                                   chart.scale_low, chart.scale_high};
    common::panels::draw_group_comparison_panel(d, table, chart.fund, chart.first_day,
                                                chart.last_day, in);
  }
  common::panels::draw_williams_panel(d, table, chart.fund, chart.first_day, chart.last_day,
                                      s.williams_days);
  print_screen_labels(d, table, s, chart, dates_for_days);
}

// Draws once before the first key, then waits until a key names an exit. Keys without a branch are
// dropped and leave the page as it is.
program::PageExit indicator_screen(program::GraphPages& pages,
                                   const common::charts::FundChart& chart) {
  services::Machine& m = pages.machine;
  draw_indicator_screen(m.display, pages.table, pages.settings, chart);
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    if (key.is_letter('L')) {
      // The page is left standing, because the line cursor works over the picture already on
      // screen.
      return program::PageExit::Cursor;
    } else if (key.is_letter('I')) {
      draw_indicator_screen(m.display, pages.table, pages.settings, chart);
    } else if (key.is_letter('B')) {
      return program::PageExit::Chart;
    } else if (key.is(static_cast<char>(services::kEnter))) {
      m.display.cls();
      return program::PageExit::NextFund;
    }
  }
}

}  // namespace vt::vtrega4s::panels
