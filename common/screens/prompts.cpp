// The recurring screens and reads of both programs.
#include "common/screens/prompts.h"

#include <string>

#include "common/pricedata/data_file.h"
#include "common/screens/frames.h"
#include "services/drives.h"
#include "services/numform.h"

namespace vt::common::screens {

namespace {

// Listing rows the screen can hold below the frame while leaving room for
// the bottom border, a message and the prompt lines under it.
constexpr int kListingRows = 14;
constexpr std::size_t kNameColumn = 18;
constexpr int kColumnsPerRow = 4;

// The rows print_listing takes for a listing of names, counted as they are
// added: the heading, the rows of names (a name that does not fit the row's
// remaining columns starts the next row; a very long one runs over several),
// the free line. Counts a row too many rather than one too few.
class ListingRows {
 public:
  void add(const std::string& name) {
    const int columns = static_cast<int>(name.size() / kNameColumn) + 1;
    if (slot_ > 0 && slot_ + columns > kColumnsPerRow) {
      ++rows_;
      slot_ = 0;
    }
    const int start = slot_ * static_cast<int>(kNameColumn);
    rows_ += (start + static_cast<int>(name.size()) - 1) / services::kCols;
    slot_ += columns;
    if (slot_ >= kColumnsPerRow) {
      ++rows_;
      slot_ = 0;
    }
  }
  int total() const { return rows_ + (slot_ > 0 ? 1 : 0) + 1; }

 private:
  int rows_ = 1;
  int slot_ = 0;
};

// A listing longer than the screen would scroll the frame away: it keeps
// the names that fit. Adding a name never takes a row away, so the names
// kept are those before the first one that overflows.
void fit_to_screen(services::DirectoryListing& listing) {
  ListingRows rows;
  std::size_t fitting = 0;
  for (const auto& name : listing.names) {
    rows.add(name);
    if (rows.total() > kListingRows) break;
    ++fitting;
  }
  listing.names.resize(fitting);
}

}  // namespace

void file_listing_screen(services::Machine& m) {
  auto& d = m.display;
  const char drive = m.data_drive();
  d.cls();
  d.locate(1, 22);
  d.print(chars(201) + chars(205, 34) + chars(187));
  d.locate(2, 22);
  d.print(chars(186));
  d.locate(2, 57);
  d.print(chars(186));
  d.locate(2, 26);
  d.print(std::string("CURRENT  FILES (DRIVE -") + drive + "-)");
  d.locate(2, 1);
  d.print(chars(218) + chars(196, 20) + chars(182));
  d.locate(2, 57);
  d.print(chars(199) + chars(196, 20) + chars(191));
  d.locate(3, 22);
  d.print(chars(200) + chars(205, 34) + chars(188));
  d.newline();
  d.color(10);
  const int first_row = d.row();
  services::DirectoryListing listing = m.drives.list(drive);
  fit_to_screen(listing);
  services::print_listing(d, listing);
  const int after = d.row();
  d.color(11);
  d.locate(first_row, 1);
  d.print(chars(' ', 80));
  d.locate(after, 1);
  d.print(chars(192) + chars(196, 77) + chars(217));
  d.newline();
}

std::string file_name_entry(services::Machine& m) {
  m.display.color(10, 0);
  std::string entry = m.keyboard.read_line();
  m.display.color(11);
  return entry;
}

std::string file_prompt(services::Machine& m, std::string_view first_line,
                        std::string_view second_line) {
  m.display.print_line();
  m.display.print_line(first_line);
  m.display.print(second_line);
  return file_name_entry(m);
}

void wait_and_load(services::Machine& m, pricedata::PriceTable& table, const std::string& name) {
  table.clear();
  table.fund_count = 0;
  table.day_count = 0;
  table.file_name = name;
  wait_message(m);
  if (const auto notice = pricedata::load_data_file(m.drives, m.data_drive(), table)) {
    m.notice(*notice);
  }
}

bool is_way_out(const std::string& entry) {
  return entry == "X" || entry == "x";
}

void wait_message(services::Machine& m) {
  auto& d = m.display;
  d.cls();
  d.locate(12, 16);
  d.print("HOLD ON NOW, AND BE A LITTLE PATIENT WHILE I...");
  d.color(14);
  d.locate(14, 31);
  d.print("READ ALL THIS DATA");
}

services::Key any_key_wait(services::Machine& m) {
  return m.keyboard.wait_key();
}

void enter_wait(services::Machine& m) {
  auto& d = m.display;
  d.locate(23, 1);
  d.print(chars(' ', 80));
  d.locate(23, 10);
  d.print_line("PRESS <ENTER> TO CONTINUE...");
  while (!m.keyboard.wait_key().is('\r')) {
  }
}

bool yes_no(services::Machine& m) {
  for (;;) {
    const services::Key key = m.keyboard.wait_key();
    if (key.is_letter('Y')) return true;
    if (key.is_letter('N')) return false;
  }
}

std::string text_entry(services::Machine& m) {
  return m.keyboard.read_line();
}

float number_entry(services::Machine& m) {
  return m.keyboard.ask_number();
}

bool holds_comma(std::string_view entry) {
  return entry.find(',') != std::string_view::npos;
}

std::optional<float> price_entry(services::Machine& m) {
  return typed_price(m.keyboard.ask_text());
}

std::optional<float> typed_price(std::string_view entry) {
  if (holds_comma(entry)) return std::nullopt;
  return services::text_to_single(entry);
}

}  // namespace vt::common::screens
