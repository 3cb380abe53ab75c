// The utility program end to end: vtrutils (or vtrega4s, option 4) in the
// headless mode on a key script, against a small fixture drive; the files are
// checked byte for byte afterwards and the screens through their snapshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it stands, which the byte comparisons need. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a folder of its own with drive C, the key script, the snapshots and the
// program's output. A test puts its files, calls play, and then reads files and snapshots, which
// exist only once play has returned.
class UtilityHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the path, so tests running side by side do not share a folder.
    root_ = fs::temp_directory_path() / (std::string("vt_e2e_utility_") + info->name());
    // A failed test leaves its folder behind, and its old files and snapshots must not be taken
    // for results of this run.
    fs::remove_all(root_);
    fs::create_directories(root_ / "C");
    fs::create_directories(root_ / "snaps");
  }
  void TearDown() override {
    // After a failure the folder stays, so the screens and out.txt can be looked at.
    if (!HasFailure()) fs::remove_all(root_);
  }

  void put(const std::string& name, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the program starts.
    std::ofstream(root_ / "C" / name, std::ios::binary) << bytes;
  }
  std::string file(const std::string& name) { return slurp(root_ / "C" / name); }

  // Runs `program` on the key script; returns its exit status.
  int play(const std::string& script, const char* program = VT_VTRUTILS,
           const std::string& drive_c = "") {
    std::ofstream(root_ / "keys.txt", std::ios::binary) << script;
    // The names keys.txt, snaps and out.txt are relative, so they depend on the cd before them;
    // the && keeps the program from starting elsewhere if that fails. The quotes hold paths with
    // spaces together.
    const std::string command = std::string("cd '") + root_.string() + "' && '" + program +
                                "' --headless --keys keys.txt --screens snaps --drive C='" +
                                (drive_c.empty() ? (root_ / "C").string() : drive_c) +
                                "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code itself, so the code has to be taken out of
    // it. A shell that did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The 25 lines of a snapshot's text.
  std::vector<std::string> lines(const std::string& snap) {
    std::vector<std::string> rows;
    std::istringstream in(slurp(root_ / "snaps" / (snap + ".txt")));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  // The attribute cells of a snapshot: three characters per cell.
  std::string attr(const std::string& snap, int row, int col) {
    // Row and column count from 1. Column 15 starts at character 14 * 3 = 42 of the line; a line
    // shorter than that makes substr throw, which fails the test.
    std::istringstream in(slurp(root_ / "snaps" / (snap + ".attr")));
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    return line.substr(static_cast<std::size_t>(col - 1) * 3, 3);
  }
  // True when the ASCII `text` stands at row, col (the snapshot's text is
  // UTF-8, so its lines are decoded to one character per column first).
  bool shows(const std::string& snap, int row, int col, const std::string& text) {
    const auto rows = lines(snap);
    // A missing snapshot has no rows, so it counts as text not shown and is never indexed.
    if (static_cast<int>(rows.size()) < row) return false;
    const std::u32string cells = decode(rows[row - 1]);
    const std::u32string wanted(text.begin(), text.end());
    // compare stops at the end of the row, so a text that would run past it is unequal.
    return cells.compare(col - 1, wanted.size(), wanted) == 0;
  }
  static std::u32string decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto byte = static_cast<unsigned char>(utf8[i]);
      // The lead byte tells how many bytes follow: none below 0x80, then one, two or three.
      const int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
      // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
      // more bytes. E2 95 90 starts with 2, becomes 0x95 and ends as 0x2550, a double line of a
      // frame.
      char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
      for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
        c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      }
      out.push_back(c);
      i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
  }
  // Returns the row counted from 1, or 0 when no row holds the text. It searches the undecoded
  // bytes, which is enough for a row but would not give a column.
  int find_row(const std::string& snap, const std::string& text) {
    const auto rows = lines(snap);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].find(text) != std::string::npos) return static_cast<int>(r) + 1;
    }
    return 0;
  }
  std::string screen(const std::string& snap) {
    std::string all;
    for (const auto& row : lines(snap)) all += row + "\n";
    return all;
  }

  fs::path root_;
};

// Digit 9 is past the seven options and wraps to option 1 on row 10; Up from there wraps back to
// option 7 on row 16. The first two characters of a cell are its text and background colours, so
// 47 marks the bar and f1 a plain option.
TEST_F(UtilityHeadless, MenuScreenAndBar) {
  EXPECT_EQ(play("<snap menu>9<snap nine><Up><snap up>"), 3);
  EXPECT_TRUE(shows("menu", 6, 30, "DATA FILE UTILITY MENU")) << screen("menu");
  EXPECT_TRUE(shows("menu", 16, 15, " 7.) RETURN TO MAIN MENU                          "));
  EXPECT_EQ(attr("menu", 16, 15), "47.");
  EXPECT_EQ(attr("menu", 10, 15), "f1.");
  EXPECT_EQ(attr("menu", 20, 13), "f4.");
  EXPECT_EQ(attr("nine", 10, 15), "47.");
  EXPECT_EQ(attr("nine", 16, 15), "f1.");
  EXPECT_EQ(attr("up", 16, 15), "47.");
}

