// --data-home end to end: the programs started as the desktop entry starts
// them keep their drives, settings file and printer file in
// $XDG_DATA_HOME/valtrend (or ~/.local/share/valtrend), made on the first
// start and used as it is from then on, whatever the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/default_settings.h"
#include "tests/support/e2e.h"
#include "tests/support/flow.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using e2e::Fixture;

// Sets an environment variable (or unsets it, for null) for the life of
// the object; the programs the test starts inherit it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The line `line` stands whole on standard error.
bool has_line(const std::string& err, const std::string& line) {
  return ("\n" + err).find("\n" + line + "\n") != std::string::npos;
}

TEST(DataHome, MadeOnTheFirstStartThenUsedAsItIs) {
  Fixture fx;
  const std::string xdg = (fx.root() / "xdg").string();
  ScopedVariable data("XDG_DATA_HOME", xdg.c_str());
  const fs::path home = fx.root() / "xdg" / "valtrend";
  const std::string made = "the data folder " + home.string() +
                           " was made, with the drives A to D and the default settings";

  // The first start, from a folder without drives: drive C is the data
  // home's, empty but there.
  auto r = fx.run("vtrega4s", "C1<Enter><snap listing>", {"--data-home"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(has_line(r.err, made)) << r.err;
  auto listing = fx.load_snapshot("listing");
  EXPECT_EQ(listing.text(2, 26, 26), "CURRENT  FILES (DRIVE -C-)") << listing.screen();
  EXPECT_EQ(listing.find_row("PLEASE PLACE THE DATA DISK"), 0) << listing.screen();
  for (const char* drive : {"A", "B", "C", "D"})
    EXPECT_TRUE(fs::is_directory(home / drive)) << drive;
  EXPECT_EQ(e2e::read_host_file(home / "VTRSETUP.40"), testing::kDefaultSettingsFile);
  EXPECT_FALSE(fx.exists("C")) << "nothing is made in the current folder";

  // Later starts: what is there is used as it is; a drive removed stays
  // removed, and nothing is said.
  fs::remove(home / "D");
  fx.write_file("xdg/valtrend/C/TEN", testing::one_fund_file(10, "ONE", 1));
  r = fx.run("vtrega4s", "C1<Enter><snap listing>", {"--data-home"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.err.find("was made"), std::string::npos) << r.err;
  listing = fx.load_snapshot("listing");
  EXPECT_NE(listing.find_row("TEN"), 0) << listing.screen();
  EXPECT_FALSE(fs::exists(home / "D"));

  // A printout goes to the data home's printer file, and the graph run
  // reads the data home's settings.
  r = fx.run("vtrega4s", "C2<Enter>TEN<Enter>p<Space>1-2-3<Enter><snap s>", {"--data-home"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(has_line(r.err, "printed to " + (home / "LPT1.PRN").string())) << r.err;
  EXPECT_FALSE(e2e::read_host_file(home / "LPT1.PRN").empty());
  EXPECT_FALSE(fx.exists("LPT1.PRN"));
  r = fx.run("vtrega4s", "C3<Enter>TEN<Enter><snap settings>", {"--data-home"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.err.find("settings file"), std::string::npos) << r.err;
  EXPECT_EQ(fx.load_snapshot("settings").text(2, 25, 31), "- CURRENT SETTINGS FOR GRAPHS -");
  EXPECT_FALSE(fx.exists("VTRSETUP.40"));
}

TEST(DataHome, TheCommandsUseItAsTheProgramsDo) {
  Fixture fx;
  const std::string xdg = (fx.root() / "xdg").string();
  ScopedVariable data("XDG_DATA_HOME", xdg.c_str());
  const fs::path home = fx.root() / "xdg" / "valtrend";
  std::string rows = "Date,Close\n";
  for (int day = 10; day <= 21; ++day) rows += "2026-02-" + std::to_string(day) + ",5\n";
  fx.write_file("ONE.csv", rows);

  // The first command makes the data home, and its drive names are there.
  auto r = fx.run_args("vtrutils", {"import", "ONE.csv", "-o", "C:FUNDS", "--data-home"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has_line(r.err, "vtrutils import: the data folder " + home.string() +
                                  " was made, with the drives A to D and the default settings"))
      << r.err;
  EXPECT_EQ(e2e::read_host_file(home / "VTRSETUP.40"), testing::kDefaultSettingsFile);
  EXPECT_FALSE(e2e::read_host_file(home / "C/FUNDS").empty());
  r = fx.run_args("vtrutils", {"append", "--data-home", "C:FUNDS", "6", "--date", "2026-02-23"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = fx.run_args("vtrutils", {"dates", "C:FUNDS", "--data-home"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n12 2026-02-21\n13 2026-02-23\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "") << "made once only";

  // The charts read the data home's settings and write where -o says.
  r = fx.run_args("vtrega4s", {"charts", "--data-home", "C:FUNDS", "-o", "DIR"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fx.exists("DIR/01-ONE-chart.png"));
  // A settings file missing from the data home is written there.
  fs::remove(home / "VTRSETUP.40");
  r = fx.run_args("vtrega4s", {"charts", "--data-home", "C:FUNDS", "-o", "DIR"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(home.string()), std::string::npos) << r.err;
  EXPECT_EQ(e2e::read_host_file(home / "VTRSETUP.40"), testing::kDefaultSettingsFile);
  EXPECT_FALSE(fx.exists("VTRSETUP.40"));
  EXPECT_FALSE(fx.exists("C"));

  // --drive still names another folder for its drive.
  fx.write_file("other/FUNDS", testing::one_fund_file(10, "OTHER", 1));
  r = fx.run_args("vtrutils", {"export", "C:FUNDS", "--data-home", "--drive", "C=other"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("DAY,OTHER\r\n", 0), 0u) << r.out;

  ScopedVariable no_home("HOME", nullptr);
  ScopedVariable no_data("XDG_DATA_HOME", nullptr);
  r = fx.run_args("vtrega4s", {"summary", "C:FUNDS", "--data-home"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vtrega4s summary: --data-home wants HOME or XDG_DATA_HOME to name a folder\n");
}

TEST(DataHome, TheHomeFolderServesWhereXdgDataHomeIsNotAnAbsolutePath) {
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative"}) {
    SCOPED_TRACE(xdg ? xdg : "(unset)");
    Fixture fx;
    const std::string me = (fx.root() / "me").string();
    ScopedVariable home_variable("HOME", me.c_str());
    ScopedVariable data("XDG_DATA_HOME", xdg);
    const auto r = fx.run("vtrutils", "1<Enter><snap name>", {"--data-home"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(fs::is_directory(fx.root() / "me/.local/share/valtrend/C"));
    EXPECT_NE(fx.load_snapshot("name").find_row("FILENAME TO BE USED:"), 0)
        << fx.load_snapshot("name").screen();
  }
}

TEST(DataHome, WithoutAFolderToUseTheProgramSaysSoAndEnds) {
  Fixture fx;
  ScopedVariable home_variable("HOME", nullptr);
  ScopedVariable data("XDG_DATA_HOME", nullptr);
  const auto r = fx.run("vtrega4s", "C", {"--data-home"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vtrega4s: --data-home wants HOME or XDG_DATA_HOME to name a folder\n");

  // A file where the data home belongs.
  const std::string xdg = fx.root().string();
  ScopedVariable there("XDG_DATA_HOME", xdg.c_str());
  fx.write_file("valtrend", "a file");
  const auto blocked = fx.run("vtrega4s", "C", {"--data-home"});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.err.find((fx.root() / "valtrend").string()), std::string::npos) << blocked.err;
  EXPECT_EQ(fx.read_file("valtrend"), "a file");
}

}  // namespace
}  // namespace vt
