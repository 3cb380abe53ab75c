// The summary's printout end to end: option 2 of vtrega4s in the headless
// mode on a fixture drive, the printout on the printer file byte for byte:
// its headings and rows in the order of the screen, a name shared by several
// funds, headings and names broken past column 132, and printers that are
// not there or fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/fixture.h"
#include "tests/support/flow.h"
#include "tests/support/printout_lines.h"
#include "tests/support/summary_run.h"

namespace vt::testing {
namespace {

class SummaryPrintout : public SummaryRun {};

TEST_F(SummaryPrintout, PrintoutOfASortedTable) {
  put_ten_days();
  // Sort on ALL DATA (four spaces), then print with an empty date.
  EXPECT_EQ(play(kSummary + "TEN<Enter>s<Space><Space><Space><Space><Enter>p<snap setup>"
                            "<Space><snap date><Enter><snap done><Enter><snap timesaver>"),
            3);
  EXPECT_TRUE(shows("setup", 24, 23, "SET UP PRINTER...THEN PRESS A KEY")) << screen("setup");
  EXPECT_TRUE(shows("date", 1, 1, "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)...."));
  EXPECT_TRUE(shows("done", 23, 10, "PRESS <ENTER> TO CONTINUE...")) << screen("done");
  EXPECT_TRUE(shows("timesaver", 11, 29, " 1.) GRAPH DATA        ")) << screen("timesaver");

  const std::string bytes = printer_bytes();
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 2), "\x1B\x0F");
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n");
  const auto lines = printed();
  // Headings, dashes, the long name's row over two lines, three rows, the end.
  ASSERT_EQ(lines.size(), 9u) << bytes;
  EXPECT_NE(lines[0].find("DAY1 THROUGH DAY 10 (ENDING: )"), std::string::npos);
  EXPECT_EQ(lines[0].find("DAY1 THROUGH"), 16u);  // column 15 after the two control bytes
  EXPECT_EQ(lines[1].find("DAY1"), 14u);
  EXPECT_EQ(lines[2], std::string(132, '-'));
  // Sorted on ALL DATA: DOUBLE 100, A VERY LONG FUND 11.11, FLAT 0, FALL -25.
  EXPECT_EQ(lines[3].substr(0, 6), "DOUBLE");
  EXPECT_EQ(lines[3].substr(13, 6), " 10.00");
  EXPECT_EQ(lines[3].substr(76, 6), " 20.00");
  EXPECT_EQ(lines[4], "A VERY LONG FUND");
  EXPECT_EQ(lines[5].substr(0, 13), std::string(13, ' '));
  EXPECT_EQ(lines[5].substr(13, 6), "900.00");
  EXPECT_NE(lines[5].find("%1000.00"), std::string::npos);
  EXPECT_EQ(lines[6].substr(0, 4), "FLAT");
  EXPECT_EQ(lines[7].substr(0, 4), "FALL");
  EXPECT_EQ(lines[8], "\x12");
}

TEST_F(SummaryPrintout, PrinterUnavailableAsksAndRetriesOnEnter) {
  put_ten_days();
  printer_ = "/nonexistent-dir/x";
  EXPECT_EQ(play(kSummary + "TEN<Enter>p<Space>01-02-03<Enter><snap check><Enter><snap again>"), 3);
  const std::string message = "CHECK PRINTER..THEN PRESS <ENTER>";
  ASSERT_EQ(count_rows("check", message), 1) << screen("check");
  // Enter tries the same output again; the printer is still away.
  EXPECT_EQ(count_rows("again", message), 2) << screen("again");
  EXPECT_EQ(find_row("again", "PRESS <ENTER> TO CONTINUE..."), 0);
}

}  // namespace
}  // namespace vt::testing

