/*
 * Checks a one-line strip that shows either a caption or a notice laid over it. The strip reads no
 * clock here: each call is handed the time in milliseconds, so the tests can jump to any moment. A
 * notice first stands without limit; the first key read after it fixes its end, which next_change
 * reports, and from then on line gives the caption again. The last tests cover the caption taken
 * from a display and the cleaning of notice text.
 */
#include "services/notice_strip.h"

#include <gtest/gtest.h>

#include <string>

#include "services/display.h"

namespace vt::services {
namespace {

using std::chrono::milliseconds;

TEST(NoticeStrip, ShowsTheCaptionWhileNoNoticeStands) {
  NoticeStrip strip;
  EXPECT_EQ(strip.line("01/02/26 - 07/03/26", milliseconds(0)), "01/02/26 - 07/03/26");
  EXPECT_EQ(strip.line("", milliseconds(0)), "");
  EXPECT_FALSE(strip.next_change(milliseconds(0)));
}

TEST(NoticeStrip, ANoticeStandsOverTheCaptionUntilFiveSecondsAfterTheNextKey) {
  NoticeStrip strip;
  strip.notice("printed to /home/me/LPT1.PRN");
  // No key yet: it stands however long it waits.
  EXPECT_EQ(strip.line("DATES", milliseconds(1'000'000)), "printed to /home/me/LPT1.PRN");
  // Nothing is due, because the end is counted from a key that has not yet been read.
  EXPECT_FALSE(strip.next_change(milliseconds(1'000'000)));

  strip.key_read(milliseconds(2'000'000));
  // The end is the key's time plus 5000 ms: 2,000,000 + 5,000.
  EXPECT_EQ(strip.next_change(milliseconds(2'000'000)), milliseconds(2'005'000));
  // Later keys do not lengthen it.
  strip.key_read(milliseconds(2'004'000));
  // The end itself is excluded: the notice still shows 1 ms before it and is gone exactly on it.
  EXPECT_EQ(strip.line("DATES", milliseconds(2'004'999)), "printed to /home/me/LPT1.PRN");
  EXPECT_EQ(strip.line("DATES", milliseconds(2'005'000)), "DATES");
  EXPECT_FALSE(strip.next_change(milliseconds(2'005'000)));
  // Once gone it stays gone, whatever keys follow.
  strip.key_read(milliseconds(2'006'000));
  EXPECT_EQ(strip.line("", milliseconds(2'006'001)), "");
}

TEST(NoticeStrip, TheNextNoticeReplacesTheStandingOneAndStandsAnew) {
  NoticeStrip strip;
  strip.notice("drive C is the folder /home/me/C, which does not exist");
  strip.key_read(milliseconds(100));
  // The same text counts as a new notice too: it drops the end at 5100 set by the key at 100 and
  // waits for another key.
  strip.notice("drive C is the folder /home/me/C, which does not exist");
  // Given again after a key: its end is no longer due at 5100.
  EXPECT_FALSE(strip.next_change(milliseconds(200)));
  EXPECT_EQ(strip.line("", milliseconds(9000)),
            "drive C is the folder /home/me/C, which does not exist");
  strip.notice("the settings file VTRSETUP.40 was written in /home/me");
  EXPECT_EQ(strip.line("", milliseconds(9000)),
            "the settings file VTRSETUP.40 was written in /home/me");
}

TEST(NoticeStrip, ADisplaysCaptionShowsWhenNoNoticeStands) {
  Display display;
  ASSERT_TRUE(display.set_graphics_mode());
  display.set_caption("12/01/26 TO 06/30/27");
  NoticeStrip strip;
  EXPECT_EQ(strip.line(display, milliseconds(0)), "12/01/26 TO 06/30/27");
  strip.notice("a notice");
  EXPECT_EQ(strip.line(display, milliseconds(0)), "a notice");
}

TEST(NoticeStrip, ControlBytesAndBrokenUtf8ShowAsQuestionMarks) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain /home/me/C", "plain /home/me/C"},
      {"two\nlines", "two?lines"},
      {"\x1b]0;title\x07", "?]0;title?"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // kept as UTF-8
      {"stray \xff byte", "stray ? byte"},
      {"cut off \xe2\x82", "cut off ??"},
      {"C1 \xc2\x9b control", "C1 ? control"},
      {"del \x7f", "del ?"},
  };
  for (const auto& c : cases) {
    NoticeStrip strip;
    strip.notice(c.text);
    EXPECT_EQ(strip.line("", milliseconds(0)), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace vt::services
