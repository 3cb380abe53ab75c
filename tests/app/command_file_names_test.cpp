// A command's failure names the file as its command line did: a host path
// stays a host path in the sentence, never the drive it stands in for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace vt::app {
namespace {

TEST(CommandFileNames, AFileThatIsNoFileIsNamedAsGiven) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("prices/.keep", "");
  ASSERT_EQ(::mkfifo(fx.path("prices/PIPE").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(fx.path("C/PIPE").c_str(), 0644), 0);
  fx.write_file("C/FUNDS", "1,10\r\n\"A\"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
  const struct {
    std::vector<std::string> command;
    std::string err;
  } cases[] = {
      {{"vtrutils", "export", "prices/PIPE"},
       "vtrutils export: Path/file access error: prices/PIPE is not a file\n"},
      {{"vtrega4s", "summary", "prices/PIPE"},
       "vtrega4s summary: Path/file access error: prices/PIPE is not a file\n"},
      {{"vtrutils", "export", "C:PIPE"},
       "vtrutils export: Path/file access error: C:PIPE is not a file\n"},
      {{"vtrega4s", "charts", "C:FUNDS", "-o", "out", "--settings", "prices/PIPE"},
       "vtrega4s charts: Path/file access error: prices/PIPE is not a file\n"},
  };
  for (const auto& c : cases) {
    const auto r = fx.run_args(
        c.command[0], std::vector<std::string>(c.command.begin() + 1, c.command.end()), 10);
    EXPECT_EQ(r.status, 1) << c.command[1];
    EXPECT_EQ(r.err, c.err) << c.command[1];
  }
}

// A name on the command line is the host's bytes, by host path or by drive:
// never read as code page 437 text.
TEST(CommandFileNames, NamesThatAreNotAsciiAreUsedAsGiven) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("one.csv", "Date,Close\n2026-01-02,5\n2026-01-05,6\n");
  const std::string cafe = "caf\xc3\xa9";          // café
  const std::string summer = "\xc3\xa9t\xc3\xa9";  // été
  fx.write_file("C/" + summer, "1,1\r\n\"A\"\r\n1\r\n");
  EXPECT_EQ(fx.run_args("vtrutils", {"import", "one.csv", "-o", "C/" + cafe}).status, 0);
  EXPECT_EQ(fx.run_args("vtrutils", {"import", "one.csv", "-o", "C:x" + cafe}).status, 0);
  for (const std::string& name : {"C/" + summer, "C:" + summer}) {
    const auto r = fx.run_args("vtrutils", {"export", name});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, "DAY,A\r\n1,1\r\n") << name;
  }
  EXPECT_EQ(fx.run_args("vtrutils", {"append", "C:" + summer, "2"}).status, 0);
  EXPECT_EQ(fx.list("C"), (std::vector<std::string>{cafe, "x" + cafe, summer}));
}

}  // namespace
}  // namespace vt::app
