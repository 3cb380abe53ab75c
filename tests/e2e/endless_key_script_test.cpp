// A key script that never ends (a link to /dev/zero, or /dev/zero on standard
// input) is refused as a bad key script, status 2, once it has grown past any
// script's size, instead of filling the memory until the program is killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::e2e {
namespace {

// AddressSanitizer reserves more address space than a limit could allow; the
// limit only keeps a reader without a bound from taking the machine's memory.
#if defined(__SANITIZE_ADDRESS__)
const std::vector<std::string> kLimit = {};
#else
const std::vector<std::string> kLimit = {"/usr/bin/prlimit", "--as=2000000000"};
#endif

RunResult run_limited(Fixture& fx, const std::string& shell_line) {
  std::vector<std::string> args = {"-c", "exec \"$@\" " + shell_line, "sh"};
  args.insert(args.end(), kLimit.begin(), kLimit.end());
  args.insert(args.end(), {VT_VTREGA4S, "--headless", "--screens", "snaps"});
  return fx.run_args("/bin/sh", args, 20);
}

TEST(EndlessKeyScript, IsRefusedAsABadKeyScript) {
  const struct {
    const char* what;
    const char* shell_line;  // what follows the program's arguments
    const char* sentence;
  } cases[] = {
      {"a link to /dev/zero", "--keys keys.txt",
       "vtrega4s: the key script keys.txt is larger than 64 MiB\n"},
      {"/dev/zero on standard input", "--keys - </dev/zero",
       "vtrega4s: the key script on standard input is larger than 64 MiB\n"},
  };
  for (const auto& c : cases) {
    Fixture fx;
    ASSERT_EQ(::symlink("/dev/zero", fx.path("keys.txt").c_str()), 0);
    const RunResult r = run_limited(fx, c.shell_line);
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.sentence) << c.what;
    EXPECT_FALSE(fx.exists("snaps/end.txt")) << c.what << ": the program did not start";
  }
}

}  // namespace
}  // namespace vt::e2e
