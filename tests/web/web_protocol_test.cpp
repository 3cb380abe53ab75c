// What the browser front-end reads from the network and decides by itself:
// the request's target and token, the socket's Origin, the page's messages,
// and the changes of the screen it sends.
#include "services/web/web_protocol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vt::services::web {
namespace {

// A refused target also gives back an empty token and client, even where the text held a readable
// one, as in "/index.html?token=t". A caller therefore cannot pick up a token from a request that
// has no route. The two socket fields may come in either order.
TEST(RequestTarget, NamesOneOfTheFewThingsServedAndItsToken) {
  struct Case {
    const char* target;
    Route route;
    const char* token;
    const char* client;
  };
  const Case cases[] = {
      {"/?token=ab12", Route::Page, "ab12", ""},
      {"/", Route::Page, "", ""},
      {"/page.js?token=ab12", Route::Script, "ab12", ""},
      {"/page.css?token=ab12", Route::Style, "ab12", ""},
      {"/icon.svg?token=ab12", Route::Icon, "ab12", ""},
      {"/picture.png?token=t", Route::Picture, "t", ""},
      {"/printer.txt?token=t", Route::Printer, "t", ""},
      {"/socket?token=t&client=c-1_x", Route::Socket, "t", "c-1_x"},
      {"/socket?client=c&token=t", Route::Socket, "t", "c"},
      // Anything else is not served at all.
      {"/index.html?token=t", Route::NotFound, "", ""},
      {"/page.js/?token=t", Route::NotFound, "", ""},
      {"/../C/FUNDS?token=t", Route::NotFound, "", ""},
      {"//?token=t", Route::NotFound, "", ""},
      {"", Route::NotFound, "", ""},
      {"?token=t", Route::NotFound, "", ""},
      // A query that is not exactly the expected fields.
      {"/?token=t&token=u", Route::NotFound, "", ""},
      {"/?token=t&x=1", Route::NotFound, "", ""},
      {"/?client=c", Route::NotFound, "", ""},
      {"/?token", Route::NotFound, "", ""},
      {"/?token=t&", Route::NotFound, "", ""},
      {"/?token=%41", Route::NotFound, "", ""},
      {"/?token=a+b", Route::NotFound, "", ""},
      {"/?token=a#b", Route::NotFound, "", ""},
      {"/socket?token=t&client=c&client=d", Route::NotFound, "", ""},
  };
  // The trace names the row's target, since the expectations below are shared by all rows and a
  // failure would not say which one broke.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const Target t = parse_target(c.target);
    EXPECT_EQ(t.route, c.route);
    EXPECT_EQ(t.token, c.token);
    EXPECT_EQ(t.client, c.client);
  }
  // The token's length is bounded: 128 characters still give the page, 129 turn the whole target
  // into NotFound.
  EXPECT_EQ(parse_target("/?token=" + std::string(128, 'a')).route, Route::Page);
  EXPECT_EQ(parse_target("/?token=" + std::string(129, 'a')).route, Route::NotFound);
  // The length 11 is given so that the string keeps its zero byte and the "b" after it. Built from
  // the literal alone it would end at "/?token=a", which is a valid target, and the test would
  // check nothing about zero bytes.
  EXPECT_EQ(parse_target(std::string("/?token=a\0b", 11)).route, Route::NotFound);
}

// The wrong tokens each rule out one shortcut: an empty value, a 31-character prefix, one
// character too many, the right length with other digits, a difference in the first place alone,
// and a last letter that differs only in case. The comparison has to cover the length and both
// ends, and keep upper and lower case apart.
TEST(RequestToken, OnlyTheWholeTokenMatches) {
  const std::string token = "0123456789abcdef0123456789abcdef";
  EXPECT_TRUE(token_matches(token, token));
  for (const std::string& given :
       {std::string(), token.substr(0, 31), token + "0", std::string(32, '0'),
        std::string("1123456789abcdef0123456789abcdef"),
        std::string("0123456789abcdef0123456789abcdeF")}) {
    SCOPED_TRACE(given);
    EXPECT_FALSE(token_matches(given, token));
  }
  EXPECT_FALSE(token_matches("", ""));  // no token set: nothing matches
}

