// vtrutils import of inputs that are not what they seem: a row split by an
// unquoted thousands comma, a FIFO, a link to an endless device. Each is one
// sentence naming the file, status 1, no data file made, and no hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace vt::app {
namespace {

void expect_refused(const e2e::Fixture& fx, const e2e::RunResult& r, const std::string& sentence) {
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "vtrutils import: " + sentence + "\n");
  EXPECT_FALSE(fx.exists("C/NEW")) << "no data file is made";
}

// "1,234.50" without quotes is two fields; the first alone would be stored
// as a close of 1.
TEST(CsvImportUnusableInputs, AFieldPastTheHeadingIsRefusedWhereItStands) {
  const struct {
    const char* what;
    std::string csv;
    std::string sentence;
  } cases[] = {
      {"one fund, a thousands comma", "Date,Close\n2026-12-21,10\n2026-12-22,1,234.50\n",
       "the field \"234.50\" at in.csv, line 3, column 14 stands past the 2 columns of the "
       "heading (fields separated by ',')"},
      {"a broker's download, a thousands comma in Close",
       "Date,Open,Close,Volume\r\n2026-12-21,1,2,100\r\n2026-12-22,1,1,002.5,100\r\n",
       "the field \"100\" at in.csv, line 3, column 22 stands past the 4 columns of the "
       "heading (fields separated by ',')"},
      {"the export form", "DAY,A,B\r\n1,10,20\r\n2,11,2,000\r\n",
       "the field \"000\" at in.csv, line 3, column 8 stands past the 3 columns of the heading "
       "(fields separated by ',')"},
  };
  for (const auto& c : cases) {
    e2e::Fixture fx;
    fx.make_drive('C');
    fx.write_file("in.csv", c.csv);
    expect_refused(fx, fx.run_args("vtrutils", {"import", "in.csv", "-o", "C:NEW"}), c.sentence);
  }
}

TEST(CsvImportUnusableInputs, ATrailingEmptyFieldIsPassedOver) {
  e2e::Fixture fx;
  fx.make_drive('C');
  fx.write_file("in.csv", "Date,Close\n2026-12-21,10,\n2026-12-22,11.5, \n");
  const auto r = fx.run_args("vtrutils", {"import", "in.csv", "-o", "C:NEW"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fx.read_file("C/NEW"),
            "1,2\r\n\"in\"\r\n10\r\n11.5\r\n\x1a"
            "DATES,2\r\n2026-12-21\r\n2026-12-22\r\n");
}

TEST(CsvImportUnusableInputs, AFifoIsRefusedAtOnce) {
  e2e::Fixture fx;
  fx.make_drive('C');
  ASSERT_EQ(::mkfifo(fx.path("prices.csv").c_str(), 0644), 0);
  // Nobody writes into the FIFO: an open that waits for a writer never ends.
  const auto r = fx.run_args("vtrutils", {"import", "prices.csv", "-o", "C:NEW"}, 10);
  expect_refused(fx, r, "the CSV file prices.csv is not a regular file");
}

// AddressSanitizer reserves more address space than any limit a test could
// set, so there the endless device is left out and the empty one stays.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

TEST(CsvImportUnusableInputs, ALinkToADeviceIsRefusedAtOnce) {
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    const bool endless = std::string(device) == "/dev/zero";
    if (endless && !kAddressSpaceCanBeLimited) continue;
    e2e::Fixture fx;
    fx.make_drive('C');
    ASSERT_EQ(::symlink(device, fx.path("prices.csv").c_str()), 0);
    // The address-space limit keeps a reader that takes the endless device's
    // bytes without end from filling the machine's memory.
    const auto r =
        endless ? fx.run_args(
                      "/usr/bin/prlimit",
                      {"--as=2000000000", VT_VTRUTILS, "import", "prices.csv", "-o", "C:NEW"}, 10)
                : fx.run_args("vtrutils", {"import", "prices.csv", "-o", "C:NEW"}, 10);
    SCOPED_TRACE(device);
    expect_refused(fx, r, "the CSV file prices.csv is not a regular file");
  }
}

}  // namespace
}  // namespace vt::app
