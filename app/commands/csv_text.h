#pragma once
// CSV text for the commands: RFC 4180 records read through libcsv with the
// line and column where each field starts, and fields written back.
#include <string>
#include <string_view>
#include <vector>

namespace vt::app::commands {

struct CsvField {
  std::string text;
  int line = 1;    // counted as a text editor counts them, from 1
  int column = 1;  // in characters, from 1
};

using CsvRecord = std::vector<CsvField>;

// The records of CSV bytes: a UTF-8 byte order mark is passed over, CR LF,
// LF and CR all end a line, and blank lines (and lines of empty fields) are
// left out. Malformed CSV (a stray quote, an unclosed quoted field) throws
// CommandFailure naming `shown` with the line and column. Fields are
// separated by `delimiter`.
std::vector<CsvRecord> read_csv(std::string_view bytes, const std::string& shown,
                                char delimiter = ',');

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote, a
// line end or a leading or trailing blank, else as it is.
std::string csv_field(std::string_view text);

}  // namespace vt::app::commands
