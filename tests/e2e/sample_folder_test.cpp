// The sample folder: vtr_sample makes drive C with two data files and the
// settings file, never writing over a file that is there, and the main
// program runs on it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;

// The tool is looked for beside the main program: the last part of the path in VT_VTREGA4S is cut
// off and vtr_sample put in its place, so both programs have to be built into one folder.
std::string sample_tool() {
  return (std::filesystem::path(VT_VTREGA4S).parent_path() / "vtr_sample").string();
}

class SampleFolder : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a build without the tool gives
  // skipped tests and not failed ones.
  void SetUp() override {
    if (!std::filesystem::exists(sample_tool())) GTEST_SKIP() << "vtr_sample is not built";
  }
  Fixture fx;
};

TEST_F(SampleFolder, MakesTwoDataFilesAndTheSettings) {
  const auto r = fx.run_args(sample_tool(), {fx.root().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  struct Expect {
    const char* file;
    int funds;
    int days;
  };
  for (const Expect& e : {Expect{"C/FUNDS", 10, 130}, Expect{"C/NEWFUND", 3, 12}}) {
    const std::string bytes = fx.read_file(e.file);
    vt::common::pricedata::PriceTable t;
    vt::common::pricedata::parse_data_file(bytes, e.file, t);
    EXPECT_EQ(t.funds(), e.funds) << e.file;
    EXPECT_EQ(t.days(), e.days) << e.file;
    // Written in the layout the ordinary save writes: it reads back the same.
    EXPECT_EQ(vt::common::pricedata::format_data_file(t, 13), bytes) << e.file;
    // Funds and days both count from 1, and at() takes the day before the fund.
    for (int f = 1; f <= t.funds(); ++f) {
      EXPECT_FALSE(t.names[f].empty());
      EXPECT_LE(t.names[f].size(), 13u);
      for (int d = 1; d <= t.days(); ++d) {
        const float p = t.at(d, f);
        ASSERT_GT(p, 0.0f) << e.file << " " << f << "/" << d;
        // A price is a float, so a hundred times it is only nearly whole: 12.34 gives about 1234
        // and passes, while 12.345 gives about 1234.5 and is half a cent away from the nearest
        // whole number.
        EXPECT_NEAR(p * 100, std::round(p * 100), 0.01) << "not cents: " << p;
      }
    }
  }
  const auto settings =
      vt::common::charts::parse_settings_file(fx.read_file("VTRSETUP.40"), "VTRSETUP.40");
  EXPECT_EQ(settings.oscillator_flag, 1);
  EXPECT_GE(settings.group_days, 4);
  EXPECT_GE(settings.dampening_factor, 1.5f);
  EXPECT_LE(settings.dampening_factor, 4);
  EXPECT_GE(settings.relative_strength_days, 2);
  EXPECT_GT(settings.williams_days, 0);
  EXPECT_GE(settings.first_average_days, 1);
  EXPECT_GE(settings.second_average_days, 1);
}

TEST_F(SampleFolder, TheSameEveryTimeAndNeverWritesOverAFile) {
  ASSERT_EQ(fx.run_args(sample_tool(), {fx.root().string()}).status, 0);
  const std::string funds = fx.read_file("C/FUNDS");
  const std::string settings = fx.read_file("VTRSETUP.40");
  // The second run meets three situations: NEWFUND with contents the tool would not write itself,
  // FUNDS gone, and the settings file untouched. NEWFUND is the one that shows nothing is written
  // over, and FUNDS shows that a missing file comes back with the same bytes.
  fx.write_file("C/NEWFUND", "1,0\r\n\"MINE\"\r\n");
  std::filesystem::remove(fx.path("C/FUNDS"));
  ASSERT_EQ(fx.run_args(sample_tool(), {fx.root().string()}).status, 0);
  EXPECT_EQ(fx.read_file("C/FUNDS"), funds);
  EXPECT_EQ(fx.read_file("VTRSETUP.40"), settings);
  EXPECT_EQ(fx.read_file("C/NEWFUND"), "1,0\r\n\"MINE\"\r\n");
}

TEST_F(SampleFolder, TheMainProgramSummarisesTheSampleFile) {
  ASSERT_EQ(fx.run_args(sample_tool(), {fx.root().string()}).status, 0);
  const auto r = fx.run("vtrega4s", "C2<Enter>FUNDS<Enter><snap summary>");
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("summary");
  // find_row answers 0 when the text is nowhere on the screen, as rows count from 1.
  EXPECT_NE(s.find_row("LAGGARD"), 0) << s.screen();
}

}  // namespace
