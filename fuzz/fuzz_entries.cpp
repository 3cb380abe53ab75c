/*
 * Feeds raw bytes to the parsers and converters and ends the process through require when a result
 * breaks a rule. run picks the entry point by name. Refusals arrive as exceptions, and the
 * handlers here catch just the expected type, so an exception of another type escapes and shows up
 * as a crash too. For accepted input, data_file and settings_file write the result back and parse
 * it again, while the other entry points check the shape of what came out. No changing state is
 * kept here between calls, so many inputs can run one after another in one process.
 */
#include "fuzz/fuzz_entries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "common/pricedata/price_table.h"
#include "services/errors.h"
#include "services/numform.h"
#include "services/script.h"
#include "services/web/web_protocol.h"
#ifdef VT_FUZZ_TERMINAL_KEYS
#include "services/terminal/terminal_keys.h"
#endif

namespace vt::fuzz {

namespace {

// Unlike assert, this stays active in builds that define NDEBUG. abort ends the process at the
// first broken rule, so code after a call may rely on the condition.
void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", rule);
  std::abort();
}

// A NaN fails the comparisons and gives false, and an infinity falls outside finite bounds, so
// neither passes as a count.
bool whole_in_range(float v, float low, float high) {
  return v >= low && v <= high && v == std::floor(v);
}

// A table that a refused file must leave as it is.
common::pricedata::PriceTable filled_table() {
  // Names and prices are filled up to the table's limits although the counts set below are 3 and
  // 7. A refused load that wrote past those counts is noticed as well. Prices differ from day to
  // day and fund to fund, as in 2 for day 1 of fund 1 and 5 for day 2 of fund 3.
  common::pricedata::PriceTable table;
  for (int f = 1; f <= common::pricedata::kMaxFunds; ++f) {
    table.names[f] = "KEPT " + std::to_string(f);
    for (int d = 1; d < common::pricedata::kTableDays; ++d)
      table.at(d, f) = static_cast<float>(d + f);
  }
  table.fund_count = 3;
  table.day_count = 7;
  table.file_name = "KEPT";
  return table;
}

bool same_table(const common::pricedata::PriceTable& a, const common::pricedata::PriceTable& b) {
  // Compared as bytes, so that a NaN equals itself.
  return a.names == b.names && a.file_name == b.file_name &&
         std::memcmp(&a.fund_count, &b.fund_count, sizeof a.fund_count) == 0 &&
         std::memcmp(&a.day_count, &b.day_count, sizeof a.day_count) == 0 &&
         std::memcmp(a.price.data(), b.price.data(), sizeof a.price) == 0 &&
         std::memcmp(a.group_sums.data(), b.group_sums.data(), sizeof a.group_sums) == 0;
}

}  // namespace

void data_file(std::string_view bytes) {
  common::pricedata::PriceTable table = filled_table();
  try {
    common::pricedata::parse_data_file(bytes, "FUZZ", table);
  } catch (const services::RunError&) {
    // filled_table gives the same contents on every call, so a fresh one serves as the copy from
    // before the load.
    require(same_table(table, filled_table()), "a refused data file leaves the table as it was");
    return;
  }
  // The counts are checked before the loops below use them as bounds for indexing the table.
  require(whole_in_range(table.fund_count, 0, common::pricedata::kMaxFunds), "fund count 0 to 10");
  require(whole_in_range(table.day_count, 0, common::pricedata::kTableDays - 1),
          "day count 0 to 131");

  // What a save writes is loaded again, with the same counts and prices.
  const std::string saved = common::pricedata::format_data_file(table, 0);
  // A separate table, so prices left from the first load can't hide ones the second load failed to
  // set.
  common::pricedata::PriceTable again;
  try {
    common::pricedata::parse_data_file(saved, "SAVED", again);
  } catch (const services::RunError&) {
    require(false, "the file written from a loaded table is loaded again");
  }
  require(again.fund_count == table.fund_count && again.day_count == table.day_count,
          "the file written back keeps the fund and day counts");
  for (int f = 1; f <= table.funds(); ++f) {
    for (int d = 1; d <= table.days(); ++d) {
      // Prices are compared as their digits, not as bits: the saved file is text, and two floats
      // that print alike count as the same price.
      const std::string written = services::number_digits(table.at(d, f));
      require(services::number_digits(again.at(d, f)) == written,
              "the file written back keeps the prices as written");
    }
  }
}

