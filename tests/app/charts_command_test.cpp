// vtrega4s charts end to end: each picture the command writes is, index for
// index, the headless snapshot of the same page of the graph run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "services/png_io.h"
#include "support/default_settings.h"
#include "support/e2e.h"

namespace vt::app {
namespace {

// Twelve days of two funds; the second name holds a comma and a blank.
const std::string kFunds =
    "2,12\r\n\"GROWTH\"\r\n10\r\n11\r\n10.5\r\n12\r\n13\r\n12.5\r\n14\r\n13.5\r\n15\r\n16\r\n15."
    "5\r\n"
    "17\r\n\"BONDS, LONG  \"\r\n20\r\n20.5\r\n21\r\n20.5\r\n21\r\n21.5\r\n21\r\n21.5\r\n22\r\n"
    "21.5\r\n22\r\n23\r\n";

// Everything the chart can draw turned on, the index comparison too (with
// INDEX 0: off): moving averages of 3 and 5 days, trend lines of factor 2 on 3
// days, the convergence marks, filter zones of 1 % on 2 days, Williams %R on
// 3 days, relative strength on 4, the group comparison on 4 days.
std::string everything_on(int index_flag = 1) {
  return "\"INDEX\"," + std::to_string(index_flag) +
         ",\"MOVING AVE\",1,3,1,5,\"OVERBOUGHT/SOLD\",0,.8,.2,\"LINEFLAGS\",1,2,3,2,3,"
         "\"CVDVFLAG\",1,\"FILTERZONE\",1,2,1,3,4\r\n"
         "\"OSCFLAG\",1,4,1.5\r\n";
}

// Pixels are palette indices stored row by row, with pixel (x, y) at y * width + x, so they can be
// compared with a snapshot without going through colours.
struct Png {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// A failed read is recorded but does not end the test, since gtest's ASSERT macros cannot be used
// in a function that returns a value. A caller that indexes the pixels must assert the size first.
Png read_png(const std::filesystem::path& path) {
  Png png;
  EXPECT_TRUE(services::read_palette_png(path.string(), png.pixels, png.width, png.height)) << path;
  return png;
}

class ChartsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", kFunds);
    fx_.write_file("VTRSETUP.40", everything_on());
  }
  // The snapshots of both pages of both funds in the graph run, days 3 to 12,
  // with `index_keys` answering the index question.
  void snap_graph_run(const std::string& index_keys) {
    const auto r = fx_.run("vtrega4s", "C3<Enter>FUNDS<Enter><Enter>" + index_keys +
                                           "3<Enter>12<Enter>Y<snap c1>I<snap i1><Enter>"
                                           "Y<snap c2>I<snap i2>");
    ASSERT_EQ(r.status, 3) << r.err;
  }
  void expect_same_as_snapshot(const std::string& picture, const std::string& snap) {
    const Png png = read_png(fx_.path("pics/" + picture));
    const auto s = fx_.load_snapshot(snap);
    EXPECT_EQ(png.width, 640) << picture;
    EXPECT_EQ(png.height, 350) << picture;
    EXPECT_TRUE(png.pixels == s.pixels) << picture << " differs from the snapshot " << snap;
  }
  e2e::Fixture fx_;
};

TEST_F(ChartsCommand, PicturesAreTheSnapshotsOfTheSamePages) {
  snap_graph_run("2<Enter>");
  const auto r = fx_.run_args(
      "vtrega4s", {"charts", "C:FUNDS", "-o", "pics", "--days", "3-12", "--index", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A name is the fund's number in two digits, its name and the page. In "BONDS, LONG  " the comma
  // and the inner blank each become an underscore and the trailing blanks go, which gives
  // BONDS__LONG.
  EXPECT_EQ(fx_.list("pics"), (std::vector<std::string>{
                                  "01-GROWTH-chart.png", "01-GROWTH-indicators.png",
                                  "02-BONDS__LONG-chart.png", "02-BONDS__LONG-indicators.png"}));
  expect_same_as_snapshot("01-GROWTH-chart.png", "c1");
  expect_same_as_snapshot("01-GROWTH-indicators.png", "i1");
  expect_same_as_snapshot("02-BONDS__LONG-chart.png", "c2");
  expect_same_as_snapshot("02-BONDS__LONG-indicators.png", "i2");
}

// The same pixels give the same bytes: the pictures of two runs in other
// processes, from other folders, and the snapshots of the graph run agree
// byte for byte, whatever the memory of each process held before.
TEST_F(ChartsCommand, TheSamePagesGiveTheSameBytesInEveryRun) {
  snap_graph_run("2<Enter>");
  fx_.write_file("elsewhere/deeper/VTRSETUP.40", fx_.read_file("VTRSETUP.40"));
  fx_.write_file("elsewhere/deeper/C/FUNDS", kFunds);
  const std::vector<std::string> args = {"charts", "C:FUNDS", "-o",      "pics",
                                         "--days", "3-12",    "--index", "2"};
  ASSERT_EQ(fx_.run_args("vtrega4s", args).status, 0);
  std::vector<std::string> other = {"charts",  "--drive",    "C=elsewhere/deeper/C",
                                    "C:FUNDS", "-o",         "elsewhere/deeper/pics",
                                    "--days",  "3-12",       "--index",
                                    "2",       "--settings", "elsewhere/deeper/VTRSETUP.40"};
  ASSERT_EQ(fx_.run_args("vtrega4s", other).status, 0);
  const std::vector<std::string> names = fx_.list("pics");
  ASSERT_EQ(names.size(), 4u);
  for (const auto& name : names) {
    EXPECT_EQ(fx_.read_file("pics/" + name), fx_.read_file("elsewhere/deeper/pics/" + name))
        << name;
  }
  // The headless run writes the same pages again into another folder.
  const auto again =
      fx_.run("vtrega4s",
              "C3<Enter>FUNDS<Enter><Enter>2<Enter>3<Enter>12<Enter>Y<snap c1>I<snap "
              "i1><Enter>Y<snap c2>I<snap i2>",
              {"--screens", fx_.path("elsewhere/snaps").string()});
  ASSERT_EQ(again.status, 3) << again.err;
  for (const char* snap : {"c1.png", "i1.png", "c2.png", "i2.png"}) {
    EXPECT_EQ(fx_.read_file(std::string("snaps/") + snap),
              fx_.read_file(std::string("elsewhere/snaps/") + snap))
        << snap;
  }
  EXPECT_EQ(fx_.read_file("pics/01-GROWTH-chart.png"), fx_.read_file("snaps/c1.png"))
      << "the command's picture and the snapshot of the same page";
}

// A picture whose file already holds exactly its bytes is left alone (the
// same file, not a copy renamed over it); the others are replaced.
TEST_F(ChartsCommand, APictureThatHoldsItsBytesAlreadyIsLeftAlone) {
  auto inode = [&](const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(fx_.path("pics/" + name).c_str(), &info), 0) << name;
    return info.st_ino;
  };
  const std::vector<std::string> args = {"charts", "C:FUNDS", "-o", "pics", "--days", "3-12"};
  ASSERT_EQ(fx_.run_args("vtrega4s", args).status, 0);
  const std::string chart = fx_.read_file("pics/01-GROWTH-chart.png");
  const auto chart_inode = inode("01-GROWTH-chart.png");
  const auto indicators_inode = inode("02-BONDS__LONG-indicators.png");
  fx_.write_file("pics/01-GROWTH-indicators.png", "an older picture");
  const auto older_inode = inode("01-GROWTH-indicators.png");

  ASSERT_EQ(fx_.run_args("vtrega4s", args).status, 0);
  EXPECT_EQ(inode("01-GROWTH-chart.png"), chart_inode) << "left alone";
  EXPECT_EQ(inode("02-BONDS__LONG-indicators.png"), indicators_inode) << "left alone";
  EXPECT_EQ(fx_.read_file("pics/01-GROWTH-chart.png"), chart);
  EXPECT_NE(inode("01-GROWTH-indicators.png"), older_inode) << "replaced";
  EXPECT_NE(fx_.read_file("pics/01-GROWTH-indicators.png"), "an older picture");
  EXPECT_EQ(fx_.list("pics").size(), 4u) << "no temporary file left";

  // Other days draw other pages: every picture is replaced.
  ASSERT_EQ(fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pics", "--days", "1-12"}).status,
            0);
  EXPECT_NE(inode("01-GROWTH-chart.png"), chart_inode);
  EXPECT_NE(fx_.read_file("pics/01-GROWTH-chart.png"), chart);
}

// Without --index the index question goes unanswered: no index line, as
// when the settings turn the comparison off.
TEST_F(ChartsCommand, WithoutIndexThereIsNoIndexLine) {
  fx_.write_file("VTRSETUP.40", everything_on(0));
  snap_graph_run("");
  fx_.write_file("VTRSETUP.40", everything_on());
  const auto r =
      fx_.run_args("vtrega4s", {"charts", "FUNDS", "--drive", "C=C", "-o", "pics", "--days=3-12"});
  EXPECT_EQ(r.status, 1) << "FUNDS is a path here, not on drive C";
  ASSERT_EQ(fx_.run_args("vtrega4s", {"charts", "C/FUNDS", "-o", "pics", "--days=3-12"}).status, 0);
  expect_same_as_snapshot("01-GROWTH-chart.png", "c1");
  expect_same_as_snapshot("02-BONDS__LONG-indicators.png", "i2");
}

// --scale N: 640N x 480N, each pixel N wide, each row the snapshot row at
// its height in the 4:3 shape (give or take the one row rounding may move).
TEST_F(ChartsCommand, ScaledPicturesTakeTheFourToThreeShapeByNearestNeighbour) {
  snap_graph_run("1<Enter>");
  for (int n : {1, 3}) {
    const auto r = fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pics", "--days", "3-12",
                                             "--index", "1", "--scale", std::to_string(n)});
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png = read_png(fx_.path("pics/01-GROWTH-chart.png"));
    ASSERT_EQ(png.width, 640 * n);
    ASSERT_EQ(png.height, 480 * n);
    const auto s = fx_.load_snapshot("c1");
    auto row_is = [&](int y, int row) {
      // The caller also tries the rows next to the computed one, which can be -1 at the top or 350
      // at the bottom; those count as no match instead of being read.
      if (row < 0 || row >= 350) return false;
      for (int x = 0; x < png.width; ++x) {
        if (png.pixels[static_cast<std::size_t>(y) * png.width + x] != s.pixel(x / n, row)) {
          return false;
        }
      }
      return true;
    };
    for (int y = 0; y < png.height; ++y) {
      // At scale 1, row 100 of 480 gives 72.9 and so snapshot row 72, with 71 and 73 accepted too.
      // The last row, 479, gives 349.
      const int at = static_cast<int>(y * 350.0 / png.height);
      EXPECT_TRUE(row_is(y, at) || row_is(y, at - 1) || row_is(y, at + 1))
          << "scale " << n << ", row " << y;
    }
  }
}

