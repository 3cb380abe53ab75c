// The record reader shared by the data files and the settings file.
#include "common/pricedata/records.h"

#include <cmath>
#include <cstdlib>

#include "services/numform.h"

namespace vt::common::pricedata {

// Walks a file's bytes from front to back and hands out one item per call. Each read skips blanks
// and line ends, collects the item's characters, then consumes at most one separator, so the next
// read starts behind it. Faults are noted in the item, not thrown, and the caller words them. Line
// numbers are worked out from offsets on request, without moving the reading position.
bool RecordReader::at_end() const {
  return pos_ >= bytes_.size() || (rules_.end_of_file_mark && bytes_[pos_] == '\x1a');
}

void RecordReader::skip_blanks() {
  while (!at_end() && is_blank(bytes_[pos_])) ++pos_;
}

void RecordReader::skip_blanks_and_line_ends() {
  while (!at_end() && (is_blank(bytes_[pos_]) || is_line_end(bytes_[pos_]))) ++pos_;
}

void RecordReader::end_item(Item& item) {
  skip_blanks();
  if (at_end()) return;
  const char c = bytes_[pos_];
  if (c == ',') {
    ++pos_;
    // Look past the blanks after the comma: is there more on this line?
    std::size_t ahead = pos_;
    while (ahead < bytes_.size() && is_blank(bytes_[ahead])) ++ahead;
    // For "10,04" the look-ahead meets the 0, so the item 10 does not end its line; for "10,"
    // before a line end it does. Only `ahead` moves, and the next item skips the blanks itself.
    item.ends_its_line = ahead >= bytes_.size() || is_line_end(bytes_[ahead]) ||
                         (rules_.end_of_file_mark && bytes_[ahead] == '\x1a');
    return;
  }
  if (c == '\r') {
    ++pos_;
    if (!at_end() && bytes_[pos_] == '\n') ++pos_;
    return;
  }
  if (c == '\n') {
    ++pos_;
    return;
  }
  // Another item follows on the same line.
  item.ends_its_line = false;
  // Without separated items this is no fault: the position already stands on the next item.
  if (rules_.separated_items) item.fault = Item::Fault::StrayText;
}

Item RecordReader::start_item() {
  skip_blanks_and_line_ends();
  Item item;
  item.start = pos_;
  if (at_end()) item.fault = Item::Fault::Missing;
  return item;
}

Item RecordReader::number() {
  Item item = start_item();
  if (item.fault == Item::Fault::Missing) return item;
  while (!at_end() && !is_blank(bytes_[pos_]) && bytes_[pos_] != ',' &&
         !is_line_end(bytes_[pos_])) {
    ++pos_;
  }
  item.text = std::string(bytes_.substr(item.start, pos_ - item.start));
  end_item(item);
  // Leading blanks and line ends are gone by now, so only a comma in first place leaves the text
  // empty. That comma has been consumed, so reading can go on.
  if (item.text.empty()) item.fault = Item::Fault::Empty;
  return item;
}

Item RecordReader::text() {
  Item item = start_item();
  if (item.fault == Item::Fault::Missing) return item;
  if (bytes_[pos_] == '"') {
    ++pos_;
    while (!at_end() && bytes_[pos_] != '"' && !is_line_end(bytes_[pos_])) {
      item.text += bytes_[pos_++];
    }
    const bool closed = !at_end() && bytes_[pos_] == '"';
    if (closed) ++pos_;
    if (rules_.separated_items) {
      if (!closed) {
        item.fault = Item::Fault::Unclosed;
        // Returns before the separator is consumed; the line end stays for the next read to skip.
        return item;
      }
    } else {
      // Whatever follows the closing quote up to the separator is not part
      // of the text.
      while (!at_end() && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
    }
  } else {
    // Blanks do not stop an unquoted text, so inner and trailing ones stay in it.
    while (!at_end() && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) {
      item.text += bytes_[pos_++];
    }
  }
  end_item(item);
  return item;
}

bool RecordReader::only_blank_lines_left() {
  skip_blanks_and_line_ends();
  return at_end();
}

int RecordReader::line_of(std::size_t offset) const {
  int line = 1;
  const std::size_t end = offset < bytes_.size() ? offset : bytes_.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (bytes_[i] == '\n') {
      // In a CR LF pair only the LF counts, so an offset on that LF still belongs to the line it
      // ends.
      ++line;
    } else if (bytes_[i] == '\r' && (i + 1 >= bytes_.size() || bytes_[i + 1] != '\n')) {
      ++line;
    }
  }
  return line;
}

int RecordReader::last_line() const {
  std::size_t end = bytes_.size();
  if (rules_.end_of_file_mark) {
    const std::size_t mark = bytes_.find('\x1a');
    if (mark != std::string_view::npos) end = mark;
  }
  if (end == 0) return 0;
  const int line = line_of(end);
  // After "5" and CR LF, line_of gives 2 for the empty line behind the line end; the last line
  // with content is 1.
  return is_line_end(bytes_[end - 1]) ? line - 1 : line;
}

bool is_number_form(std::string_view text) {
  std::size_t i = 0;
  auto digits_from = [&] {
    int n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
    return n;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = digits_from();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += digits_from();
  }
  // Digits on both sides of the point count together: ".5" and "5." pass, a lone "." does not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits_from() == 0) return false;
  }
  // Leftover characters refuse the text: "12x" stops at index 2 of 3.
  return i == text.size();
}

std::optional<float> number_value(std::string_view text) {
  if (!is_number_form(text)) return std::nullopt;
  return services::text_to_single(text);
}

}  // namespace vt::common::pricedata
