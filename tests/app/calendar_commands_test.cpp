// The calendar through the commands: export and import keep it (to the same
// bytes), append dates its day and never enters a day twice, dates shows and
// sets it, and import --update adds exactly the dates after the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calendar_text.h"
#include "support/e2e.h"

namespace vt::app {
namespace {

using testing::calendar;
const auto lines = testing::crlf_lines;

// Two funds of three days, day 2's date unknown.
const std::string kPrices =
    lines({"2,3", "\"ALPHA\"", "10", "10.5", "11", "\"BETA\"", "20", "21", "22"});
// The calendar text follows the last price, and "-" stands for a day without a date. This is built
// from kPrices when the program starts, so it must stay below it.
const std::string kDated = kPrices + calendar({"2026-12-21", "-", "2026-12-23"});

// Drive C with one price file, FUNDS, that holds kDated unless the test gives other text. Each
// object has its own fixture, so changes made by one case do not reach the next.
struct Folder {
  e2e::Fixture fx;
  explicit Folder(const std::string& funds = kDated) {
    fx.make_drive('C');
    fx.write_file("C/FUNDS", funds);
  }
  // Takes the arguments after the program name, the command first.
  e2e::RunResult run(std::vector<std::string> args) { return fx.run_args("vtrutils", args); }
  std::string file() const { return fx.read_file("C/FUNDS"); }
};

// One known date is enough to turn the first column from DAY into DATE; days without a date then
// have an empty field there. The empty field is what lets the import put "-" back in the right
// place, so the trip out and back loses nothing.
TEST(CalendarExport, WritesDatesInPlaceOfDayNumbersAndImportGivesTheSameBytes) {
  const struct {
    const char* what;
    std::string file;
    std::string csv;
  } cases[] = {
      {"a day of unknown date is an empty field", kDated,
       "DATE,ALPHA,BETA\r\n2026-12-21,10,20\r\n,10.5,21\r\n2026-12-23,11,22\r\n"},
      {"every day dated", kPrices + calendar({"2026-12-21", "2026-12-22", "2026-12-23"}),
       "DATE,ALPHA,BETA\r\n2026-12-21,10,20\r\n2026-12-22,10.5,21\r\n2026-12-23,11,22\r\n"},
      {"only the last day dated", kPrices + calendar({"-", "-", "2026-12-23"}),
       "DATE,ALPHA,BETA\r\n,10,20\r\n,10.5,21\r\n2026-12-23,11,22\r\n"},
      {"no dates: day numbers", kPrices, "DAY,ALPHA,BETA\r\n1,10,20\r\n2,10.5,21\r\n3,11,22\r\n"},
  };
  for (const auto& c : cases) {
    Folder f(c.file);
    const auto out = f.run({"export", "C:FUNDS", "-o", "out.csv"});
    EXPECT_EQ(out.status, 0) << c.what << out.err;
    EXPECT_EQ(f.fx.read_file("out.csv"), c.csv) << c.what;
    // Imports to a second name, so the comparison below reads what the import wrote and not the
    // file that was exported.
    const auto back = f.run({"import", "out.csv", "-o", "C:BACK"});
    EXPECT_EQ(back.status, 0) << c.what << back.err;
    EXPECT_EQ(f.fx.read_file("C/BACK"), c.file) << c.what;
  }
}

// An empty DATE field leaves a row with no date to sort by, so the order of the rows must serve as
// the order of the days. That brings two limits: the known dates have to rise down the file, and
// such a CSV cannot be merged with another by date.
TEST(CalendarImport, TheExportFormWithUnknownDatesTakesItsRowsInOrder) {
  Folder f;
  // Known dates that do not rise cannot be days in order.
  f.fx.write_file("bad.csv", "DATE,A\r\n2026-12-22,1\r\n,2\r\n2026-12-21,3\r\n");
  const auto r = f.run({"import", "bad.csv", "-o", "C:NEW"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\"2026-12-21\" at bad.csv, line 4, column 1 does not come after"),
            std::string::npos)
      << r.err;
  // A refused import must not leave a new price file behind, not even an empty one.
  EXPECT_FALSE(f.fx.exists("C/NEW"));
  // Two such files cannot be aligned: their days are their rows.
  f.fx.write_file("one.csv", "DATE,A\r\n,1\r\n2026-12-21,3\r\n");
  f.fx.write_file("two.csv", "DATE,B\r\n,2\r\n2026-12-22,4\r\n");
  const auto both = f.run({"import", "one.csv", "two.csv", "-o", "C:NEW"});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.err,
            "vtrutils import: two.csv has days with unknown dates, as the CSV before it; such a "
            "CSV is imported alone\n");
  EXPECT_FALSE(f.fx.exists("C/NEW"));
  // Without an unknown date the rows are dates in any order, as always.
  f.fx.write_file("any.csv", "Date,A\r\n2026-12-22,2\r\n2026-12-21,1\r\n");
  EXPECT_EQ(f.run({"import", "any.csv", "-o", "C:NEW"}).status, 0);
  // With every date known the rows are sorted: 2026-12-21 with its close of 1 comes first, though
  // it stands last in the CSV.
  EXPECT_EQ(f.fx.read_file("C/NEW"),
            lines({"1,2", "\"A\"", "1", "2"}) + calendar({"2026-12-21", "2026-12-22"}));
}

// Whether the new day gets a date depends on the file as well as on the options. A file with a
// calendar always takes one, from --date or else today's; a file without takes one only from
// --date, and its earlier days are then filled in as unknown.
TEST(CalendarAppend, DatesTheNewDayAfterTheLastDate) {
  // The prices expected after the append: a fourth day of 12 for ALPHA and 23 for BETA, the same
  // in all the cases, so that only the calendar differs.
  const std::string three =
      lines({"2,4", "\"ALPHA\"", "10", "10.5", "11", "12", "\"BETA\"", "20", "21", "22", "23"});
  const struct {
    const char* what;
    std::string before;
    std::vector<std::string> options;
    std::string after;
  } cases[] = {
      {"--date after the last date",
       kDated,
       {"--date", "2026-12-24"},
       three + calendar({"2026-12-21", "-", "2026-12-23", "2026-12-24"})},
      {"today by default",
       kDated,
       {},
       three + calendar({"2026-12-21", "-", "2026-12-23", testing::local_date()})},
      {"a file without dates begins its calendar with --date",
       kPrices,
       {"--date", "2026-12-24"},
       three + calendar({"-", "-", "-", "2026-12-24"})},
      {"a file without dates and no --date stays without", kPrices, {}, three},
  };
  for (const auto& c : cases) {
    Folder f(c.before);
    std::vector<std::string> args = {"append", "C:FUNDS", "12", "23"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto r = f.run(args);
    EXPECT_EQ(r.status, 0) << c.what << r.err;
    EXPECT_EQ(f.file(), c.after) << c.what;
  }
}

TEST(CalendarAppend, ADayNotAfterTheLastDateIsRefused) {
  // The first date equals the last one held and the second is earlier: the new day has to come
  // strictly after.
  for (const std::string when : {"2026-12-23", "2026-12-01"}) {
    Folder f;
    const auto r = f.run({"append", "C:FUNDS", "12", "23", "--date", when});
    EXPECT_EQ(r.status, 1) << when;
    EXPECT_EQ(r.err, "vtrutils append: C:FUNDS holds 2026-12-23 as its last date, so a day dated " +
                         when + " cannot follow it\n");
    EXPECT_EQ(f.file(), kDated);
  }
  // Today by default: a second append on the same day is refused.
  Folder f;
  EXPECT_EQ(f.run({"append", "C:FUNDS", "12", "23"}).status, 0);
  // Taken after the first append, so the comparison below shows that the refused one left that day
  // in place and added nothing.
  const std::string once = f.file();
  const auto twice = f.run({"append", "C:FUNDS", "12", "23"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("as its last date"), std::string::npos) << twice.err;
  EXPECT_EQ(f.file(), once);
  // A date that cannot be read is a usage error, status 2, unlike a good date that comes too
  // early, status 1. 2026-12-32 has the right form but is no day of the calendar.
  for (const std::string bad : {"24.12.2026", "2026-12-32", "12/24/2026", ""}) {
    EXPECT_EQ(f.run({"append", "C:FUNDS", "12", "23", "--date", bad}).status, 2) << bad;
  }
}

TEST(CalendarDates, ListsTheDaysWithTheirDates) {
  Folder f;
  const auto r = f.run({"dates", "C:FUNDS"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Day numbers count from 1, and a day without a date is its number alone, with no space after
  // it.
  EXPECT_EQ(r.out, "1 2026-12-21\n2\n3 2026-12-23\n");
  Folder undated(kPrices);
  EXPECT_EQ(undated.run({"dates", "C:FUNDS"}).out, "1\n2\n3\n");
}

// A new date is checked against the nearest dated days on either side, not just the next ones: day
// 3 is refused 2026-12-20 because of day 1, since day 2 has no date. Equal dates are refused like
// falling ones. Day 4 gives status 1 because only the file shows that it has 3 days, while day 0
// can never exist and is a usage error.
TEST(CalendarDates, SetGivesADayItsDateWhileTheDatesRise) {
  const struct {
    std::vector<std::string> args;
    int status;
    // For status 1 and 2 this is the starting text, kDated, since nothing may be written.
    std::string file;  // the file afterwards
    std::string err;
  } cases[] = {
      {{"--set", "2", "2026-12-22"},
       0,
       kPrices + calendar({"2026-12-21", "2026-12-22", "2026-12-23"}),
       ""},
      {{"--set", "3", "2026-12-29"}, 0, kPrices + calendar({"2026-12-21", "-", "2026-12-29"}), ""},
      {{"--set", "2", "2026-12-23"},
       1,
       kDated,
       "vtrutils dates: day 2 of C:FUNDS cannot be 2026-12-23: day 3 is 2026-12-23, and the dates "
       "must rise from day to day\n"},
      {{"--set", "3", "2026-12-20"},
       1,
       kDated,
       "vtrutils dates: day 3 of C:FUNDS cannot be 2026-12-20: day 1 is 2026-12-21, and the dates "
       "must rise from day to day\n"},
      {{"--set", "4", "2026-12-24"},
       1,
       kDated,
       "vtrutils dates: C:FUNDS has 3 days, so it has no day 4\n"},
      {{"--set", "2"}, 2, kDated, ""},
      {{"--set", "0", "2026-12-22"}, 2, kDated, ""},
      {{"--set", "2", "22.12.2026"}, 2, kDated, ""},
      {{"--set", "2", "2026-12-22", "--last", "2026-12-23"}, 2, kDated, ""},
  };
  for (const auto& c : cases) {
    Folder f;
    std::vector<std::string> args = {"dates", "C:FUNDS"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = f.run(args);
    EXPECT_EQ(r.status, c.status) << c.args[1] << r.err;
    EXPECT_EQ(f.file(), c.file) << c.args[1];
    // The text of a usage error is not compared, so the empty err in the rows with status 2 does
    // not mean that nothing is printed.
    if (c.status != 2) {
      EXPECT_EQ(r.err, c.err);
    }
  }
}

// The estimate counts back from the given date and skips only weekends. Holidays are not known to
// it: 2026-12-25 is given to day 2. It is allowed only while the file has no dates, so that it
// cannot overwrite real ones.
TEST(CalendarDates, LastEstimatesAnUndatedFileOverWeekdays) {
  Folder f(kPrices);
  // 2026-12-28 is a Monday: the two days before it are Thursday and Friday.
  const auto r = f.run({"dates", "C:FUNDS", "--last", "2026-12-28"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The user must be told that the dates are worked out and not taken from a source.
  EXPECT_NE(r.err.find("estimate"), std::string::npos) << r.err;
  EXPECT_EQ(f.file(), kPrices + calendar({"2026-12-24", "2026-12-25", "2026-12-28"}));
  // A file with dates keeps them.
  const auto again = f.run({"dates", "C:FUNDS", "--last", "2027-01-05"});
  EXPECT_EQ(again.status, 1);
  // The refusal points to --set, the way to change single dates in a file that has some.
  EXPECT_NE(again.err.find("--set"), std::string::npos) << again.err;
  EXPECT_EQ(f.file(), kPrices + calendar({"2026-12-24", "2026-12-25", "2026-12-28"}));
}

// The last date held, 2026-12-23, is the dividing line: rows up to it add nothing, and later ones
// become days if at least one CSV has them. So 12-24 and 12-28 are added, and 12-25, which neither
// CSV has, is not.
TEST(CalendarUpdate, AddsExactlyTheDatesAfterTheLastOne) {
  Folder f(kPrices + calendar({"2026-12-21", "2026-12-22", "2026-12-23"}));
  // ALPHA's download repeats the held dates and brings two new ones; BETA's
  // lacks 12-28, which takes its close of the day before.
  f.fx.write_file("alpha.csv",
                  "Date,Close\n2026-12-22,10.5\n2026-12-23,11\n2026-12-24,11.5\n"
                  "2026-12-28,12\n");
  f.fx.write_file("beta.csv", "Date,Close\n2026-12-24,24\n");
  // Names go with the CSV files in the order given and match the funds without regard to case:
  // alpha finds ALPHA.
  const auto r = f.run({"import", "alpha.csv", "beta.csv", "--name", "alpha", "--name", "BETA",
                        "--update", "C:FUNDS"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Three days and two new ones make 5. BETA's 24 stands twice, the second time carried forward to
  // 12-28.
  const std::string updated =
      lines({"2,5", "\"ALPHA\"", "10", "10.5", "11", "11.5", "12", "\"BETA\"", "20", "21", "22",
             "24", "24"}) +
      calendar({"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24", "2026-12-28"});
  EXPECT_EQ(f.file(), updated);
  EXPECT_NE(r.err.find("BETA: 1 day carried forward"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2 days added to C:FUNDS, 2026-12-24 to 2026-12-28"), std::string::npos)
      << r.err;
  // The same downloads again: nothing new, nothing twice.
  const auto again = f.run({"import", "alpha.csv", "beta.csv", "--name", "ALPHA", "--name", "BETA",
                            "--update", "C:FUNDS"});
  // Having nothing to add counts as success, so the same update can be run again at any time.
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err,
            "vtrutils import: C:FUNDS is up to date: the CSV files hold no date after its last "
            "date, 2026-12-28\n");
  EXPECT_EQ(f.file(), updated);
}

// An update never rewrites a held day. The close in the CSV is compared only to report a
// difference, after both are put into the file's number form, so rounding alone raises no message.
// Here 21.5 against 21 is reported and 21 stays, while the later 12-24 is still added.
TEST(CalendarUpdate, ADifferingCloseForAHeldDateIsSaidAndTheFilesKept) {
  Folder f(kPrices + calendar({"2026-12-21", "2026-12-22", "2026-12-23"}));
  f.fx.write_file("both.csv", "Date,ALPHA,BETA\n2026-12-22,10.500001,21.5\n2026-12-24,12,23\n");
  const auto r = f.run({"import", "both.csv", "--update", "C:FUNDS"});
  EXPECT_EQ(r.status, 0) << r.err;
  // 10.500001 is 10.5 in the number form: no difference.
  EXPECT_EQ(r.err.find("ALPHA on"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("BETA on 2026-12-22: the CSV has 21.5, C:FUNDS 21, which it keeps"),
            std::string::npos)
      << r.err;
  // Day 2 keeps 10.5 and 21, and only the row of 2026-12-24 is new.
  EXPECT_EQ(f.file(), lines({"2,4", "\"ALPHA\"", "10", "10.5", "11", "12", "\"BETA\"", "20", "21",
                             "22", "23"}) +
                          calendar({"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24"}));
}

// 129 days and 3 new ones make 132, two over the limit of 130, so the oldest two go, with their
// places in the calendar. The 20-character name must come through whole.
TEST(CalendarUpdate, PastTheLastDayTheOldestDaysRollOff) {
  std::vector<std::string> alpha = {"1,129", "\"A LONG NAME OF 20 CH\""};
  std::vector<std::string> dates;
  for (int d = 1; d <= 129; ++d) {
    alpha.push_back(std::to_string(d));
    // Only the last day has a date. That is enough for an update, which needs just the date that
    // new closes must follow.
    dates.push_back(d == 129 ? "2026-12-01" : "-");
  }
  Folder f(lines(alpha) + calendar(dates));
  f.fx.write_file("a.csv", "Date,Close\n2026-12-02,130\n2026-12-03,131\n2026-12-04,132\n");
  const auto r =
      f.run({"import", "a.csv", "--name", "A LONG NAME OF 20 CH", "--update", "C:FUNDS"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> kept = {"1,130", "\"A LONG NAME OF 20 CH\""};
  std::vector<std::string> kept_dates;
  // The prices equal the original day numbers, so the list starts at 3 once days 1 and 2 are gone.
  for (int d = 3; d <= 132; ++d) {
    kept.push_back(std::to_string(d));
    // Day 129 keeps 2026-12-01, and days 130 to 132 become 12-02 to 12-04; d - 128 stays a single
    // digit, as the text built here needs.
    kept_dates.push_back(d < 129 ? "-" : "2026-12-0" + std::to_string(d - 128));
  }
  EXPECT_EQ(f.file(), lines(kept) + calendar(kept_dates));
  EXPECT_NE(r.err.find("the oldest 2 days rolled off"), std::string::npos) << r.err;
}

// An update needs a close for each fund, a calendar whose last day is dated, and CSV rows with
// dates. Where a command can mend the lack, the message spells it out with the file's own values,
// such as --set 3 for the third day.
TEST(CalendarUpdate, FailuresSayWhatToDoAndLeaveTheFile) {
  const std::string dated = kPrices + calendar({"2026-12-21", "2026-12-22", "2026-12-23"});
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> args;
    std::string sentence;
  } cases[] = {
      {"a fund no CSV gives",
       dated,
       {"alpha.csv"},
       "the fund \"BETA\" of C:FUNDS is in none of the CSV files; give its download too"},
      {"a file without a calendar",
       kPrices,
       {"alpha.csv", "beta.csv"},
       "C:FUNDS has no calendar to add dated closes to; give it one with vtrutils dates C:FUNDS "
       "--last YYYY-MM-DD"},
      {"a last day without a date",
       kPrices + calendar({"2026-12-21", "2026-12-22", "-"}),
       {"alpha.csv", "beta.csv", "--name", "ALPHA", "--name", "BETA"},
       "the last day of C:FUNDS has no date; give it its date with vtrutils dates C:FUNDS --set 3 "
       "YYYY-MM-DD"},
      {"day numbers", dated, {"days.csv"}, "--update adds closes by their dates"},
  };
  for (const auto& c : cases) {
    Folder f(c.file);
    f.fx.write_file("alpha.csv", "Date,Close\n2026-12-24,12\n");
    f.fx.write_file("beta.csv", "Date,Close\n2026-12-24,23\n");
    f.fx.write_file("days.csv", "DAY,ALPHA,BETA\n1,1,2\n");
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (const std::string name : {"ALPHA", "BETA"}) {
      // With alpha.csv alone the list has 2 entries; --name ALPHA makes it 4, and the pass for
      // BETA adds nothing. days.csv is left out because its header already names the funds.
      if (args.size() < 4 && c.args.front() != "days.csv")
        args.insert(args.end(), {"--name", name});
    }
    args.insert(args.end(), {"--update", "C:FUNDS"});
    const auto r = f.run(args);
    EXPECT_EQ(r.status, 1) << c.what << r.err;
    // The sentence is looked for inside the output, so other text around it does not matter.
    EXPECT_NE(r.err.find(c.sentence), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(f.file(), c.file) << c.what;
  }
  // --update cannot be combined with -o or --days. The file x.csv is never written, so status 2
  // has to come from the options alone.
  Folder f(dated);
  EXPECT_EQ(f.run({"import", "x.csv", "--update", "C:FUNDS", "-o", "C:NEW"}).status, 2);
  EXPECT_EQ(f.run({"import", "x.csv", "--update", "C:FUNDS", "--days", "5"}).status, 2);
}

}  // namespace
}  // namespace vt::app
