// The record reader under the rules of each file kind: what a data file
// passes over, what a settings file refuses, and where an item stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pricedata/records.h"

namespace vt::common::pricedata {
namespace {

using Fault = Item::Fault;

// The part of an Item that the table of cases compares. Its start and ends_its_line are left out
// here and checked in the test that follows the table.
struct Read {
  std::string text;
  Fault fault;
};

// Reads text items ('t') and number items ('n') in the order given.
std::vector<Read> read(const std::string& bytes, ReadingRules rules, const std::string& kinds) {
  // One reader serves the whole string of kinds, so each item starts where the one before it
  // stopped: for "A"xyz,5 the kinds "tn" give the text A and then the number 5.
  RecordReader reader(bytes, rules);
  std::vector<Read> out;
  for (char kind : kinds) {
    const Item item = kind == 't' ? reader.text() : reader.number();
    out.push_back({item.text, item.fault});
  }
  return out;
}

// EXPECT_EQ on two vectors compares their lengths and then their elements through this operator,
// so an item too many or too few also fails a case.
bool operator==(const Read& a, const Read& b) {
  return a.text == b.text && a.fault == b.fault;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Read.
void PrintTo(const Read& r, std::ostream* os) {
  *os << '"' << r.text << "\" fault " << static_cast<int>(r.fault);
}

TEST(RecordReader, EachFileKindKeepsItsRules) {
  struct Case {
    const char* what;
    ReadingRules rules;
    std::string bytes;
    std::string kinds;
    std::vector<Read> items;
  };
  // Each case needs one letter in kinds for each expected item. The literal with the end-of-file
  // mark is split before its 2 because a hex escape takes in every hex digit that follows it.
  const std::vector<Case> cases = {
      {"data: a tab separates",
       kDataFileRules,
       "3\t25\r\n",
       "nn",
       {{"3", Fault::None}, {"25", Fault::None}}},
      {"settings: a tab is part of the number",
       kSettingsFileRules,
       "3\t25\r\n",
       "n",
       {{"3\t25", Fault::None}}},
      {"data: the end-of-file mark ends the file",
       kDataFileRules,
       "1\x1a"
       "2\r\n",
       "nn",
       {{"1", Fault::None}, {"", Fault::Missing}}},
      {"settings: no end-of-file mark",
       kSettingsFileRules,
       "1,\x1a",
       "nn",
       {{"1", Fault::None}, {"\x1a", Fault::None}}},
      {"data: text after a closing quote is passed over",
       kDataFileRules,
       "\"A\"xyz,5\r\n",
       "tn",
       {{"A", Fault::None}, {"5", Fault::None}}},
      {"settings: text after a closing quote is stray",
       kSettingsFileRules,
       "\"A\"xyz,5\r\n",
       "t",
       {{"A", Fault::StrayText}}},
      {"data: an unclosed quote runs to the line end",
       kDataFileRules,
       "\"AB\r\n5",
       "tn",
       {{"AB", Fault::None}, {"5", Fault::None}}},
      {"settings: an unclosed quote is refused",
       kSettingsFileRules,
       "\"AB\r\n5",
       "t",
       {{"AB", Fault::Unclosed}}},
      {"data: blanks separate numbers",
       kDataFileRules,
       "1 2",
       "nn",
       {{"1", Fault::None}, {"2", Fault::None}}},
      {"settings: a blank between numbers is stray",
       kSettingsFileRules,
       "1 2",
       "n",
       {{"1", Fault::StrayText}}},
      {"both: two commas leave an empty number",
       kSettingsFileRules,
       "1,,2",
       "nnn",
       {{"1", Fault::None}, {"", Fault::Empty}, {"2", Fault::None}}},
      {"both: an unquoted text ends at its comma",
       kDataFileRules,
       "  GROWTH, INC\r\n",
       "tt",
       {{"GROWTH", Fault::None}, {"INC", Fault::None}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.bytes, c.rules, c.kinds), c.items) << c.what;
}

TEST(RecordReader, AnItemKnowsWhetherItEndsItsLine) {
  RecordReader reader("10,04\r\n5 ,\r\n\"A\", 6  \r\n", kDataFileRules);
  EXPECT_FALSE(reader.number().ends_its_line);  // 10, then 04 on the same line
  EXPECT_TRUE(reader.text().ends_its_line);     // 04
  EXPECT_TRUE(reader.number().ends_its_line);   // 5 and a comma at the line end
  EXPECT_FALSE(reader.text().ends_its_line);    // "A", then 6
  const Item six = reader.number();
  EXPECT_TRUE(six.ends_its_line);
  // Lines count from 1, and the item's start is enough to find its line.
  EXPECT_EQ(reader.line_of(six.start), 3);
  EXPECT_TRUE(reader.only_blank_lines_left());
}

TEST(RecordReader, NumberForms) {
  // 1E-50 is accepted although it is too small for a float to hold, while 1E+39 below is refused
  // for lying above the float range.
  for (const char* good : {"1", "-1", "+.5", "1.", "1.5E+07", "2e3", "00.10", "1E-50"}) {
    EXPECT_TRUE(number_value(good).has_value()) << good;
  }
  for (const char* bad :
       {"", ".", "-", "1e", "1.5E+", "0x10", "inf", "nan", "1.2.3", "1E+39", "1,5", "12abc"}) {
    EXPECT_FALSE(number_value(bad).has_value()) << bad;
  }
  // Both values are exact in binary, so plain equality is enough.
  EXPECT_EQ(*number_value(".75"), 0.75f);
  EXPECT_EQ(*number_value("-3.25"), -3.25f);
}

}  // namespace
}  // namespace vt::common::pricedata
