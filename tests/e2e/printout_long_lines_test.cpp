// The summary printout when a heading or a name runs past column 132: the
// printer breaks the text there, and the next column the printout moves to
// is on the line the broken text ended on, as on the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;

std::vector<std::string> split_crlf(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(bytes.substr(start, at - start));
  return out;
}

// A printed line: each text placed at its column (counted from 1).
std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

TEST(PrintoutLongLines, BrokenDateAndNameGoOnRightAfterTheirBreak) {
  Fixture fx;
  // A date of 89 characters: the title starting at column 15 ends on 133.
  const std::string date = "12-24-26" + std::string(81, '.');
  // A hand-edited name of 133 characters: its last one is on the next line.
  const std::string name = std::string(132, 'N') + "Z";
  std::string file = "1,10\r\n\"" + name + "\"\r\n";
  for (int d = 0; d < 10; ++d) file += "2\r\n";
  fx.make_drive('C');
  fx.write_file("C/LONG", file);
  const auto r = fx.run("vtrega4s", "C2<Enter>LONG<Enter>p<Space>" + date + "<Enter><snap done>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_GT(fx.load_snapshot("done").find_row("PRESS <ENTER> TO CONTINUE..."), 0);

  const std::string title = "DAY1 THROUGH DAY 10 (ENDING: " + date + ")";
  ASSERT_EQ(title.size(), 119u);
  const std::vector<std::string> expected = {
      "\x1B\x0F" + placed({{1, "STOCK"}, {15, title.substr(0, 118)}}),
      placed({{1, ")"},
              {86, "%CHANGE"},
              {96, "%CHANGE"},
              {105, "%CHANGE"},
              {114, "%CHANGE"},
              {123, "%CHANGE"}}),
      placed({{1, "FUND"},
              {15, "DAY1"},
              {22, "DAY2"},
              {29, "DAY3"},
              {36, "DAY4"},
              {43, "DAY5"},
              {50, "DAY6"},
              {57, "DAY7"},
              {64, "DAY8"},
              {71, "DAY9"},
              {78, "DAY10"},
              {86, "(1 DAY)"},
              {96, "TOTAL"},
              {105, "DAY1-5"},
              {114, "DAY6-10"},
              {123, "DAY1-10"}}),
      std::string(132, '-'),
      std::string(132, 'N'),
      placed({{1, "Z"},
              {14, "  2.00"},
              {21, "  2.00"},
              {28, "  2.00"},
              {35, "  2.00"},
              {42, "  2.00"},
              {49, "  2.00"},
              {56, "  2.00"},
              {63, "  2.00"},
              {70, "  2.00"},
              {77, "  2.00"},
              {85, "  0.00"},
              {95, "  0.00"},
              {104, "  0.00"},
              {113, "  0.00"},
              {122, "  0.00"}}),
      "\x12",
  };
  const std::string bytes = fx.read_file("LPT1.PRN");
  EXPECT_EQ(split_crlf(bytes), expected) << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n");
}

}  // namespace
