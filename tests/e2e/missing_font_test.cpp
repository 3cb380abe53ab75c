// A --font file that is not there is a font that cannot be read: one sentence
// naming it and status 1, as for a file that is no font, and the program does
// not start. An empty --font is a bad command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e.h"

namespace vt::e2e {
namespace {

TEST(MissingFont, IsOneSentenceNamingTheFileAndStatus1) {
  for (const char* font : {"no-such-font.psf", "gone/Uni2-VGA14.psf.gz"}) {
    for (const char* program : {"vtrega4s", "vtrutils"}) {
      Fixture fx;
      const RunResult r = fx.run(program, "<snap start>", {"--font", font});
      EXPECT_EQ(r.status, 1) << program << " --font " << font << ": " << r.err;
      ASSERT_FALSE(r.err.empty()) << program << " " << font;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
      EXPECT_NE(r.err.find(font), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("--help"), std::string::npos) << "no usage tail: " << r.err;
      EXPECT_FALSE(fx.exists("snaps/start.txt")) << program << ": the program did not start";
    }
  }
}

TEST(MissingFont, AnEmptyFontIsABadCommandLine) {
  Fixture fx;
  const RunResult r = fx.run("vtrega4s", "<snap start>", {"--font", ""});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("--font"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vt::e2e
