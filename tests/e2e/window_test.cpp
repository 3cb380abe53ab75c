// The window as the programs start it end to end: without a display every
// way to the window names the scripted mode on one line of standard error
// and ends with status 1. The window's own drawing and keys are tested with
// the front-end in tests/services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace {

using vt::e2e::Fixture;

TEST(WindowWithoutADisplay, WithoutADisplayEveryWayToTheWindowNamesTheScriptedModeAndEndsWith1) {
  const std::vector<std::vector<std::string>> cases = {{}, {"--window"}};
  for (const auto& args : cases) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      Fixture fx;
      const auto r = fx.run_args(program, args);
      const std::string shown = args.empty() ? "(no options)" : args[0];
      EXPECT_EQ(r.status, 1) << program << " " << shown;
      EXPECT_NE(r.err.find("--headless"), std::string::npos) << program << " " << shown << r.err;
      // One sentence on one line of our own.
      const std::string ours = r.err.substr(r.err.find(std::string(program) + ": "));
      EXPECT_EQ(ours.find('\n'), ours.size() - 1) << program << " " << shown << r.err;
    }
  }
}

}  // namespace
