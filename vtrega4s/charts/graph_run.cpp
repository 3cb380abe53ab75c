// The graph run of main-menu option 3 and of the time-saver's GRAPH DATA.
#include "vtrega4s/charts/graph_run.h"

#include <cmath>
#include <string>

#include "common/charts/graph_choices.h"
#include "common/charts/settings_file.h"
#include "common/pricedata/data_file.h"
#include "common/screens/fund_list.h"
#include "common/screens/prompts.h"
#include "services/numform.h"
#include "vtrega4s/charts/price_chart.h"
#include "vtrega4s/charts/settings_screen.h"
#include "vtrega4s/panels/indicator_screen.h"
#include "vtrega4s/panels/line_cursor.h"
#include "vtrega4s/program/notices.h"

namespace vt::vtrega4s::charts {
namespace {

struct GraphRange {
  int first_day = 1;
  int last_day = 1;
};

// The file prompt printed under the file listing screen (or under the
// recovery's message); true when the user left with "X".
bool file_prompt(services::Machine& m, common::pricedata::PriceTable& table) {
  services::Display& d = m.display;
  d.print("ENTER THE FILE TO BE ");
  d.color(9);
  d.print("GRAPHED");
  d.color(11);
  d.print_line("..");
  d.print("(OR Enter <X>= EXIT TO MAIN MENU): ");
  std::string name = common::screens::file_name_entry(m);
  if (common::screens::is_way_out(name)) return true;
  table.file_name = name;
  return false;
}

// The index fund choice: the list of funds and the question until a fund
// of the file is named.
common::charts::IndexChoice ask_index_fund(services::Machine& m,
                                           const common::pricedata::PriceTable& table) {
  for (;;) {
    common::screens::which_fund_question(m, table,
                                         "DO YOU WISH TO SELECT FOR AN 'INDEX'..(1,2,3,.ETC.)  ");
    float number = common::screens::number_entry(m);
    // A fraction names no column of the table, so it is asked again too.
    if (common::charts::is_fund_number(number, table)) {
      return common::charts::index_choice(table, static_cast<int>(number));
    }
  }
}

// "SELECT", the word in colour 13, then in the colour in force "DAY FOR
// GRAPH (" with the lowest and the highest day offered and ")".
void print_day_question(services::Display& d, const char* word, const char* lowest, int highest) {
  d.print("SELECT");
  services::print_in(d, 13, word);
  d.print(std::string("DAY FOR GRAPH (") + lowest + "-");
  d.print_number(static_cast<float>(highest));
  d.print(")");
}

// The day range screen. A range the table cannot show (a day outside 1 to
// the day count, a fraction, or a first day not before the last) is asked
// again from the top of the screen. The days are taken as typed, so the
// checks are made on the typed numbers.
GraphRange ask_graph_range(services::Machine& m, const common::pricedata::PriceTable& table) {
  services::Display& d = m.display;
  const int days = table.days();
  for (;;) {
    d.color(11);
    d.cls();
    d.print("CURRENTLY THERE ARE ");
    services::print_in(d, 14, services::number_form(static_cast<float>(days)));
    d.print_line(" DAYS OF DATA THAT CAN BE GRAPHED. PLEASE DEFINE THE");
    d.print_line("STARTING AND ENDING DAYS FOR THE GRAPH(S):");
    d.print_line();
    d.print_line();
    print_day_question(d, " STARTING ", "1", days - 1);
    d.print(" < 1 >");
    float first = common::screens::number_entry(m);
    if (first == 0) first = 1;
    print_day_question(d, " ENDING ", "2", days);
    d.print(" <");
    d.print_number(static_cast<float>(days));
    d.print(">");
    float last = common::screens::number_entry(m);
    if (last == 0) last = static_cast<float>(days);
    if (common::charts::is_graph_range(first, last, days)) {
      return {static_cast<int>(first), static_cast<int>(last)};
    }
  }
}

void show_fund_question(services::Display& d, const common::pricedata::PriceTable& table,
                        int fund) {
  d.cls();
  d.set_text_mode();
  d.color(11);
  d.print("WOULD YOU LIKE TO GRAPH THE ");
  services::print_in(d, 14, table.names[fund]);
  d.print_line(" FUND? <default=Y>");
  d.print_line();
  {
    services::ColorSaver keep(d);
    d.color(12);
    d.print_line("    <Y>es   <N>o   <Q>uit   <B>ack to previous graph   ");
    d.print_line();
  }
  d.print_line();
}

void show_chart_of_fund(program::GraphPages& pages, int fund, GraphRange range,
                        const common::charts::IndexChoice& index) {
  common::charts::FundChart chart =
      prepare_fund_chart(pages.table, pages.settings, fund, range.first_day, range.last_day, index);
  show_fund_pages(pages, chart);
}

enum class FundAnswer { Draw, Next, Quit, Back };

FundAnswer read_fund_answer(services::Machine& m, bool last_fund) {
  for (;;) {
    services::Key key = m.keyboard.wait_key();
    if (key.is_letter('N')) {
      if (!last_fund) return FundAnswer::Next;
      m.display.locate(12, 26);
      m.display.color(31);
      m.display.print("-- LAST FUND OF THIS FILE --");
    } else if (key.is_letter('Y') || key.is(static_cast<char>(services::kEnter))) {
      return FundAnswer::Draw;
    } else if (key.is_letter('Q')) {
      return FundAnswer::Quit;
    } else if (key.is_letter('B')) {
      return FundAnswer::Back;
    }
  }
}

void fund_loop(program::GraphPages& pages, GraphRange range,
               const common::charts::IndexChoice& index) {
  services::Machine& m = pages.machine;
  const int last_fund = pages.table.funds();
  int fund = 1;
  while (fund <= last_fund) {
    if (fund < 1) fund = 1;
    show_fund_question(m.display, pages.table, fund);
    FundAnswer answer = read_fund_answer(m, fund == last_fund);
    if (answer == FundAnswer::Quit) return;
    if (answer == FundAnswer::Back) {
      fund = fund - 1;
      continue;
    }
    if (answer == FundAnswer::Draw) show_chart_of_fund(pages, fund, range, index);
    fund = fund + 1;
  }
  m.display.set_text_mode();
  m.display.color(11);
}

// True for another pass over the same data.
bool review_question(services::Machine& m) {
  services::Display& d = m.display;
  d.cls();
  d.color(14);
  d.locate(12, 18);
  d.print("WOULD YOU LIKE TO REVIEW THIS SAME FILE AGAIN ?");
  d.locate(14, 37);
  d.print("<Y/N>");
  return common::screens::yes_no(m);
}

program::Step settings_entry(program::MainProgram& program) {
  services::Machine& m = program.machine;
  do {
    current_settings_screen(program.machine, program.settings);
    m.display.cls();
    common::charts::IndexChoice index;
    common::charts::settle_index_flag(program.settings);
    // A file without funds has no index to choose: no answer to the
    // question could be taken.
    if (program.settings.index_flag.yes && program.table.funds() >= 1) {
      index = ask_index_fund(program.machine, program.table);
    }
    GraphRange range = ask_graph_range(m, program.table);
    program::GraphPages pages = program.graph_pages();
    fund_loop(pages, range, index);
  } while (review_question(m));
  return {program::Flow::TimeSaver};
}

}  // namespace

void show_fund_pages(program::GraphPages& pages, common::charts::FundChart& chart,
                     program::PageExit first) {
  program::PageExit next = first;
  bool over_indicator = false;  // the page the line cursor runs over
  while (next != program::PageExit::NextFund) {
    switch (next) {
      case program::PageExit::Chart:
        over_indicator = false;
        next = price_chart_page(pages, chart);
        break;
      case program::PageExit::Indicator:
        over_indicator = true;
        next = panels::indicator_screen(pages, chart);
        break;
      case program::PageExit::Cursor:
        next = panels::line_cursor(pages, chart, over_indicator);
        break;
      case program::PageExit::NextFund:
        break;
    }
  }
}

program::Step graph_run(program::MainProgram& program, program::Entry entry) {
  services::Machine& m = program.machine;
  if (entry == program::Entry::AfterLoad) return settings_entry(program);
  if (entry == program::Entry::Start) common::screens::file_listing_screen(m);
  if (file_prompt(m, program.table)) return {program::Flow::MainMenu};
  common::screens::wait_message(m);
  read_settings(program.machine, program.settings);
  if (const auto notice =
          common::pricedata::load_data_file(m.drives, m.data_drive(), program.table)) {
    m.notice(*notice);
  }
  if (!common::charts::has_minimum_days(program.table)) {
    program::minimum_days_notice(program.machine, program.table);
    return {program::Flow::MainMenu};
  }
  return settings_entry(program);
}

}  // namespace vt::vtrega4s::charts
