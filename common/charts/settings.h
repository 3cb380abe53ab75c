#pragma once
// The chart settings of the settings file VTRSETUP.40, held for the whole run.
namespace vt::charts {

struct Settings {
  float index_flag = 0;
  float first_average_flag = 0;
  float first_average_days = 0;
  float second_average_flag = 0;
  float second_average_days = 0;
  float overbought_change_flag = 0;
  float overbought_factor = 0;
  float oversold_factor = 0;
  float trend_line_flag = 0;
  float lower_trend_factor = 0;
  float lower_trend_days = 0;
  float upper_trend_factor = 0;
  float upper_trend_days = 0;
  float convergence_flag = 0;
  float filter_zone_flag = 0;
  float filter_days = 0;
  float filter_percent = 0;
  float williams_days = 0;
  float relative_strength_days = 0;
  float oscillator_flag = 0;
  float group_days = 0;
  float dampening_factor = 0;
};

}  // namespace vt::charts