// Pictures are for others to look at: readable as the umask allows, like
// any file the user makes, not kept to the owner alone.
TEST_F(ChartsCommand, PicturesTakeTheModeTheUmaskAllows) {
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
  for (const auto& c : cases) {
    const mode_t old = ::umask(c.umask);
    const auto r = fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pics"});
    ::umask(old);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& name : fx_.list("pics")) {
      struct stat info {};
      ASSERT_EQ(::stat(fx_.path("pics/" + name).c_str(), &info), 0) << name;
      EXPECT_EQ(info.st_mode & 0777, c.mode) << name << " under the umask 0" << std::oct << c.umask;
    }
    std::filesystem::remove_all(fx_.path("pics"));
  }
}

// Without --settings a missing VTRSETUP.40 is written with the defaults,
// said once on standard error, and the pictures are drawn with them.
TEST_F(ChartsCommand, WithoutASettingsFileTheDefaultsAreWrittenAndDrawn) {
  std::filesystem::remove(fx_.path("VTRSETUP.40"));
  const auto r = fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pics", "--days", "3-12"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx_.read_file("VTRSETUP.40"), testing::kDefaultSettingsFile);
  EXPECT_EQ(r.err, "vtrega4s charts: the settings file VTRSETUP.40 was not in " +
                       std::filesystem::canonical(fx_.root()).string() +
                       "; the default settings are written there\n");
  snap_graph_run("");
  expect_same_as_snapshot("01-GROWTH-chart.png", "c1");
  expect_same_as_snapshot("02-BONDS__LONG-indicators.png", "i2");

  const auto again =
      fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pics", "--days", "3-12"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "") << "the file is there now";
}

