#pragma once
// The tables of cases of the utility program's end-to-end tests: a screen
// checked cell by cell (ScreenCase, TextScreenCase), the files an operation
// leaves on drive C (FileCase) and the utility error recovery (RecoveryCase),
// each with the one routine that plays a case through vtrutils in the
// headless mode and checks it. Each operation's test file holds its rows.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::e2e::utility {

using Files = std::map<std::string, std::string>;

inline std::string lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\r\n";
  return text;
}

// Three funds of four days.
const std::string kFunds = lines({"3,4", "\"ALPHA\"", "10", "11", "12", "13", "\"BETA FUND\"", "20",
                                  "21", "22", "23", "\"GAMMA\"", "5", "5.5", "6", "6.5"});
const std::string kFour = kFunds;

inline std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

inline std::string times(int count, char c) {
  return std::string(static_cast<std::size_t>(count), c);
}

// Ten funds without days.
inline std::string full_file() {
  std::string text = "10,0\r\n";
  for (int f = 1; f <= 10; ++f) text += "\"F" + std::to_string(f) + "\"\r\n";
  return text;
}

// One fund named `name` whose price on day d is d, for `days` days.
inline std::string rising(const std::string& name, int days) {
  std::vector<std::string> items = {"1," + std::to_string(days), "\"" + name + "\""};
  for (int d = 1; d <= days; ++d) items.push_back(std::to_string(d));
  return lines(items);
}

inline std::string funds_without_days(int count) {
  std::vector<std::string> items = {std::to_string(count) + ",0"};
  for (int f = 1; f <= count; ++f) items.push_back("\"F" + std::to_string(f) + "\"");
  return lines(items);
}

// A four-fund file of 25 days, every price written as the writer writes it.
// Four funds of 25 days, every price written as the writer writes it.
inline std::string four_by_25() {
  std::vector<std::string> items = {"4,25"};
  const char* names[] = {"GROWTH", "INCOME", "BALANCED", "INDEX"};
  for (int f = 0; f < 4; ++f) {
    items.push_back(std::string("\"") + names[f] + "\"");
    for (int d = 1; d <= 25; ++d) {
      const int cents = (f + 1) * 1000 + d * 25;  // e.g. 10.25, 10.5, 10.75, 11
      std::string text = std::to_string(cents / 100);
      const int rest = cents % 100;
      if (rest != 0)
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                               : (rest < 10 ? ".0" : ".") + std::to_string(rest);
      items.push_back(text);
    }
  }
  return lines(items);
}

// `text` (code page 437 bytes) at row, col, every cell of it in fg on bg,
// blinking or not. fg -1 leaves the colours unchecked.
struct Cells {
  int row;
  int col;
  std::string text;
  int fg;
  int bg = 0;
  bool blink = false;
};

inline void expect_cells(const Snapshot& s, const std::vector<Cells>& cells,
                         const std::string& label) {
  for (const Cells& c : cells) {
    EXPECT_EQ(s.text(c.row, c.col, static_cast<int>(c.text.size())), c.text)
        << label << " row " << c.row << " col " << c.col << "\n"
        << s.screen();
    if (c.fg < 0) continue;
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      const int col = c.col + i;
      EXPECT_EQ(s.fg(c.row, col), c.fg) << label << " row " << c.row << " col " << col;
      EXPECT_EQ(s.bg(c.row, col), c.bg) << label << " row " << c.row << " col " << col;
      EXPECT_EQ(s.blink(c.row, col), c.blink) << label << " row " << c.row << " col " << col;
    }
  }
}

// The file prompt comes on row 8 under the listing of the files of drive C,
// all on one line (frame rows 1-3, the listing rows 4-6, the bottom border row 7).
inline std::vector<Cells> listing_frame() {
  return {{1, 22, "\xC9" + times(34, '\xCD') + "\xBB", 11},
          {2, 26, "CURRENT  FILES (DRIVE -C-)", 11},
          {7, 1, "\xC0" + times(77, '\xC4') + "\xD9", 11}};
}

inline std::vector<Cells> with_frame(std::vector<Cells> cells) {
  for (Cells& c : listing_frame()) cells.push_back(std::move(c));
  return cells;
}