void settings_file(std::string_view bytes) {
  common::charts::Settings settings;
  try {
    settings = common::charts::parse_settings_file(bytes, "FUZZ");
  } catch (const services::RunError&) {
    return;
  }
  try {
    // Only acceptance is checked here; the settings read the second time are not compared with the
    // first.
    common::charts::parse_settings_file(common::charts::format_settings_file(settings), "SAVED");
  } catch (const services::RunError&) {
    require(false, "the settings file written from loaded settings is loaded again");
  }
}

void key_script(std::string_view bytes) {
  std::vector<services::ScriptStep> steps;
  try {
    steps = services::parse_script(bytes);
  } catch (const services::ScriptError& e) {
    require(e.line() >= 1 && e.column() >= 1, "a script fault names a line and column from 1");
    return;
  }
  for (const auto& step : steps) {
    if (step.kind != services::ScriptStep::Kind::Snap) continue;
    require(!step.snap_name.empty(), "a snapshot has a name");
    for (char c : step.snap_name) {
      const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
      require(allowed, "a snapshot name holds letters, digits, '-', '_' and '.' only");
    }
    // Both names pass the character test above, since a dot is allowed, but as paths they mean a
    // folder and its parent.
    require(step.snap_name != "." && step.snap_name != "..", "a snapshot name is not . or ..");
  }
}

void number_forms(std::string_view bytes) {
  static constexpr const char* kPictures[] = {"###.##", "##.##", "###.#", "####", "####.##", "###"};
  float v = 0;
  // With fewer than four bytes the value stays 0 and nothing is consumed: three bytes give a
  // picture pick and two bytes of text, seven give a float, a pick and two bytes of text. memcpy
  // accepts data at any alignment, and any bit pattern can result, NaN and infinities included.
  if (bytes.size() >= sizeof v) {
    std::memcpy(&v, bytes.data(), sizeof v);
    bytes.remove_prefix(sizeof v);
  }
  std::string_view picture = kPictures[0];
  if (!bytes.empty()) {
    // The cast makes the pick the same whether char is signed or not: byte 200 gives 200 % 6 = 2,
    // the picture "###.#".
    picture = kPictures[static_cast<unsigned char>(bytes.front()) % std::size(kPictures)];
    bytes.remove_prefix(1);
  }

  const std::string pictured = services::picture_form(picture, v);
  const std::string form = services::number_form(v);
  const std::string digits = services::number_digits(v);
  // The conversions above run for NaN and infinity too, but the rules on their form are checked
  // for finite values alone.
  if (std::isfinite(v)) {
    require(!digits.empty() && digits.size() <= 16, "the digits are 1 to 16 characters");
    require(pictured.size() == picture.size() || (!pictured.empty() && pictured[0] == '%'),
            "a picture form fills the picture or starts with %");
    // For 5 the form " 5 " passes, and for -5 the form "-5 ". digits[0] can be read because the
    // digits were found not empty above.
    require(form == " " + digits + " " || (digits[0] == '-' && form == digits + " "),
            "the number form is a blank or '-', the digits and a blank");
  }

  // The results from the text are dropped: these calls only have to return, whatever number the
  // text gave.
  const float read = services::text_to_number(bytes);
  services::number_digits(read);
  services::picture_form(picture, read);
}

