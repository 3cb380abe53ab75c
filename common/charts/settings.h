#pragma once
// The chart settings of the settings file VTRSETUP.40, held for the whole run.
namespace vt::common::charts {

// A yes/no setting as the settings file holds it. The dialogs store 0 or 1;
// a file edited by hand may hold any number, which the charts take as on
// when it is not 0, while the settings screen shows YES and the legends are
// printed only for 1. Both readings are made once, when the number is read
// or set; the number itself is kept to be written back as it was.
struct SettingFlag {
  float stored = 0;
  bool on = false;   // not 0: the line, overlay or panel is drawn
  bool yes = false;  // exactly 1: YES on the settings screen, the legend printed

  SettingFlag() = default;
  // Not explicit: a flag is set from its number, as the dialogs do.
  SettingFlag(float number) : stored(number), on(number != 0), yes(number == 1) {}
  bool operator==(const SettingFlag&) const = default;
};

struct Settings {
  SettingFlag index_flag;
  SettingFlag first_average_flag;
  float first_average_days = 0;
  SettingFlag second_average_flag;
  float second_average_days = 0;
  SettingFlag overbought_change_flag;
  float overbought_factor = 0;
  float oversold_factor = 0;
  SettingFlag trend_line_flag;
  float lower_trend_factor = 0;
  float lower_trend_days = 0;
  float upper_trend_factor = 0;
  float upper_trend_days = 0;
  SettingFlag convergence_flag;
  SettingFlag filter_zone_flag;
  float filter_days = 0;
  float filter_percent = 0;
  float williams_days = 0;
  float relative_strength_days = 0;
  SettingFlag oscillator_flag;
  float group_days = 0;
  float dampening_factor = 0;
};

}  // namespace vt::common::charts
