#pragma once
// The data file utility menu.
#include <array>
#include <string>
#include <string_view>

#include "vtrutils/utility_program.h"

namespace vt::vtrutils {

// The seven option texts, 50 characters each (option n is entry n - 1).
inline constexpr std::array<std::string_view, 7> kUtilityOptionTexts = {
    " 1.) CREATE A NEW FILE FOR STOCKS OR MUTUAL FUNDS ",
    " 2.) CORRECT THE PRICE OF A STOCK OR FUND         ",
    " 3.) BACKUP A FILE OF STOCKS OR FUNDS             ",
    " 4.) MAKE ADJUSTMENT FOR DIVIDEND OR CAPITAL GAIN ",
    " 5.) ADD FUNDS OR STOCKS TO AN EXISTING FILE      ",
    " 6.) DELETE FUNDS OR STOCKS FROM AN EXISTING FILE ",
    " 7.) RETURN TO MAIN MENU                          ",
};

// The utility menu entry: clears the screen and the tables, draws the heading,
// the option box and the prompt line, runs the selection and returns the
// option confirmed (it becomes the active utility option). Leaves colour 11
// on 0 in force.
int utility_menu_entry(UtilityProgram& program);

// Option 7: the name of the program to start, or "" when it cannot be started
// (a message was shown and the caller goes back to the utility menu).
std::string return_to_main_program(UtilityProgram& program);

}  // namespace vt::vtrutils
