// The recurring screens: file listing, wait message, Enter wait, yes/no,
// the file name entry, and the list of funds.
#include "common/screens/prompts.h"

#include <ostream>
#include <string>
#include <vector>

#include "common/screens/fund_list.h"
#include "services/errors.h"
#include "tests/support/main_flow_run.h"

namespace vt::testing {
namespace {

using vtrega4s::program::Step;

// Runs one screen function against a script of keys. The result holds a Step once the function has
// returned; it is empty when the keys run out while the function still waits for one.
class Prompts : public MainFlowRun {
 protected:
  template <typename F>
  std::optional<Step> with(const std::string& script, F body) {
    // The screen functions under test return no Step, so a default one stands for "the body came
    // to its end".
    return run(script, [&](vtrega4s::program::MainProgram& p) {
      body(p);
      return Step{};
    });
  }
};

TEST_F(Prompts, FileListingScreenFrameListingAndBorder) {
  put_file("FUNDS", "0,0\r\n");
  put_file("NEWFUND", "0,0\r\n");
  // A colour set beforehand shows which parts take the caller's colour and whether it is put back
  // at the end.
  machine_.display.color(11);
  EXPECT_TRUE(with("", [](vtrega4s::program::MainProgram& p) {
    common::screens::file_listing_screen(p.machine);
  }));
  // The frame takes columns 22 to 57 (1 + 34 + 1). The side pieces on row 2 are 22 wide and share
  // those two columns with it, running from 1 to 22 and from 57 to 78.
  EXPECT_EQ(row_text(1, 22, 36), "\xC9" + std::string(34, '\xCD') + "\xBB");
  EXPECT_EQ(row_text(2, 1, 22), "\xDA" + std::string(20, '\xC4') + "\xB6");
  EXPECT_EQ(row_text(2, 57, 22), "\xC7" + std::string(20, '\xC4') + "\xBF");
  EXPECT_TRUE(shows(2, 26, "CURRENT  FILES (DRIVE -C-)"));
  EXPECT_EQ(row_text(3, 22, 36), "\xC8" + std::string(34, '\xCD') + "\xBC");
  EXPECT_EQ(cell(1, 22).fg, 11);
  // The listing's heading line is erased; the names follow in colour 10.
  EXPECT_EQ(row_text(4), std::string(80, ' '));
  // NEWFUND does not contain FUNDS, so the row found belongs to the name FUNDS itself.
  const int names = find_row("FUNDS");
  EXPECT_EQ(names, 5) << screen();
  EXPECT_NE(row_text(5).find("NEWFUND"), std::string::npos);
  EXPECT_EQ(cell(5, 1).fg, 10);
  EXPECT_NE(row_text(6).find("Bytes free"), std::string::npos) << screen();
  EXPECT_EQ(row_text(7), "\xC0" + std::string(77, '\xC4') + "\xD9 ");
  EXPECT_EQ(cell(7, 1).fg, 11);
  // The cursor waits at the start of the row under the border, in the caller's colour, ready for
  // the prompt that follows the listing.
  EXPECT_EQ(machine_.display.row(), 8);
  EXPECT_EQ(machine_.display.col(), 1);
  EXPECT_EQ(machine_.display.foreground(), 11);
}

TEST_F(Prompts, AnEmptyDriveListsNoNames) {
  EXPECT_TRUE(with("", [](vtrega4s::program::MainProgram& p) {
    common::screens::file_listing_screen(p.machine);
  }));
  // Without names the free-space line moves up to row 5, where the names would start, and the
  // border follows on row 6.
  EXPECT_NE(row_text(5).find("Bytes free"), std::string::npos) << screen();
  EXPECT_EQ(row_text(6, 1, 1), "\xC0");
}

// A listing longer than the rows under the frame keeps the names that fit:
// the frame stays at the top and the bottom border leaves room for the
// prompt lines. The rows hold four names each; a partial last row counts.
struct ListingFit {
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  std::vector<std::string> names;        // the files of drive C
  int border = 0;                        // the bottom border's row; 0: anywhere from 6 to 19
  std::vector<std::string> shown = {};   // names on the screen
  std::vector<std::string> absent = {};  // names left out
};

// The numbers are not padded. Starting at 10 or 100 keeps them all at one width here, so a search
// for FILE10 cannot hit FILE100.
std::vector<std::string> numbered(const std::string& stem, int first, int count) {
  std::vector<std::string> names;
  for (int i = first; i < first + count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

std::vector<std::string> long_names() {
  std::vector<std::string> names;
  // Each name is wider than the 80-column screen and takes more than one row. Counted at four to a
  // row, the twelve would seem to need only three rows.
  for (int i = 0; i < 12; ++i) names.push_back(std::string(100, static_cast<char>('A' + i)));
  return names;
}

void PrintTo(const ListingFit& c, std::ostream* os) {
  *os << c.what;
}

class ListingFitsTheScreen : public Prompts, public ::testing::WithParamInterface<ListingFit> {};

TEST_P(ListingFitsTheScreen, KeepsTheFrameAndTheNamesThatFit) {
  const ListingFit& c = GetParam();
  for (const std::string& name : c.names) put_file(name, "0,0\r\n");
  EXPECT_TRUE(with("", [](vtrega4s::program::MainProgram& p) {
    common::screens::file_listing_screen(p.machine);
  }));
  EXPECT_EQ(row_text(1, 22, 1), "\xC9") << screen();
  EXPECT_TRUE(shows(2, 26, "CURRENT  FILES (DRIVE -C-)"));
  const int border = find_row("\xC0\xC4\xC4\xC4");
  // Stops the test when the border is missing (row 0), since the checks below look at the row
  // above it. Names start at row 5, so the border cannot stand higher than row 6.
  ASSERT_GT(border, 5) << screen();
  EXPECT_LE(border, 19) << "no room left for the prompt lines\n" << screen();
  if (c.border != 0) {
    EXPECT_EQ(border, c.border) << screen();
  }
  EXPECT_NE(row_text(border - 1).find("Bytes free"), std::string::npos) << screen();
  // find_row gives 0 for a text that is not on the screen.
  for (const std::string& name : c.shown) EXPECT_NE(find_row(name), 0) << name << "\n" << screen();
  for (const std::string& name : c.absent) EXPECT_EQ(find_row(name), 0) << name << "\n" << screen();
}

// The 120 short names would need 30 rows at four to a row, far more than fit above row 19.
INSTANTIATE_TEST_SUITE_P(Listings, ListingFitsTheScreen,
                         ::testing::Values(ListingFit{"ManyShortNames", numbered("FILE", 100, 120)},
                                           // Long names count the rows they take.
                                           ListingFit{"LongNames", long_names()},
                                           // 48 names fill the twelve rows from row 5; the 49th
                                           // would start a thirteenth and is left out, the free
                                           // line on row 17 and the border on row 18 as for 48.
                                           ListingFit{"PartialLastRow",
                                                      numbered("FILE", 10, 49),
                                                      18,
                                                      {"FILE10", "FILE57"},
                                                      {"FILE58"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Prompts, AMissingDriveFolderIsDiskNotReady) {
  // No folder is made for drive D, and the error comes out through run() as an exception, not as
  // an empty result.
  machine_.shared.data_drive = "D";
  try {
    with("", [](vtrega4s::program::MainProgram& p) {
      common::screens::file_listing_screen(p.machine);
    });
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "no error";
  } catch (const services::RunError& e) {
    EXPECT_EQ(e.code(), services::err::kDiskNotReady);
  }
}

TEST_F(Prompts, WaitMessage) {
  // The first line is printed in the caller's colour and the second in 14. Unlike the file
  // listing, the message leaves its own colour set.
  machine_.display.color(11);
  EXPECT_TRUE(with(
      "", [](vtrega4s::program::MainProgram& p) { common::screens::wait_message(p.machine); }));
  EXPECT_TRUE(shows(12, 16, "HOLD ON NOW, AND BE A LITTLE PATIENT WHILE I..."));
  EXPECT_EQ(cell(12, 16).fg, 11);
  EXPECT_TRUE(shows(14, 31, "READ ALL THIS DATA"));
  EXPECT_EQ(cell(14, 31).fg, 14);
  EXPECT_EQ(machine_.display.foreground(), 14);
}

TEST_F(Prompts, EnterWaitTakesOnlyEnter) {
  // The old text fills columns 1 to 18, so the prompt's nine leading blanks have to overwrite it.
  machine_.display.locate(23, 1);
  machine_.display.print("OLD TEXT ON ROW 23");
  EXPECT_TRUE(with("<Esc>ay <Enter>", [](vtrega4s::program::MainProgram& p) {
    common::screens::enter_wait(p.machine);
  }));
  // Esc, a, y and the blank were taken and passed over before Enter ended the wait.
  EXPECT_TRUE(all_keys_read());
  EXPECT_EQ(row_text(23), "         PRESS <ENTER> TO CONTINUE..." + std::string(43, ' '));
  // Without Enter it goes on waiting.
  keys_.keys.clear();
  // The list of keys and the read position are both reset, so the second script is read from its
  // first key.
  keys_.next = 0;
  EXPECT_FALSE(with(
      "<Esc>q", [](vtrega4s::program::MainProgram& p) { common::screens::enter_wait(p.machine); }));
}

TEST_F(Prompts, YesNoReadsUntilYOrN) {
  struct Case {
    const char* script;
    bool yes;
  };
  for (const Case& c : std::vector<Case>{
           {"y", true}, {"Y", true}, {"n", false}, {"QxN", false}, {"<Enter>1y", true}}) {
    keys_.keys.clear();
    keys_.next = 0;
    // Starts as the wrong answer, so a body that sets nothing cannot pass.
    bool answer = !c.yes;
    EXPECT_TRUE(with(c.script, [&](vtrega4s::program::MainProgram& p) {
      answer = common::screens::yes_no(p.machine);
    }));
    EXPECT_EQ(answer, c.yes) << c.script;
    EXPECT_TRUE(all_keys_read()) << c.script;
  }
  EXPECT_EQ(find_row("Q"), 0) << "a key was echoed";
}

TEST_F(Prompts, FileNameEntryAndTheWayOut) {
  std::string typed;
  machine_.display.color(11);
  // The comma and the quote stay in the name: the entry is taken as typed, not split into items as
  // number_entry does below.
  EXPECT_TRUE(with("my, \"file<Enter>", [&](vtrega4s::program::MainProgram& p) {
    typed = common::screens::file_name_entry(p.machine);
  }));
  EXPECT_EQ(typed, "my, \"file");
  // The typed name is echoed in 10, and the caller's 11 is back afterwards.
  EXPECT_EQ(cell(1, 1).fg, 10);
  EXPECT_EQ(machine_.display.foreground(), 11);
  // Only the single letter X counts, in either case. Blanks around it are not trimmed, and an
  // empty name is no way out.
  for (const char* out : {"X", "x"}) EXPECT_TRUE(common::screens::is_way_out(out));
  for (const char* name : {"", "xx", " X", "X "})
    EXPECT_FALSE(common::screens::is_way_out(name)) << name;
}

TEST_F(Prompts, NumberEntryPrintsTheQuestionMark) {
  float value = -1;
  machine_.display.print("HOW MANY");
  EXPECT_TRUE(with("12,5<Enter>", [&](vtrega4s::program::MainProgram& p) {
    value = common::screens::number_entry(p.machine);
  }));
  // The number ends at the comma, so 12,5 gives 12 and not 12.5, though the whole entry is echoed
  // after the question mark.
  EXPECT_EQ(value, 12.0f);
  EXPECT_TRUE(shows(1, 1, "HOW MANY? 12,5"));
}

TEST_F(Prompts, ListOfFunds) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::pair<int, std::string>> rows;  // row 3 on
  };
  // The second entry starts at column 26 and the third at column 53 (6 + 19 + 6 + 21 = 52 columns
  // before it); a fourth goes to the next row. With one or two funds a blank follows the ".)",
  // with three or four it does not. An empty name leaves its place blank, and the fund after it
  // keeps its number and column: 6 + 46 is 52 again.
  const std::vector<Case> cases = {
      {{"ONE"}, {{3, " 1 .) ONE"}}},
      {{"ONE", "TWO"}, {{3, " 1 .) ONE" + std::string(16, ' ') + " 2 .) TWO"}}},
      {{"A", "B", "C", "VALUE FUND"},
       {{3, " 1 .)A" + std::string(19, ' ') + " 2 .)B" + std::string(21, ' ') + " 3 .)C"},
        {4, " 4 .)VALUE FUND"}}},
      {{"A", "", "C"}, {{3, " 1 .)A" + std::string(46, ' ') + " 3 .)C"}}},
  };
  for (const auto& c : cases) {
    keys_.keys.clear();
    keys_.next = 0;
    // Names from the case before must not remain in the table.
    program_.table.clear();
    program_.table.file_name = "FUNDS";
    program_.table.fund_count = static_cast<float>(c.names.size());
    // Funds are numbered from 1 in the table, so the name at index 0 here goes to names[1].
    for (std::size_t f = 0; f < c.names.size(); ++f) program_.table.names[f + 1] = c.names[f];
    machine_.display.color(11);
    EXPECT_TRUE(with("", [](vtrega4s::program::MainProgram& p) {
      common::screens::list_of_funds(p.machine, p.table);
    }));
    EXPECT_TRUE(shows(1, 1, "LIST OF FUNDS(OR STOCKS) IN:FUNDS"));
    // The heading up to "IN:" is 28 characters long, so column 29 is the first letter of the file
    // name, shown in 14 and not in the caller's 11.
    EXPECT_EQ(cell(1, 29).fg, 14);
    for (const auto& [row, text] : c.rows) {
      EXPECT_TRUE(shows(row, 1, text)) << "[" << row_text(row) << "]";
    }
  }
}

}  // namespace
}  // namespace vt::testing