TEST(SocketOrigin, IsThePagesOwnSchemeAndHost) {
  struct Case {
    const char* origin;
    const char* host;
    bool matches;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
      {"https://prices.example.org", "prices.example.org", true},
      {"http://127.0.0.1:8081", "127.0.0.1:8080", false},
      {"http://evil.example", "127.0.0.1:8080", false},
      {"http://127.0.0.1:8080.evil.example", "127.0.0.1:8080", false},
      {"ws://127.0.0.1:8080", "127.0.0.1:8080", false},
      {"http://127.0.0.1:8080/", "127.0.0.1:8080", false},
      {"null", "127.0.0.1:8080", false},
      {"", "127.0.0.1:8080", false},
      {"http://", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " / " + c.host);
    EXPECT_EQ(origin_matches(c.origin, c.host), c.matches);
  }
}

// A key message is "k", the key's name and a number that selects the variant: Tab with 0 is the
// tab character, with 1 it is kBackTab. A text message is "t", one space and the typed text, which
// may give several keys.
TEST(PageMessages, GiveTheKeysTheWindowGivesForTheSameKeys) {
  struct Case {
    const char* message;
    std::vector<Key> keys;
  };
  // In "t  " the first space separates and the second is the text, so one space is typed. The row
  // with the control byte splits its literal because "b" is a hex digit and would otherwise be
  // read as part of the \x1b escape.
  const Case cases[] = {
      {"k Enter 0", {char_key(kEnter)}},
      {"k Enter 1", {char_key(kEnter)}},
      {"k Escape 0", {char_key(kEscape)}},
      {"k Backspace 0", {char_key(kBackspace)}},
      {"k Tab 0", {char_key(kTab)}},
      {"k Tab 1", {extended_key(scan::kBackTab)}},
      {"k ArrowUp 0", {extended_key(72)}},
      {"k ArrowDown 0", {extended_key(80)}},
      {"k ArrowLeft 0", {extended_key(75)}},
      {"k ArrowRight 0", {extended_key(77)}},
      {"k PageUp 0", {extended_key(73)}},
      {"k PageDown 0", {extended_key(81)}},
      {"k Home 0", {extended_key(71)}},
      {"k End 0", {extended_key(79)}},
      {"k Insert 0", {extended_key(82)}},
      {"k Delete 0", {extended_key(83)}},
      {"k F1 0", {extended_key(59)}},
      {"k F10 0", {extended_key(68)}},
      {"k F2 1", {extended_key(85)}},
      {"k F3 2", {extended_key(96)}},
      {"k F10 4", {extended_key(113)}},
      {"k b 4", {extended_key(48)}},
      {"k B 4", {extended_key(48)}},
      {"k s 4", {extended_key(31)}},
      {"t 12.5", {char_key('1'), char_key('2'), char_key('.'), char_key('5')}},
      {"t  ", {char_key(' ')}},
      {"t \xc3\xa9", {char_key(130)}},  // é in code page 437
      {"t a\x1b"
       "b",
       {char_key('a'), char_key('b')}},  // a control byte is no typing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const PageMessage m = parse_page_message(c.message);
    EXPECT_EQ(m.kind, PageMessage::Kind::Keys);
    EXPECT_EQ(m.keys, c.keys);
  }
  EXPECT_EQ(parse_page_message("c").kind, PageMessage::Kind::TakeControl);
}

// The form is strict: one space between fields, a number with nothing after it, function keys F1
// to F10 without leading zeros. A letter counts only with 4, so "k b 0" and "k b 6" give nothing.
// Text that yields no key at all, such as the euro sign, which code page 437 lacks, makes the
// message Ignored rather than an empty Keys message.
TEST(PageMessages, AnythingElseIsIgnored) {
  for (const char* message : {"",
                              "c ",
                              "cc",
                              "x y",
                              "k",
                              "k ",
                              "k Enter",
                              "k Enter 8",
                              "k Enter -1",
                              "k Enter 1x",
                              "k Enter  0",
                              "k F11 0",
                              "k F12 0",
                              "k F0 0",
                              "k F01 0",
                              "k F100 0",
                              "k b 0",
                              "k b 6",
                              "k 1 4",
                              "k bb 4",
                              "k Unidentified 0",
                              "t ",
                              "t \xe2\x82\xac",
                              "t \xff\xfe",
                              "T a",
                              "kEnter 0"}) {
    SCOPED_TRACE(message);
    const PageMessage m = parse_page_message(message);
    EXPECT_EQ(m.kind, PageMessage::Kind::Ignored);
    EXPECT_TRUE(m.keys.empty());
  }
}

