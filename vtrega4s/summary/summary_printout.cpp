// The summary printout on "LPT1:": one wide table of the last ten closes and
// the five changes of every fund, in the order of the summary.
#include "vtrega4s/summary/summary_printout.h"

#include <string_view>

#include "common/screens/prompts.h"
#include "services/errors.h"
#include "vtrega4s/program/main_recovery.h"
#include "vtrega4s/summary/summary_values.h"

namespace vt::vtrega4s::summary {
namespace {

// A printed line built like a screen line, for the printer at 132 columns.
// Text that runs past column 132 is broken there by the printer and goes on
// at column 1 of the next line; the column here follows that break, so a
// move to a column after a broken text lands on the line the text ended on.
// A move to a column that is already passed goes to that column of the next
// line.
class PrintLine {
 public:
  static constexpr int kPrinterWidth = 132;

  void add(std::string_view text) {
    for (char c : text) {
      // Control bytes pass to the printer without taking a column.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte == 127) continue;
      if (column_ > kPrinterWidth) column_ = 1;
      ++column_;
    }
    text_ += text;
  }
  void add_control(std::string_view bytes) { text_ += bytes; }
  void tab(int column) {
    if (column_ > column) {
      text_ += "\r\n";
      column_ = 1;
    }
    text_.append(static_cast<std::size_t>(column - column_), ' ');
    column_ = column;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int column_ = 1;  // the column the next character lands on
};

// Blanks after each of the fifteen values, so that every value starts at its
// column when all of them fit: closes at 14, 21, ... 77, changes at 85, 95,
// 104, 113 and 122.
constexpr int kGapAfter[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 3, 3, 3, 0};

// Runs one printer operation, again after each printer failure once the user
// has seen to the printer. The fault itself is told beside the screen.
template <class Operation>
void with_printer(services::Machine& m, Operation operation) {
  for (;;) {
    try {
      operation(m.printer);
      return;
    } catch (const services::RunError& e) {
      if (!services::is_printer_error(e.code())) throw;
      m.notice(e.what());
      program::recover_printer(m, e);
    }
  }
}

void send_printer_line(services::Machine& m, std::string_view line) {
  with_printer(m, [line](services::Printer& printer) { printer.send_line(line); });
}

std::string ask_date_of_last_update(services::Machine& m) {
  auto& d = m.display;
  d.cls();
  d.print("PLEASE ENTER DATE OF THE LAST UPDATE (MM-DD-YY)....");
  services::ColorSaver keep(d);
  d.color(10);
  return common::screens::text_entry(m);
}

}  // namespace

std::vector<std::string> printout_headings(const std::string& date) {
  PrintLine first;
  first.add_control("\x1B\x0F");
  first.add("STOCK");
  first.tab(15);
  first.add("DAY1 THROUGH DAY 10 (ENDING: " + date + ")");
  for (int column : {86, 96, 105, 114, 123}) {
    first.tab(column);
    first.add("%CHANGE");
  }
  PrintLine second;
  second.add("FUND");
  static constexpr struct {
    int column;
    const char* text;
  } kSecond[] = {{15, "DAY1"},    {22, "DAY2"},     {29, "DAY3"},    {36, "DAY4"},
                 {43, "DAY5"},    {50, "DAY6"},     {57, "DAY7"},    {64, "DAY8"},
                 {71, "DAY9"},    {78, "DAY10"},    {86, "(1 DAY)"}, {96, "TOTAL"},
                 {105, "DAY1-5"}, {114, "DAY6-10"}, {123, "DAY1-10"}};
  for (const auto& heading : kSecond) {
    second.tab(heading.column);
    second.add(heading.text);
  }
  return {first.text(), second.text(), std::string(132, '-')};
}

std::string printout_row(const common::pricedata::PriceTable& table, int fund) {
  const int n = table.days();
  const auto changes = changes_of_fund(table, fund);
  float values[15];
  for (int k = 0; k < 10; ++k) values[k] = table.at(n - 9 + k, fund);
  values[10] = changes[kOneDay];
  values[11] = changes[kAllData];
  values[12] = changes[kDay1to5];
  values[13] = changes[kDay6to10];
  values[14] = changes[kDay1to10];
  PrintLine line;
  line.add(table.names[fund]);
  line.tab(14);
  for (int k = 0; k < 15; ++k) {
    line.add(value_text(values[k]));
    line.add(std::string(static_cast<std::size_t>(kGapAfter[k]), ' '));
  }
  return line.text();
}

std::vector<int> printout_funds(const program::SummaryState& state,
                                const common::pricedata::PriceTable& table) {
  std::vector<int> funds;
  for (int k = 1; k <= table.funds(); ++k) {
    for (int j = 1; j <= table.funds(); ++j) {
      if (table.names[j] == state.names[k]) funds.push_back(j);
    }
  }
  return funds;
}

void print_summary(services::Machine& m, const program::SummaryState& state,
                   const common::pricedata::PriceTable& table) {
  const std::string date = ask_date_of_last_update(m);
  m.printer.set_width(PrintLine::kPrinterWidth);
  for (const std::string& heading : printout_headings(date)) send_printer_line(m, heading);
  for (int fund : printout_funds(state, table)) send_printer_line(m, printout_row(table, fund));
  send_printer_line(m, "\x12");
  m.printer.set_width(80);
  with_printer(m, [](services::Printer& printer) { printer.end_printout(); });
  m.notice("printed to " + m.printer.where());
  common::screens::enter_wait(m);
}

}  // namespace vt::vtrega4s::summary
