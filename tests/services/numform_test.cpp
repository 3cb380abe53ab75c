/*
 * Checks the conversions between single-precision numbers and text, in both directions. Numbers
 * become their shortest digits, the same digits with a sign place and a closing blank, or a field
 * laid out by a picture of # signs. Text is read back by its leading numeric part, with values out
 * of range either held at the limit or refused. The two directions meet in the test that reads the
 * digits back as the same value, and a fixture file pins the digits byte for byte.
 */
#include "services/numform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace vt::services {
namespace {

struct DigitsCase {
  float value;
  const char* digits;
};

// A value is written plainly while seven digits hold it, on either side of the point. So 1e-7 is
// .0000001, but 1.5e-7 would need eight decimals and takes the exponent form, as does 10000000
// with its eight places. 12345678 is first rounded to seven digits: 1.234568E+07.
TEST(NumberDigits, ShortestFormOfAtMostSevenDigits) {
  const DigitsCase cases[] = {
      {12.5f, "12.5"},
      {0.75f, ".75"},
      {100.0f, "100"},
      {-3.25f, "-3.25"},
      {1.5e7f, "1.5E+07"},
      {99.99f, "99.99"},
      {1000.0f, "1000"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-0.5f, "-.5"},
      {0.1f, ".1"},
      {1.0f / 3.0f, ".3333333"},
      {2.0f / 3.0f, ".6666667"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {123456.7f, "123456.7"},
      {0.001f, ".001"},
      {1e-7f, ".0000001"},
      {1.5e-7f, "1.5E-07"},
      {1e-8f, "1E-08"},
      {1e20f, "1E+20"},
      {-2.5e-12f, "-2.5E-12"},
      {10000000.0f, "1E+07"},
      {9999999.0f, "9999999"},
      {25.37f, "25.37"},
      {1.1f, "1.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_digits(c.value), c.digits) << c.value;
}

// Infinities take the form of the largest value of their sign and NaN that of zero, so no text
// such as "inf" can come out.
TEST(NumberDigits, ValuesTheMachineCannotHoldStayPrintable) {
  EXPECT_EQ(number_digits(INFINITY), number_digits(FLT_MAX));
  EXPECT_EQ(number_digits(-INFINITY), number_digits(-FLT_MAX));
  EXPECT_EQ(number_digits(NAN), "0");
  EXPECT_EQ(number_digits(FLT_MAX), "3.402823E+38");
}

TEST(NumberForm, BlankOrMinusInFrontAndABlankAfter) {
  EXPECT_EQ(number_form(12.5f), " 12.5 ");
  EXPECT_EQ(number_form(-3.0f), "-3 ");
  EXPECT_EQ(number_form(0.0f), " 0 ");
  EXPECT_EQ(number_form(0.75f), " .75 ");
  EXPECT_EQ(number_form(1.5e7f), " 1.5E+07 ");
}

struct PictureCase {
  const char* picture;
  float value;
  const char* text;
};

// The value is rounded first and measured afterwards: 99.995 in ##.## becomes 100.00, six
// characters for five places, so it gets the percent sign and is printed whole. Halves round away
// from zero, and a value that rounds to zero loses its minus. Rounding goes by the decimal digits:
// 2.675f is stored slightly below 2.675 and still gives 2.68. The zero before the point gives way
// when the minus needs its place, as in "-.50".
TEST(PictureForm, RightAlignedRoundedWithPercentWhenTooWide) {
  const PictureCase cases[] = {
      {"###.##", 12.5f, " 12.50"},
      {"###.##", 0.75f, "  0.75"},
      {"###.##", 100.0f, "100.00"},
      {"###.##", -3.25f, " -3.25"},
      {"###.##", 99.99f, " 99.99"},
      {"###.##", 1000.0f, "%1000.00"},
      {"###.##", 1000.5f, "%1000.50"},
      {"###.##", -999.99f, "%-999.99"},
      {"###.##", -99.99f, "-99.99"},
      {"###.##", 0.0f, "  0.00"},
      {"###.##", 0.004f, "  0.00"},
      {"###.##", 0.005f, "  0.01"},
      {"###.##", -0.001f, "  0.00"},
      {"##.##", 99.99f, "99.99"},
      {"##.##", 99.995f, "%100.00"},
      {"##.##", 0.5f, " 0.50"},
      {"###.#", 250.0f, "250.0"},
      {"###.#", 0.05f, "  0.1"},
      {"###.#", -0.05f, " -0.1"},
      {"####", 1000.0f, "1000"},
      {"####", 10000.0f, "%10000"},
      {"####", 999.5f, "1000"},
      {"####", 9999.5f, "%10000"},
      {"####.##", 1234.567f, "1234.57"},
      {"####.##", 2.5f, "   2.50"},
      {"###", 2.5f, "  3"},
      {"###", -2.5f, " -3"},
      {"###", 0.4f, "  0"},
      {"###", -0.4f, "  0"},
      {"#.##", 2.675f, "2.68"},
      {"#.##", -0.5f, "-.50"},
      // A field with just the room for the leading zero keeps it.
      {"#.##", 0.5f, "0.50"},
      {"##.##", -0.5f, "-0.50"},
      {"#.##", 9.999f, "%10.00"},
      {".##", 0.5f, ".50"},
      {"###.##", 1.5e7f, "%15000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture_form(c.picture, c.value), c.text) << c.picture << " " << c.value;
  }
}

TEST(PictureForm, TextAroundTheFieldIsKept) {
  EXPECT_EQ(picture_form("$###.## %", 12.5f), "$ 12.50 %");
  // A picture without a # has no field, so it comes back unchanged and the value is not shown.
  EXPECT_EQ(picture_form("none", 12.5f), "none");
}

struct TextCase {
  const char* text;
  float value;
};

TEST(FirstFittingPicture, TheFirstThatHoldsTheRoundedValue) {
  const std::string_view pictures[] = {"###.##", "####.##", "#####.#"};
  const struct {
    float v;
    std::string_view picture;
  } cases[] = {{650, "###.##"},       {999.994f, "###.##"}, {999.996f, "####.##"},
               {1014.96f, "####.##"}, {-99.99f, "###.##"},  {-100, "####.##"},
               {12345.6f, "#####.#"}, {1e6f, "#####.#"}};
  for (const auto& c : cases) EXPECT_EQ(first_fitting_picture(pictures, c.v), c.picture) << c.v;
}

// Reading skips leading blanks and tabs and stops at the first character that cannot continue the
// number. E and D, in either case, start an exponent, but one without digits is left out: "2E-" is
// 2. A blank after the sign ends the number before it has begun, so "- 5" is 0.
TEST(TextToNumber, TakesTheLeadingNumericPart) {
  const TextCase cases[] = {
      {"12.50", 12.5f},    {"12,50", 12.0f}, {"-3", -3.0f}, {"  7x", 7.0f},   {"abc", 0.0f},
      {"", 0.0f},          {"   ", 0.0f},    {".5", 0.5f},  {"-.25", -0.25f}, {"+8", 8.0f},
      {"\t4", 4.0f},       {"5.", 5.0f},     {".", 0.0f},   {"-", 0.0f},      {"- 5", 0.0f},
      {"1.5E+07", 1.5e7f}, {"2e", 2.0f},     {"2E-", 2.0f}, {"3D2", 300.0f},  {"1e3x", 1000.0f},
      {"4d-1", 0.4f},      {"1 2", 1.0f},    {"0.1", 0.1f}, {"007", 7.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(text_to_number(c.text), c.value) << '"' << c.text << '"';
}

// The limit also has to hold for 1e400, which is beyond double precision as well.
TEST(TextToNumber, HugeNumbersAreHeldAtTheLargestValue) {
  EXPECT_EQ(text_to_number("1e99"), FLT_MAX);
  EXPECT_EQ(text_to_number("-1e99"), -FLT_MAX);
  EXPECT_EQ(text_to_number("  -1e400x"), -FLT_MAX);
}

// Unlike text_to_number, this read gives no value when the number is too large. Too small is no
// reason to refuse: 1e-50 becomes 0, and so does text without a number.
TEST(TextToSingle, RefusesWhatSinglePrecisionCannotHold) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"1E+40", std::nullopt},
      {"-1e39", std::nullopt},
      {"1e400", std::nullopt},
      {" 3.5E+38", std::nullopt},
      {"3.4E+38", 3.4e38f},
      {"-3.4e38", -3.4e38f},
      {"99999999999999999999", 1e20f},
      {"12.50", 12.5f},
      {"abc", 0.0f},
      {"1e-50", 0.0f},
      {"2e", 2.0f},
      {"1D39", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(text_to_single(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberDigits, ReadsBackAsTheSameValue) {
  const float values[] = {12.34f, 0.07f, 1234.567f, 98765.43f, 3.0e-5f, 7.25e9f, 0.3f, 17.17f};
  // These forms need at most seven digits, so reading them back must give exactly the same float,
  // and the negated value must too.
  for (const float v : values) {
    EXPECT_EQ(text_to_number(number_digits(v)), v) << v;
    EXPECT_EQ(text_to_number(number_digits(-v)), -v) << v;
  }
}

// Sampled single-precision values (their bits in hex) and the forms data
// files hold for them: values of any bits, prices as typed, powers of two
// (their rounding intervals are lopsided) and the edges of the exponent form.
// The forms were written by an earlier way of finding the shortest digits;
// any other way must give the same bytes, since data files hold them.
TEST(NumberDigits, SampledValuesKeepTheirFormsByteForByte) {
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/tests/fixtures/numform/number_digits.txt");
  ASSERT_TRUE(in) << "the fixture of sampled forms is missing";
  int differing = 0;
  int read = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string hex, digits;
    ASSERT_TRUE(fields >> hex >> digits) << line;
    // The hex is the float's bit pattern, not its value, so no decimal reading can disturb the
    // sample: 41480000 is 12.5.
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    ++read;
    if (number_digits(v) == digits) continue;
    // Every difference is counted, but only the first ten are listed, to keep a broad failure
    // readable.
    if (++differing <= 10)
      ADD_FAILURE() << hex << " (" << v << "): " << number_digits(v) << ", not " << digits;
  }
  EXPECT_EQ(differing, 0);
  // Without this an empty fixture would pass, having compared nothing.
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace vt::services
