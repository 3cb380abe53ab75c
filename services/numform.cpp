#include "services/numform.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vt::services {
namespace {

// A value as its significant decimal digits and the power of ten of the
// first one: 12.5 -> {"125", 1}; 0.075 -> {"75", -2}.
struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;
};

// The digits and the exponent of a number in the scientific form
// "d.ddde+XX" (or "-d.ddde-XX"); trailing zeros dropped.
Decimal decimal_from_scientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  int exponent = 0;
  if (p != last) {
    ++p;
    if (p != last && *p == '+') ++p;
    std::from_chars(p, last, exponent);
  }
  d.exponent = exponent;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The digits of |v| rounded to `precision` significant digits.
Decimal decimal_of(float v, int precision) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                 precision - 1);
  return decimal_from_scientific(buf, end.ptr);
}

// The shortest form of at most seven significant digits that reads back as
// the same single-precision value: |v| rounded to the fewest digits, 1 to 6,
// whose rounding reads back as v, else rounded to 7. A rounding to fewer
// digits than the shortest form that reads back (to_chars' own) cannot read
// back, so the search starts at that form's length.
//
// Between two powers of two the values a float reads back from lie as far
// below it as above it, so the rounding to the shortest form's length is the
// shortest form itself (both are the nearest decimals of that length, a tie
// going to the even digit in both): it reads back, and no rounding need be
// made and read. At a power of two the interval below is half as wide, and
// the rounding may fall outside it.
Decimal shortest_decimal(float v) {
  const float magnitude = std::fabs(v);
  char buf[64];
  const auto shortest =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  Decimal form = decimal_from_scientific(buf, shortest.ptr);
  const int fewest = static_cast<int>(form.digits.size());
  const bool power_of_two = (std::bit_cast<std::uint32_t>(magnitude) & 0x7FFFFFu) == 0;
  if (fewest < 7 && !power_of_two) return form;
  for (int p = fewest; p < 7; ++p) {
    const auto end =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, p - 1).ptr;
    float back = 0;
    std::from_chars(buf, end, back);
    if (back == magnitude) return decimal_from_scientific(buf, end);
  }
  return decimal_of(v, 7);
}

// Values the machine cannot hold print as the largest one it can, and a
// value that is no number at all as 0.
float printable(float v) {
  if (std::isnan(v)) return 0.0f;
  if (std::isinf(v)) return v < 0 ? -FLT_MAX : FLT_MAX;
  return v;
}

}  // namespace

std::string number_digits(float v) {
  v = printable(v);
  if (v == 0.0f) return "0";
  const Decimal d = shortest_decimal(v);
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  std::string out = v < 0 ? "-" : "";
  // Digits the fixed form writes, zeros next to the point included.
  const int fixed_digits = e >= 0 ? std::max(n, e + 1) : (-e - 1) + n;
  if (fixed_digits <= 7) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out.push_back(i < n ? d.digits[i] : '0');
      if (n > e + 1) out += "." + d.digits.substr(e + 1);
    } else {
      out += "." + std::string(-e - 1, '0') + d.digits;
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (n > 1) out += "." + d.digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return out + exp;
}

std::string number_form(float v) {
  const std::string digits = number_digits(v);
  return (digits[0] == '-' ? "" : " ") + digits + " ";
}

std::string picture_form(std::string_view picture, float v) {
  v = printable(v);
  // The field is the first run of '#' and '.'; text around it is kept.
  const std::size_t start = picture.find_first_of("#.");
  if (start == std::string_view::npos) return std::string(picture);
  std::size_t end = start;
  int int_places = 0;
  int decimals = 0;
  bool point = false;
  for (; end < picture.size(); ++end) {
    const char c = picture[end];
    if (c == '#') {
      (point ? decimals : int_places) += 1;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }

  // Round half away from zero on the seven-digit decimal form of the value.
  const Decimal d = decimal_of(v, 7);
  std::string digits(7, '0');
  for (std::size_t i = 0; i < d.digits.size(); ++i) digits[i] = d.digits[i];
  const int kept = d.exponent + 1 + decimals;  // digits of the rounded whole number
  std::string whole;                           // |v| * 10^decimals, rounded
  if (v != 0.0f && kept >= 0) {
    for (int i = 0; i < kept; ++i) whole.push_back(i < 7 ? digits[i] : '0');
    if (kept < 7 && digits[kept] >= '5') {
      int i = static_cast<int>(whole.size()) - 1;
      for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
      if (i < 0) {
        whole.insert(whole.begin(), '1');
      } else {
        whole[i] += 1;
      }
    }
  }
  while (!whole.empty() && whole[0] == '0') whole.erase(whole.begin());
  const bool negative = v < 0 && !whole.empty();
  if (static_cast<int>(whole.size()) < decimals + 1) {
    whole.insert(0, decimals + 1 - whole.size(), '0');
  }
  std::string int_part = whole.substr(0, whole.size() - decimals);
  const std::string frac_part = whole.substr(whole.size() - decimals);

  std::string sign = negative ? "-" : "";
  std::string field;
  if (int_part == "0" && static_cast<int>(sign.size()) + 1 > int_places) {
    field = sign;  // no room for the leading zero: "-.50" in "#.##"
  } else {
    field = sign + int_part;
  }
  const bool fits = static_cast<int>(field.size()) <= int_places;
  if (fits) {
    field.insert(0, int_places - field.size(), ' ');
  } else {
    field = "%" + sign + int_part;
  }
  if (point) field += "." + frac_part;
  return std::string(picture.substr(0, start)) + field + std::string(picture.substr(end));
}

std::string_view first_fitting_picture(std::span<const std::string_view> pictures, float v) {
  for (const std::string_view picture : pictures) {
    if (picture_form(picture, v).find('%') == std::string::npos) return picture;
  }
  return pictures.empty() ? std::string_view() : pictures.back();
}

std::optional<float> text_to_single(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  auto is_digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  bool any_digit = false;
  while (is_digit(i)) {
    number.push_back(text[i++]);
    any_digit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number.push_back(text[i++]);
    while (is_digit(i)) {
      number.push_back(text[i++]);
      any_digit = true;
    }
  }
  if (!any_digit) return 0.0f;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    if (is_digit(j)) {
      while (is_digit(j)) exponent.push_back(text[j++]);
      number += exponent;
    }
  }
  // Read as strtof reads it, rounded to the nearest; a value beyond the
  // float's range either way (from_chars then gives none) goes to strtof.
  const char* first = number.data() + (number[0] == '+' ? 1 : 0);
  const char* last = number.data() + number.size();
  float v = 0;
  const auto read = std::from_chars(first, last, v);
  if (read.ec != std::errc() || read.ptr != last) v = std::strtof(number.c_str(), nullptr);
  if (std::isinf(v)) return std::nullopt;
  return v;
}

float text_to_number(std::string_view text) {
  // A number too large for the machine is taken as the largest it holds.
  if (const auto v = text_to_single(text)) return *v;
  const std::size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] == '-' ? -FLT_MAX : FLT_MAX;
}

}  // namespace vt::services
