// Key scripts: every character is the key that types it, named keys between
// '<' and '>', snapshots, comments, and faults with their line and column.
#include "services/script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace vt::services {
namespace {

std::vector<Key> keys_of(const std::string& script) {
  std::vector<Key> keys;
  for (const auto& step : parse_script(script)) {
    EXPECT_EQ(step.kind, ScriptStep::Kind::Key);
    keys.push_back(step.key);
  }
  return keys;
}

TEST(KeyScript, EveryNamedKeyGivesItsCharacterOrScanCode) {
  const struct {
    const char* name;
    Key key;
  } cases[] = {
      {"Enter", {13, 0}}, {"Esc", {27, 0}},   {"Tab", {9, 0}},   {"Backspace", {8, 0}},
      {"Space", {32, 0}}, {"lt", {'<', 0}},   {"Up", {0, 72}},   {"Down", {0, 80}},
      {"Left", {0, 75}},  {"Right", {0, 77}}, {"PgUp", {0, 73}}, {"PgDn", {0, 81}},
      {"Home", {0, 71}},  {"End", {0, 79}},   {"Ins", {0, 82}},  {"Del", {0, 83}},
      {"F1", {0, 59}},    {"F2", {0, 60}},    {"F3", {0, 61}},   {"F4", {0, 62}},
      {"F5", {0, 63}},    {"F6", {0, 64}},    {"F7", {0, 65}},   {"F8", {0, 66}},
      {"F9", {0, 67}},    {"F10", {0, 68}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keys_of(std::string("<") + c.name + ">"), std::vector<Key>{c.key}) << c.name;
    std::string upper = c.name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string lower = c.name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(keys_of("<" + upper + ">"), std::vector<Key>{c.key}) << upper;
    EXPECT_EQ(keys_of("<" + lower + ">"), std::vector<Key>{c.key}) << lower;
  }
}

TEST(KeyScript, AltLettersGiveThePcScanCodes) {
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::string upper = std::string("<Alt-") + letters[i] + ">";
    const std::string lower =
        std::string("<alt-") + static_cast<char>(std::tolower(letters[i])) + ">";
    const Key want{0, static_cast<std::uint8_t>(codes[i])};
    EXPECT_EQ(keys_of(upper), std::vector<Key>{want}) << upper;
    EXPECT_EQ(keys_of(lower), std::vector<Key>{want}) << lower;
  }
}

TEST(KeyScript, CharactersTypeTheirCodePageBytes) {
  // ASCII as it is, a box line, e acute and the pound sign as their code page bytes.
  EXPECT_EQ(keys_of("aZ9 .>"),
            (std::vector<Key>{{'a', 0}, {'Z', 0}, {'9', 0}, {' ', 0}, {'.', 0}, {'>', 0}}));
  EXPECT_EQ(keys_of("\xE2\x94\x82\xC3\xA9\xC2\xA3"),
            (std::vector<Key>{{179, 0}, {130, 0}, {156, 0}}));
  // A byte order mark at the very start, as some editors save UTF-8, types
  // nothing; DEL is the key 127.
  EXPECT_EQ(keys_of("\xEF\xBB\xBF"
                    "C<Enter>"),
            (std::vector<Key>{{'C', 0}, {13, 0}}));
  EXPECT_EQ(keys_of("\x7F"), (std::vector<Key>{{127, 0}}));
}

TEST(KeyScript, LineBreaksAndCommentLinesTypeNothing) {
  const std::string script =
      "# the drive question\r\n"
      "C\r\n"
      "#comment right at the start\n"
      "1<Enter>\n"
      "  # not a comment: the line starts with blanks\n"
      "\n"
      "x#y\n";
  std::string typed;
  for (const Key& key : keys_of(script)) typed.push_back(static_cast<char>(key.ch));
  EXPECT_EQ(typed, "C1\r  # not a comment: the line starts with blanksx#y");
}

TEST(KeyScript, LtTypesALiteralLessThan) {
  EXPECT_EQ(keys_of("a<lt>b<LT>"), (std::vector<Key>{{'a', 0}, {'<', 0}, {'b', 0}, {'<', 0}}));
}

TEST(KeyScript, SnapStepsStandBetweenTheKeysInOrder) {
  const auto steps = parse_script("A<snap first>B<SNAP  menu-2_x.y >");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].key, (Key{'A', 0}));
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Snap);
  EXPECT_EQ(steps[1].snap_name, "first");
  EXPECT_EQ(steps[2].key, (Key{'B', 0}));
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Snap);
  EXPECT_EQ(steps[3].snap_name, "menu-2_x.y");
}

TEST(KeyScript, EmptyScriptHasNoSteps) {
  EXPECT_TRUE(parse_script("").empty());
  EXPECT_TRUE(parse_script("# only a comment\n\r\n").empty());
}

TEST(KeyScript, FaultsAreReportedWithLineAndColumn) {
  const struct {
    const char* script;
    int line;
    int column;
  } cases[] = {
      {"<Foo>", 1, 1},                 // unknown name
      {"ab\ncd<Enterr>", 2, 3},        // unknown name on the second line
      {"abc<Enter", 1, 4},             // not closed
      {"<Enter\n>", 1, 1},             // closed only on the next line
      {"a<Enter <Esc>", 1, 2},         // a second '<' before the first is closed
      {"x<snap a/b>", 1, 2},           // slash in a snapshot name
      {"<snap ../x>", 1, 1},           // climbing out of the folder
      {"<snap>", 1, 1},                // snapshot without a name
      {"<snap ..>", 1, 1},             // only dots
      {"<Alt-1>", 1, 1},               // not a letter
      {"<F11>", 1, 1},                 // no such function key
      {"<>", 1, 1},                    // empty name
      {"#c\n\xE2\x82\xAC", 2, 1},      // the euro sign has no code page byte
      {"\xC3\xA9\xE2\x82\xAC", 1, 2},  // columns count characters, not bytes
      {"ab\xFF", 1, 3},                // not UTF-8
      {"a\xC3", 1, 2},                 // cut in the middle of a character
      {"C\xEF\xBB\xBF", 1, 2},         // a byte order mark past the start is no key
  };
  for (const auto& c : cases) {
    try {
      parse_script(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.script << ": " << e.what();
      EXPECT_EQ(e.column(), c.column) << c.script << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(KeyScript, SnapNameAsLongAsAFolderTakesIsTakenOneMoreIsRefused) {
  // NAME.attr included, as long as a folder allows.
  const std::string longest(250, 's');  // 250 + ".attr" = 255 bytes
  const auto steps = parse_script("a<snap " + longest + ">");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].snap_name, longest);
  try {
    parse_script("a\n<snap " + longest + "t>");
    ADD_FAILURE() << "a name of 251 characters was taken";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.column(), 1);
  }
}

}  // namespace
}  // namespace vt::services
