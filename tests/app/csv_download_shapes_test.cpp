// vtrutils import of the download shapes people bring: European
// spreadsheets, quoted thousands and currency signs, missing closes, dates
// with times, day-first dates. Each is read or refused with a sentence that
// says what to do, and what was carried or passed over is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calendar_text.h"
#include "support/e2e.h"

namespace vt::app {
namespace {

// Each case gives `vtrutils import` a fixture of its own, runs it once on one or two CSV files,
// and checks the exit status, standard error and the bytes of C/NEW. Inputs are either files
// copied from the source tree's fixtures or a short in.csv the test writes itself. An expected
// file is put together from two parts: the fund table, built by `lines`, and the dates, built by
// `calendar`. Refused imports must exit with 1 and give the expected sentence; where the target is
// checked too, it must not exist.
const std::string kFixtures = std::string(VT_SOURCE_DIR) + "/tests/fixtures/csv/";

using testing::calendar;
const auto lines = testing::crlf_lines;

// One instance serves one import: the target is C:NEW every time, and an import refuses a name
// that exists already. That is why the loops below build a new Shapes for each case instead of
// sharing one.
struct Shapes {
  e2e::Fixture fx;
  Shapes() {
    fx.make_drive('C');
    for (const char* file :
         {"euro_semicolon.csv", "euro_split_wrong.csv", "quoted_thousands.csv",
          "missing_closes.csv", "every_day.csv", "date_times.csv", "day_first.csv"}) {
      // The copy keeps its bare name in the fixture's root, so the arguments and the expected
      // messages can say "day_first.csv" with no host path in them.
      fx.write_file(file, e2e::read_host_file(kFixtures + file));
    }
  }
  // Takes the arguments by value because it adds to both ends: {"in.csv", "--day-first"} runs as
  // import in.csv --day-first -o C:NEW.
  e2e::RunResult import(std::vector<std::string> args) {
    args.insert(args.begin(), "import");
    args.insert(args.end(), {"-o", "C:NEW"});
    return fx.run_args("vtrutils", args);
  }
};

TEST(CsvDownloadShapes, AreReadAsTheirClosesAndDates) {
  // An expected file starts with the number of funds and of days, then gives each fund's quoted
  // name and its closes, oldest first. In the last case "2,7" means two funds over the seven dates
  // of every_day.csv. M has closes only on the first and last of them, so its 10 is repeated on
  // the five days between before the 11.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {"';' and decimal commas found from the heading, dotted day-first dates",
       {"euro_semicolon.csv", "--name", "EURO"},
       lines({"1,3", "\"EURO\"", "4470", "4498.5", "4503.09"}) +
           calendar({"2026-12-22", "2026-12-23", "2026-12-24"})},
      {"the same with the separator and the decimal comma named",
       {"euro_semicolon.csv", "--name", "EURO", "--delimiter", ";", "--decimal-comma"},
       lines({"1,3", "\"EURO\"", "4470", "4498.5", "4503.09"}) +
           calendar({"2026-12-22", "2026-12-23", "2026-12-24"})},
      {"quoted thousands and currency signs",
       {"quoted_thousands.csv", "--name", "Q"},
       lines({"1,4", "\"Q\"", "4503.09", "598.12", "1000", "12.5"}) +
           calendar({"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24"})},
      {"dates with times: the date part",
       {"date_times.csv", "--name", "T"},
       lines({"1,3", "\"T\"", "10", "11", "12"}) +
           calendar({"2026-12-29", "2026-12-30", "2026-12-31"})},
      {"day-first slash dates with --day-first",
       {"day_first.csv", "--name", "D", "--day-first"},
       lines({"1,2", "\"D\"", "10", "11"}) + calendar({"2026-12-24", "2027-01-05"})},
      {"missing closes of a fund alone: their dates are not days",
       {"missing_closes.csv", "--name", "M"},
       lines({"1,2", "\"M\"", "10", "11"}) + calendar({"2026-12-21", "2026-12-30"})},
      {"missing closes beside a fund with every day: carried as holidays",
       {"missing_closes.csv", "every_day.csv", "--name", "M", "--name", "E"},
       lines({"2,7", "\"M\"", "10", "10", "10", "10", "10", "10", "11", "\"E\"", "50", "51", "52",
              "53", "54", "55", "56"}) +
           calendar({"2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24", "2026-12-28",
                     "2026-12-29", "2026-12-30"})},
  };
  for (const auto& c : cases) {
    Shapes s;
    const auto r = s.import(c.args);
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(s.fx.read_file("C/NEW"), c.file) << c.what;
  }
}