TEST_F(ChartsCommand, RefusalsLeaveThePicturesAsTheyWere) {
  fx_.write_file("pics/01-GROWTH-chart.png", "old");
  std::string nine = "1,9\r\n\"A\"\r\n";
  for (int d = 1; d <= 9; ++d) nine += "1\r\n";
  fx_.write_file("C/NINE", nine);
  fx_.write_file("BAD.40", "\"X\",1\r\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"C:FUNDS", "--days", "5-13"},
       1,
       "days 5 to 13 are no range of C:FUNDS, which holds days 1 to 12"},
      {{"C:FUNDS", "--days", "7-7"}, 1, "days 7 to 7 are no range"},
      {{"C:FUNDS", "--days", "0-12"},
       1,
       "days 0 to 12 are no range of C:FUNDS, which holds days 1 to 12"},
      {{"C:FUNDS", "--index", "3"}, 1, "C:FUNDS has no fund 3 for the index line"},
      {{"C:NINE"}, 1, "C:NINE holds 9 days; the charts need at least 10"},
      {{"C:FUNDS", "--settings", "NONE.40"}, 1, "the settings file NONE.40 does not exist"},
      {{"C:FUNDS", "--settings", "BAD.40"}, 1, "BAD.40"},
      {{"C:FUNDS", "--days", "5"}, 2, "--days wants the first and the last day"},
      {{"C:FUNDS", "--days", "a-9"}, 2, "--days wants the first and the last day"},
      {{"C:FUNDS", "--scale", "5"}, 2, "--scale wants 1, 2, 3 or 4"},
      {{"C:FUNDS", "--scale", "0"}, 2, "--scale wants 1, 2, 3 or 4"},
      {{"C:FUNDS", "--index", "0"}, 2, "--index wants a fund number"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"charts", "-o", "pics"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = fx_.run_args("vtrega4s", args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err.rfind("vtrega4s charts: " + c.err, 0), 0u) << r.err;
    EXPECT_EQ(fx_.list("pics"), std::vector<std::string>{"01-GROWTH-chart.png"}) << c.err;
    EXPECT_EQ(fx_.read_file("pics/01-GROWTH-chart.png"), "old");
  }
  EXPECT_EQ(fx_.run_args("vtrega4s", {"charts", "C:FUNDS"}).status, 2) << "no -o DIR";
}

