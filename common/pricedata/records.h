#pragma once
// The record reader of the system's text files (data files and the settings
// file): items separated by commas, blanks or line ends, a text item either
// in double quotes or running to the next comma or line end, numbers in the
// number form of data files. Each file kind states its rules; the reader
// hands back items and where they stand, and the file kind words its own
// faults.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vt::common::pricedata {

// How strictly a file kind separates its items.
struct ReadingRules {
  // A tab separates like a blank.
  bool tab_is_blank = false;
  // Character 26 (Ctrl-Z) marks the end of the file; whatever follows it is
  // not read.
  bool end_of_file_mark = false;
  // A quoted text must close on its own line, and between an item and its
  // comma or line end only blanks may stand. Without it, whatever follows a
  // closing quote up to the separator is passed over, and an item that ends
  // at a blank is followed by the next item on the same line.
  bool separated_items = false;
};

inline constexpr ReadingRules kDataFileRules{true, true, false};
inline constexpr ReadingRules kSettingsFileRules{false, false, true};

// One item as read.
struct Item {
  enum class Fault {
    None,
    Missing,    // the file ended before the item
    Empty,      // a number item with no characters (two commas in a row)
    Unclosed,   // a quoted text without its closing quote on its line
    StrayText,  // text between the item and its separator
  };
  std::string text;
  std::size_t start = 0;  // the offset of its first character in the file
  Fault fault = Fault::None;
  // True when nothing but blanks stands between the item and its line end
  // (or the end of the file): the item is the last one of its line.
  bool ends_its_line = true;
  bool ok() const { return fault == Fault::None; }
};

class RecordReader {
 public:
  RecordReader(std::string_view bytes, ReadingRules rules) : bytes_(bytes), rules_(rules) {}

  // A number item: leading blanks and line ends skipped, the characters up
  // to a blank, a comma or the line end. Its text is not checked here (see
  // number_value).
  Item number();
  // A text item: leading blanks and line ends skipped; a quoted text is the
  // text between the quotes, any other the rest of the line up to its first
  // comma.
  Item text();
  // True when nothing but blanks and line ends is left to read (what
  // follows an end-of-file mark does not count).
  bool only_blank_lines_left();
  // The offset where reading stands.
  std::size_t position() const { return pos_; }

  // The line of an offset, counted from 1 as a text editor counts them: a
  // CR LF pair, a lone LF and a lone CR each end a line.
  int line_of(std::size_t offset) const;
  // The last line that holds anything (0 for an empty file).
  int last_line() const;

 private:
  bool at_end() const;
  bool is_blank(char c) const { return c == ' ' || (rules_.tab_is_blank && c == '\t'); }
  static bool is_line_end(char c) { return c == '\r' || c == '\n'; }
  void skip_blanks();
  void skip_blanks_and_line_ends();
  // Before an item: blanks and line ends skipped, the item's start noted;
  // Missing at the end of the bytes.
  Item start_item();
  // After an item: blanks, then one comma or one line end.
  void end_item(Item& item);

  std::string_view bytes_;
  ReadingRules rules_;
  std::size_t pos_ = 0;
};

// Whether a text is a number in the forms files hold: a sign, digits, a
// point and more digits (at least one digit in all), an exponent of "E" or
// "e", a sign and digits. Hexadecimal, infinity and NaN are no numbers.
bool is_number_form(std::string_view text);
// The single-precision value of a text in number form, by the run time's
// one conversion (services::text_to_single, which typed entries use too);
// empty when the text is not in number form or its value lies beyond single
// precision.
std::optional<float> number_value(std::string_view text);

}  // namespace vt::common::pricedata