// The runs of a text-mode change message: (first index, cells) pairs.
std::vector<std::pair<int, std::string>> runs(const std::string& message) {
  std::vector<std::pair<int, std::string>> out;
  EXPECT_FALSE(message.empty());
  // EXPECT_FALSE only records the failure, and the ASSERT macros cannot be used in a function that
  // returns a value. This return keeps message[0] from being read on an empty message.
  if (message.empty()) return out;
  EXPECT_EQ(message[0], 'C');
  std::size_t at = 1;
  while (at + 4 <= message.size()) {
    // Plain char may be signed; without the cast a byte of 0x80 or more would widen to a negative
    // number and spoil the index or count.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(message[i]); };
    // Both numbers are two bytes, low byte first: 0x2C 0x01 is 300.
    const int first = byte(at) | byte(at + 1) << 8;
    const int count = byte(at + 2) | byte(at + 3) << 8;
    out.emplace_back(first, message.substr(at + 4, static_cast<std::size_t>(count) * 3));
    // The position moves by the count the header claims, while substr above shortens a run that is
    // cut off. A truncated message, or one with stray bytes at its end, thus leaves a position
    // different from the size and fails the check after the loop.
    at += 4 + static_cast<std::size_t>(count) * 3;
  }
  EXPECT_EQ(at, message.size());
  return out;
}

TEST(ScreenChanges, TheTextModeSendsOnlyTheChangedCells) {
  ScreenState before;
  ScreenState after;
  // Equal states give an empty string, not a lone "C", so there is nothing to send.
  EXPECT_EQ(screen_changes(&before, after), "");

  after.cells[5] = Cell{'A', 0x1E, 1};
  EXPECT_EQ(runs(screen_changes(&before, after)),
            (std::vector<std::pair<int, std::string>>{{5, "A\x1e\x01"}}));

  // Two changes with two equal cells between them go as one run; with three
  // between, as two.
  after.cells[8] = Cell{'B', 7, 0};
  // `before` still holds the blank screen, so cell 5 counts as changed again, together with cell
  // 8.
  auto joined = runs(screen_changes(&before, after));
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].first, 5);
  // Four cells of three bytes make 12; the length is explicit because the zero bytes would end the
  // string early. The equal cells 6 and 7 are sent with their default contents, a space in colour
  // 7 on 0.
  EXPECT_EQ(joined[0].second, std::string("A\x1e\x01 \x07\x00 \x07\x00"
                                          "B\x07\x00",
                                          12));
  // Cell 8 goes back to its default, which leaves 6, 7 and 8 equal between the changes at 5 and 9.
  after.cells[8] = Cell{};
  after.cells[9] = Cell{'B', 7, 0};
  EXPECT_EQ(runs(screen_changes(&before, after)).size(), 2u);

  // The last cell of the screen, and a page that has nothing yet.
  ScreenState last = before;
  last.cells[kRows * kCols - 1] = Cell{'Z', 15, 4};
  EXPECT_EQ(runs(screen_changes(&before, last)),
            (std::vector<std::pair<int, std::string>>{{kRows * kCols - 1, "Z\x0f\x04"}}));
  // With no earlier state the whole screen goes as one run, although each of its cells has the
  // default value.
  const auto fresh = runs(screen_changes(nullptr, before));
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].first, 0);
  EXPECT_EQ(fresh[0].second.size(), static_cast<std::size_t>(kRows * kCols) * 3);
}