// A file with a calendar: without --dates the pictures are the snapshots as
// ever; with it only the text rows of the day labels (row 2) and of the
// chart's title (row 23) change.
TEST_F(ChartsCommand, DatesTakeThePlaceOfTheDayNumbersOnlyWhenAsked) {
  std::string dates =
      "\x1a"
      "DATES,12\r\n";
  for (int d = 1; d <= 12; ++d) dates += "2026-12-" + std::to_string(10 + d) + "\r\n";
  fx_.write_file("C/FUNDS", kFunds + dates);
  snap_graph_run("2<Enter>");
  const std::vector<std::string> args = {"charts", "C:FUNDS", "-o",      "pics",
                                         "--days", "3-12",    "--index", "2"};
  ASSERT_EQ(fx_.run_args("vtrega4s", args).status, 0);
  expect_same_as_snapshot("01-GROWTH-chart.png", "c1");
  expect_same_as_snapshot("01-GROWTH-indicators.png", "i1");
  std::vector<std::string> with_dates = args;
  with_dates.push_back("--dates");
  const auto r = fx_.run_args("vtrega4s", with_dates);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto text_row = [](int y) { return y / 14 + 1; };
  for (const auto& [picture, snap, rows] :
       std::vector<std::tuple<std::string, std::string, std::set<int>>>{
           {"01-GROWTH-chart.png", "c1", {2, 23}}, {"01-GROWTH-indicators.png", "i1", {2}}}) {
    const Png png = read_png(fx_.path("pics/" + picture));
    const auto s = fx_.load_snapshot(snap);
    std::set<int> changed;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (png.pixels[static_cast<std::size_t>(y) * 640 + x] != s.pixel(x, y)) {
          changed.insert(text_row(y));
        }
      }
    }
    EXPECT_EQ(changed, rows) << picture;
  }
}

