// vtrega4s charts puts its pictures in place without harm to the folder: its
// temporary files are made under names no one can plant a link under, and a
// picture name held by a folder is found before any picture is replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/charts/settings_file.h"
#include "support/e2e.h"
#include "tests/support/flow.h"

namespace vt::app {
namespace {

class ChartsPicturesInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make_drive('C');
    fx_.write_file("C/FUNDS", testing::data_file({{"UP", testing::prices(12, 10)},
                                                  {"DOWN", testing::prices(12, 30, -1)}}));
    fx_.write_file("VTRSETUP.40", common::charts::format_settings_file(testing::plain_settings()));
    fx_.write_file("pictures/.keep", "");
  }
  // The names in the picture folder other than .keep.
  std::vector<std::string> pictures() const {
    std::vector<std::string> names;
    for (const auto& name : fx_.list("pictures")) {
      if (name != ".keep") names.push_back(name);
    }
    return names;
  }
  e2e::Fixture fx_;
};

TEST_F(ChartsPicturesInPlace, ALinkPlantedInTheFolderIsNotFollowed) {
  fx_.write_file("victim", "my notes\n");
  // Links under the names a picture's temporary file once had.
  for (const char* name : {".01-UP-chart.png.tmp", ".02-DOWN-indicators.png.tmp"}) {
    ASSERT_EQ(
        ::symlink(fx_.path("victim").c_str(), fx_.path(std::string("pictures/") + name).c_str()),
        0);
  }
  const auto r = fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pictures"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx_.read_file("victim"), "my notes\n");
  EXPECT_EQ(pictures(),
            (std::vector<std::string>{".01-UP-chart.png.tmp", ".02-DOWN-indicators.png.tmp",
                                      "01-UP-chart.png", "01-UP-indicators.png",
                                      "02-DOWN-chart.png", "02-DOWN-indicators.png"}))
      << "the four pictures and nothing of the command's own left behind";
}

TEST_F(ChartsPicturesInPlace, AFolderUnderAPictureNameLeavesEveryPictureAsItWas) {
  fx_.write_file("pictures/01-UP-chart.png", "an older picture");
  fx_.write_file("pictures/02-DOWN-indicators.png/.keep", "");
  const auto r = fx_.run_args("vtrega4s", {"charts", "C:FUNDS", "-o", "pictures"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "vtrega4s charts: the picture pictures/02-DOWN-indicators.png cannot be written: a "
            "folder has its name\n");
  EXPECT_EQ(fx_.read_file("pictures/01-UP-chart.png"), "an older picture");
  EXPECT_EQ(pictures(), (std::vector<std::string>{"01-UP-chart.png", "02-DOWN-indicators.png"}))
      << "no picture added and no temporary file left";
}

// A picture that cannot be written: the reason is given, the pictures there
// before are all kept, and nothing of the run is left.
TEST_F(ChartsPicturesInPlace, AFailedRunSaysWhyAndKeepsEveryOldPicture) {
  fx_.write_file("pictures/01-UP-chart.png", "an older picture");
  fx_.write_file("pictures/02-DOWN-chart.png", "another older picture");
  const auto r = fx_.run_args("/usr/bin/prlimit",
                              {"--fsize=3000", VT_VTREGA4S, "charts", "C:FUNDS", "-o", "pictures"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("vtrega4s charts: the picture pictures/", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(" cannot be written: the file would pass the file-size limit\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(fx_.read_file("pictures/01-UP-chart.png"), "an older picture");
  EXPECT_EQ(fx_.read_file("pictures/02-DOWN-chart.png"), "another older picture");
  EXPECT_EQ(pictures(), (std::vector<std::string>{"01-UP-chart.png", "02-DOWN-chart.png"}));
}

}  // namespace
}  // namespace vt::app