TEST(ScreenChanges, TheGraphicsModeSendsTheChangedSpanOfEachChangedRow) {
  ScreenState before;
  before.graphics = true;
  before.frame.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  ScreenState after = before;
  EXPECT_EQ(screen_changes(&before, after), "");
  // The frame holds one byte a pixel, row after row. A span is sent as row, column and count, two
  // bytes each with the low byte first, then its pixels; row 349 is 0x015D, so it goes as 5D 01.
  after.frame[static_cast<std::size_t>(kWidth) * 2 + 5] = 9;
  after.frame[static_cast<std::size_t>(kWidth) * 2 + 8] = 10;
  after.frame[static_cast<std::size_t>(kWidth) * 349 + 639] = 14;
  // Row 2 from column 5, four pixels; row 349, its last pixel.
  EXPECT_EQ(screen_changes(&before, after), std::string("R"
                                                        "\x02\x00\x05\x00\x04\x00\x09\x00\x00\x0a"
                                                        "\x5d\x01\x7f\x02\x01\x00\x0e",
                                                        18));

  // Two changes of a row far apart go as two spans (a line cursor's step);
  // close together, as one.
  ScreenState apart = before;
  apart.frame[100] = 3;
  apart.frame[130] = 3;
  // Columns 100 (0x64) and 130 (0x82) each get a six-byte header and one pixel: 1 + 7 + 7 = 15
  // bytes.
  const std::string two("R\x00\x00\x64\x00\x01\x00\x03\x00\x00\x82\x00\x01\x00\x03", 15);
  EXPECT_EQ(screen_changes(&before, apart), two);
  apart.frame[130] = 0;
  apart.frame[106] = 3;
  // Columns 100 to 106 are one span of seven pixels, the five unchanged ones included: 1 + 6 + 7 =
  // 14 bytes. The tests fix only that a gap of 5 joins and a gap of 29 splits.
  const std::string one("R\x00\x00\x64\x00\x07\x00\x03\x00\x00\x00\x00\x00\x03", 14);
  EXPECT_EQ(screen_changes(&before, apart), one);

  // From the text mode, or to a page that has nothing, every row goes whole.
  const std::size_t whole = 1 + static_cast<std::size_t>(kHeight) * (6 + kWidth);
  ScreenState text;
  const std::string all = screen_changes(&text, after);
  ASSERT_EQ(all.size(), whole);
  // The first row's header: row 0, column 0 and a count of 0x0280, which is 640 pixels.
  EXPECT_EQ(all.substr(1, 6), std::string("\x00\x00\x00\x00\x80\x02", 6));
  EXPECT_EQ(screen_changes(nullptr, after), all);
  // And back to the text mode every cell goes.
  EXPECT_EQ(screen_changes(&after, text).size(), 1u + 4 + kRows * kCols * 3);
}

TEST(StateMessage, IsJsonWithTheStripEscaped) {
  ScreenState state;
  state.row = 24;
  state.col = 63;
  // The cursor's row and column count from 1 and the cells from 0, so row 24, column 63 is this
  // cell. Its colour 0x1C has 12 in the low four bits, which is the cursorColour expected below.
  state.cells[23 * kCols + 62] = Cell{' ', 0x1C, 0};
  state.line_input = true;
  state.strip = "a \"b\" \\ <c>\n\x01";
  EXPECT_EQ(state_message(state, true),
            "{\"graphics\":false,\"row\":24,\"col\":63,\"input\":true,\"cursorColour\":12,"
            "\"strip\":\"a \\\"b\\\" \\\\ \\u003cc\\u003e\\u000a\\u0001\",\"control\":true,"
            "\"ended\":false}");
}

TEST(Token, Is128RandomBitsInHexadecimal) {
  std::set<std::string> tokens;
  for (int i = 0; i < 8; ++i) {
    const std::string token = make_token();
    // 32 digits of four bits each make the 128 bits.
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    tokens.insert(token);
  }
  // A repeated token would be dropped by the set and leave fewer than eight; with 128 random bits
  // a chance repeat is negligible.
  EXPECT_EQ(tokens.size(), 8u);
}

}  // namespace
}  // namespace vt::services::web
