#pragma once
// Number forms of the run time: the number form of screen, printer and data
// files, pictures such as "###.##", and the text-to-number conversion.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt::services {

// The shortest decimal form of a single-precision value with at most seven
// significant digits, no leading zero before the point, no trailing zeros,
// exponent form ("1.5E+07") when the fixed form needs more than seven digits.
// A minus sign for negatives, nothing else: 12.5 -> "12.5", 0.75 -> ".75",
// -3.25 -> "-3.25". This is what data files hold.
std::string number_digits(float v);

// The number form of screen and printer: a blank or "-", the digits, a
// trailing blank: 12.5 -> " 12.5 ", -3 -> "-3 ".
std::string number_form(float v);

// Formats v through a picture made of '#' and at most one '.', as in
// "###.##", "##.##", "###.#", "####", "####.##", "###": right-aligned in the
// picture's width, rounded half away from zero to its decimals, a leading 0
// before the point when there is room. When the value does not fit, "%"
// followed by the value with the picture's decimals in as many places as it
// needs: "%1000.50" for 1000.5 in "###.##".
std::string picture_form(std::string_view picture, float v);

// The first of `pictures` that holds v once rounded (its form has no "%"),
// or the last one when none does: {"###.##", "####.##"} gives "####.##" for
// 1014.96 and "###.##" for 650.
std::string_view first_fitting_picture(std::span<const std::string_view> pictures, float v);

// Text-to-number conversion: leading blanks skipped, the leading part that
// reads as a number taken (sign, digits, point, exponent), 0 when there is
// none: "12.50" -> 12.5, "12,50" -> 12, "-3" -> -3, "  7x" -> 7, "abc" -> 0.
float text_to_number(std::string_view text);
// The same conversion for a number that single precision holds: empty when
// the number's magnitude is beyond the largest single-precision value
// (3.402823E+38, which text_to_number takes in its place).
std::optional<float> text_to_single(std::string_view text);

}  // namespace vt::services
