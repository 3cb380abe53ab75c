// The strip of notices beside the screen.
#include "services/notice_strip.h"

#include "services/cp437.h"
#include "services/display.h"

namespace vt::services {

std::string strip_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = 0;
    const std::size_t length = utf8_decode_one(text, at, c);
    if (length == 0) {
      shown += '?';
      // Moving on by a single byte lets decoding pick up again at the next well-formed character.
      ++at;
      continue;
    }
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (control) {
      shown += '?';
    } else {
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  return shown;
}

void NoticeStrip::notice(std::string_view text) {
  notice_ = strip_text(text);
  standing_ = true;
  // Without this reset the new notice would inherit the end time of the one it replaces.
  ends_.reset();
}

void NoticeStrip::key_read(Time now) {
  // A key at 1000 ms sets the end to 6000; one at 3000 finds it set and changes nothing.
  if (standing_ && !ends_) ends_ = now + kLinger;
}

bool NoticeStrip::notice_stands(Time now) const {
  // The end itself is excluded, so a redraw at exactly the time next_change gave already shows the
  // caption.
  return standing_ && (!ends_ || now < *ends_);
}

std::string NoticeStrip::line(std::string_view caption, Time now) const {
  if (notice_stands(now)) return notice_;
  return strip_text(caption);
}

std::string NoticeStrip::line(const Display& display, Time now) const {
  return line(display.caption(), now);
}

std::optional<NoticeStrip::Time> NoticeStrip::next_change(Time now) const {
  if (notice_stands(now) && ends_) return ends_;
  return std::nullopt;
}

}  // namespace vt::services