namespace {

using vt::e2e::Fixture;
using vt::e2e::Snapshot;
using vt::testing::crlf_lines;

using vt::testing::at_columns;
using vt::testing::data_file;
using vt::testing::play;
using vt::testing::twelve_days;

// Ten days a fund, every price written as a whole number or as given.
using Fund = std::pair<std::string, std::vector<std::string>>;
std::string data_file(const std::vector<Fund>& funds) {
  return vt::testing::data_file_lines(funds, 10);
}

// Nine days at 100, then 100 + percent.
std::vector<std::string> up_by(const std::string& percent) {
  std::vector<std::string> p(9, "100");
  p.push_back(std::to_string(100 + std::stoi(percent)));
  return p;
}

const std::string kDone = std::string(1, '\x1A') + " DONE " + std::string(1, '\x1B');

// Drive C with FILE; the drive question, option 2, the file, then `keys`.
void play(Fixture& fx, const std::string& bytes, const std::string& keys) {
  fx.make_drive('C');
  fx.write_file("C/FILE", bytes);
  const auto r = fx.run("vtrega4s", "C2<Enter>FILE<Enter>" + keys);
  EXPECT_EQ(r.status, 3) << r.err;
}

// The printout on the printer file: the condensed-print bytes, the headings
// at their columns, the last ten closes and the five changes of every fund.
TEST(SummaryPrintoutBytes, PrinterFileHoldsTheWholeTable) {
  Fixture fx;
  play(fx, "TWELVE", twelve_days(), "P<Space>1,2 \"Q\"<Enter><snap done><Enter><snap after>");
  const Snapshot done = fx.load_snapshot("done");
  ASSERT_TRUE(done.exists);
  EXPECT_EQ(done.text(1, 1, 58), "PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)....1,2 \"Q\"");
  EXPECT_EQ(done.text(23, 10, 28), "PRESS <ENTER> TO CONTINUE...");
  const Snapshot after = fx.load_snapshot("after");
  EXPECT_EQ(after.text(11, 29, 23), " 1.) GRAPH DATA        ") << after.screen();

  const std::vector<std::pair<int, std::string>> heading2 = {
      {1, "FUND"},   {15, "DAY1"},    {22, "DAY2"},     {29, "DAY3"},
      {36, "DAY4"},  {43, "DAY5"},    {50, "DAY6"},     {57, "DAY7"},
      {64, "DAY8"},  {71, "DAY9"},    {78, "DAY10"},    {86, "(1 DAY)"},
      {96, "TOTAL"}, {105, "DAY1-5"}, {114, "DAY6-10"}, {123, "DAY1-10"}};
  const int value_columns[] = {14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 85, 95, 104, 113, 122};
  auto row = [&](const std::string& name, const std::vector<std::string>& values) {
    std::vector<std::pair<int, std::string>> items{{1, name}};
    for (std::size_t k = 0; k < values.size(); ++k) items.emplace_back(value_columns[k], values[k]);
    return at_columns(items);
  };
  std::string expected = "\x1B\x0F" +
                         at_columns({{1, "STOCK"},
                                     {15, "DAY1 THROUGH DAY 10 (ENDING: 1,2 \"Q\")"},
                                     {86, "%CHANGE"},
                                     {96, "%CHANGE"},
                                     {105, "%CHANGE"},
                                     {114, "%CHANGE"},
                                     {123, "%CHANGE"}}) +
                         "\r\n";
  expected += at_columns(heading2) + "\r\n";
  expected += std::string(132, '-') + "\r\n";
  expected +=
      row("GROWTH", {" 10.00", " 11.00", " 11.00", " 11.00", " 12.00", " 16.00", " 17.00", " 17.00",
                     " 18.00", " 20.00", " 11.11", "300.00", " 20.00", " 25.00", "100.00"}) +
      "\r\n";
  expected +=
      row("INCOME", {"  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25", "  7.25",
                     "  7.25", "  7.25", "  0.00", "  0.00", "  0.00", "  0.00", "  0.00"}) +
      "\r\n";
  // The too wide TOTAL pushes the three changes after it two places right.
  std::string tenfold = row("TENFOLD", {" 11.00", " 11.00", " 11.00", " 11.00", " 11.00", " 11.00",
                                        " 11.00", " 11.00", " 11.00", " 11.00", "  0.00"});
  tenfold += std::string(4, ' ') + "%1000.00" + std::string(3, ' ') + "  0.00" +
             std::string(3, ' ') + "  0.00" + std::string(3, ' ') + "  0.00";
  expected += tenfold + "\r\n";
  expected +=
      row("SLIDE", {" 20.00", " 20.00", " 19.00", " 18.00", " 17.00", " 17.00", " 16.00", " 16.00",
                    " 15.50", " 15.00", " -3.23", "-50.00", "-15.00", "-11.76", "-25.00"}) +
      "\r\n";
  expected += "\x12\r\n";
  EXPECT_EQ(fx.read_file("LPT1.PRN"), expected);
}

// Funds that share a name print once for every row of the summary that
// carries the name: rows A, B, A over funds A, B, A print A A B A A.
TEST(SummaryPrintoutBytes, SharedNamePrintsForEveryRowCarryingIt) {
  Fixture fx;
  auto prices = [](const char* last) {
    std::vector<std::string> p(10, "10");
    p[9] = last;
    return p;
  };
  play(fx, "SAME", data_file({{"A", prices("11")}, {"B", prices("12")}, {"A", prices("13")}}, 10),
       "p<Space><Enter><Enter><snap after>");
  const std::string bytes = fx.read_file("LPT1.PRN");
  const std::vector<std::string> lines = crlf_lines(bytes, false);
  ASSERT_EQ(lines.size(), 9u) << bytes;
  // Name and DAY10 close of each printed row.
  const std::vector<std::string> rows = {"A 11.00", "A 13.00", "B 12.00", "A 11.00", "A 13.00"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(lines[3 + k].substr(0, 1) + lines[3 + k].substr(76, 6), rows[k]) << k << "\n"
                                                                               << bytes;
  }
  EXPECT_EQ(lines[8], "\x12");
}

// Sorted on "DAY 1-10", the printed rows follow the sorted screen rows.
TEST(SummaryPrintoutBytes, PrintoutAfterASortOnTheTenDaysFollowsTheScreen) {
  Fixture fx;
  play(fx,
       data_file(
           {{"LOW", up_by("1")}, {"HIGH", up_by("3")}, {"FALL", up_by("-4")}, {"MID", up_by("2")}}),
       "s<Space><Space><Enter><snap sorted>p<Space><Enter><Enter>");
  const auto s = fx.load_snapshot("sorted");
  EXPECT_EQ(s.text(3, 40, 8), kDone) << s.screen();
  const std::vector<std::string> order = {"HIGH", "MID ", "LOW ", "FALL"};
  const std::vector<std::string> ten_days = {"  3.00", "  2.00", "  1.00", " -4.00"};
  const auto printed = crlf_lines(fx.read_file("LPT1.PRN"), false);
  ASSERT_EQ(printed.size(), 8u) << fx.read_file("LPT1.PRN");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.text(4 + k, 1, 4), order[k]) << s.screen();
    EXPECT_EQ(s.text(4 + k, 39, 6), ten_days[k]);
    EXPECT_EQ(printed[3 + k].substr(0, 4), order[k]) << printed[3 + k];
    // "DAY1-10" at column 122 on paper.
    EXPECT_EQ(printed[3 + k].substr(121, 6), ten_days[k]) << printed[3 + k];
  }
}

