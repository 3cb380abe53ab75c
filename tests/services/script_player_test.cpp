// The script stepper both front-ends play their key scripts with: snapshots
// show the screen when the program reads the key after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/display.h"
#include "services/script.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

std::string first_line(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line.substr(0, line.find(' '));
}

TEST(ScriptPlayer, SnapshotsAreWrittenWhenTheKeyAfterThemIsTaken) {
  e2e::Fixture fx;
  const std::string folder = fx.path("snaps").string();
  ScriptPlayer player(parse_script("<snap one>a<snap two><snap three>b<snap last>"), folder);
  Display display;
  display.print("FIRST");
  EXPECT_EQ(player.next_key(display), (Key{'a', 0}));
  EXPECT_EQ(first_line(fx.path("snaps/one.txt")), "FIRST");
  EXPECT_FALSE(std::filesystem::exists(fx.path("snaps/two.txt")));

  display.cls();
  display.print("SECOND");
  EXPECT_EQ(player.next_key(display), (Key{'b', 0}));
  EXPECT_EQ(first_line(fx.path("snaps/two.txt")), "SECOND");
  EXPECT_EQ(first_line(fx.path("snaps/three.txt")), "SECOND");
  EXPECT_FALSE(player.finished());

  display.cls();
  display.print("THIRD");
  player.write_due_snapshots(display);  // the program ended
  EXPECT_EQ(first_line(fx.path("snaps/last.txt")), "THIRD");
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(player.next_key(display), std::nullopt);
}

TEST(DisplayBell, TheBellLineSoundsOnceAndEndsTheLine) {
  struct Case {
    const char* what;
    int col;     // where the text starts on row 3
    int length;  // of the text before the bell
    int row_after;
  };
  // A line that filled column 80 has already moved on: no empty row.
  for (const Case& c :
       {Case{"short line", 1, 5, 4}, Case{"full line", 1, 80, 4}, Case{"empty line", 1, 0, 4}}) {
    Display display;
    int bells = 0;
    display.set_bell_handler([&] { ++bells; });
    display.locate(3, c.col);
    display.print(std::string(static_cast<std::size_t>(c.length), 'x'));
    display.bell_line();
    EXPECT_EQ(bells, 1) << c.what;
    EXPECT_EQ(display.row(), c.row_after) << c.what;
    EXPECT_EQ(display.col(), 1) << c.what;
    EXPECT_EQ(display.cell(3, c.length < 80 ? c.length + 1 : 80).ch, c.length == 80 ? 'x' : ' ')
        << c.what << ": the bell takes no cell";
  }
}

}  // namespace
}  // namespace vt::services
