// Choosing the terminal on the command line: --terminal and --graphics, the
// terminal as the default without a display, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(TerminalRun, WithoutADisplayATerminalIsTheDefault) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", "C<Up>");
  PtyTerminal term(80, 25);
  start(term, "vtrega4s", {});
  term.settle();
  term.type("C<Up>");
  EXPECT_TRUE(term.wait_for([&] { return screen_differences(term, snap).empty(); }))
      << screen_differences(term, snap);
  EXPECT_TRUE(term.alternate_screen());
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* said;  // a part of the one line on standard error
};

class TerminalCommandLine : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TerminalCommandLine, IsRefusedInOneSentence) {
  const RefusalCase& c = GetParam();
  e2e::Fixture fx;
  // Standard input is no terminal here, nor is standard output.
  const auto r = fx.run_args("vtrega4s", c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

const RefusalCase kRefusals[] = {
    {"TerminalWithoutOne", {"--terminal"}, 1, "the terminal cannot be used"},
    {"UnknownGraphics",
     {"--graphics", "ascii"},
     2,
     "--graphics wants sixel, kitty, iterm, symbols or blocks"},
    {"GraphicsWithoutAValue", {"--graphics"}, 2, "--graphics needs a value"},
    {"TerminalAndHeadless", {"--terminal", "--headless", "--keys", "-"}, 2, "exclude each other"},
    {"TerminalAndWindow", {"--terminal", "--window"}, 2, "exclude each other"},
    {"TerminalAndKeys", {"--terminal", "--keys", "-"}, 2, "--keys plays in the window"},
    // Neither a display nor a terminal: the message stays as it was.
    {"NeitherDisplayNorTerminal", {}, 1, "no display could be opened"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, TerminalCommandLine, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalHelp, NamesTheTerminalOptions) {
  e2e::Fixture fx;
  const auto r = fx.run_args("vtrega4s", {"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* part : {"--terminal", "--graphics MODE", "sixel, kitty,", "80 x 25"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace vt::testing
