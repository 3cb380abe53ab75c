#pragma once
// The current settings screen and the nine settings dialogs.
#include "common/charts/settings.h"
#include "services/display.h"
#include "services/machine.h"

namespace vt::vtrega4s::charts {

// The view: the current settings screen of `settings` on a cleared text
// screen, down to its prompt.
void print_current_settings(services::Display& display, const common::charts::Settings& settings);

// The step: shows the settings in memory; a digit 1 to 9 runs that dialog
// and shows the screen again, Enter returns.
void current_settings_screen(services::Machine& m, common::charts::Settings& settings);

// Dialog 1 to 9: reads the settings file, asks its questions on a cleared
// text screen and writes the whole file; `s` holds the settings written.
void settings_dialog(services::Machine& m, common::charts::Settings& s, int number);

// Reads VTRSETUP.40 from the current directory into `settings`. Missing:
// the default settings, written in its place, with a notice saying so (and
// why, when they cannot be written). Damaged: RunError kBadLayout naming the
// file.
void read_settings(services::Machine& m, common::charts::Settings& settings);

// Writes the settings in memory to VTRSETUP.40 in the current directory.
void write_settings(services::Machine& m, const common::charts::Settings& settings);

// The limits the dialogs hold the typed numbers to.
float days_at_least_one(float typed);          // 0 or less becomes 1
bool williams_days_accepted(float typed);      // above 0
bool relative_strength_accepted(float typed);  // 2 or more
bool group_days_accepted(float typed);         // 4 or more
float dampening_from_entry(float typed);       // 0 (an empty entry) gives 1.5
bool dampening_accepted(float factor);         // 1.5 to 4

}  // namespace vt::vtrega4s::charts
