// The minimum-days notice and the adapter notice.
#include "vtrega4s/program/notices.h"

#include "common/screens/prompts.h"
#include "services/numform.h"

namespace vt::vtrega4s::program {

// Full-screen text messages that clear the screen, switch to text mode, print at fixed positions
// and hold until a key is pressed. They return nothing, so the caller decides where the flow goes
// next. The minimum-days notice clears the screen again after the key, while the adapter notice
// leaves its text up.
void minimum_days_notice(services::Machine& m, const common::pricedata::PriceTable& table) {
  auto& d = m.display;
  d.cls();
  d.set_text_mode();
  d.locate(10, 10);
  d.color(11);
  d.print("THE FILE, <");
  services::print_in(d, 12, table.file_name);
  d.print("> CURRENTLY HAS ONLY ");
  services::print_in(d, 12, services::number_form(static_cast<float>(table.days())));
  d.print_line(" DAYS OF DATA.");
  d.locate(11, 10);
  d.print("A MINIMUM OF 10 DAYS OF DATA IS REQUIRED TO PRINT OR GRAPH.");
  d.locate(20, 19);
  d.print("< PRESS A KEY TO RETURN TO MAIN MENU... >");
  common::screens::any_key_wait(m);
  d.cls();
}

// Needs only the machine and no price table, so it can be shown before a file is loaded.
void adapter_notice(services::Machine& machine) {
  auto& d = machine.display;
  d.cls();
  d.set_text_mode();
  d.print_line();
  d.bell_line();
  d.print_line("ValtrendEGA requires the use of an IBM Enhanced Graphics Adapter (EGA) and");
  d.print_line("display or an equivalent with 640 X 350 pixel GRAPHICS capability (mode 9).");
  d.print_line("If your system is equipped with an IBM Color Graphics Adapter (CGA), you will");
  d.print_line("need to use our CGA version of this program - ValtrendCGA.");
  d.locate(10, 20);
  d.print("[ press any key to return to DOS...]");
  common::screens::any_key_wait(machine);
}

}  // namespace vt::vtrega4s::program