TEST(SummaryPrintoutBytes, BrokenDateAndNameGoOnRightAfterTheirBreak) {
  // A heading or a name running past column 132 is broken there by the
  // printer, and the next column the printout moves to is on the line the
  // broken text ended on, as on the screen.
  Fixture fx;
  // A date of 89 characters: the title starting at column 15 ends on 133.
  const std::string date = "12-24-26" + std::string(81, '.');
  // A hand-edited name of 133 characters: its last one is on the next line.
  const std::string name = std::string(132, 'N') + "Z";
  play(fx, "LONG", data_file({{name, std::vector<std::string>(10, "2")}}, 10),
       "p<Space>" + date + "<Enter><snap done>");
  EXPECT_GT(fx.load_snapshot("done").find_row("PRESS <ENTER> TO CONTINUE..."), 0);

  const std::string title = "DAY1 THROUGH DAY 10 (ENDING: " + date + ")";
  ASSERT_EQ(title.size(), 119u);
  const std::vector<std::string> expected = {
      "\x1B\x0F" + at_columns({{1, "STOCK"}, {15, title.substr(0, 118)}}),
      at_columns({{1, ")"},
                  {86, "%CHANGE"},
                  {96, "%CHANGE"},
                  {105, "%CHANGE"},
                  {114, "%CHANGE"},
                  {123, "%CHANGE"}}),
      vt::testing::printout_day_heading(),
      std::string(132, '-'),
      std::string(132, 'N'),
      at_columns({{1, "Z"},
                  {14, "  2.00"},
                  {21, "  2.00"},
                  {28, "  2.00"},
                  {35, "  2.00"},
                  {42, "  2.00"},
                  {49, "  2.00"},
                  {56, "  2.00"},
                  {63, "  2.00"},
                  {70, "  2.00"},
                  {77, "  2.00"},
                  {85, "  0.00"},
                  {95, "  0.00"},
                  {104, "  0.00"},
                  {113, "  0.00"},
                  {122, "  0.00"}}),
      "\x12",
  };
  const std::string bytes = fx.read_file("LPT1.PRN");
  EXPECT_EQ(crlf_lines(bytes, false), expected) << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n");
}

}  // namespace