void web_requests(std::string_view bytes) {
  using namespace services::web;
  // The first byte picks what the rest is read as.
  const char pick = bytes.empty() ? 0 : bytes[0];
  const std::string_view rest = bytes.empty() ? bytes : bytes.substr(1);
  // An empty input gives pick 0 and so an empty request target. Remainders other than 0 and 1 go
  // to the last branch; where char is signed that includes negative ones, as for byte 0xFF, which
  // is -1.
  if (pick % 3 == 0) {
    const Target target = parse_target(rest);
    if (target.route == Route::NotFound) {
      require(target.token.empty() && target.client.empty(), "a refused target carries nothing");
      return;
    }
    for (const std::string* word : {&target.token, &target.client}) {
      require(word->size() <= 128, "a token or client name of at most 128 bytes");
      for (char c : *word) {
        require(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_',
                "a token or client name of letters, digits, '-' and '_'");
      }
    }
    require(target.client.empty() || target.route == Route::Socket,
            "a client name only on the socket");
    // The search starts at the first question mark, so characters in the path before it are not
    // judged. Without one it starts at the end and finds nothing.
    require(rest.find_first_of(
                "%./\\", rest.find('?') == std::string_view::npos ? rest.size() : rest.find('?')) ==
                std::string_view::npos,
            "no escape, dot or slash in an accepted query");
  } else if (pick % 3 == 1) {
    const PageMessage message = parse_page_message(rest);
    // The equality works both ways: a keys message without keys fails, and so does a message of
    // another kind that carries some.
    require((message.kind == PageMessage::Kind::Keys) == !message.keys.empty(),
            "keys exactly when the message is keys");
    require(message.keys.size() <= rest.size(), "no more keys than bytes");
    for (const services::Key& key : message.keys) {
      require(key.ch != 0 || key.scan != 0, "no key of nothing");
      require(key.ch == 0 || key.scan == 0, "a character or a scan code, not both");
    }
  } else {
    const std::size_t half = rest.size() / 2;
    const std::string_view origin = rest.substr(0, half);
    const std::string_view host = rest.substr(half);
    if (origin_matches(origin, host)) {
      require(!host.empty() && origin.size() > host.size() &&
                  origin.substr(origin.size() - host.size()) == host,
              "a matching origin ends with the host");
    }
    require(state_message(ScreenState{}, false).find('\n') == std::string::npos,
            "one line of JSON");
    const std::string quoted = json_string(rest);
    for (char c : quoted) {
      // The cast keeps bytes from 0x80 up, such as those of UTF-8 text, from counting as negative
      // and so as control bytes.
      require(static_cast<unsigned char>(c) >= 0x20 && c != '<' && c != '>',
              "no control byte or angle bracket in a JSON string");
    }
  }
}

void terminal_keys(std::string_view bytes) {
#ifdef VT_FUZZ_TERMINAL_KEYS
  services::terminal::TerminalKeyDecoder decoder("xterm-256color");
  require(decoder.valid(), "the decoder is set up");
  std::size_t cut = 0;
  if (!bytes.empty()) {
    cut = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
  }
  // The first byte can ask for a cut of up to 255, so it is held to what is left: with ten bytes
  // left, 3 cuts them into 3 and 7, and 200 into 10 and none.
  cut = std::min(cut, bytes.size());
  decoder.feed(bytes.substr(0, cut));
  decoder.feed(bytes.substr(cut));
  decoder.flush();
  // Enter is fed apart, after a flush, so that it stands as a key of its own and not as the
  // continuation of a sequence the input left open.
  decoder.feed("\r");
  decoder.flush();
  std::optional<services::Key> last;
  while (auto key = decoder.take()) {
    require(key->ch != 0 || key->scan != 0, "a key is a character or a scan code");
    last = key;
  }
  // last is tested first because it stays empty when the decoder gave no key at all.
  require(last && last->ch == services::kEnter && last->scan == 0,
          "an Enter after the bytes is decoded last");
#else
  (void)bytes;
#endif
}

// The result tells only whether the name is known, since a broken rule aborts instead of
// returning. "terminal_keys" gives true even in a build where that entry point ignores its input,
// so a replay of its folder doesn't stop there.
bool run(const std::string& target, std::string_view bytes) {
  if (target == "data_file") {
    data_file(bytes);
  } else if (target == "settings_file") {
    settings_file(bytes);
  } else if (target == "key_script") {
    key_script(bytes);
  } else if (target == "number_forms") {
    number_forms(bytes);
  } else if (target == "terminal_keys") {
    terminal_keys(bytes);
  } else if (target == "web_requests") {
    web_requests(bytes);
  } else {
    return false;
  }
  return true;
}

}  // namespace vt::fuzz
