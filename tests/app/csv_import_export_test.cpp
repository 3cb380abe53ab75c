// vtrutils export and import end to end: the CSV forms users meet, the round
// trip back to the same bytes, and failures that leave every file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/e2e.h"

namespace vt::app {
namespace {

// Runs vtrutils export and import as a user would and compares exit status, messages and the exact
// bytes of the files that result. Each run works in a CsvFolder, whose drive C holds the data
// files, while CSV files lie beside it under relative names. The export tests turn data files into
// CSV, the round trip feeds that CSV back to import, and the import tests go from accepted forms
// to refusals. Status 0 is success, 1 a failure over a file or its contents, 2 a command line that
// makes no sense. Most tests are tables whose loop builds a new folder for each case, so that one
// case cannot see what another wrote.
const std::string kFixtures = std::string(VT_SOURCE_DIR) + "/tests/fixtures/csv/";

// A fixture folder with drive C and the named CSV fixtures copied in.
struct CsvFolder {
  e2e::Fixture fx;
  // The copies keep their file names because import names a lone price column after its file:
  // broker_lf.csv becomes the fund "broker_lf", which the expected bytes below rely on.
  explicit CsvFolder(std::vector<std::string> csv_files = {}) {
    fx.make_drive('C');
    for (const auto& file : csv_files) fx.write_file(file, e2e::read_host_file(kFixtures + file));
  }
};

// Two funds over three days as the programs save them: a name with a comma,
// a name with trailing blanks, a fraction without its leading zero, a 0.
const std::string kFunds =
    "2,3\r\n\"FUND A    \"\r\n10.5\r\n11\r\n.75\r\n\"B, C\"\r\n1\r\n0\r\n1.5E+07\r\n";

// The data file goes fund by fund and the CSV day by day, so the export has to transpose: day 1
// takes 10.5 from the first fund and 1 from the second.
TEST(CsvExport, WritesTheHeaderAndOneRowPerDayInTheFilesNumberForm) {
  CsvFolder f;
  f.fx.write_file("C/FUNDS", kFunds);
  // Without -o the CSV goes to standard output, and this text is the reference for the file
  // written further down.
  const auto out = f.fx.run_args("vtrutils", {"export", "C:FUNDS"});
  EXPECT_EQ(out.status, 0) << out.err;
  // Numbers keep their own spelling, so .75 gains no zero and 1.5E+07 is not written out. The
  // blanks at the end of FUND A and the comma in the other name are what bring on the quotes; a
  // plain name goes without them, as the next test shows.
  EXPECT_EQ(out.out, "DAY,\"FUND A    \",\"B, C\"\r\n1,10.5,1\r\n2,11,0\r\n3,.75,1.5E+07\r\n");
  // The same bytes to a file, by path and through --drive.
  f.fx.write_file("elsewhere/FUNDS", kFunds);
  const auto to_file = f.fx.run_args(
      "vtrutils", {"export", "--drive", "D=elsewhere", "D:FUNDS", "-o", "out/funds.csv"});
  EXPECT_EQ(to_file.status, 1) << "the folder out does not exist yet";
  EXPECT_NE(to_file.err.find("out/funds.csv"), std::string::npos) << to_file.err;
  // Writing a file into out is what creates the folder, so the same output path that failed above
  // now works.
  f.fx.write_file("out/.keep", "");
  EXPECT_EQ(f.fx.run_args("vtrutils", {"export", "elsewhere/FUNDS", "-o", "out/funds.csv"}).status,
            0);
  // Compared with the standard output of the first export, so the way in (drive letter or path)
  // and the way out must not alter a byte.
  EXPECT_EQ(f.fx.read_file("out/funds.csv"), out.out);
}

// A name read from a line without quotes may hold a double quote: the
// field is quoted and the quote doubled, as RFC 4180 has it.
TEST(CsvExport, ANameWithADoubleQuoteIsQuotedWithTheQuoteDoubled) {
  CsvFolder f;
  // On the first name line the double quotes belong to the name; around PLAIN they are mere
  // delimiters and are dropped.
  f.fx.write_file("C/FUNDS", "2,1\r\nSAY \"HI\"\r\n5\r\n\"PLAIN\"\r\n6\r\n");
  const auto out = f.fx.run_args("vtrutils", {"export", "C:FUNDS"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "DAY,\"SAY \"\"HI\"\"\",PLAIN\r\n1,5,6\r\n");
}

TEST(CsvExport, AFileWithoutFundsOrDaysGivesTheHeaderAlone) {
  CsvFolder f;
  f.fx.write_file("C/NONE", "0,0\r\n");
  // With no days, the two name lines follow each other directly, and the heading still has to
  // carry both names.
  f.fx.write_file("C/NODAYS", "2,0\r\n\"A\"\r\n\"B\"\r\n");
  EXPECT_EQ(f.fx.run_args("vtrutils", {"export", "C:NONE"}).out, "DAY\r\n");
  EXPECT_EQ(f.fx.run_args("vtrutils", {"export", "C:NODAYS"}).out, "DAY,A,B\r\n");
}

TEST(CsvRoundTrip, ExportThenImportGivesTheSameBytes) {
  // Each file has something a careless trip would lose: trailing blanks and .75, names that look
  // like headings, or name bytes above 0x7F. None has a DATES part, and since export numbers its
  // rows by day, import must not add one.
  const std::string files[] = {
      kFunds,
      // Funds named as the headings of a broker's download are still funds.
      "3,2\r\n\"Close\"\r\n1\r\n2\r\n\"Date\"\r\n3\r\n4\r\n\"DAY\"\r\n5\r\n6\r\n",
      "1,1\r\n\"\x82T\x8E \xAB\"\r\n-2.5\r\n",
  };
  for (const auto& file : files) {
    CsvFolder f;
    f.fx.write_file("C/FUNDS", file);
    // An ASSERT, because without funds.csv the import below would have nothing to read.
    ASSERT_EQ(f.fx.run_args("vtrutils", {"export", "C:FUNDS", "-o", "funds.csv"}).status, 0);
    const auto back = f.fx.run_args("vtrutils", {"import", "funds.csv", "-o", "C:BACK"});
    EXPECT_EQ(back.status, 0) << back.err;
    // A successful import can still print a notice, for instance about a cut name, so silence is
    // checked apart from the status.
    EXPECT_EQ(back.err, "");
    EXPECT_EQ(f.fx.read_file("C/BACK"), file);
  }
}

// Besides the layout, the cases fix how files are combined: a fund without a price on a date
// repeats its last one. "Smith, Jones " ends at 5 on 2026-12-23 and so has 5 again on 2026-12-24,
// a date only the other file brings.
TEST(CsvImport, TheFormsUsersMeet) {
  std::string ten_funds_heading = "DAY";
  std::string ten_funds_row = "1";
  std::string ten_funds_file = "10,1\r\n";
  // Fund f has the single price f, so a swapped or lost column shows in the result. For f = 3 the
  // heading gains ",F3", the row ",3" and the data file the lines "F3" and 3.
  for (int f = 1; f <= 10; ++f) {
    ten_funds_heading += ",F" + std::to_string(f);
    ten_funds_row += "," + std::to_string(f);
    ten_funds_file += "\"F" + std::to_string(f) + "\"\r\n" + std::to_string(f) + "\r\n";
  }
  const struct {
    const char* what;
    std::vector<std::string> args;
    // Dated prices put a byte 0x1A and a DATES list after the fund data; day numbers leave both
    // out. The literals break off after \x1a because a hex escape takes in every hex digit that
    // follows, and the D and A of DATES are such digits.
    std::string expected;
    // The fund name "in" in some expected files comes from this file name.
    std::string in_csv = "";  // written as in.csv when not empty
  } cases[] = {
      {"a byte order mark before the heading DAY: an export saved again by a spreadsheet",
       {"import", "in.csv", "-o", "C:NEW"},
       "2,2\r\n\"A\"\r\n10\r\n11\r\n\"B\"\r\n20\r\n21\r\n",
       "\xEF\xBB\xBF"
       "DAY,A,B\r\n1,10,20\r\n2,11,21\r\n"},
      {"a line of commas only at the end is passed over",
       {"import", "in.csv", "-o", "C:NEW"},
       "1,2\r\n\"in\"\r\n10\r\n11\r\n"
       "\x1a"
       "DATES,2\r\n2026-01-02\r\n2026-01-05\r\n",
       "Date,Close\n2026-01-02,10\n2026-01-05,11\n,,,\n"},
      {"headings in lower case: date is the date column, close the price column",
       {"import", "in.csv", "-o", "C:NEW"},
       "1,2\r\n\"in\"\r\n10\r\n11\r\n"
       "\x1a"
       "DATES,2\r\n2026-01-02\r\n2026-01-05\r\n",
       "close,date\n10,2026-01-02\n11,2026-01-05\n"},
      {"exactly 10 funds",
       {"import", "in.csv", "-o", "C:NEW"},
       ten_funds_file,
       ten_funds_heading + "\r\n" + ten_funds_row + "\r\n"},
      {"--days 130, the most a data file holds",
       {"import", "broker_lf.csv", "--days", "130", "-o", "C:NEW"},
       "1,4\r\n\"broker_lf\"\r\n10.25\r\n10.5\r\n10.75\r\n11.125\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"--column naming the last column by number",
       {"import", "broker_lf.csv", "--column", "7", "-o", "C:NEW"},
       "1,4\r\n\"broker_lf\"\r\n98000\r\n120300\r\n87000\r\n150000\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"--column naming a fund of the export form: that column alone, by day number",
       {"import", "exported.csv", "--column", "B, C", "-o", "C:NEW"},
       "1,3\r\n\"exported\"\r\n1\r\n2\r\n3\r\n"},
      {"a broker's download, LF, a blank line, rows out of order: the Close column",
       {"import", "broker_lf.csv", "-o", "C:NEW"},
       "1,4\r\n\"broker_lf\"\r\n10.25\r\n10.5\r\n10.75\r\n11.125\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"--column picks another price column, by heading or by number",
       {"import", "broker_lf.csv", "--column", "adj close", "-o", "C:NEW"},
       "1,4\r\n\"broker_lf\"\r\n10.16\r\n10.41\r\n10.66\r\n11.03\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"--column by number",
       {"import", "broker_lf.csv", "--column", "2", "-o", "C:NEW"},
       "1,4\r\n\"broker_lf\"\r\n10\r\n10.1\r\n10.5\r\n10.5\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"quoted names with commas, one fund per column, CR LF",
       {"import", "quoted_names.csv", "-o", "C:NEW"},
       "2,3\r\n\"Smith, Jones \"\r\n4\r\n4.5\r\n5\r\n\"Index, Wide\"\r\n98.5\r\n99\r\n100\r\n"
       "\x1a"
       "DATES,3\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n"},
      {"a BOM, US dates; aligned with another file on the union of the dates",
       {"import", "broker_bom_crlf.csv", "quoted_names.csv", "--name", "Broker", "-o", "C:NEW"},
       "3,4\r\n\"Broker\"\r\n19.5\r\n19.5\r\n19.5\r\n20.5\r\n"
       "\"Smith, Jones \"\r\n4\r\n4.5\r\n5\r\n5\r\n"
       "\"Index, Wide\"\r\n98.5\r\n99\r\n100\r\n100\r\n"
       "\x1a"
       "DATES,4\r\n2026-12-21\r\n2026-12-22\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"--days keeps the last dates",
       {"import", "broker_bom_crlf.csv", "quoted_names.csv", "--days", "2", "-o", "C:NEW"},
       "3,2\r\n\"broker_bom_cr\"\r\n19.5\r\n20.5\r\n"
       "\"Smith, Jones \"\r\n5\r\n5\r\n\"Index, Wide\"\r\n100\r\n100\r\n"
       "\x1a"
       "DATES,2\r\n2026-12-23\r\n2026-12-24\r\n"},
      {"the export form",
       {"import", "exported.csv", "-o", "nested/../C/NEW"},
       "2,3\r\n\"FUND A\"\r\n10.5\r\n11\r\n.75\r\n\"B, C\"\r\n1\r\n2\r\n3\r\n"},
  };
  for (const auto& c : cases) {
    CsvFolder f({"broker_lf.csv", "broker_bom_crlf.csv", "quoted_names.csv", "exported.csv"});
    // One case writes to nested/../C/NEW, a path that resolves only if the folder nested exists.
    f.fx.write_file("nested/.keep", "");
    if (!c.in_csv.empty()) f.fx.write_file("in.csv", c.in_csv);
    const auto r = f.fx.run_args("vtrutils", c.args);
    // Standard error is shown here but not compared: a file name used as fund name is cut to 13
    // characters too, as broker_bom_crlf to "broker_bom_cr".
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(f.fx.read_file("C/NEW"), c.expected) << c.what;
  }
}

// The limit counts characters, not UTF-8 bytes: "Café Growth F" is 13 characters although é takes
// two bytes in the argument. The 13-character name marks the edge where nothing is cut and nothing
// is said.
TEST(CsvImport, LongNamesAreCutWithANotice) {
  const struct {
    std::string name;
    std::string notice;  // on standard error
    std::string stored;  // the name line of the data file
  } cases[] = {
      // The name is stored in code page 437: é is the byte 0x82.
      {"Caf\xc3\xa9 Growth Fund",
       "vtrutils import: the name \"Caf\xc3\xa9 Growth Fund\" is cut to 13 characters: "
       "\"Caf\xc3\xa9 Growth F\"\n",
       "\"Caf\x82 Growth F\""},
      {"THIRTEEN CHRS", "", "\"THIRTEEN CHRS\""},
      {"FOURTEEN CHARS",
       "vtrutils import: the name \"FOURTEEN CHARS\" is cut to 13 characters: \"FOURTEEN "
       "CHAR\"\n",
       "\"FOURTEEN CHAR\""},
  };
  for (const auto& c : cases) {
    CsvFolder f({"broker_lf.csv"});
    const auto r =
        f.fx.run_args("vtrutils", {"import", "broker_lf.csv", "--name", c.name, "-o", "C:NEW"});
    // A cut name is a notice and not a failure, so the import still ends with 0 and writes its
    // file.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.notice) << c.name;
    // The 7 is the five bytes of "1,4" with its CR LF plus the CR LF after the name; the prices
    // that follow are left out of the comparison.
    EXPECT_EQ(f.fx.read_file("C/NEW").substr(0, 7 + c.stored.size()), "1,4\r\n" + c.stored + "\r\n")
        << c.name;
  }
}

// Every failure is one sentence naming the file (and line and column of the
// input), status 1, and the data file as it was.
TEST(CsvImport, FailuresLeaveTheDataFileAsItWas) {
  const std::string old = "1,1\r\n\"OLD\"\r\n5\r\n";
  const struct {
    // Holds just the inputs and options under test; the loop puts import before them and the
    // output after them.
    std::vector<std::string> args;
    // Compared as the start of the message, so a case may stop before the sentence ends. Columns
    // count from 1: after a ten-character date and its comma, the price field starts at column 12.
    std::string sentence;
  } cases[] = {
      {{"bad_price_comma.csv"},
       "the price \"1,23,4.50\" at bad_price_comma.csv, line 3, column 12 is not a number"},
      {{"bad_price_null.csv"},
       "\"bad_price_null\" (bad_price_null.csv) has no closes, only missing ones"},
      {{"bad_unclosed_quote.csv"},
       "bad_unclosed_quote.csv is not readable CSV at line 3, column 12"},
      {{"bad_date.csv"}, "\"2026-02-30\" at bad_date.csv, line 3, column 1 is not a date"},
      {{"bad_no_rows.csv"}, "bad_no_rows.csv has no rows of prices"},
      {{"bad_name_character.csv"},
       "the name \"PRICE \xe2\x82\xac\" (bad_name_character.csv, line 1, column 5) holds a "
       "character"},
      {{"bad_name_quote.csv"},
       "the name \"FUND \"A\"\" (bad_name_quote.csv, line 1, column 5) holds a character"},
      {{"bad_eleven_funds.csv"}, "the CSV files hold 11 funds; a data file holds at most 10"},
      {{"broker_lf.csv", "exported.csv"}, "exported.csv has day numbers where the files before"},
      {{"broker_lf.csv", "--column", "Price"}, "broker_lf.csv has no column Price"},
      {{"broker_lf.csv", "--column", "0"}, "broker_lf.csv has no column 0"},
      {{"broker_lf.csv", "--column", "8"}, "broker_lf.csv has no column 8"},
      {{"twice.csv"},
       "the date \"2026-01-02\" at twice.csv, line 3, column 1 appears twice for twice"},
      {{"short.csv"}, "short.csv, line 3 has 2 fields where the heading has 3"},
      {{"short_one_fund.csv"}, "short_one_fund.csv, line 2 has 2 fields where the heading has 3"},
      {{"folder.csv"}, "the CSV file folder.csv is a folder"},
      {{"missing.csv"}, "the CSV file missing.csv cannot be read"},
      {{"broker_lf.csv", "quoted_names.csv", "--name", "A", "--name", "B"},
       "there are more --name options (2) than CSV files of one fund (1)"},
  };
  for (const auto& c : cases) {
    CsvFolder f({"bad_price_comma.csv", "bad_price_null.csv", "bad_unclosed_quote.csv",
                 "bad_date.csv", "bad_no_rows.csv", "bad_name_character.csv", "bad_name_quote.csv",
                 "bad_eleven_funds.csv", "broker_lf.csv", "exported.csv", "quoted_names.csv"});
    // One date with two prices leaves no way to choose, so import refuses; the closing "for twice"
    // in the message is the fund name taken from the file name.
    f.fx.write_file("twice.csv", "Date,Close\n2026-01-02,10\n2026-01-02,11\n");
    // Rows shorter than the heading, in both forms.
    f.fx.write_file("short.csv", "DAY,A,B\r\n1,10,20\r\n2,11\r\n");
    f.fx.write_file("short_one_fund.csv", "Date,Open,Close\n2026-01-02,9\n");
    // Writing a file below folder.csv makes folder.csv itself a folder, which is the input that
    // case names.
    f.fx.write_file("folder.csv/in.csv", "Date,Close\n2026-01-02,10\n");
    f.fx.write_file("C/OLD", old);
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // With --replace the existing C:OLD is no reason to refuse, so the failure must come from the
    // input, and the old bytes are really at risk if import writes too early.
    args.insert(args.end(), {"-o", "C:OLD", "--replace"});
    const auto r = f.fx.run_args("vtrutils", args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    // rfind with position 0 looks at the start of the text alone, which makes it a starts-with
    // test.
    EXPECT_EQ(r.err.rfind("vtrutils import: " + c.sentence, 0), 0u) << c.args[0] << ": " << r.err;
    // The first line feed must be the last character, so the message is a single line. The check
    // above already rules out an empty text, for which both sides here would be npos.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(f.fx.read_file("C/OLD"), old) << c.args[0];
    // Looks at the whole folder, since a half-written file under another name would not show in
    // the bytes of OLD.
    EXPECT_EQ(f.fx.list("C"), std::vector<std::string>{"OLD"}) << "no temporary file left";
  }
}

// Values a data file cannot hold, and fields no message should repeat
// whole, refused with their line and column.
TEST(CsvImport, ValuesNoDataFileHoldsAreRefusedWhereTheyStand) {
  // Long enough that a message quoting the field whole would be unreadable; the expected sentence
  // has its first 40 characters and the size, 100000 nines plus the x, so 100001 bytes.
  const std::string huge(100000, '9');
  const struct {
    // The length 15 in the last case is needed because the text holds a NUL: 12 characters up to
    // the 1, then three control bytes. Built from the bare literal, the string would end at the
    // NUL. 1E+400 overflows even a double and must still be called too large, not unreadable.
    std::string rows;  // after the heading Date,Close
    std::string sentence;
  } cases[] = {
      {"2026-01-02,5\n2026-01-05,1e39\n",
       "the price \"1e39\" at p.csv, line 3, column 12 is beyond single precision (at most "
       "3.402823E+38)"},
      {"2026-01-02,1E+400\n",
       "the price \"1E+400\" at p.csv, line 2, column 12 is beyond single precision (at most "
       "3.402823E+38)"},
      {"1899-12-31,5\n",
       "the date \"1899-12-31\" at p.csv, line 2, column 1 is before the year 1900"},
      {"0000-01-01,5\n",
       "the date \"0000-01-01\" at p.csv, line 2, column 1 is before the year 1900"},
      {"-2026-01-01,5\n",
       "the date \"-2026-01-01\" at p.csv, line 2, column 1 is before the year 1900"},
      {"2026-01-02," + huge + "x\n", "the price \"" + huge.substr(0, 40) +
                                         "...\" (100001 bytes in all) at p.csv, line 2, column 12 "
                                         "is not a number"},
      {std::string("2026-01-02,1\0\x01\x7f", 15) + "\n",
       "the price \"1\\x00\\x01\\x7F\" at p.csv, line 2, column 12 is not a number"},
  };
  for (const auto& c : cases) {
    CsvFolder f;
    f.fx.write_file("p.csv", "Date,Close\n" + c.rows);
    const auto r = f.fx.run_args("vtrutils", {"import", "p.csv", "-o", "C:NEW"});
    EXPECT_EQ(r.status, 1) << c.sentence;
    EXPECT_EQ(r.err, "vtrutils import: " + c.sentence + "\n");
    // Here no file existed before, so the rule is that none appears, not even an empty one.
    EXPECT_FALSE(f.fx.exists("C/NEW"));
  }
}

TEST(CsvImport, TwoYearDigitsTakeTheirCenturyAsPosixDoes) {
  CsvFolder f;
  // 68 and 69 lie on either side of the turn: 69 to 99 become 1969 to 1999, and 00 to 68 become
  // 2000 to 2068. 12/24/26 can only be read with the month first.
  f.fx.write_file("p.csv",
                  "Date,Close\n12/24/26,5\n01/02/69,4\n01/02/68,3\n12/31/99,2\n01/01/00,1\n");
  const auto r = f.fx.run_args("vtrutils", {"import", "p.csv", "-o", "C:NEW"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The rows are sorted by the full year, so the prices come out as 4, 2, 1, 5, 3. Sorting on the
  // two digits would put 2000 first.
  EXPECT_EQ(f.fx.read_file("C/NEW"),
            "1,5\r\n\"p\"\r\n4\r\n2\r\n1\r\n5\r\n3\r\n\x1a"
            "DATES,5\r\n1969-01-02\r\n1999-12-31\r\n2000-01-01\r\n2026-12-24\r\n2068-01-02\r\n");
}

TEST(CsvImport, AnExistingFileIsReplacedOnlyWithReplace) {
  CsvFolder f({"broker_lf.csv"});
  // Even a data file without funds counts as existing and is not overwritten unasked.
  f.fx.write_file("C/OLD", "0,0\r\n");
  const auto refused = f.fx.run_args("vtrutils", {"import", "broker_lf.csv", "-o", "C:OLD"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "vtrutils import: C:OLD exists already; add --replace to replace it\n");
  EXPECT_EQ(f.fx.read_file("C/OLD"), "0,0\r\n");
  EXPECT_EQ(
      f.fx.run_args("vtrutils", {"import", "broker_lf.csv", "-o", "C:OLD", "--replace"}).status, 0);
  // The start is enough to tell the new file, one fund over four days, from the old "0,0".
  EXPECT_EQ(f.fx.read_file("C/OLD").substr(0, 5), "1,4\r\n");
}

TEST(CsvCommands, BadCommandLinesExitWithTwo) {
  CsvFolder f({"broker_lf.csv"});
  f.fx.write_file("C/FUNDS", kFunds);
  const struct {
    std::vector<std::string> args;
    // Left empty where no single option is at fault; finding an empty string succeeds in any text,
    // so the check on the first line then asks for nothing.
    std::string named = "";  // the option the refusal names
  } cases[] = {
      {{"export"}},
      {{"export", "C:FUNDS", "C:OTHER"}},
      {{"export", "C:FUNDS", "-o"}, "-o"},
      {{"export", "C:FUNDS", "--bogus"}, "--bogus"},
      {{"import", "-o", "C:NEW"}},
      {{"import", "broker_lf.csv"}},
      {{"import", "broker_lf.csv", "-o", "C:NEW", "--days", "0"}, "--days"},
      {{"import", "broker_lf.csv", "-o", "C:NEW", "--days", "131"}, "--days"},
      {{"import", "broker_lf.csv", "-o", "C:NEW", "--column", ""}, "--column"},
  };
  for (const auto& c : cases) {
    const auto r = f.fx.run_args("vtrutils", c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown << r.err;
    // The usage shown must be that of the subcommand typed, which is the first argument of each
    // case.
    EXPECT_NE(r.err.find("Usage: vtrutils " + c.args[0]), std::string::npos) << shown << r.err;
    // The usage text names options as well, so the search is held to the first line, where the
    // refusal itself stands.
    const std::string first_line = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first_line.find(c.named), std::string::npos) << shown << r.err;
  }
  // One look after the loop covers every import case, as they share this folder and none may have
  // got as far as writing.
  EXPECT_FALSE(f.fx.exists("C/NEW"));
  // A missing or damaged data file is a failure, named.
  f.fx.write_file("C/BAD", "1,2\r\n\"A\"\r\n1\r\nx\r\n");
  const auto missing = f.fx.run_args("vtrutils", {"export", "C:NOPE"});
  // Status 1 and not 2: the command line is well formed, and it is the file that fails.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vtrutils export: the file C:NOPE does not exist\n");
  const auto damaged = f.fx.run_args("vtrutils", {"export", "C:BAD"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("C:BAD IS DAMAGED"), std::string::npos) << damaged.err;
  // The readable first day must not come out before the damage is found, or a redirected export
  // would leave a partial CSV.
  EXPECT_EQ(damaged.out, "");
}

}  // namespace
}  // namespace vt::app
