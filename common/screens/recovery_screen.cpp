// The screens both programs' error recoveries show.
#include "common/screens/recovery_screen.h"

#include <string>

#include "common/screens/prompts.h"

namespace vt::common::screens {

void print_message_lines(services::Display& d, std::string_view message) {
  for (;;) {
    // Without a line feed left, end is npos and substr takes the whole rest. An empty message
    // therefore still prints one empty line, and a closing line feed adds another.
    const std::size_t end = message.find('\n');
    d.print_line(message.substr(0, end));
    if (end == std::string_view::npos) return;
    message.remove_prefix(end + 1);
  }
}

void place_the_data_disk(services::Machine& m, const DiskMessage& message) {
  auto& d = m.display;
  d.bell_line();
  d.print(std::string(message.lead) + m.data_drive() + "-");
  if (message.own_line) d.newline();
  d.print(message.then_press);
  number_entry(m);
}

void file_does_not_exist(services::Machine& m, std::string_view message, int colour) {
  file_listing_screen(m);
  // This has to follow the listing screen, which sets colour 11 itself and would override an
  // earlier choice.
  if (colour != 0) m.display.color(colour);
  m.display.bell_line();
  m.display.print_line(message);
}

void file_refused(services::Machine& m, const services::RunError& error) {
  auto& d = m.display;
  file_listing_screen(m);
  // Taken after the listing screen, so the colour saved is the 11 which that screen leaves.
  services::ColorSaver keep(d);
  d.color(12);
  d.bell_line();
  print_message_lines(d, error.what());
}

void error_message_and_enter_wait(services::Machine& m, std::string_view headline,
                                  const services::RunError& error) {
  auto& d = m.display;
  {
    // The block ends before enter_wait, so its prompt is no longer in colour 12.
    services::ColorSaver keep(d);
    d.color(12);
    d.bell_line();
    if (!headline.empty()) d.print_line(headline);
    const std::string what = error.what();
    // Skipped when empty, because print_message_lines would print a blank line for it.
    if (!what.empty()) print_message_lines(d, what);
  }
  enter_wait(m);
}

void check_printer(services::Machine& m) {
  m.display.bell_line();
  m.display.print("CHECK PRINTER..THEN PRESS <ENTER>");
  number_entry(m);
}

}  // namespace vt::common::screens