// Each date form of a single close: its day in the calendar, or the refusal.
TEST(CsvDownloadShapes, EachDateFormIsItsDayOrRefusedWhole) {
  // The separator decides the order: slashes are month first, dots day first, dashes year first.
  // Two-digit years turn over between 68 and 69, so 5.1.68 is 2068 and 5.1.69 is 1969. A leading
  // plus is taken, but a five-digit year, a three-digit month or anything after the day refuses
  // the whole text.
  const struct {
    const char* text;
    const char* day;  // nullptr: refused as not a date
  } cases[] = {
      {"2026-1-5", "2026-01-05"},    {"1/5/2026", "2026-01-05"},   {"5.1.2026", "2026-01-05"},
      {"1/5/26", "2026-01-05"},      {"5.1.69", "1969-01-05"},     {"5.1.68", "2068-01-05"},
      {"+2026-01-05", "2026-01-05"}, {"2024-02-29", "2024-02-29"}, {"2026-02-29", nullptr},
      {"2026-13-01", nullptr},       {"0/5/2026", nullptr},        {"02026-01-05", nullptr},
      {"2026-001-05", nullptr},      {"2026-01-05x", nullptr},     {"2026-01-05-", nullptr},
      {"2026.01.05", nullptr},       {"2026/01/05", nullptr},
  };
  for (const auto& c : cases) {
    Shapes s;
    s.fx.write_file("in.csv", std::string("Date,Close\n") + c.text + ",5\n");
    const auto r = s.import({"in.csv"});
    if (c.day == nullptr) {
      EXPECT_EQ(r.status, 1) << c.text;
      EXPECT_NE(
          r.err.find(std::string("\"") + c.text + "\" at in.csv, line 2, column 1 is not a date"),
          std::string::npos)
          << c.text << ": " << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 0) << c.text << ": " << r.err;
    // With no --name and the plain heading Close, the fund is named after the file, so in.csv
    // gives "in".
    EXPECT_EQ(s.fx.read_file("C/NEW"), lines({"1,1", "\"in\"", "5"}) + calendar({c.day})) << c.text;
  }
}

