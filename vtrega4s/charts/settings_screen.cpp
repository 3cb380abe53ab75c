/*
 * Shows the chart settings as a numbered text page and changes them through nine question dialogs.
 * current_settings_screen prints the page, passes a digit key to settings_dialog and prints the
 * page again, until Enter. settings_dialog first replaces the caller's settings with those of the
 * file, lets one dialog alter its own fields, then writes the whole file, so the remaining fields
 * go back as they were read. The limit functions near the end decide which typed numbers a dialog
 * stores and which make it ask again.
 */
#include "vtrega4s/charts/settings_screen.h"

#include <string>

#include "common/charts/settings_file.h"
#include "common/screens/prompts.h"
#include "services/numform.h"

namespace vt::vtrega4s::charts {
namespace {

// The parentheses matter: braces would pick the initializer-list constructor and give the two
// characters with codes 77 and '-', not a row of 77 dashes.
const std::string kRule(77, '-');

const char* yes_no_text(const common::charts::SettingFlag& flag) {
  return flag.yes ? "YES" : "NO";
}

// Label in colour 3, then "<value>" in colour 12 from column 72.
void print_setting(services::Display& d, const std::string& label, const std::string& value) {
  d.color(3);
  d.print(label);
  d.tab(72);
  d.color(12);
  d.print_line("<" + value + ">");
}

// Ends without a line break, so two pairs can share a row, as the trend factor and its days do;
// the caller adds the newline.
void print_labelled(services::Display& d, const std::string& label, const std::string& value) {
  d.color(10);
  d.print(label);
  d.color(12);
  d.print(value);
}

// An average over 1 day is the price itself, so 1 or less is shown as 0, while 10 is shown as 10.
void print_average_value_line(services::Display& d, float days) {
  print_labelled(d, "      MOVING AVERAGE LINE VALUE=",
                 " <" + services::number_form(days <= 1 ? 0 : days) + ">");
  d.newline();
}

}  // namespace

// Works from the settings passed in and reads no file, so the caller must have them up to date.
// The detail rows under an option appear only while its flag is yes, which makes the page vary in
// length.
void print_current_settings(services::Display& d, const common::charts::Settings& s) {
  using services::number_form;
  d.set_text_mode();
  d.cls();
  d.color(14);
  d.print_line(kRule);
  d.locate(2, 25);
  d.print_line("- CURRENT SETTINGS FOR GRAPHS -");
  d.print_line(kRule);

  print_setting(d, "1.> COMPARE A STOCK INDEX (OR FUND) IN DISPLAY:", yes_no_text(s.index_flag));

  print_setting(d, "2.> DISPLAY FIRST MOVING AVERAGE LINE:", yes_no_text(s.first_average_flag));
  if (s.first_average_flag.yes) print_average_value_line(d, s.first_average_days);
  print_setting(d, "    DISPLAY SECOND MOVING AVERAGE LINE:", yes_no_text(s.second_average_flag));
  if (s.second_average_flag.yes) print_average_value_line(d, s.second_average_days);

  // These two values follow their labels directly instead of going to column 72. The two extra
  // spaces before the oversold value make up for its shorter label, so both line up.
  d.color(3);
  d.print("3.> CURRENT OVERBOUGHT ZONE LINE VALUE:");
  d.color(12);
  d.print_line(" <" + number_form(s.overbought_factor) + ">");
  d.color(3);
  d.print("    CURRENT OVERSOLD ZONE LINE VALUE:");
  d.color(12);
  d.print_line("   <" + number_form(s.oversold_factor) + ">");

  print_setting(d, "4.> DISPLAY UPPER/LOWER TREND LINES:", yes_no_text(s.trend_line_flag));
  if (s.trend_line_flag.yes) {
    print_labelled(d, "      LOWER TREND FACTOR=", number_form(s.lower_trend_factor));
    print_labelled(d, " LOWER MOVING AV. DAYS=", number_form(s.lower_trend_days));
    d.newline();
    print_labelled(d, "      UPPER TREND FACTOR=", number_form(s.upper_trend_factor));
    print_labelled(d, " UPPER MOVING AV. DAYS=", number_form(s.upper_trend_days));
    d.newline();
  }

  print_setting(d, "5.> DISPLAY CONVERGENCE/DIVERGENCE OF 1ST & 2ND MOVING AV. LINES:",
                yes_no_text(s.convergence_flag));
  if (s.convergence_flag.yes) {
    d.color(15);
    d.print_line("    (CONVERGENCE/DIVERGENCE WILL BE DISPLAYED ON BOTTOM BORDER LINE)");
  }

  print_setting(d, "6.> DISPLAY FILTER ZONES:", yes_no_text(s.filter_zone_flag));
  if (s.filter_zone_flag.yes) {
    print_labelled(
        d, "      EQUAL FILTER ZONES (ABOVE & BELOW MOV. AV):", number_form(s.filter_percent));
    print_labelled(d, "  MOVING AV.:", number_form(s.filter_days));
    d.newline();
  }

  // Options 7 to 9 have no on/off flag, so their numbers always show. The dampening factor has no
  // number of its own because dialog 9 asks for it after the days.
  print_setting(d, "7.> WILLIAMS %R OSCILLATOR (IN DAYS):", number_form(s.williams_days));
  print_setting(
      d, "8.> RELATIVE STRENGTH INDICATOR (IN DAYS):", number_form(s.relative_strength_days));
  print_setting(
      d, "9.> KESTA GROUP PERFORMANCE COMPARISON INDEX (IN DAYS):", number_form(s.group_days));
  print_setting(
      d, "                          DAMPENING FACTOR NOW IN USE:", number_form(s.dampening_factor));

  d.color(14);
  d.print_line(kRule);
  d.color(3);
  d.print_line();
  d.print("PRESS NUMBER TO");
  d.color(14);
  d.print(" CHANGE");
  d.color(3);
  // No line end here: the cursor stays behind the prompt while current_settings_screen waits for
  // the key.
  d.print(" OR PRESS <ENTER> TO CONTINUE..");
}

namespace {

// The question every dialog opens with, at row 5.
void ask_dialog_question(services::Display& d, const char* question) {
  d.locate(5, 1);
  d.print_line(question);
}

// Returns the number as typed; any limit is applied by the caller, as ask_days does.
float ask_number(services::Machine& m, const char* prompt) {
  m.display.print(prompt);
  return common::screens::number_entry(m);
}

// A number of days: 0 or less becomes 1.
float ask_days(services::Machine& m, const char* prompt) {
  return days_at_least_one(ask_number(m, prompt));
}

// The bell on a line of its own and a refusal in light red.
void refusal(services::Display& d, const char* message) {
  // Colour 12 stays set afterwards, so a dialog that asks again has to go back to colour 11
  // itself.
  d.bell_line();
  d.color(12);
  d.print_line(message);
}

void index_dialog(services::Machine& m, common::charts::Settings& s) {
  ask_dialog_question(m.display, "USE A STOCK OR FUND AS INDEX TO PLOT ON GRAPHS ?... <Y/N>");
  s.index_flag = common::screens::yes_no(m) ? 1 : 0;
}

// One line of the moving average dialog: yes turns it on and asks its days
// (0 or less becomes 1), no turns it off with 1 day.
void average_line_question(services::Machine& m, const char* question, const char* days_prompt,
                           common::charts::SettingFlag& flag, float& days) {
  // Flag and days change together, so a line that is turned off leaves no earlier day count behind
  // in the file.
  services::Display& d = m.display;
  d.print_line(question);
  if (!common::screens::yes_no(m)) {
    flag = 0;
    days = 1;
    return;
  }
  flag = 1;
  services::print_in(d, 13, days_prompt);
  days = days_at_least_one(common::screens::number_entry(m));
}

// A no to the opening question turns both lines off at once; a yes leads to a separate question
// for each line, so one can be on without the other.
void moving_average_dialog(services::Machine& m, common::charts::Settings& s) {
  services::Display& d = m.display;
  ask_dialog_question(d, "DISPLAY MOVING AVERAGES ?...<Y/N>");
  if (!common::screens::yes_no(m)) {
    s.first_average_flag = 0;
    s.first_average_days = 1;
    s.second_average_flag = 0;
    s.second_average_days = 1;
    return;
  }
  s.first_average_flag = 1;
  average_line_question(m, "DISPLAY A FIRST MOVING AVERAGE LINE ?...<Y/N>",
                        "HOW MANY DAYS FOR FIRST MOVING AVERAGE LINE..", s.first_average_flag,
                        s.first_average_days);
  average_line_question(m, "DISPLAY A SECOND MOVING AVERAGE LINE ?...<Y/N>",
                        "HOW MANY DAYS FOR SECOND MOVING AVERAGE LINE..", s.second_average_flag,
                        s.second_average_days);
}

void overbought_dialog(services::Machine& m, common::charts::Settings& s) {
  ask_dialog_question(m.display, "CHANGE OVERBOUGHT/OVERSOLD LINE SETTINGS ?..<Y/N>");
  // A no keeps both factors as they were read from the file; unlike the moving average, trend and
  // filter dialogs, it resets nothing.
  if (!common::screens::yes_no(m)) return;
  s.overbought_change_flag = 1;
  s.overbought_factor = ask_number(m, "ENTER THE OVERBOUGHT FACTOR (.5,.6,.7,.8,.9) :");
  s.oversold_factor = ask_number(m, "ENTER THE OVERSOLD FACTOR (.5,.4,.3,.2,.1) :");
}

// A no also resets the numbers, factors to 0 and days to 1, so the file keeps no values from an
// earlier yes.
void trend_line_dialog(services::Machine& m, common::charts::Settings& s) {
  ask_dialog_question(m.display, "DISPLAY UPPER/LOWER TREND LINES ?..<Y/N>");
  if (!common::screens::yes_no(m)) {
    s.trend_line_flag = 0;
    s.lower_trend_factor = 0;
    s.lower_trend_days = 1;
    s.upper_trend_factor = 0;
    s.upper_trend_days = 1;
    return;
  }
  s.trend_line_flag = 1;
  s.lower_trend_factor = ask_number(m, "ENTER THE LOWER TREND LINE FACTOR (.90 TO .99):");
  s.lower_trend_days = ask_days(m, "ENTER THE LOWER TREND MOVING AVERAGE DAYS:");
  s.upper_trend_factor = ask_number(m, "ENTER THE UPPER TREND LINE FACTOR (1.00 TO 1.10):");
  s.upper_trend_days = ask_days(m, "ENTER THE UPPER TREND MOVING AVERAGE DAYS:");
}

void convergence_dialog(services::Machine& m, common::charts::Settings& s) {
  services::Display& d = m.display;
  ask_dialog_question(d, "DISPLAY CONVERGENCE OF FIRST AND SECOND MOVING AVERAGE LINES ?...<Y/N>");
  if (!common::screens::yes_no(m)) {
    s.convergence_flag = 0;
  } else if (s.first_average_flag.yes && s.second_average_flag.yes) {
    s.convergence_flag = 1;
  } else {
    d.bell_line();
    d.print_line("SORRY...");
    d.print_line("   TWO MOVING AVERAGES MUST BE ASSIGNED FOR THIS TO WORK!");
    s.convergence_flag = 0;
  }
}

// A no sets both days and percent to 1, where the trend dialog sets its factors to 0.
void filter_zone_dialog(services::Machine& m, common::charts::Settings& s) {
  ask_dialog_question(m.display, "DISPLAY FILTER ZONES ?...<Y/N>");
  if (!common::screens::yes_no(m)) {
    s.filter_zone_flag = 0;
    s.filter_days = 1;
    s.filter_percent = 1;
    return;
  }
  s.filter_zone_flag = 1;
  s.filter_days = ask_days(m, "ENTER MOVING AVERAGE TO BE USED FOR FILTER ZONE :");
  s.filter_percent = ask_number(m, "ENTER A FILTER PERCENT TO BE USED (ABOVE & BELOW MOV AV.):");
}

void williams_dialog(services::Machine& m, common::charts::Settings& s) {
  // Repeats until the number is above 0: an entry of 0 clears the screen and asks again, 14 is
  // stored. There is no way out that keeps the earlier value.
  for (;;) {
    float days = ask_number(m, "ENTER DAYS FOR WILLIAMS OSCILLATOR:");
    if (williams_days_accepted(days)) {
      s.williams_days = days;
      return;
    }
    m.display.cls();
  }
}

void relative_strength_dialog(services::Machine& m, common::charts::Settings& s) {
  services::Display& d = m.display;
  for (;;) {
    float days = ask_number(m, "ENTER DAYS FOR RELATIVE STRENGTH INDICATOR:");
    if (relative_strength_accepted(days)) {
      s.relative_strength_days = days;
      return;
    }
    if (days <= 1) refusal(d, "TOO FEW DAYS!..PRESS ANY KEY");
    // The wait keeps the refusal readable, since the next step clears the screen. An entry of 1 is
    // refused here, while 2 is the smallest number stored.
    common::screens::any_key_wait(m);
    d.cls();
    d.color(11);
  }
}

// Two loops in a row: the days must be accepted before the dampening factor is asked, and a
// refused factor repeats only the second loop. Nothing reaches the file until both are accepted,
// because settings_dialog writes after this returns.
void group_comparison_dialog(services::Machine& m, common::charts::Settings& s) {
  services::Display& d = m.display;
  for (;;) {
    d.color(11);
    float days = ask_number(m, "ENTER DAYS FOR KESTA GROUP PERFORMANCE COMPARISON INDEX:");
    if (group_days_accepted(days)) {
      s.group_days = days;
      break;
    }
    // The screen is cleared before the message, so the refusal stands alone. With 3 typed the
    // minimum is shown; with 4 the loop ends.
    if (days <= 3) {
      d.cls();
      refusal(d, "4 DAYS MINIMUM REQUIRED...");
      d.print_line("PRESS ANY KEY...");
    }
    common::screens::any_key_wait(m);
    d.cls();
  }
  for (;;) {
    d.color(11);
    d.print_line();
    // The default is put in before the range check, so an entry of 0 becomes 1.5 and passes, while
    // 1 is refused and asked again.
    float factor =
        dampening_from_entry(ask_number(m, "ENTER DAMPENING FACTOR  1.5 TO 4    (default 1.5):"));
    if (dampening_accepted(factor)) {
      s.dampening_factor = factor;
      return;
    }
    refusal(d, "DAMPENING FACTOR OUT OF RANGE!.... PRESS ANY KEY");
    common::screens::any_key_wait(m);
    d.cls();
  }
}

}  // namespace

// Replaces a bad day count instead of asking again: -3 and 0 give 1, 20 stays 20.
float days_at_least_one(float typed) {
  return typed <= 0 ? 1 : typed;
}
bool williams_days_accepted(float typed) {
  return typed > 0;
}
bool relative_strength_accepted(float typed) {
  return typed >= 2;
}
bool group_days_accepted(float typed) {
  return typed >= 4;
}
float dampening_from_entry(float typed) {
  return typed == 0 ? 1.5f : typed;
}
// Both ends belong to the range: 1.5 and 4 pass, 4.5 does not.
bool dampening_accepted(float factor) {
  return factor >= 1.5f && factor <= 4;
}

void read_settings(services::Machine& m, common::charts::Settings& settings) {
  // The file call sets source and, when the defaults could not be written, why. A source of Read
  // gives no notice. If the call throws, the assignment does not take place and settings keeps its
  // earlier values.
  common::charts::SettingsSource source = common::charts::SettingsSource::Read;
  std::string why;
  settings = common::charts::read_or_make_settings_file(
      m.drives, common::charts::kSettingsFileName, common::charts::kSettingsFileName, source, why);
  if (source == common::charts::SettingsSource::Written) {
    m.notice_missing_file("the settings file", common::charts::kSettingsFileName,
                          "the default settings are written there");
  } else if (source == common::charts::SettingsSource::NotWritten) {
    m.notice_missing_file("the settings file", common::charts::kSettingsFileName,
                          "the default settings are used, as it cannot be written there: " + why);
  }
}

void write_settings(services::Machine& m, const common::charts::Settings& settings) {
  m.drives.write_file(common::charts::kSettingsFileName,
                      common::charts::format_settings_file(settings));
}

void settings_dialog(services::Machine& m, common::charts::Settings& s, int number) {
  // Reading first means that changes held only in memory are lost, and that a RunError for a
  // damaged file leaves before any question is asked or anything is written.
  read_settings(m, s);
  m.display.cls();
  m.display.set_text_mode();
  m.display.color(11, 0);
  switch (number) {
    case 1:
      index_dialog(m, s);
      break;
    case 2:
      moving_average_dialog(m, s);
      break;
    case 3:
      overbought_dialog(m, s);
      break;
    case 4:
      trend_line_dialog(m, s);
      break;
    case 5:
      convergence_dialog(m, s);
      break;
    case 6:
      filter_zone_dialog(m, s);
      break;
    case 7:
      williams_dialog(m, s);
      break;
    case 8:
      relative_strength_dialog(m, s);
      break;
    case 9:
      group_comparison_dialog(m, s);
      break;
    // Any other number returns without writing, though by then the settings have been read again
    // and the screen cleared.
    default:
      return;
  }
  write_settings(m, s);
}

void current_settings_screen(services::Machine& m, common::charts::Settings& settings) {
  // The outer loop redraws the page; the inner one waits for a key that means something, so other
  // keys cause no redraw. The break leaves only the inner loop, which brings up the page with the
  // new values.
  for (;;) {
    print_current_settings(m.display, settings);
    for (;;) {
      services::Key key = m.keyboard.wait_key();
      if (key.is(static_cast<char>(services::kEnter))) return;
      // Extended keys are ruled out so that their code is not taken for a digit. Subtracting '0'
      // turns the character '7' into dialog number 7.
      if (!key.extended() && key.ch >= '1' && key.ch <= '9') {
        settings_dialog(m, settings, key.ch - '0');
        break;
      }
    }
  }
}

}  // namespace vt::vtrega4s::charts