// Printers that fail, end to end: a printer command that cannot be started or
// ends with a failure, a FIFO that nobody reads, and one whose reader goes
// away in the middle of the printout (no SIGPIPE ends the program). Each is
// a printer that is not ready: "CHECK PRINTER..THEN PRESS <ENTER>", and after
// Enter the printout again.
namespace {

using vt::e2e::Fixture;

const char kCheckPrinter[] = "CHECK PRINTER..THEN PRESS <ENTER>";
const char kPrinted[] = "PRESS <ENTER> TO CONTINUE...";

// Drive C with a file of two funds over ten days, 11 to 20.
void make_ten_days(Fixture& fx) {
  std::vector<std::string> days;
  for (int d = 1; d <= 10; ++d) days.push_back(std::to_string(10 + d));
  fx.make_drive('C');
  fx.write_file("C/TEN", vt::testing::data_file_lines({{"ONE", days}, {"TWO", days}}));
}

// The summary of TEN, the printout with the date 12-24-26, then `after`.
std::string print_then(const std::string& after) {
  return "C2<Enter>TEN<Enter>p<Space>12-24-26<Enter>" + after;
}

// A whole printout of TEN, from condensed print on to its closing line.
void expect_one_whole_printout(const std::string& bytes) {
  ASSERT_GT(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 7), "\x1B\x0FSTOCK") << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x12\r\n") << bytes;
  EXPECT_EQ(bytes.find("STOCK", 7), std::string::npos) << "printed twice:\n" << bytes;
  EXPECT_NE(bytes.find("(ENDING: 12-24-26)"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\nTWO "), std::string::npos) << bytes;
}

TEST(PrinterNotReady, CommandThatCannotStartIsAPrinterNotReady) {
  Fixture fx;
  make_ten_days(fx);
  const auto r = fx.run("vtrega4s", print_then("<snap asked>"), {"--printer", "|nosuchcmd"});
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row(kCheckPrinter), 0) << s.screen();
  EXPECT_EQ(s.find_row(kPrinted), 0) << s.screen();
  EXPECT_NE(r.err.find("the printer command nosuchcmd ended with status 127\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("printed to"), std::string::npos) << r.err;
}

TEST(PrinterNotReady, CommandThatFailsOnceGetsTheWholePrintoutOnTheRetry) {
  Fixture fx;
  make_ten_days(fx);
  fx.write_file("fail-once", "");
  // The first run takes the printout and fails; the second one prints it.
  const std::string command =
      "|if [ -e fail-once ]; then rm fail-once; cat >/dev/null; exit 1; fi; cat > paper.txt";
  const auto r =
      fx.run("vtrega4s", print_then("<snap asked><Enter><snap printed>"), {"--printer", command});
  EXPECT_EQ(r.status, 3) << r.err;
  const auto asked = fx.load_snapshot("asked");
  EXPECT_GT(asked.find_row(kCheckPrinter), 0) << asked.screen();
  EXPECT_EQ(asked.find_row(kPrinted), 0) << asked.screen();
  const auto printed = fx.load_snapshot("printed");
  EXPECT_GT(printed.find_row(kPrinted), 0) << printed.screen();
  expect_one_whole_printout(fx.read_file("paper.txt"));
  EXPECT_NE(r.err.find("ended with status 1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("printed to the command " + command.substr(1) + "\n"), std::string::npos)
      << r.err;
}

TEST(PrinterNotReady, FifoThatNobodyReadsIsNotReadyAndDoesNotHang) {
  Fixture fx;
  make_ten_days(fx);
  ASSERT_EQ(::mkfifo(fx.path("printer.fifo").c_str(), 0600), 0);
  const auto r = fx.run("vtrega4s", print_then("<snap asked>"), {"--printer", "printer.fifo"}, 10);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row(kCheckPrinter), 0) << s.screen();
  EXPECT_NE(r.err.find("printer.fifo cannot be opened"), std::string::npos) << r.err;
}

TEST(PrinterNotReady, FifoWhoseReaderWentAwayIsAPrinterFault) {
  Fixture fx;
  fx.make_drive('C');
  make_ten_days(fx);
  const std::string fifo = fx.path("printer.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Close-on-exec, so that the program does not hold the reader open too.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  {
    // Fill the FIFO, so that the program's first write waits.
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
  }
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
  std::thread go_away([&] {
    pollfd opened{watch, POLLIN, 0};
    ::poll(&opened, 1, 15000);
    ::close(reader);
  });
  const auto r = fx.run("vtrega4s", print_then("<snap asked>"), {"--printer", "printer.fifo"});
  go_away.join();
  ::close(watch);
  EXPECT_EQ(r.status, 3) << r.err;
  const auto s = fx.load_snapshot("asked");
  EXPECT_GT(s.find_row("CHECK PRINTER..THEN PRESS <ENTER>"), 0) << s.screen();
  EXPECT_NE(r.err.find("Broken pipe"), std::string::npos) << r.err;
}

}  // namespace
