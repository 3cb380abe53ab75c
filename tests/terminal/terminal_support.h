#pragma once
// What the terminal tests share: two fixture folders made alike from the
// sample files (one for the headless run, one for the terminal), and the
// comparison of libvterm's cells with a headless snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e.h"
#include "tests/terminal/pty_terminal.h"

namespace vt::testing {

// The terminal colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white, 8-15 the bright ones) of each PC colour 0-15.
inline constexpr int kTerminalColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

inline std::filesystem::path sample_tool() {
  return std::filesystem::path(VT_VTREGA4S).parent_path() / "vtr_sample";
}

// The differences of the emulated screen from a text-mode snapshot placed with
// its top-left cell at (top, left) of the terminal (from 1): characters,
// colours and blink, at most a few, or empty when there are none. Rows whose
// snapshot text holds `skip_text` (a count that changes between runs, such as
// the bytes free) are not compared.
std::string screen_differences(const PtyTerminal& term, const e2e::Snapshot& snap, int top = 1,
                               int left = 1, const std::string& skip_text = "Bytes free");

// The differences of the emulated screen's characters from the text a
// graphics-mode snapshot holds in its cells (every cell that is no blank),
// each in the colour it was printed in.
std::string graphics_text_differences(const PtyTerminal& term, const e2e::Snapshot& snap);

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(sample_tool())) GTEST_SKIP() << "vtr_sample is not built";
    for (e2e::Fixture* fx : {&headless_, &shown_}) {
      const auto made = fx->run_args(sample_tool().string(), {fx->root().string()});
      ASSERT_EQ(made.status, 0) << made.err;
    }
  }

  // The snapshot "s" after `script` in the headless mode.
  e2e::Snapshot headless_snapshot(const std::string& program, const std::string& script) {
    const auto r = headless_.run(program, script + "<snap s>");
    EXPECT_TRUE(r.status == 3 || r.status == 0) << r.err;
    return headless_.load_snapshot("s");
  }

  // Starts `program` in the terminal `term` in the second folder.
  void start(PtyTerminal& term, const std::string& program,
             std::vector<std::string> args = {"--terminal"}) {
    const std::string path = program == "vtrutils" ? VT_VTRUTILS : VT_VTREGA4S;
    args.insert(args.begin(), path);
    ASSERT_TRUE(term.start(args, shown_.root()));
  }

  e2e::Fixture headless_;
  e2e::Fixture shown_;
};

}  // namespace vt::testing
