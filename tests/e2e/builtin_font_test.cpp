// The font: built into the programs, so they draw their text where no
// console font is installed; --font puts another in its place, and one that
// cannot be read ends the run with one sentence and status 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::e2e {
namespace {

// The drive question stands on row 24 of the first screen.
constexpr int kQuestionRow = 24;

// How many pixels of the cell at row, col show its foreground.
int lit_pixels(const Snapshot& s, int row, int col) {
  int lit = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      lit += s.pixel((col - 1) * 8 + x, (row - 1) * 14 + y) == s.fg(row, col);
    }
  }
  return lit;
}

// A version-1 PSF font of 256 glyphs in code page 437 order: 'A' a full
// block, everything else blank.
std::string block_a_font() {
  std::string font = {'\x36', '\x04', '\x00', '\x0e'};
  for (int ch = 0; ch < 256; ++ch) font += std::string(14, ch == 'A' ? '\xff' : '\0');
  return font;
}

TEST(BuiltInFont, TheFirstScreenHasItsLettersWithoutAConsoleFontInstalled) {
  Fixture fx;
  fx.write_file("keys.txt", "<snap start>");
  // A private mount hides the installed console fonts from this run only.
  const RunResult r =
      fx.run_args("/usr/bin/unshare",
                  {"-m", "sh", "-c",
                   "mount -t tmpfs none /usr/share/consolefonts 2>/dev/null || exit 99; "
                   "[ -e /usr/share/consolefonts/Uni2-VGA14.psf.gz ] && exit 98; exec \"$@\"",
                   "sh", VT_VTREGA4S, "--headless", "--keys", "keys.txt", "--screens", "snaps"});
  if (r.status == 99 || r.status == 127 || r.err.find("unshare") != std::string::npos) {
    GTEST_SKIP() << "no private mount here: " << r.err;
  }
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("start");
  const int col = static_cast<int>(s.row(kQuestionRow).find("WHICH DRIVE")) + 1;
  ASSERT_GT(col, 0) << s.screen();
  for (int i = 0; i < 5; ++i) {  // W H I C H
    EXPECT_GT(lit_pixels(s, kQuestionRow, col + i), 10) << "letter " << i << " is drawn";
  }
}

TEST(FontOption, AnotherFontDrawsTheText) {
  Fixture fx;
  fx.write_file("block-a.psf", block_a_font());
  const RunResult r = fx.run("vtrega4s", "<snap start>", {"--font", "block-a.psf"});
  ASSERT_EQ(r.status, 3) << r.err;
  const Snapshot s = fx.load_snapshot("start");
  const std::string row = s.row(kQuestionRow);
  const int a = static_cast<int>(row.find("DATA")) + 2;  // the first A of DATA
  const int d = a - 1;
  ASSERT_GT(d, 0) << s.screen();
  EXPECT_EQ(lit_pixels(s, kQuestionRow, a), 8 * 14) << "A is the font's full block";
  EXPECT_EQ(lit_pixels(s, kQuestionRow, d), 0) << "D has no picture in that font";
}

TEST(FontOption, AFontThatCannotBeReadIsOneSentenceAndStatus1) {
  struct Case {
    const char* what;
    const char* font;
    const char* named;  // the file the sentence names
  };
  const std::vector<Case> cases = {
      {"not a font", "notes.txt", "notes.txt"},
      {"a font cut short", "short.psf", "short.psf"},
      {"a folder without the console font", "fonts", "fonts/Uni2-VGA14.psf.gz"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.write_file("notes.txt", "these are my notes\n");
    fx.write_file("short.psf", block_a_font().substr(0, 200));
    fx.write_file("fonts/readme", "no font here\n");
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      const RunResult r = fx.run(program, "<snap start>", {"--font", c.font});
      EXPECT_EQ(r.status, 1) << c.what << ", " << program;
      ASSERT_FALSE(r.err.empty()) << c.what;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": one line: " << r.err;
      EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
      EXPECT_FALSE(fx.exists("snaps/start.txt")) << c.what << ": the program did not start";
    }
  }
}

}  // namespace
}  // namespace vt::e2e
