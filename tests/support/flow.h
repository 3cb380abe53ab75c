#pragma once
// The pieces shared by the tests that run a part of the programs inside the
// test process, on a key script:
//
//   vt::testing::ScriptKeys keys;              // the front-end of the machine
//   vt::services::Machine machine{keys};
//   keys.add("1<Enter>Y");                     // the headless key notation
//   ... run a flow; when the keys run out, services::SessionEnd(3) is thrown
//   EXPECT_TRUE(keys.all_read());
//   EXPECT_EQ(vt::testing::row_text(machine.display, 3), "...");
//
// and small price tables and data files to run them on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/charts/settings.h"
#include "common/pricedata/price_table.h"
#include "services/display.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "tests/support/e2e.h"

namespace vt::testing {

// A screen as it stood at one moment: the text cells, the picture, the mode.
struct Seen {
  std::vector<services::Cell> cells;
  std::vector<std::uint8_t> picture;
  services::Mode mode = services::Mode::Text;

  static Seen of(const services::Display& display);

  // `length` cells of row `r` from column `col` (code page 437 bytes), cut
  // at the row's end.
  std::string row(int r, int col = 1, int length = services::kCols) const;
  // True when `text` stands at r, col.
  bool shows(int r, int col, const std::string& text) const;
  // The first row holding `text`, or 0.
  int find_row(const std::string& text) const;
  // The cell at row 1-25, column 1-80; a blank for a place off the screen.
  const services::Cell& cell(int r, int c) const;
  // The colour number of a pixel, -1 outside the picture.
  int pixel(int x, int y) const;
};

// The same questions asked of a display as it stands now.
std::string row_text(const services::Display& display, int row, int col = 1, int length = -1);
bool shows(const services::Display& display, int row, int col, const std::string& text);
int find_row(const services::Display& display, const std::string& text);
// The screen as 25 lines, for failure messages.
std::string screen_text(const services::Display& display);

// The keys of a script (the headless key notation, snapshots left out).
std::vector<services::Key> script_keys(const std::string& script);

// Hands out the keys of a script; when they run out the session ends with
// status 3.
class ScriptKeys : public services::Frontend {
 public:
  std::vector<services::Key> keys;
  std::size_t next = 0;  // the index of the key handed out next
  int bells = 0;
  // Run just before the key of that index is handed out (to change the
  // world while the program waits, e.g. switch the printer on).
  std::map<std::size_t, std::function<void()>> before_key;
  // When set, seen[i] is the screen as it stood when key i was asked for
  // (the last one: when the keys had run out).
  bool record = false;
  std::vector<Seen> seen;

  // Appends the keys of `script`.
  void add(const std::string& script);
  // Whether every key was handed out.
  bool all_read() const { return next == keys.size(); }

  // The notices of Machine::notice, in order.
  std::vector<std::string> notices;

  std::optional<services::Key> next_key(const services::Display& display, bool) override;
  void bell() override { ++bells; }
  void notice(std::string_view text) override { notices.emplace_back(text); }
};

// Drive C of the machine in <folder>/C (made here), and the shared values a
// start through the main program leaves: drive C, the printer on, the main
// program's name and its version.
void use_drive_c(services::Machine& machine, e2e::Fixture& folder);

// The code of the run-time error `action` raises, 0 when it raises none.
int error_code_of(const std::function<void()>& action);

// Runs `body` in a child process with the signals set up as the launcher
// does; returns its wait status. The child ends with status 0 when the body
// returns, 1 when it throws.
int in_child(const std::function<void()>& body);

// The lines of printer bytes split at CR LF; bytes after the last CR LF make
// a last line when `with_unended` is set, and are left out otherwise.
std::vector<std::string> crlf_lines(const std::string& bytes, bool with_unended);

// A fund of a fixture file: its name and its prices from day 1 on.
using Fund = std::pair<std::string, std::vector<float>>;

// A price table of the funds over `days` days (every fund has that many
// prices), without a file name.
common::pricedata::PriceTable table_of(const std::vector<Fund>& funds, int days);
// The same over as many days as the first fund has prices.
common::pricedata::PriceTable table_of(const std::vector<Fund>& funds);
// The data file of that table, in the layout the save writes.
std::string data_file(const std::vector<Fund>& funds, int days);
std::string data_file(const std::vector<Fund>& funds);
// A fund as its lines stand in a data file: the name, and each day's price
// as it is written ("10", "10.5", ".25", ...).
using FundLines = std::pair<std::string, std::vector<std::string>>;
// A data file written line by line: "<funds>,<days>", then each fund's
// quoted name and its price lines exactly as given. `days` -1 takes the
// number of lines of the first fund.
std::string data_file_lines(const std::vector<FundLines>& funds, int days = -1);
// The data file of one fund `name` with `days` prices first, first + 1, ...
// written as whole numbers.
std::string one_fund_file(int days, const std::string& name = "A", int first = 10);
// A screen row as a snapshot holds it: `text`, then blanks up to column 80.
std::string screen_row(const std::string& text);
// The table read back from a data file's bytes.
common::pricedata::PriceTable parse(const std::string& bytes);
// `days` prices from `first`, changing by `step` a day.
std::vector<float> prices(int days, float first, float step = 1);

// A damaged file of tests/fixtures/damaged/<kind>/: its name, its bytes and,
// for a data file, the reason its refusal names (NAME.why).
struct DamagedFile {
  std::string name;
  std::string bytes;
  std::string why;
};
// Every damaged file of the folder `kind` ("data" or "settings"), sorted by
// name.
std::vector<DamagedFile> damaged_files(const std::string& kind);

// Settings that draw nothing on the price chart but the price curve: both
// averages, the trend lines and the filter over one day, overbought and
// oversold at .8 and .2, Williams over 14 days, R.S.I. over 9, the group
// comparison over 9 days at dampening 1.5 and the oscillator flag on.
common::charts::Settings plain_settings();
// The same with the panels over short windows: Williams over 3 days, R.S.I.
// and the group comparison over 4.
common::charts::Settings plain_short_panel_settings();

}  // namespace vt::testing
