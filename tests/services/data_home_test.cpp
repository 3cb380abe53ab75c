/*
 * Checks how the data folder is chosen and how it is first made. The choice is tested on plain
 * strings, so no environment variable has to be set. The making runs on disk inside a fixture
 * folder, with a callback that fills the new folder. Its result tells a first run, which makes the
 * folder, from a later one, which must change nothing.
 */
#include "services/data_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

TEST(DataHomeFolder, FollowsTheXdgRulesWithTheHomeFolderAsTheFallback) {
  const struct {
    // Null stands for an unset variable, and an empty string must give the same result.
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/data", "/home/me", "/data/valtrend"},
      {nullptr, "/home/me", "/home/me/.local/share/valtrend"},
      {"", "/home/me", "/home/me/.local/share/valtrend"},
      {"relative/data", "/home/me", "/home/me/.local/share/valtrend"},  // not absolute: ignored
      {"/data", nullptr, "/data/valtrend"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    // A null pointer may not be streamed as text, hence "(unset)".
    EXPECT_EQ(data_home_folder(c.xdg, c.home).string(), c.folder)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

// The names in a folder, sorted, hidden ones too.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so comparing whole lists needs the sort.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MakeDataHome, MadeOnceWithTheFourDrivesAndWhatTheFillWritesThenUsedAsItIs) {
  e2e::Fixture fx;
  const fs::path home = fx.root() / "share" / "valtrend";  // "share" made too
  int fills = 0;
  auto fill = [&](const fs::path& folder) {
    ++fills;
    std::ofstream(folder / "VTRSETUP.40") << "settings";
  };
  EXPECT_TRUE(make_data_home(home, fill));
  EXPECT_EQ(names_in(home), (std::vector<std::string>{"A", "B", "C", "D", "VTRSETUP.40"}));
  EXPECT_EQ(fx.read_file("share/valtrend/VTRSETUP.40"), "settings");
  EXPECT_EQ(names_in(fx.root() / "share"), std::vector<std::string>{"valtrend"})
      << "nothing is left beside it";

  // A drive the person removed stays removed; the fill does not run again.
  fs::remove(home / "D");
  // With the settings gone too, a second fill would show both in the count and in the listing.
  fs::remove(home / "VTRSETUP.40");
  EXPECT_FALSE(make_data_home(home, fill));
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(names_in(home), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MakeDataHome, AFailureLeavesNothingAndNamesTheFolder) {
  e2e::Fixture fx;
  const fs::path home = fx.root() / "share" / "valtrend";
  try {
    make_data_home(home, [](const fs::path&) { throw std::runtime_error("No space left"); });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "the data folder " + home.string() + " cannot be made (No space left)");
  }
  // "share" itself must survive the failure: listing a missing folder would throw.
  EXPECT_EQ(names_in(fx.root() / "share"), std::vector<std::string>{})
      << "half a data home was left";

  // A file where the folder belongs is no data home.
  fx.write_file("share/valtrend", "a file");
  EXPECT_THROW(make_data_home(home, {}), std::runtime_error);
  // The refusal must also leave that file's contents alone.
  EXPECT_EQ(fx.read_file("share/valtrend"), "a file");
}

}  // namespace
}  // namespace vt::services