TEST_F(UtilityHeadless, CreateAFileWithTwoFunds) {
  // The counts 0, -3 and 11 are refused before 2 is taken, and the empty first name is asked for
  // again. SAMPLE GROWTH is exactly the 13 characters that are kept.
  EXPECT_EQ(play("1<Enter>NEWFILE<Enter>0<Enter>-3<Enter>11<Enter>2<Enter><Enter>"
                 "SAMPLE GROWTH FUND<Enter>XYZ<Enter><snap saved><Enter><snap menu>"),
            3);
  EXPECT_EQ(file("NEWFILE"), "2,0\r\n\"SAMPLE GROWTH\"\r\n\"XYZ\"\r\n");
  EXPECT_NE(find_row("saved", "NOW SAVING FILE: NEWFILE"), 0) << screen("saved");
  EXPECT_TRUE(shows("saved", 23, 10, "PRESS <ENTER> TO CONTINUE..."));
  EXPECT_TRUE(shows("menu", 6, 30, "DATA FILE UTILITY MENU"));
}

TEST_F(UtilityHeadless, CorrectDay3OfFund2) {
  put("FUNDS", "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n22\r\n23\r\n");
  // Y ends the changes to fund 2 and N saves, so the snapshot between them shows the question just
  // before the file is written.
  EXPECT_EQ(play("2<Enter>FUNDS<Enter>2<Enter>3<Enter>21.5<Enter>Y<snap more>N"), 3);
  EXPECT_EQ(file("FUNDS"),
            "2,4\r\n\"A\"\r\n10\r\n11\r\n12\r\n13\r\n\"B\"\r\n20\r\n21\r\n21.5\r\n23\r\n");
  EXPECT_TRUE(shows("more", 1, 1, "ANY MORE FUNDS TO CHANGE? <Y/N>")) << screen("more");
}

TEST_F(UtilityHeadless, AddTwiceInOneRunAndDelete) {
  put("F7", "1,7\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  put("F3", "1,3\r\n\"A\"\r\n5\r\n6\r\n7\r\n");
  // The placeholder series carries on between files: F7 uses seven values and ends at 1.1, so BETA
  // in F3 starts at 1.2. Deleting fund 1 then leaves BETA alone in F3.
  EXPECT_EQ(play("5<Enter>F7<Enter>ALPHA<Enter>Y5<Enter>F3<Enter>BETA<Enter>Y"
                 "6<Enter>F3<Enter>1<Enter>Y"),
            3);
  EXPECT_EQ(file("F7"),
            "2,7\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\"ALPHA\"\r\n1\r\n1.1\r\n1.2\r\n"
            "1.3\r\n1.4\r\n1.5\r\n1.1\r\n");
  EXPECT_EQ(file("F3"), "1,3\r\n\"BETA\"\r\n1.2\r\n1.3\r\n1.4\r\n");
}

TEST_F(UtilityHeadless, MissingFileAndMissingDrive) {
  EXPECT_EQ(play("2<Enter>NOPE<Enter><snap missing>"), 3);
  const int row = find_row("missing", "FILE DOES NOT EXIST, PLEASE RE-ENTER...");
  // Has to stop the test, because the next check counts from this row.
  ASSERT_NE(row, 0) << screen("missing");
  EXPECT_TRUE(shows("missing", row + 1, 1, "ENTER FILE YOU WISH TO EDIT"));

  EXPECT_EQ(play("5<Enter><snap disk>", VT_VTRUTILS, (root_ / "no-such-folder").string()), 3);
  EXPECT_NE(find_row("disk", "PLACE THE DATA DISK IN DRIVE-C-THEN PRESS <ENTER> TO CONTINUE...? "),
            0)
      << screen("disk");
}

TEST_F(UtilityHeadless, ThroughTheMainProgramAndBack) {
  // Drive question, option 4, a new file, option 7: the main program comes
  // back without asking for the drive again.
  EXPECT_EQ(play("C4<Enter><snap utils>1<Enter>VIA<Enter>1<Enter>ONE<Enter><Enter><Enter>"
                 "<snap back>",
                 VT_VTREGA4S),
            3);
  EXPECT_TRUE(shows("utils", 4, 30, "ValtrendEGA Version 4.2s")) << screen("utils");
  EXPECT_EQ(file("VIA"), "1,0\r\n\"ONE\"\r\n");
  EXPECT_EQ(find_row("back", "WHICH DRIVE"), 0) << screen("back");
  EXPECT_EQ(find_row("back", "DATA FILE UTILITY MENU"), 0) << screen("back");
  // Also proves that the snapshot has content, which the two checks for absent texts above cannot
  // do.
  EXPECT_NE(find_row("back", "M A I N   M E N U"), 0) << screen("back");
}

}  // namespace
