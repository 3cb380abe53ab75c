#pragma once
// The recurring screens and reads of both programs: the file listing
// screen, the wait message, key waits, the yes/no question and entries.
#include <optional>
#include <string>
#include <string_view>

#include "common/pricedata/price_table.h"
#include "services/keyboard.h"
#include "services/machine.h"

namespace vt::common::screens {

// Clears the screen, draws the frame in the colour in force with the data
// drive's letter, the listing of the drive in colour 10 (its heading line
// erased) and the bottom border; leaves the cursor on the line below it,
// colour 11 in force. A drive without a disk throws RunError 71.
void file_listing_screen(services::Machine& m);

// Colour 10 on 0, a text entry, colour 11. Returns the line typed.
std::string file_name_entry(services::Machine& m);

// The file prompt of an option, printed under what is on screen in the
// colour in force: an empty line, `first_line` as a line, `second_line`
// without a line end; then the file name entry. Returns the line typed.
std::string file_prompt(services::Machine& m, std::string_view first_line,
                        std::string_view second_line);

// What follows a file prompt that names a file: the table emptied, the name
// made its current file name, the wait message and the load. A flow resumed
// after a recovery thus never keeps prices of a file chosen before.
void wait_and_load(services::Machine& m, pricedata::PriceTable& table, const std::string& name);

// True for exactly "X" or "x": the way out of a file prompt.
bool is_way_out(const std::string& entry);

// "HOLD ON NOW, AND BE A LITTLE PATIENT WHILE I..." at row 12, column 16 in
// the colour in force, "READ ALL THIS DATA" at row 14, column 31 in colour 14.
void wait_message(services::Machine& m);

// Reads until a key arrives and returns it.
services::Key any_key_wait(services::Machine& m);

// 80 blanks at row 23, "PRESS <ENTER> TO CONTINUE..." at row 23, column 10,
// then keys until Enter.
void enter_wait(services::Machine& m);

// Keys until "Y"/"y" (true) or "N"/"n" (false); nothing is echoed.
bool yes_no(services::Machine& m);

// A whole typed line with echo; nothing printed before it.
std::string text_entry(services::Machine& m);

// "? " then a typed line taken as a number (an empty line gives 0).
float number_entry(services::Machine& m);

// True when a typed price holds a comma: a decimal comma ("32,95") or a
// thousands separator ("4,512.30"), which the text-to-number conversion
// would cut short (32, 4). Every price entry asks such a line again.
bool holds_comma(std::string_view entry);

// A typed price taken as a number; nothing when the line holds a comma or
// its number is beyond single precision (1E+40), which every price entry
// asks again.
std::optional<float> typed_price(std::string_view entry);

// A number entry for a price: "? " and a typed line taken as a number, or
// nothing when typed_price refuses it (the caller asks again).
std::optional<float> price_entry(services::Machine& m);

}  // namespace vt::common::screens
