// A snapshot name as long as a folder allows (NAME.attr included) is taken;
// one character more is refused with the script check, before the program
// starts, not when the snapshot is written.
#include <gtest/gtest.h>

#include <string>

#include "services/script.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

TEST(SnapNameLength, TheCheckRefusesANameNoFolderTakes) {
  const std::string longest(250, 's');  // 250 + ".attr" = 255 bytes
  const auto steps = parse_script("a<snap " + longest + ">");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].snap_name, longest);
  try {
    parse_script("a\n<snap " + longest + "t>");
    ADD_FAILURE() << "a name of 251 characters was taken";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.column(), 1);
  }
}

TEST(SnapNameLength, TheProgramsRefuseATooLongNameWithStatus2) {
  e2e::Fixture fx;
  const std::string longest(250, 's');
  const e2e::RunResult taken = fx.run("vtrega4s", "<snap " + longest + ">");
  EXPECT_EQ(taken.status, 3) << taken.err;
  EXPECT_TRUE(fx.exists("snaps/" + longest + ".attr"));
  for (const char* program : {"vtrega4s", "vtrutils"}) {
    e2e::Fixture refused;
    const e2e::RunResult r = refused.run(program, "<snap " + longest + "ss>");
    EXPECT_EQ(r.status, 2) << program << ": " << r.err;
    EXPECT_NE(r.err.find("line 1, column 1"), std::string::npos) << r.err;
    EXPECT_FALSE(refused.exists("snaps/end.txt")) << "the program did not start";
  }
}

}  // namespace
}  // namespace vt::services