TEST(CsvDownloadShapes, MissingAndCarriedClosesAreCountedPerFund) {
  Shapes s;
  const auto r = s.import(
      {"missing_closes.csv", "every_day.csv", "--name", "M", "--name", "E", "--days", "6"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The counts cover all seven dates, though --days 6 then drops the oldest. That date holds M's
  // first close, 10; were it dropped before the gaps were filled, the five days would have no
  // earlier close to carry forward.
  EXPECT_EQ(r.err,
            "vtrutils import: M: 5 missing closes (null, NaN, -, empty or 0) passed over as "
            "holidays\n"
            "vtrutils import: M: 5 days carried forward over its gaps\n"
            "vtrutils import: the oldest 1 date is left out; the file keeps 6\n");
  // Funds starting late are carried back to the first date.
  Shapes late;
  late.fx.write_file("late.csv", "Date,Close\n2026-12-23,7\n");
  const auto back = late.import({"every_day.csv", "late.csv", "--name", "E", "--name", "L"});
  EXPECT_EQ(back.status, 0) << back.err;
  // Of the seven dates in every_day.csv, two come before L's only close on 2026-12-23 and four
  // after it, hence 2 back and 4 forward.
  EXPECT_EQ(back.err,
            "vtrutils import: L: 2 days carried back before its first close, 4 days carried "
            "forward over its gaps\n");
}

TEST(CsvDownloadShapes, RefusalsSayWhatToDo) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string csv;  // written as in.csv when given
    std::string sentence;
  } cases[] = {
      {"a line split by another separator names the separator",
       {"euro_split_wrong.csv"},
       "",
       "euro_split_wrong.csv, line 3 has 1 field where the heading has 2 (fields separated by "
       "';')"},
      {"day-first dates without --day-first",
       {"day_first.csv"},
       "",
       "\"24/12/2026\" at day_first.csv, line 2, column 1 is not a date (2026-12-24, 12/24/2026 "
       "or 24.12.2026; --day-first reads 24/12/2026)"},
      {"decimal commas named for a file with points and thousands commas",
       {"quoted_thousands.csv", "--decimal-comma"},
       "",
       "the price \"4,503.09\" at quoted_thousands.csv, line 2, column 12 is not a number (read "
       "with decimal commas)"},
      {"an empty date at the end of a line is named at its own column",
       {"in.csv"},
       "Close,Date\n10,2026-12-21\n11,\n",
       "\"\" at in.csv, line 3, column 4 is not a date"},
      {"thousands commas in the wrong places",
       {"in.csv"},
       "Date,Close\n2026-12-21,\"12,34\"\n",
       "the price \"12,34\" at in.csv, line 2, column 12 is not a number"},
  };
  for (const auto& c : cases) {
    Shapes s;
    // An empty csv field means the case uses one of the files the constructor copied.
    if (!c.csv.empty()) s.fx.write_file("in.csv", c.csv);
    const auto r = s.import(c.args);
    EXPECT_EQ(r.status, 1) << c.what;
    // Only the start of the message is compared, so a sentence here may stop before the message
    // does. Columns count characters from 1, not fields: "2026-12-21," takes 11, so the price
    // after it is at column 12, its opening quote included.
    EXPECT_EQ(r.err.rfind("vtrutils import: " + c.sentence, 0), 0u) << c.what << ": " << r.err;
    EXPECT_FALSE(s.fx.exists("C/NEW")) << c.what;
  }
}

TEST(CsvDownloadShapes, AnAmbiguousSlashDateIsMonthFirstUnlessAsked) {
  for (const bool day_first : {false, true}) {
    Shapes s;
    s.fx.write_file("in.csv", "Date,Close\n05/01/2027,11\n");
    std::vector<std::string> args = {"in.csv"};
    if (day_first) args.push_back("--day-first");
    ASSERT_EQ(s.import(args).status, 0);
    // 05/01/2027 is valid either way round, so the import cannot notice a wrong guess; only the
    // stored date, 1 May or 5 January, shows which order was used.
    EXPECT_EQ(s.fx.read_file("C/NEW"),
              lines({"1,1", "\"in\"", "11"}) + calendar({day_first ? "2027-01-05" : "2027-05-01"}));
  }
}

// Code page 437 draws bytes 10, 13 and 26 as pictures (\u25d9, \u266a,
// \u2192); in a data file they would end the name's line or the file, which
// would then be refused as damaged.
TEST(CsvDownloadShapes, NamesThatWouldBreakTheFileAreRefused) {
  // The literals are split because a hex escape takes in every hex digit that follows: unsplit,
  // the B after \x92 would become part of the escape. D and F are hex digits too.
  for (const std::string name : {"A\xe2\x86\x92"
                                 "B",
                                 "C\xe2\x99\xaa"
                                 "D",
                                 "E\xe2\x97\x99"
                                 "F"}) {
    Shapes s;
    // A heading other than Close becomes the fund's name here, which is how the bad character gets
    // in. It starts at column 6, after the five characters of "Date,".
    s.fx.write_file("in.csv", "Date," + name + "\n2026-12-21,1\n");
    const auto r = s.import({"in.csv"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "vtrutils import: the name \"" + name +
                         "\" (in.csv, line 1, column 6) holds a character a data file cannot "
                         "hold\n");
    EXPECT_FALSE(s.fx.exists("C/NEW"));
  }
}

}  // namespace
}  // namespace vt::app
