/*
 * Draws one fund's price chart and answers the keys pressed on it. prepare_fund_chart settles the
 * days, the index line, the two levels and the scale in a FundChart; draw_price_chart paints from
 * that record, and price_chart_page waits for a key and names the page to show next. Every value
 * drawn over the prices is turned into a pixel row with the same scale_low and scale_high, so the
 * lines can be compared by eye. Drawing also writes to the FundChart: it stores the moving
 * averages, which the convergence marks then read, and resets levels_shown.
 */
#include "vtrega4s/charts/price_chart.h"

#include <algorithm>
#include <string>

#include "common/charts/day_labels.h"
#include "common/charts/price_curve.h"
#include "common/pricedata/calendar.h"
#include "services/numform.h"

namespace vt::vtrega4s::charts {
namespace {

constexpr common::charts::ChartGeometry kPriceChart{290, 252};
constexpr std::uint16_t kDottedMask = 50049;  // 0xC381
// One run of six set bits in sixteen, against two runs of three in kDottedMask when the pattern
// repeats, so the index line looks different from the trend and filter lines.
constexpr std::uint16_t kDashedMask = 8064;   // 0x1F80

common::charts::PriceScale scale_of(const common::charts::FundChart& chart) {
  return {chart.scale_low, chart.scale_high};
}

// Reads the scale from the chart at each call, so the scale must be final before anything is
// drawn; a later change would put new lines out of step with those on the screen.
float y_of(const common::charts::FundChart& chart, float v) {
  return common::charts::value_y(v, chart.scale_low, chart.scale_high, kPriceChart);
}

void draw_scale_ticks(services::Display& d) {
  float base = kPriceChart.base;
  d.pset(common::charts::kLeftEdge, base, 1);
  d.line_to(50, base, 3);
  // Nine steps of 28 make 252, the second number of kPriceChart: the ticks run from 290 - 28 = 262
  // up to 290 - 252 = 38. A change to the geometry needs a matching change here and in the label
  // rows.
  for (int k = 1; k <= 9; ++k) {
    d.pset(common::charts::kLeftEdge, base - 28 * k, 3);
    d.line_to(50, base - 28 * k, 3);
  }
}

void print_price_labels(services::Display& d, const common::charts::FundChart& chart) {
  std::vector<float> values = common::charts::label_values(chart.scale_low, chart.scale_high);
  for (int k = 0; k <= 9; ++k) {
    // The lowest value goes on row 21 and each further one two rows higher, so the tenth, k = 9,
    // stands on row 3. The loop reads values[0] to values[9] and relies on label_values returning
    // at least ten.
    d.locate(21 - 2 * k, 1);
    d.print_using(common::charts::label_picture(values[k]), values[k]);
    d.newline();
  }
}

// The title, row 23: the fund's name and its range of days, or with
// `dates` the range's dates when the calendar knows both.
void print_title(services::Display& d, const common::pricedata::PriceTable& table,
                 const common::charts::FundChart& chart, bool dates) {
  d.color(14);
  d.locate(23, 1);
  const auto& first = table.dates[chart.first_day];
  const auto& last = table.dates[chart.last_day];
  // Both dates must be known; with only one of them the title falls back to day numbers rather
  // than mixing the two forms.
  if (dates && first && last) {
    d.print_line(table.names[chart.fund] + " FUND (" + common::pricedata::iso_date(*first) + " - " +
                 common::pricedata::iso_date(*last) + ")");
    return;
  }
  d.print_line(table.names[chart.fund] + " FUND" + " (DAY" +
               services::number_form(static_cast<float>(chart.first_day)) + "-" +
               services::number_form(static_cast<float>(chart.last_day)) + ")");
}

// One smoothed line of the fund: its series and the drawing rule.
common::charts::DaySeries draw_series_line(services::Display& d,
                                           const common::pricedata::PriceTable& table,
                                           const common::charts::FundChart& chart, float days,
                                           float factor, int colour, std::uint16_t style) {
  common::charts::DaySeries series =
      common::charts::exponential_series(table, chart.fund, days, factor, chart.last_day);
  // The line starts from the day 1 price times the factor, even when the chart begins later: a
  // price of 20 and a factor of 0.95 start it at 19. The smoothing depends on earlier days, so the
  // series is not restarted at first_day.
  float start = factor * table.at(1, chart.fund);
  draw_plot(d,
            common::charts::series_plot(series, start, days, chart.first_day, chart.last_day,
                                        scale_of(chart), kPriceChart),
            colour, style);
  return series;
}

void store_average(const common::charts::DaySeries& series, int last_day,
                   common::charts::DaySeries& stored) {
  // Copies from day 2, not from the chart's first day, so the days before the range are stored
  // too. Slot 1 of the stored series is left as it was.
  for (int day = 2; day <= last_day; ++day) stored[day] = series[day];
}

void draw_moving_average_lines(services::Display& d, const common::pricedata::PriceTable& table,
                               const common::charts::Settings& s,
                               common::charts::FundChart& chart) {
  // The lines test the flag's `on`, while the legends on row 1 test `yes`. An average is stored
  // only when its line is drawn, so a line turned off leaves its series in the chart untouched.
  if (s.first_average_flag.on) {
    store_average(draw_series_line(d, table, chart, s.first_average_days, 1, 7, services::kSolid),
                  chart.last_day, chart.first_average);
  }
  if (s.second_average_flag.on) {
    store_average(draw_series_line(d, table, chart, s.second_average_days, 1, 4, services::kSolid),
                  chart.last_day, chart.second_average);
  }
}

void draw_trend_lines(services::Display& d, const common::pricedata::PriceTable& table,
                      const common::charts::Settings& s, const common::charts::FundChart& chart) {
  if (!s.trend_line_flag.on) return;
  draw_series_line(d, table, chart, s.lower_trend_days, s.lower_trend_factor, 12, kDottedMask);
  draw_series_line(d, table, chart, s.upper_trend_days, s.upper_trend_factor, 11, kDottedMask);
}

// The marks need both averages of this chart; with one of the lines turned
// off since the flag was set there is no gap to show, so none is drawn.
void draw_convergence_marks(services::Display& d, const common::charts::Settings& s,
                            const common::charts::FundChart& chart) {
  if (!s.convergence_flag.on) return;
  if (!s.first_average_flag.on || !s.second_average_flag.on) return;
  draw_plot(d,
            common::charts::convergence_marks(chart.first_average, s.first_average_days,
                                              chart.second_average, s.second_average_days,
                                              chart.first_day, chart.last_day, scale_of(chart),
                                              kPriceChart),
            14, services::kSolid);
}

void draw_filter_zones(services::Display& d, const common::pricedata::PriceTable& table,
                       const common::charts::Settings& s, const common::charts::FundChart& chart) {
  if (!s.filter_zone_flag.on) return;
  // The percentage becomes a factor on either side of 1: a filter_percent of 5 gives 0.95 here and
  // 1.05 below, two lines around the same smoothed price.
  float lower = (100 - s.filter_percent) / 100;
  draw_series_line(d, table, chart, s.filter_days, lower, 3, kDottedMask);
  float upper = (100 + s.filter_percent) / 100;
  draw_series_line(d, table, chart, s.filter_days, upper, 3, kDottedMask);
}

// On row 2 between the day labels: from column 13, or further left when it
// would reach the last day's digits, and never over the first day's label; a
// legend too long for the room between them is cut there.
void print_trend_line_legend(services::Display& d, const common::charts::Settings& s,
                             const common::charts::FundChart& chart) {
  if (!s.trend_line_flag.yes) return;
  using services::number_form;
  std::string legend = "DOTTED ZONES =" + number_form(s.lower_trend_factor) + "% OF " +
                       number_form(s.lower_trend_days) + " DAY & " +
                       number_form(s.upper_trend_factor) + "% OF" +
                       number_form(s.upper_trend_days) + "DAY MOV.AVE.";
  // The first day's label fills columns 7 on, up to its trailing blank; the
  // last day's digits begin at column 74.
  const int first_free =
      7 + static_cast<int>(number_form(static_cast<float>(chart.first_day)).size());
  constexpr int kLastFree = 73;
  const int length = static_cast<int>(legend.size());
  // A legend of 61 characters still starts at column 13 and ends at 73; one of 62 starts at 12.
  // With 65 characters and first_free at 10, the wish for column 9 is raised to 10, the text would
  // end at 74, and it is cut to 73 - 10 = 63 characters, ending at column 72.
  const int column = std::max(std::min(13, kLastFree - length + 1), first_free);
  // Cut, it keeps a blank before the last day's digits.
  if (column + length - 1 > kLastFree) legend.resize(static_cast<std::size_t>(kLastFree - column));
  d.color(3);
  d.locate(2, column);
  d.print_line(legend);
}

void draw_index_line(services::Display& d, const common::pricedata::PriceTable& table,
                     const common::charts::Settings& s, const common::charts::FundChart& chart) {
  // index_fund is set only when prepare_fund_chart could fill index_line, so this test also keeps
  // an unfilled line from being drawn.
  if (!s.index_flag.yes || chart.index_fund == 0) return;
  d.color(7);
  d.locate(23, 35);
  d.print("DASHED 'INDEX LINE' COMPARES ");
  d.color(3);
  d.print_line(table.names[chart.index_fund]);
  int first = chart.first_day;
  float width = common::charts::day_width(chart.first_day, chart.last_day);
  float x = common::charts::kLeftEdge;
  // Places the starting point for the first line_to. Each later day moves x on by one day's width,
  // so the loop must visit the days in order without skipping one.
  d.pset(x, y_of(chart, chart.index_line[first]), 7);
  for (int day = first + 1; day <= chart.last_day; ++day) {
    x = x + width;
    d.line_to(x, y_of(chart, chart.index_line[day]), 7, kDashedMask);
  }
}

// The legend of one moving average line on row 1, when its flag is 1.
void print_average_legend(services::Display& d, const common::charts::SettingFlag& flag, float days,
                          int colour, int column) {
  if (!flag.yes) return;
  d.color(colour);
  d.locate(1, column);
  d.print_line("MOV AVE =" + services::number_form(days) + " DAYS");
}

void print_moving_average_legends(services::Display& d, const common::charts::Settings& s) {
  print_average_legend(d, s.first_average_flag, s.first_average_days, 15, 40);
  print_average_legend(d, s.second_average_flag, s.second_average_days, 4, 61);
}

void print_chart_prompt(services::Display& d) {
  d.color(10);
  d.locate(1, 1);
  // The 33 characters end before column 40, where the first average's legend begins on the same
  // row. The S key works as well but is not named here.
  d.print("<I>ND. SCN. <L>INES <ENTER>=CONT.");
}

}  // namespace

void draw_plot(services::Display& display, const std::vector<common::charts::PlotStep>& steps,
               int colour, std::uint16_t style) {
  // The steps must be taken in order: a point moves the pen without joining it to what came
  // before, and each line runs on from the step before it. The style affects lines only.
  for (const common::charts::PlotStep& step : steps) {
    if (step.kind == common::charts::PlotStep::Point) {
      display.pset(step.x, step.y, colour);
    } else {
      display.line_to(step.x, step.y, colour, style);
    }
  }
}

common::charts::FundChart prepare_fund_chart(const common::pricedata::PriceTable& table,
                                             const common::charts::Settings& settings, int fund,
                                             int first_day, int last_day,
                                             const common::charts::IndexChoice& index) {
  common::charts::FundChart chart;
  chart.fund = fund;
  chart.first_day = first_day;
  chart.last_day = last_day;
  // The tests run from left to right, so index.prices is used only when the index is switched on
  // and a fund was chosen. If the values cannot be worked out, the chart is prepared as one
  // without an index.
  bool index_on = settings.index_flag.yes && index.fund != 0 &&
                  common::charts::index_line_values(index.prices, table, fund, first_day, last_day,
                                                    chart.index_line);
  if (index_on) chart.index_fund = index.fund;
  common::charts::PriceScale own = common::charts::fund_scale(table, fund, first_day, last_day);
  // The levels come from the fund's own scale, before the index line widens it, so choosing an
  // index does not shift the overbought and oversold prices.
  common::charts::Levels levels =
      common::charts::overbought_levels(own, settings.overbought_factor, settings.oversold_factor);
  chart.overbought_level = levels.overbought;
  chart.oversold_level = levels.oversold;
  common::charts::PriceScale scale =
      index_on ? common::charts::widen_scale(own, chart.index_line, first_day, last_day) : own;
  chart.scale_low = scale.low;
  chart.scale_high = scale.high;
  return chart;
}

void draw_price_chart(services::Display& d, const common::pricedata::PriceTable& table,
                      const common::charts::Settings& s, common::charts::FundChart& chart,
                      bool dates_for_days) {
  d.cls();
  d.set_graphics_mode();
  d.set_caption(common::pricedata::days_caption(table, chart.first_day, chart.last_day));
  d.color(d.foreground(), 0);
  common::charts::draw_frame_and_price_curve(d, table, chart, kPriceChart);
  // The fresh picture holds no level lines, so the flag must start at false here or it would
  // disagree with the screen after the next toggle.
  chart.levels_shown = false;
  draw_scale_ticks(d);
  print_price_labels(d, chart);
  common::charts::print_day_labels(d, table, chart.first_day, chart.last_day, dates_for_days);
  d.newline();
  print_title(d, table, chart, dates_for_days);
  {
    // The overlays stay between the frame's top and bottom sides, however
    // far a line or a mark runs from the prices of the range. Across, they
    // keep to the days of the range (a convergence mark one pixel right of
    // its day).
    services::ClipScope frame(d, {0, static_cast<int>(common::charts::kTopEdge),
                                  services::kWidth - 1, static_cast<int>(kPriceChart.base)});
    // Must come before draw_convergence_marks, which reads the two averages this call stores in
    // the chart.
    draw_moving_average_lines(d, table, s, chart);
    draw_trend_lines(d, table, s, chart);
    draw_convergence_marks(d, s, chart);
    draw_filter_zones(d, table, s, chart);
    print_trend_line_legend(d, s, chart);
    draw_index_line(d, table, s, chart);
  }
  print_moving_average_legends(d, s);
  print_chart_prompt(d);
}

void toggle_overbought_lines(services::Display& d, const services::Image& horizontal_line,
                             common::charts::FundChart& chart) {
  float overbought_row = y_of(chart, chart.overbought_level);
  float oversold_row = y_of(chart, chart.oversold_level);
  // Drawn by exclusive or, so putting the same image at the same place again restores the pixels
  // beneath and one routine both shows and removes the lines. This works only while the levels and
  // the scale stay unchanged between two calls.
  d.put_xor(common::charts::kLeftEdge, overbought_row, horizontal_line);
  d.put_xor(common::charts::kLeftEdge, oversold_row, horizontal_line);
  chart.levels_shown = !chart.levels_shown;
}

program::PageExit price_chart_page(program::GraphPages& pages, common::charts::FundChart& chart) {
  services::Display& d = pages.machine.display;
  // The chart is painted anew at each entry, so coming back from another page needs no saved
  // picture, and level lines shown earlier are gone until S is pressed again.
  draw_price_chart(d, pages.table, pages.settings, chart);
  for (;;) {
    services::Key key = pages.machine.keyboard.wait_key();
    if (key.is_letter('S')) {
      toggle_overbought_lines(d, pages.images.horizontal_line, chart);
    } else if (key.is(static_cast<char>(services::kEnter))) {
      return program::PageExit::NextFund;
    } else if (key.is_letter('L')) {
      return program::PageExit::Cursor;
    } else if (key.is_letter('I')) {
      return program::PageExit::Indicator;
    }
  }
}

}  // namespace vt::vtrega4s::charts