// The pictures by themselves, not beside a snapshot: a small chart of one
// fund over 11 days, nothing but the price curve turned on, has its frame,
// ticks and curve at the pixels they take on the screen.
TEST_F(ChartsCommand, ASmallChartHasItsFrameTicksAndCurveAtTheirPixels) {
  fx_.write_file("C/SWINGS",
                 "1,11\r\n\"GROWTH\"\r\n14\r\n12\r\n10\r\n13\r\n16\r\n20\r\n18\r\n17\r\n"
                 "15\r\n19\r\n18\r\n");
  fx_.write_file("PLAIN.40",
                 "\"INDEX\",0,\"MOVING AVE\",0,1,0,1,\"OVERBOUGHT/SOLD\",0,.8,.2,"
                 "\"LINEFLAGS\",0,0,1,0,1,\"CVDVFLAG\",0,\"FILTERZONE\",0,1,1,14,9\r\n"
                 "\"OSCFLAG\",1,9,1.5\r\n");
  const auto r =
      fx_.run_args("vtrega4s", {"charts", "C:SWINGS", "-o", "small", "--settings", "PLAIN.40"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Png chart = read_png(fx_.path("small/01-GROWTH-chart.png"));
  ASSERT_EQ(chart.width, 640);
  ASSERT_EQ(chart.height, 350);
  auto at = [&](const Png& png, int x, int y) { return int{png.pixels[y * 640 + x]}; };
  // The blue frame, the ticks (colour 3) covering its left side every 28
  // pixels up from 290, the first close (14, scale 10 to 20) at y 189.
  for (int y = 35; y <= 290; ++y) {
    const bool tick = (290 - y) % 28 == 0 && y >= 38;
    EXPECT_EQ(at(chart, 60, y), tick ? 3 : y == 189 ? 2 : 1) << "left side y " << y;
    EXPECT_EQ(at(chart, 600, y), 1) << "right side y " << y;
  }
  for (int x = 61; x < 600; ++x) EXPECT_EQ(at(chart, x, 35), 1) << "top side x " << x;
  for (int x = 50; x <= 59; ++x) EXPECT_EQ(at(chart, x, 290), 3) << "lowest tick x " << x;
  EXPECT_EQ(at(chart, 49, 290), 0);
  // The low (day 3) on the bottom side, the high (day 6) 3 pixels below the top.
  EXPECT_EQ(at(chart, 168, 290), 2);
  EXPECT_EQ(at(chart, 330, 38), 2);
  EXPECT_EQ(at(chart, 330, 37), 0);

  // The indicator screen's price band: the same curve squeezed between y 35
  // and 105, its low on the band's base.
  const Png indicators = read_png(fx_.path("small/01-GROWTH-indicators.png"));
  for (int x = 61; x < 600; ++x) EXPECT_EQ(at(indicators, x, 35), 1) << "band top x " << x;
  EXPECT_EQ(at(indicators, 168, 105), 2);
  EXPECT_EQ(at(indicators, 330, 38), 2);
}

}  // namespace
}  // namespace vt::app
