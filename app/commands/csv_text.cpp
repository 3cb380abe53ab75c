// CSV records through libcsv, fed byte by byte so that every field knows the
// line and column it starts at.
#include "app/commands/csv_text.h"

#include <csv.h>

#include "app/commands/command_support.h"

namespace vt::app::commands {

namespace {

// Turns CSV bytes into records whose fields know where they start, and quotes single fields for
// writing. read_csv hands libcsv one byte per call, noting first where a pending field starts;
// on_field copies that position with the text into the Collector, and on_record closes the record.
// Both set ended_something, which tells the loop that the next field's start has to be noted.
// LineCounter only moves forward, so offsets must be asked for in rising order.
struct Position {
  int line = 1;
  int column = 1;
};

// The line and column of every byte offset, as a text editor counts them.
class LineCounter {
 public:
  explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}
  Position at(std::size_t offset) {
    while (done_ < offset && done_ < bytes_.size()) {
      const char c = bytes_[done_];
      const bool line_end =
          c == '\n' || (c == '\r' && (done_ + 1 >= bytes_.size() || bytes_[done_ + 1] != '\n'));
      if (line_end) {
        ++now_.line;
        now_.column = 1;
      } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // UTF-8 continuation bytes add no column: after a two-byte "é" at column 1, the next
        // character is at column 2.
        ++now_.column;
      }
      ++done_;
    }
    return now_;
  }

 private:
  std::string_view bytes_;
  std::size_t done_ = 0;
  Position now_;
};

struct Collector {
  std::vector<CsvRecord> records;
  CsvRecord current;
  Position field_start;
  bool ended_something = false;
};

void on_field(void* text, std::size_t size, void* data) {
  auto* c = static_cast<Collector*>(data);
  CsvField field;
  field.text.assign(static_cast<const char*>(text), size);
  field.line = c->field_start.line;
  field.column = c->field_start.column;
  c->current.push_back(std::move(field));
  c->ended_something = true;
}

void on_record(int, void* data) {
  auto* c = static_cast<Collector*>(data);
  bool blank = true;
  for (const CsvField& field : c->current) blank = blank && field.text.empty();
  if (!blank) c->records.push_back(std::move(c->current));
  // A blank record was not moved away, so without this its empty fields would open the next
  // record.
  c->current.clear();
  c->ended_something = true;
}

}  // namespace

std::vector<CsvRecord> read_csv(std::string_view bytes, const std::string& shown, char delimiter) {
  std::size_t start = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  csv_parser parser;
  // CSV_STRICT makes a stray quote an error, and CSV_STRICT_FINI does the same for a quoted field
  // still open at the end.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    throw CommandFailure{"the CSV reader could not be started for " + shown};
  }
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  Collector collector;
  LineCounter counter(bytes.substr(start));
  const std::string_view text = bytes.substr(start);
  bool field_pending = true;
  // The reason is copied before csv_free, and the parser is freed here because the throw skips the
  // csv_free at the end.
  auto fail = [&](Position p) {
    const std::string reason = csv_strerror(csv_error(&parser));
    csv_free(&parser);
    throw CommandFailure{shown + " is not readable CSV at line " + std::to_string(p.line) +
                         ", column " + std::to_string(p.column) + " (" + reason + ")"};
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // An empty last field (a line ending in a separator) starts where its
    // line ends.
    const bool after_separator = i > 0 && text[i - 1] == delimiter;
    // In "a\r\nb" the CR ends the record and the LF must not pass for the start of b. In "a,\n"
    // the LF follows a separator, so the empty field gets column 3.
    if (field_pending && ((c != '\r' && c != '\n') || after_separator)) {
      collector.field_start = counter.at(i);
      field_pending = false;
    }
    collector.ended_something = false;
    if (csv_parse(&parser, &text[i], 1, on_field, on_record, &collector) != 1) {
      fail(counter.at(i));
    }
    if (collector.ended_something) field_pending = true;
  }
  // A quoted field never closed is reported where it starts.
  if (csv_fini(&parser, on_field, on_record, &collector) != 0) fail(collector.field_start);
  csv_free(&parser);
  // A member of a local is not moved implicitly on return, so without std::move the records would
  // be copied.
  return std::move(collector.records);
}

std::string csv_field(std::string_view text) {
  // libcsv drops blanks around an unquoted field when reading, so only quotes keep them.
  const bool edge_blank = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                            text.back() == ' ' || text.back() == '\t');
  if (!edge_blank && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  // The worst case is all quotes: each is doubled, and two enclose the field. For a"b the buffer
  // has 8 bytes and csv_write returns 6, the length kept.
  std::string out(text.size() * 2 + 2, '\0');
  out.resize(csv_write(out.data(), out.size(), text.data(), text.size()));
  return out;
}

}  // namespace vt::app::commands