struct ScreenCase {
  const char* name;
  const char* script;  // the snapshot "s" is taken at the screen to check
  std::vector<Cells> cells;
};

inline void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// The utility error recovery as the user meets it: the message under the
// listing (a bell's empty line before it) or the disk message, and the
// prompt the operation resumes at.
struct RecoveryCase {
  const char* name;
  bool drive;          // drive C has its folder (else it has no disk)
  const char* script;  // the snapshot "s" is taken where the recovery leaves the user
  std::vector<Cells> cells;
};

inline void PrintTo(const RecoveryCase& c, std::ostream* os) {
  *os << c.name;
}

struct Text {
  int row;
  int col;
  std::string text;
  std::string attr = "";  // the attribute of every cell when given
};

struct TextScreenCase {
  const char* name;
  Files before;
  const char* program;
  const char* script;  // the snapshot "s" is the screen to check
  std::vector<Text> texts;
  std::vector<std::string> absent = {};  // texts on no row of "s"
};

inline void PrintTo(const TextScreenCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kBar = "47.";
const std::string kPlain = "f1.";

struct FileCase {
  const char* name;
  Files before;              // the files of drive C
  const char* script;        // played until the keys run out
  Files after;               // every file of drive C afterwards
  bool ends_at_menu = true;  // the keys run out at the utility menu
};

inline void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

// Plays the case's script through vtrutils with drive C holding FUNDS (three
// funds of four days) and FULL (ten funds without days) and checks the
// snapshot "s" cell by cell.
inline void expect_screen(const ScreenCase& c) {
  Fixture fx;
  fx.make_drive('C');
  fx.write_file("C/FUNDS", kFunds);
  fx.write_file("C/FULL", full_file());
  const auto r = fx.run("vtrutils", c.script);
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  expect_cells(s, c.cells, c.name);
}

// The same for a case with its own files, program and texts.
inline void expect_text_screen(const TextScreenCase& c) {
  Fixture fx;
  fx.make_drive('C');
  for (const auto& [name, bytes] : c.before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run(c.program, c.script);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  for (const Text& t : c.texts) {
    EXPECT_EQ(s.text(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << "row " << t.row << " col " << t.col << "\n"
        << s.screen();
    if (t.attr.empty()) continue;
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i)
      EXPECT_EQ(s.attr(t.row, t.col + i), t.attr) << "row " << t.row << " col " << t.col + i;
  }
  for (const std::string& text : c.absent)
    EXPECT_EQ(s.find_row(text), 0) << text << "\n" << s.screen();
}

// Plays the case and compares every file of drive C afterwards.
inline void expect_files(const FileCase& c) {
  Fixture fx;
  fx.make_drive('C');
  for (const auto& [name, bytes] : c.before) fx.write_file("C/" + name, bytes);
  const auto r = fx.run("vtrutils", c.script);
  EXPECT_EQ(r.status, 3) << r.err;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : c.after) {
    names.push_back(name);
    EXPECT_EQ(fx.read_file("C/" + name), bytes) << name;
  }
  EXPECT_EQ(fx.list("C"), names);
  // Every operation ends at the utility menu with the bar on option 7.
  if (!c.ends_at_menu) return;
  const auto end = fx.load_snapshot("end");
  EXPECT_EQ(end.text(6, 30, 22), "DATA FILE UTILITY MENU") << end.screen();
  EXPECT_EQ(end.bg(16, 15), 7);
}

// Plays a recovery case (drive C with FUNDS, or no disk) and checks the
// screen and that nothing but a file saved on purpose is written.
inline void expect_recovery(const RecoveryCase& c) {
  Fixture fx;
  if (c.drive) {
    fx.make_drive('C');
    fx.write_file("C/FUNDS", kFunds);
  }
  const auto r = fx.run("vtrutils", c.script);
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("s");
  ASSERT_TRUE(s.exists);
  expect_cells(s, c.cells, c.name);
  if (c.drive) {
    // Nothing but a file saved on purpose is written.
    std::vector<std::string> files = fx.list("C");
    std::erase(files, "NEWF");
    EXPECT_EQ(files, std::vector<std::string>{"FUNDS"});
    EXPECT_EQ(fx.read_file("C/FUNDS"), kFunds);
  }
}

}  // namespace vt::e2e::utility
